#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/loc/LocalizeTarget.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"

namespace sky {

class Texture;

// A UTF-8 label in a UI rectangle (DejaVu Sans, regular or bold): aligned nine ways, wrapped at
// the rectangle's width, optionally shrunk to fit (best fit), with colour markup unless switched
// off (names from the network show their tags as typed), and an outline or a drop shadow. The
// line layout is redone only when the text, the style or the width changes, and each line piece
// is rasterised once, when it is first drawn.
class Text : public Graphic, public LocalizeTarget {
public:
    enum class FontStyle { Normal, Bold };
    enum class Effect { None, Shadow, Outline };

    const std::string& text() const { return m_text; }
    void SetText(std::string text) override;
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return m_style; }
    void SetFontStyle(FontStyle s);
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor a) { m_alignment = a; }
    bool wrap() const { return m_wrap; }
    void SetWrap(bool v);
    bool supportRichText() const { return m_richText; }
    void SetSupportRichText(bool v);
    float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float s);
    bool resizeTextForBestFit() const { return m_bestFit; }
    // Shrinks the size between min and max until the text fits the rectangle.
    void SetBestFit(bool on, int minSize = 10, int maxSize = 40);
    void SetEffect(Effect effect, Color color = Color::Black(), Vec2 distance = {2.0f, -2.0f});
    Effect effect() const { return m_effect; }

    // The size the layout used last (best fit changes it).
    int usedFontSize();
    int lineCount();
    float preferredWidth();
    float preferredHeight();
    Vec2 PreferredSize() const override;
    void Draw(UiDrawContext& ctx) override;
    // How many times a line piece was rasterised (stays put while nothing changes).
    int rasterCount() const { return m_rasterCount; }

private:
    struct Piece {
        std::string text;
        bool hasColor = false;
        Color color;
        bool bold = false;
        float x = 0.0f;
        float width = 0.0f;
        std::shared_ptr<Texture> texture;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0.0f;
    };
    struct Key {
        std::string text;
        int fontSize = 0;
        bool bold = false;
        bool rich = false;
        bool wrap = false;
        bool bestFit = false;
        int minSize = 0;
        int maxSize = 0;
        float width = 0.0f;
        float height = 0.0f;
        float lineSpacing = 0.0f;
        bool operator==(const Key& o) const = default;
    };

    Key CurrentKey() const;
    void EnsureLayout();
    std::vector<Line> Layout(int size, float maxWidth, bool wrap) const;
    float LineHeight(int size) const;

    std::string m_text;
    int m_fontSize = 40;
    FontStyle m_style = FontStyle::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_wrap = true;
    bool m_richText = true;
    float m_lineSpacing = 1.0f;
    bool m_bestFit = false;
    int m_minSize = 10;
    int m_maxSize = 40;
    Effect m_effect = Effect::None;
    Color m_effectColor = Color::Black();
    Vec2 m_effectDistance{2.0f, -2.0f};

    Key m_key;
    bool m_laidOut = false;
    std::vector<Line> m_lines;
    int m_usedSize = 40;
    int m_rasterCount = 0;
    Key m_preferredKey;
    bool m_preferredKnown = false;
    float m_preferredWidth = 0.0f;
};

}  // namespace sky
