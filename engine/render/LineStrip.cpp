/*
 * Turns a polyline into one tiled quad per segment, working in the XY plane and handing
 * screen-space corners to the renderer. Draw measures the whole length first, then walks the
 * points and passes each joint's offset from one quad to the next, so neighbours share an edge.
 * Bounds gives a box around the same points.
 */
#include "engine/render/LineStrip.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace sky {

namespace {
// Sharp corners would push a mitred joint far out; past this the joint is cut at twice the width.
constexpr float kMaxMiter = 2.0f;

// Left-hand unit normal: a segment along (1, 0) gives (0, 1). Coincident points give a zero
// vector, which offsetAt reads as having no segment on that side.
Vec2 SegmentNormal(Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    float len = d.Length();
    return len > 0.0f ? Vec2{-d.y / len, d.x / len} : Vec2{};
}
}  // namespace

void LineStrip::Draw(Renderer& renderer, const ViewTransform& view, const std::vector<Point>& points, const Material& material) {
    if (points.size() < 2) return;
    float total = 0.0f;
    for (size_t i = 0; i + 1 < points.size(); ++i) total += Vec2::Distance(points[i].position.XY(), points[i + 1].position.XY());
    // Negated so that a NaN length is refused along with zero; the total is a divisor below.
    if (!(total > 0.0f)) return;
    const Texture* tex = material.mainTexture.get();
    size_t n = points.size();
    // One offset per point, shared by the two segments meeting there, so corners close (mitred).
    auto offsetAt = [&](size_t i) {
        Vec2 p = points[i].position.XY();
        Vec2 before = i > 0 ? SegmentNormal(points[i - 1].position.XY(), p) : Vec2{};
        Vec2 after = i + 1 < n ? SegmentNormal(p, points[i + 1].position.XY()) : Vec2{};
        Vec2 sum = before + after;
        float len = sum.Length();
        // The normals cancel when the line doubles straight back, which leaves no mitre direction
        // to normalise.
        if (len < 1e-6f) return (after.SqrLength() > 0.0f ? after : before) * (points[i].width * 0.5f);
        Vec2 miter = sum / len;
        Vec2 reference = after.SqrLength() > 0.0f ? after : before;
        float cosHalf = Vec2::Dot(miter, reference);
        // A right-angle turn has cosHalf 0.707 and so scale 1.414, which keeps both segments at
        // full width.
        float scale = cosHalf > 1.0f / kMaxMiter ? 1.0f / cosHalf : kMaxMiter;
        return miter * (points[i].width * 0.5f * scale);
    };
    float walked = 0.0f;
    Vec2 offA = offsetAt(0);
    for (size_t i = 0; i + 1 < n; ++i) {
        const Point& a = points[i];
        const Point& b = points[i + 1];
        Vec2 offB = offsetAt(i + 1);
        float len = Vec2::Distance(a.position.XY(), b.position.XY());
        if (len <= 0.0f) {
            // The next quad must start from the offset of its own first point.
            offA = offB;
            continue;
        }
        const Vec2 corners[4] = {view.ToScreen(Vec3(a.position.XY() - offA)), view.ToScreen(Vec3(b.position.XY() - offB)),
                                 view.ToScreen(Vec3(b.position.XY() + offB)), view.ToScreen(Vec3(a.position.XY() + offA))};
        Color ca = a.color * material.color;
        Color cb = b.color * material.color;
        const Color colors[4] = {ca, cb, cb, ca};
        float s0 = walked / total;
        walked += len;
        float s1 = walked / total;
        renderer.DrawTiledQuad(tex, corners, colors, {0.0f, 0.0f, 1.0f, 1.0f}, material.mainTextureScale, material.mainTextureOffset,
                               material.blend, {s0, s1}, {0.0f, 1.0f});
        offA = offB;
    }
}

bool LineStrip::Bounds(const std::vector<Point>& points, Rect& out) {
    if (points.empty()) return false;
    float x0 = points[0].position.x, x1 = x0, y0 = points[0].position.y, y1 = y0;
    float widest = 0.0f;
    for (const Point& p : points) {
        x0 = std::min(x0, p.position.x);
        x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y);
        y1 = std::max(y1, p.position.y);
        widest = std::max(widest, p.width);
    }
    // Points at x 0 and 4 with widths 1 and 2 give x -1 and width 6.
    float h = widest * 0.5f;
    out = {x0 - h, y0 - h, x1 - x0 + widest, y1 - y0 + widest};
    return true;
}

}  // namespace sky
