/*
 * Checks points and thickness when they are set, so that Draw can turn each pair of neighbouring
 * points into a quad without testing for bad numbers.
 */
#include "engine/ui/UiLine.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace sky {

void UiLine::SetPoints(std::vector<Vec2> points) {
    // All points are checked before the old ones are replaced, so a single bad one rejects the
    // whole list.
    for (Vec2 p : points) {
        if (!p.IsFinite()) {
            Log::Warning("UiLine: non-finite point; line kept as it was", gameObject());
            return;
        }
    }
    m_points = std::move(points);
}

void UiLine::SetThickness(float t) {
    if (!Mathf::IsFinite(t) || t < 0.0f) {
        Log::Warning("UiLine: thickness must be finite and not negative", gameObject());
        return;
    }
    m_thickness = t;
}

void UiLine::Draw(UiDrawContext& ctx) {
    Color c = DrawColor(ctx);
    if (c.a <= 0.0f || m_thickness <= 0.0f) return;
    const Texture* white = ctx.renderer->WhiteTexture().get();
    // Writing i + 1 < size keeps an empty list from wrapping below zero; one point draws nothing.
    for (size_t i = 0; i + 1 < m_points.size(); ++i) {
        Vec2 a = m_points[i];
        Vec2 b = m_points[i + 1];
        Vec2 dir = (b - a).Normalized();
        // Two equal points have no direction to build a width from.
        if (dir.SqrLength() == 0.0f) continue;
        // Half the thickness to each side: from (0,0) to (100,0) at thickness 4, the quad covers y
        // from -2 to 2.
        Vec2 n = Vec2::Perpendicular(dir) * (m_thickness * 0.5f);
        Vec2 corners[4] = {LocalToScreen(ctx, a - n), LocalToScreen(ctx, b - n), LocalToScreen(ctx, b + n),
                           LocalToScreen(ctx, a + n)};
        ctx.renderer->DrawQuad(white, corners, {0.0f, 0.0f, 1.0f, 1.0f}, c);
    }
}

}  // namespace sky
