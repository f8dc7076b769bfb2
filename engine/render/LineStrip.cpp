#include "engine/render/LineStrip.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace sky {

void LineStrip::Draw(Renderer& renderer, const ViewTransform& view, const std::vector<Point>& points, const Material& material) {
    if (points.size() < 2) return;
    float total = 0.0f;
    for (size_t i = 0; i + 1 < points.size(); ++i) total += Vec2::Distance(points[i].position.XY(), points[i + 1].position.XY());
    if (!(total > 0.0f)) return;
    const Texture* tex = material.mainTexture.get();
    float walked = 0.0f;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[i + 1];
        Vec2 d = b.position.XY() - a.position.XY();
        float len = d.Length();
        if (len <= 0.0f) continue;
        Vec2 n = Vec2{-d.y, d.x} / len;
        Vec2 na = n * (a.width * 0.5f);
        Vec2 nb = n * (b.width * 0.5f);
        const Vec2 corners[4] = {
            view.ToScreen(Vec3(a.position.XY() - na)), view.ToScreen(Vec3(b.position.XY() - nb)),
            view.ToScreen(Vec3(b.position.XY() + nb)), view.ToScreen(Vec3(a.position.XY() + na))};
        Color ca = a.color * material.color;
        Color cb = b.color * material.color;
        const Color colors[4] = {ca, cb, cb, ca};
        float s0 = walked / total;
        walked += len;
        float s1 = walked / total;
        renderer.DrawTiledQuad(tex, corners, colors, {0.0f, 0.0f, 1.0f, 1.0f}, material.mainTextureScale, material.mainTextureOffset,
                               material.blend, {s0, s1}, {0.0f, 1.0f});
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
    float h = widest * 0.5f;
    out = {x0 - h, y0 - h, x1 - x0 + widest, y1 - y0 + widest};
    return true;
}

}  // namespace sky
