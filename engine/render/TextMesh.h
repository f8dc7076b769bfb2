#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/Texture.h"

namespace sky {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// World text for in-level numbers (score pops, damage). Rendered with the DejaVu fonts at fontSize
// pixels and drawn at 100 pixels per world unit times characterSize and the transform's scale. The
// image is rebuilt only when the text, size or style changes, and only when something draws it;
// headless runs measure without rasterising.
class TextMesh : public Drawable {
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    const std::string& text() const { return m_text; }
    void SetText(std::string text);
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    float characterSize() const { return m_characterSize; }
    void SetCharacterSize(float size);
    bool bold() const { return m_bold; }
    void SetBold(bool v);
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    TextAnchor anchor() const { return m_anchor; }
    void SetAnchor(TextAnchor a) { m_anchor = a; }

    // Text size in world units (scale included).
    Vec2 worldSize() const;

    bool GetWorldBounds(Rect& out) const override;
    void DrawWith(Renderer& renderer, const ViewTransform& view) override;

private:
    Vec2 PixelSize() const;
    void LocalRect(float& x0, float& y0, float& x1, float& y1) const;

    std::string m_text;
    int m_fontSize = 40;
    float m_characterSize = 1.0f;
    bool m_bold = false;
    Color m_color = Color::White();
    TextAnchor m_anchor = TextAnchor::MiddleCenter;
    mutable bool m_measured = false;
    mutable Vec2 m_pixelSize;
    std::shared_ptr<Texture> m_image;
    bool m_imageDirty = true;
};

}  // namespace sky
