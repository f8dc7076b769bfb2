/*
 * Keeps a canvas registered with the UI system while it is enabled, and fits an overlay root to
 * the screen by writing its transform and rectangle. Which canvas is the root is worked out from
 * the hierarchy on each call, so reparenting changes the answer at once.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace sky {

void Canvas::Awake() {
    if (gameObject() != nullptr && GetComponent<RectTransform>() == nullptr) gameObject()->AddComponent<RectTransform>();
    m_creation = UiSystem::Get().NextCreationIndex();
    UpdateScreenFit();
}

void Canvas::OnEnable() {
    UiSystem::Get().Register(this);
    UpdateScreenFit();
}

void Canvas::OnDisable() {
    // Find may return null, so teardown also works when there is no UI system.
    if (UiSystem* ui = UiSystem::Find()) ui->Unregister(this);
}

void Canvas::OnDestroy() {
    if (UiSystem* ui = UiSystem::Find()) ui->Unregister(this);
}

void Canvas::SetRenderMode(RenderMode mode) {
    m_renderMode = mode;
    // UpdateScreenFit returns early in world space, so the old screen factor has to be cleared
    // here.
    if (mode == RenderMode::WorldSpace) m_scaleFactor = 1.0f;
    UpdateScreenFit();
}

// Climbs all the way up and keeps the last enabled canvas found, which is the outermost. Disabled
// canvases are skipped; with none above, the result is this canvas.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform() != nullptr ? transform()->parent() : nullptr; t != nullptr; t = t->parent()) {
        if (auto* c = t->GetComponent<Canvas>(); c != nullptr && c->enabled()) root = c;
    }
    return root;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

bool Canvas::drawsSeparately() const { return m_overrideSorting || isRootCanvas(); }

// The root's mode decides; a nested canvas's own mode is ignored.
const Camera* Canvas::worldCamera() const {
    return rootCanvas()->m_renderMode == RenderMode::WorldSpace ? Camera::main() : nullptr;
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::UpdateScreenFit() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || m_renderMode != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
    auto [w, h] = Renderer::Get().ScreenSize();
    auto* scaler = GetComponent<CanvasScaler>();
    float sw = static_cast<float>(w);
    float sh = static_cast<float>(h);
    float s = scaler != nullptr ? scaler->ScaleFactorFor(sw, sh) : 1.0f;
    m_scaleFactor = s;
    Transform* t = transform();
    Vec3 centre{sw * 0.5f, sh * 0.5f, 0.0f};
    if (t->position() != centre) t->SetPosition(centre);
    if (t->localScale() != Vec3(s, s, 1.0f)) t->SetLocalScale({s, s, 1.0f});
    if (t->rotation() != Quat::Identity()) t->SetRotation(Quat::Identity());
    if (rt->pivot() != Vec2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
    // A 540x1170 screen with factor 0.5 gives a 1080x2340 canvas centred at (270, 585).
    Vec2 size{sw / s, sh / s};
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
}

}  // namespace sky
