/*
 * Places a sprite's quad in the world and passes it to the renderer. WorldCorners takes the
 * corners around the pivot from Sprite and runs them through the transform; the bounds take their
 * extremes, and drawing projects them to the screen. Since bounds and drawing share these corners,
 * flips, scale and rotation affect both alike.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace sky {

void SpriteRenderer::SetColor(Color c) {
    if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b) || !std::isfinite(c.a)) {
        Log::Warning("SpriteRenderer: non-finite colour refused", this);
        return;
    }
    m_color = c;
}

// Negative scale mirrors the sprite, so the absolute value is taken: 2 by 1 units at scale (-3, 1)
// gives 6 by 1. Rotation is left out, unlike in GetWorldBounds.
Vec2 SpriteRenderer::worldSize() const {
    if (m_sprite == nullptr) return {};
    Vec3 s = transform()->lossyScale();
    Vec2 size = m_sprite->size();
    return {std::fabs(size.x * s.x), std::fabs(size.y * s.y)};
}

// Needs a sprite; both callers return early when there is none.
void SpriteRenderer::WorldCorners(Vec3 out[4]) const {
    Vec2 local[4];
    Sprite::PivotCorners(m_sprite->size(), m_sprite->pivot(), m_flipX, m_flipY, local);
    const Transform* t = transform();
    for (int i = 0; i < 4; ++i) out[i] = t->TransformPoint({local[i].x, local[i].y, 0.0f});
}

bool SpriteRenderer::GetWorldBounds(Rect& out) const {
    if (m_sprite == nullptr) return false;
    Vec3 c[4];
    WorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Rotation, flips or negative scale can make any corner the lowest or leftmost, so all four
    // are compared. A 2 by 2 sprite turned 45 degrees gets a box about 2.83 wide.
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

Rect SpriteRenderer::bounds() const {
    Rect r;
    if (GetWorldBounds(r)) return r;
    Vec3 p = transform()->position();
    return {p.x, p.y, 0.0f, 0.0f};
}

void SpriteRenderer::DrawWith(Renderer& renderer, const ViewTransform& view) {
    if (m_sprite == nullptr) return;
    Color tint = m_color * m_material.color;
    // Tests the combined tint, so the material's colour can hide the sprite as well.
    if (tint.a <= 0.0f) return;
    Vec3 w[4];
    WorldCorners(w);
    const Vec2 corners[4] = {view.ToScreen(w[0]), view.ToScreen(w[1]), view.ToScreen(w[2]), view.ToScreen(w[3])};
    const Color colors[4] = {tint, tint, tint, tint};
    renderer.DrawTiledQuad(m_sprite->texture().get(), corners, colors, m_sprite->uvRect(), m_material.mainTextureScale,
                           m_material.mainTextureOffset, m_material.blend);
}

}  // namespace sky
