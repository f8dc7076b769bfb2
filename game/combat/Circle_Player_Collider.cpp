/*
 * Builds a closed ellipse of points on the line renderer whenever the object is enabled, then
 * animates its texture from the game clock. Enable must succeed once before Update does anything,
 * since it sets both the renderer reference and isRun.
 */
#include "game/combat/Circle_Player_Collider.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

void Circle_Player_Collider::OnEnable() { Enable(); }

void Circle_Player_Collider::Enable() {
    sky::LineRenderer* renderer = GetComponent<sky::LineRenderer>();
    line = renderer;
    if (renderer == nullptr) {
        sky::Log::Warning("Circle_Player_Collider: no line renderer beside the ring", this);
        return;
    }
    if (segments < 1) {
        // A ring needs at least one segment; fewer would divide by zero.
        sky::Log::Warningf("Circle_Player_Collider: %d segments; one is drawn", segments);
        segments = 1;
    }
    renderer->SetSortingOrder(layerID);
    renderer->SetUseWorldSpace(false);
    // One point more than there are segments, so the last falls on the first: with 36 segments the
    // step is 10 degrees, and point 36 at 380 degrees equals 20.
    renderer->SetPositionCount(segments + 1);
    const float step = 360.0f / static_cast<float>(segments);
    for (int k = 0; k <= segments; ++k) {
        // Sine gives x and cosine y, so angles count clockwise from the top.
        const float a = (kStartDegrees + static_cast<float>(k) * step) * std::numbers::pi_v<float> / 180.0f;
        renderer->SetPosition(k, {std::sin(a) * xradius, std::cos(a) * yradius, 0.0f});
    }
    renderer->SetEnabled(true);
    isRun = true;
}

void Circle_Player_Collider::Update() {
    if (!isRun) return;
    sky::LineRenderer* renderer = line.get();
    if (renderer == nullptr) return;
    const float t = static_cast<float>(sky::Time::time());
    renderer->material().mainTextureOffset = {kScrollPerSecond * t, 0.0f};
    renderer->material().mainTextureScale = {kTilingPerSecond * t * distance, 1.0f};
}
