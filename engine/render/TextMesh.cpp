/*
 * Measures, places and draws a line of world text, with two results computed on demand: the size
 * in pixels and the rasterised image. Setters that change the glyphs mark both as stale. Anchor,
 * colour and character size are applied when the quad is built, so they leave both alone. Bounds
 * need only the measurement; the image is made in DrawWith.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"

namespace sky {

void TextMesh::SetText(std::string text) {
    // Setting the same text again, for instance every frame, keeps the image and the measurement.
    if (text == m_text) return;
    m_text = std::move(text);
    m_measured = false;
    m_imageDirty = true;
}

void TextMesh::SetFontSize(int size) {
    if (size <= 0) {
        Log::Warning(Log::Format("TextMesh: font size %d refused", size), this);
        return;
    }
    if (size == m_fontSize) return;
    m_fontSize = size;
    m_measured = false;
    m_imageDirty = true;
}

void TextMesh::SetCharacterSize(float size) {
    if (!std::isfinite(size) || size <= 0.0f) {
        Log::Warning(Log::Format("TextMesh: character size %g refused", size), this);
        return;
    }
    // Only scales the quad, so there is nothing to measure or rasterise again.
    m_characterSize = size;
}

void TextMesh::SetBold(bool v) {
    if (v == m_bold) return;
    m_bold = v;
    m_measured = false;
    m_imageDirty = true;
}

// Const callers can trigger the measurement, which is why the cached fields are mutable. Empty
// text is zero in size without asking the font cache.
Vec2 TextMesh::PixelSize() const {
    if (!m_measured) {
        m_pixelSize = m_text.empty() ? Vec2{} : FontCache::Get().Measure(m_text, m_fontSize, m_bold);
        m_measured = true;
    }
    return m_pixelSize;
}

void TextMesh::LocalRect(float& x0, float& y0, float& x1, float& y1) const {
    Vec2 px = PixelSize();
    float w = px.x / kPixelsPerUnit * m_characterSize;
    float h = px.y / kPixelsPerUnit * m_characterSize;
    // Relies on the order of TextAnchor: three rows from upper to lower, each left, centre, right.
    // MiddleRight is 5, so 5 % 3 = 2 gives fx = 1 and 5 / 3 = 1 gives fy = 0.5.
    int a = static_cast<int>(m_anchor);
    float fx = (a % 3) * 0.5f;        // 0 left, 0.5 centre, 1 right
    float fy = 1.0f - (a / 3) * 0.5f;  // 1 upper, 0.5 middle, 0 lower
    // The anchor point sits at the local origin. A box of 2 by 0.4 units anchored MiddleRight
    // spans x from -2 to 0 and y from -0.2 to 0.2.
    x0 = -fx * w;
    x1 = x0 + w;
    y0 = -fy * h;
    y1 = y0 + h;
}

Vec2 TextMesh::worldSize() const {
    float x0, y0, x1, y1;
    LocalRect(x0, y0, x1, y1);
    Vec3 s = transform()->lossyScale();
    return {std::fabs((x1 - x0) * s.x), std::fabs((y1 - y0) * s.y)};
}

bool TextMesh::GetWorldBounds(Rect& out) const {
    if (m_text.empty()) return false;
    float x0, y0, x1, y1;
    LocalRect(x0, y0, x1, y1);
    const Transform* t = transform();
    Vec3 c[4] = {t->TransformPoint({x0, y0, 0}), t->TransformPoint({x1, y0, 0}), t->TransformPoint({x1, y1, 0}),
                 t->TransformPoint({x0, y1, 0})};
    float ax = c[0].x, bx = c[0].x, ay = c[0].y, by = c[0].y;
    for (const Vec3& p : c) {
        ax = std::min(ax, p.x);
        bx = std::max(bx, p.x);
        ay = std::min(ay, p.y);
        by = std::max(by, p.y);
    }
    out = {ax, ay, bx - ax, by - ay};
    return true;
}

void TextMesh::DrawWith(Renderer& renderer, const ViewTransform& view) {
    if (m_text.empty() || m_color.a <= 0.0f) return;
    if (m_imageDirty) {
        m_image = renderer.CreateTextTexture(m_text, m_fontSize, m_bold);
        // Cleared even when no image came back, so a failure is not retried on each draw but only
        // after the text, size or style changes.
        m_imageDirty = false;
    }
    if (m_image == nullptr) return;
    float x0, y0, x1, y1;
    LocalRect(x0, y0, x1, y1);
    // The image can be a little larger than the measured box (glyph overhang): draw it at its size.
    x1 = x0 + static_cast<float>(m_image->width()) / kPixelsPerUnit * m_characterSize;
    // The top-left corner stays put and the extra pixels extend right and down. At character size
    // 1, an image 44 pixels high for a measured 40 lowers y0 by 0.04.
    y0 = y1 - static_cast<float>(m_image->height()) / kPixelsPerUnit * m_characterSize;
    const Transform* t = transform();
    const Vec2 corners[4] = {view.ToScreen(t->TransformPoint({x0, y0, 0})), view.ToScreen(t->TransformPoint({x1, y0, 0})),
                             view.ToScreen(t->TransformPoint({x1, y1, 0})), view.ToScreen(t->TransformPoint({x0, y1, 0}))};
    renderer.DrawQuad(m_image.get(), corners, {0.0f, 0.0f, 1.0f, 1.0f}, m_color);
}

}  // namespace sky
