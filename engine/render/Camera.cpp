/*
 * Maps between world units and screen pixels for a 2D camera and registers each camera with the
 * renderer, whose list main() searches. View() builds the mapping afresh from the transform, the
 * orthographic size and the current screen size, and the point conversions and ViewRect go through
 * it, so no cached state can go stale.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace sky {

Camera::Camera() {
    m_receivesUpdates = false;
    m_creation = Renderer::Get().RegisterCamera(this);
}

Camera::~Camera() {
    // Uses Find, not Get, and copes with null, so a camera may be destroyed when there is no
    // renderer.
    if (Renderer* r = Renderer::Find()) r->UnregisterCamera(this);
}

Camera* Camera::main() {
    Renderer* r = Renderer::Find();
    if (r == nullptr) return nullptr;
    Camera* first = nullptr;
    // A tagged camera returns at once; the first enabled untagged one is only remembered, since a
    // tagged one may still follow.
    for (Camera* c : r->Cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (first == nullptr) first = c;
    }
    return first;
}

Camera* Camera::CreateMain(float orthographicSize) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0.0f, 0.0f, kRestZ});
    Camera* cam = go->AddComponent<Camera>();
    cam->SetOrthographicSize(orthographicSize);
    return cam;
}

void Camera::SetOrthographicSize(float size) {
    // The size ends up as a divisor in View, so zero must never be stored; a refused value leaves
    // the old size in place.
    if (!std::isfinite(size) || size <= 0.0f) {
        Log::Warning(Log::Format("Camera: orthographic size %g refused", size), this);
        return;
    }
    m_orthographicSize = size;
}

float Camera::aspect() const { return Screen::aspect(); }

ViewTransform Camera::View() const {
    ViewTransform v;
    Vec3 p = transform()->position();
    v.center = {p.x, p.y};
    float roll = transform()->rotation().ZAngle();
    v.rollDegrees = roll;
    v.cosRoll = Mathf::CosDeg(roll);
    v.sinRoll = Mathf::SinDeg(roll);
    float h = static_cast<float>(Screen::height());
    // Scale comes from the height alone: 1920 pixels at size 5 show 10 units, so 192 pixels per
    // unit.
    v.pixelsPerUnit = h / viewHeight();
    v.screenCenter = {static_cast<float>(Screen::width()) * 0.5f, h * 0.5f};
    return v;
}

Rect Camera::ViewRect() const {
    ViewTransform v = View();
    float hw = viewWidth() * 0.5f;
    float hh = viewHeight() * 0.5f;
    // Half extents of the box around the rolled view. With half sizes 2.8125 by 5, a roll of 90
    // degrees swaps them to 5 by 2.8125.
    float ex = std::fabs(hw * v.cosRoll) + std::fabs(hh * v.sinRoll);
    float ey = std::fabs(hw * v.sinRoll) + std::fabs(hh * v.cosRoll);
    return {v.center.x - ex, v.center.y - ey, ex * 2.0f, ey * 2.0f};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 w = View().ToWorld({screen.x, screen.y});
    // Depth is relative to the camera: at z -10, a screen z of 10 lands on world z 0.
    // WorldToScreenPoint subtracts the same offset.
    return {w.x, w.y, transform()->position().z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 s = View().ToScreen(world);
    return {s.x, s.y, world.z - transform()->position().z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return ScreenToWorldPoint({viewport.x * static_cast<float>(Screen::width()), viewport.y * static_cast<float>(Screen::height()), viewport.z});
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 s = WorldToScreenPoint(world);
    return {s.x / static_cast<float>(Screen::width()), s.y / static_cast<float>(Screen::height()), s.z};
}

}  // namespace sky
