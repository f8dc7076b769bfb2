/*
 * Draws a sprite, or a plain white texture tinted by the colour, into the element's rectangle.
 * Draw settles colour, local rectangle and sprite uv once, then hands them to the simple, sliced
 * or filled path. Those paths cut rectangle and uv into matching parts in local space, and each
 * corner is turned into a screen point last, so rotation and scale apply to every shape. Local y
 * grows upward while uv y grows downward, so the uv helpers flip it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace sky {

namespace {
// Canvas units per world unit: a sprite at 100 pixels per unit shows one canvas unit per pixel.
constexpr float kReferencePixelsPerUnit = 100.0f;

// Part of a uv rectangle (origin top-left) for a part of the local rectangle given as fractions
// from the bottom-left.
Rect SubUv(Rect uv, float u0, float v0, float u1, float v1) {
    // The bottom quarter (v0 = 0, v1 = 0.25) of a full uv rectangle starts at y = 0.75 with height
    // 0.25.
    return {uv.x + u0 * uv.width, uv.y + (1.0f - v1) * uv.height, (u1 - u0) * uv.width, (v1 - v0) * uv.height};
}

Vec2 UvAt(Rect uv, Rect local, Vec2 p) {
    // A rectangle without width or height maps to fraction 0 instead of dividing by zero.
    float fx = local.width != 0.0f ? (p.x - local.x) / local.width : 0.0f;
    float fy = local.height != 0.0f ? (p.y - local.y) / local.height : 0.0f;
    return {uv.x + fx * uv.width, uv.y + (1.0f - fy) * uv.height};
}
}  // namespace

void Image::SetFillAmount(float amount) {
    // Tested before the clamp, since a NaN would pass through std::clamp unchanged. Infinity is
    // ignored too, not taken as full.
    if (!Mathf::IsFinite(amount)) {
        Log::Warning("Image: non-finite fill amount ignored", gameObject());
        return;
    }
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetBorder(float left, float bottom, float right, float top) {
    float b[4] = {left, bottom, right, top};
    for (float v : b) {
        if (!Mathf::IsFinite(v) || v < 0.0f) {
            Log::Warning("Image: borders must be finite and not negative", gameObject());
            return;
        }
    }
    // Copied only after all four values pass, so one bad border leaves the whole old set in place.
    std::copy(b, b + 4, m_border);
}

void Image::SetPixelsPerUnitMultiplier(float m) {
    // SlicedBorders divides by this, so it must stay above zero; larger values make the drawn
    // borders thinner.
    if (Mathf::IsFinite(m) && m > 0.0f) m_ppuMultiplier = m;
}

Vec2 Image::PreferredSize() const {
    if (!m_sprite) return {-1.0f, -1.0f};
    // A sprite 200 pixels wide at 50 pixels per unit gets a factor of 2 and asks for 400 canvas
    // units.
    float k = kReferencePixelsPerUnit / m_sprite->pixelsPerUnit();
    return {m_sprite->rect().width * k, m_sprite->rect().height * k};
}

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    // Without a sprite the preferred size is negative, meaning no opinion, and must not be applied
    // as a size.
    if (!m_sprite || rt == nullptr) return;
    Vec2 size = PreferredSize();
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

Rect Image::SpriteUv() const { return m_sprite ? m_sprite->uvRect() : Rect{0.0f, 0.0f, 1.0f, 1.0f}; }

const Texture* Image::DrawTexture(const UiDrawContext& ctx) const {
    if (m_sprite && m_sprite->texture()) return m_sprite->texture().get();
    return ctx.renderer->WhiteTexture().get();
}

Rect Image::DrawRectLocal() const {
    auto* rt = rectTransform();
    Rect r = rt != nullptr ? rt->rect() : Rect{};
    // Slicing needs the full rectangle for its borders, so it ignores the aspect setting. The
    // height tests guard the two divisions below.
    if (!m_preserveAspect || !m_sprite || m_type == Type::Sliced || m_sprite->rect().height <= 0.0f || r.height <= 0.0f) {
        return r;
    }
    float spriteAspect = m_sprite->rect().width / m_sprite->rect().height;
    float rectAspect = r.width / r.height;
    // A 200 by 100 sprite in a 300 by 300 rectangle is relatively wider, so it keeps the width and
    // gets height 150, moved up by 75 to the middle. A 100 by 200 sprite keeps the height and is
    // centred sideways instead.
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
    float w = r.height * spriteAspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
}

void Image::DrawPiece(UiDrawContext& ctx, Rect l, Rect uv, Color color) const {
    // Zero borders and used-up centres reach this as empty pieces and are dropped here, so callers
    // need not check.
    if (l.width <= 0.0f || l.height <= 0.0f) return;
    Vec2 corners[4] = {LocalToScreen(ctx, {l.x, l.y}), LocalToScreen(ctx, {l.XMax(), l.y}),
                       LocalToScreen(ctx, {l.XMax(), l.YMax()}), LocalToScreen(ctx, {l.x, l.YMax()})};
    ctx.renderer->DrawQuad(DrawTexture(ctx), corners, uv, color);
}

void Image::Draw(UiDrawContext& ctx) {
    Color color = DrawColor(ctx);
    if (color.a <= 0.0f) return;
    Rect local = DrawRectLocal();
    Rect uv = SpriteUv();
    switch (m_type) {
        case Type::Simple: DrawPiece(ctx, local, uv, color); break;
        case Type::Sliced: DrawSliced(ctx, local, uv, color); break;
        case Type::Filled: DrawFilled(ctx, local, uv, color); break;
    }
}

void Image::DrawFilled(UiDrawContext& ctx, Rect l, Rect uv, Color color) const {
    float a = m_fillAmount;
    if (a <= 0.0f) return;
    if (m_fillMethod == FillMethod::Radial360) {
        DrawRadial(ctx, l, uv, color);
        return;
    }
    if (m_fillMethod == FillMethod::Horizontal) {
        // Any origin other than Right fills from the left, and in the vertical case any other than
        // Top fills from the bottom.
        bool fromRight = m_fillOrigin == FillOrigin::Right;
        float u0 = fromRight ? 1.0f - a : 0.0f;
        float u1 = fromRight ? 1.0f : a;
        // Rectangle and uv are cut by the same fractions, so the picture is uncovered rather than
        // squeezed: 0.3 from the right shows 0.7 to 1 of both.
        DrawPiece(ctx, {l.x + u0 * l.width, l.y, (u1 - u0) * l.width, l.height}, SubUv(uv, u0, 0.0f, u1, 1.0f), color);
        return;
    }
    bool fromTop = m_fillOrigin == FillOrigin::Top;
    float v0 = fromTop ? 1.0f - a : 0.0f;
    float v1 = fromTop ? 1.0f : a;
    DrawPiece(ctx, {l.x, l.y + v0 * l.height, l.width, (v1 - v0) * l.height}, SubUv(uv, 0.0f, v0, 1.0f, v1), color);
}

void Image::DrawRadial(UiDrawContext& ctx, Rect l, Rect uv, Color color) const {
    if (m_fillAmount >= 1.0f) {
        DrawPiece(ctx, l, uv, color);
        return;
    }
    // A fan around the centre: the sweep's two edges meet the rectangle's border; the corners
    // between them are added so the filled part keeps the rectangle's straight sides.
    Vec2 c = l.Center();
    // Angles are in degrees, counter-clockwise from the right with y up, so a clockwise sweep runs
    // with a negative direction.
    float startDeg = 90.0f;
    switch (m_fillOrigin) {
        case FillOrigin::Top: startDeg = 90.0f; break;
        case FillOrigin::Right: startDeg = 0.0f; break;
        case FillOrigin::Bottom: startDeg = 270.0f; break;
        case FillOrigin::Left: startDeg = 180.0f; break;
    }
    float dir = m_clockwise ? -1.0f : 1.0f;
    float sweep = 360.0f * m_fillAmount;
    auto border = [&](float deg) {
        float dx = Mathf::CosDeg(deg);
        float dy = Mathf::SinDeg(deg);
        float hx = l.width * 0.5f;
        float hy = l.height * 0.5f;
        // The ray from the centre meets a vertical side at tx and a horizontal side at ty, and the
        // nearer one is the border. A ray nearly parallel to a side gets a huge distance so that
        // the other side wins.
        float tx = std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e30f;
        float ty = std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e30f;
        float t = std::min(tx, ty);
        return Vec2{c.x + dx * t, c.y + dy * t};
    };
    std::vector<Vec2> rim;
    rim.push_back(border(startDeg));
    // Corners sit at the angles of the rectangle's diagonals.
    float diag = Mathf::Atan2Deg(l.height, l.width);
    float cornerAngles[4] = {diag, 180.0f - diag, 180.0f + diag, 360.0f - diag};
    std::vector<float> passed;
    for (float ca : cornerAngles) {
        // How far along the sweep this corner lies.
        float rel = std::fmod((ca - startDeg) * dir + 720.0f, 360.0f);
        // In a 200 by 100 rectangle the top-right corner lies at about 26.6 degrees, which is 63.4
        // along a clockwise sweep from the top. A quarter fill sweeps 90, so it includes that
        // corner but not the bottom-right one at 116.6. A corner exactly on either end is left
        // out, as the end point already covers it.
        if (rel > 0.0f && rel < sweep) passed.push_back(rel);
    }
    // The corners were tested in angle order, not sweep order; unsorted, the fan's triangles would
    // cross.
    std::sort(passed.begin(), passed.end());
    for (float rel : passed) rim.push_back(border(startDeg + dir * rel));
    rim.push_back(border(startDeg + dir * sweep));
    std::vector<Vertex> verts;
    std::vector<int> idx;
    verts.push_back({LocalToScreen(ctx, c), color, UvAt(uv, l, c)});
    for (Vec2 p : rim) verts.push_back({LocalToScreen(ctx, p), color, UvAt(uv, l, p)});
    // Vertex 0 is the centre, and each triangle joins it to two neighbouring rim points. The
    // quarter fill above has three rim points and so two triangles.
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    ctx.renderer->DrawTriangles(DrawTexture(ctx), verts.data(), static_cast<int>(verts.size()), idx.data(),
                                static_cast<int>(idx.size()));
}

void Image::SlicedBorders(Vec2 size, float out[4]) const {
    // A border of 20 pixels at 100 pixels per unit and multiplier 2 becomes 10 canvas units.
    float k = m_sprite ? kReferencePixelsPerUnit / (m_sprite->pixelsPerUnit() * m_ppuMultiplier) : 1.0f / m_ppuMultiplier;
    for (int i = 0; i < 4; ++i) out[i] = m_border[i] * k;
    // Borders wider than the rectangle shrink in proportion, as the corners must not overlap.
    float w = out[0] + out[2];
    // Borders of 30 and 10 in a width of 20 become 15 and 5. Width and height shrink separately.
    if (w > size.x && w > 0.0f) {
        out[0] *= size.x / w;
        out[2] *= size.x / w;
    }
    float h = out[1] + out[3];
    if (h > size.y && h > 0.0f) {
        out[1] *= size.y / h;
        out[3] *= size.y / h;
    }
}

void Image::DrawSliced(UiDrawContext& ctx, Rect l, Rect uv, Color color) const {
    float b[4];
    SlicedBorders({l.width, l.height}, b);
    float sw = m_sprite ? m_sprite->rect().width : 1.0f;
    float sh = m_sprite ? m_sprite->rect().height : 1.0f;
    // Border fractions of the sprite's own rectangle.
    float fu[4] = {0.0f, sw > 0.0f ? m_border[0] / sw : 0.0f, sw > 0.0f ? 1.0f - m_border[2] / sw : 1.0f, 1.0f};
    float fv[4] = {0.0f, sh > 0.0f ? m_border[1] / sh : 0.0f, sh > 0.0f ? 1.0f - m_border[3] / sh : 1.0f, 1.0f};
    float xs[4] = {l.x, l.x + b[0], l.XMax() - b[2], l.XMax()};
    float ys[4] = {l.y, l.y + b[1], l.YMax() - b[3], l.YMax()};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            Rect piece{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            DrawPiece(ctx, piece, SubUv(uv, fu[i], fv[j], fu[i + 1], fv[j + 1]), color);
        }
    }
}

}  // namespace sky
