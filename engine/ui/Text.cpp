/*
 * Lays out text with colour and bold markup into lines of same-style pieces and draws each piece
 * as a textured quad. Setters only store values; EnsureLayout compares a key of the inputs with
 * the last one and calls Layout again when they differ, so a change takes effect at the next query
 * or draw. Layout splits the parsed runs into words, spaces and newlines, then fills the lines.
 * Textures are held by the pieces, so after a new layout Draw asks the font cache for them again.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

namespace sky {

namespace {
constexpr int kMinFontSize = 1;
constexpr int kMaxFontSize = 300;

// The smallest unit of layout; run is the index of the parsed run that gives its style. A word
// whose style changes in the middle yields several Word atoms with no Space between them, which
// Layout keeps together.
struct Atom {
    enum class Kind { Word, Space, Newline };
    Kind kind;
    size_t run;
    std::string text;
};

std::vector<Atom> Atomise(const std::vector<RichRun>& runs) {
    std::vector<Atom> atoms;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                atoms.push_back({Atom::Kind::Newline, r, "\n"});
                ++i;
            } else if (s[i] == ' ') {
                atoms.push_back({Atom::Kind::Space, r, " "});
                ++i;
            } else {
                // Scanning bytes is enough: in UTF-8 no byte of a multi-byte character equals a
                // space or newline.
                size_t j = i;
                while (j < s.size() && s[j] != ' ' && s[j] != '\n') ++j;
                atoms.push_back({Atom::Kind::Word, r, s.substr(i, j - i)});
                i = j;
            }
        }
    }
    return atoms;
}
}  // namespace

void Text::SetText(std::string text) { m_text = Utf8::Sanitize(text); }

void Text::SetFontSize(int size) { m_fontSize = std::clamp(size, kMinFontSize, kMaxFontSize); }

void Text::SetFontStyle(FontStyle s) { m_style = s; }

void Text::SetWrap(bool v) { m_wrap = v; }

void Text::SetSupportRichText(bool v) { m_richText = v; }

void Text::SetLineSpacing(float s) {
    if (!Mathf::IsFinite(s)) {
        Log::Warning("Text: non-finite line spacing ignored", gameObject());
        return;
    }
    m_lineSpacing = s;
}

void Text::SetBestFit(bool on, int minSize, int maxSize) {
    m_bestFit = on;
    // The limits may come swapped: 40 and 10 become 10..40.
    m_minSize = std::clamp(std::min(minSize, maxSize), kMinFontSize, kMaxFontSize);
    m_maxSize = std::clamp(std::max(minSize, maxSize), kMinFontSize, kMaxFontSize);
}

void Text::SetEffect(Effect effect, Color color, Vec2 distance) {
    m_effect = effect;
    m_effectColor = color;
    if (distance.IsFinite()) m_effectDistance = distance;
}

float Text::LineHeight(int size) const {
    return static_cast<float>(FontCache::Get().LineHeight(size, m_style == FontStyle::Bold)) * m_lineSpacing;
}

std::vector<Text::Line> Text::Layout(int size, float maxWidth, bool wrap) const {
    wrap = wrap && maxWidth > 0.0f;
    std::vector<RichRun> runs = RichText::Parse(m_text, m_richText);
    std::vector<Atom> atoms = Atomise(runs);
    FontCache& fonts = FontCache::Get();
    bool baseBold = m_style == FontStyle::Bold;
    auto measure = [&](const std::string& s, size_t run) {
        return fonts.Measure(s, size, baseBold || runs[run].bold).x;
    };
    // One line exists from the start, so empty text still counts as one line high.
    std::vector<Line> lines(1);
    float lineW = 0.0f;
    auto add = [&](size_t run, const std::string& s, float w) {
        Line& line = lines.back();
        const RichRun& rr = runs[run];
        bool bold = baseBold || rr.bold;
        if (!line.pieces.empty()) {
            Piece& last = line.pieces.back();
            // Same-style neighbours merge into one piece and so one texture; the colour value
            // matters only when a tag is open.
            if (last.hasColor == rr.hasColor && last.bold == bold && (!rr.hasColor || last.color == rr.color)) {
                last.text += s;
                lineW += w;
                return;
            }
        }
        line.pieces.push_back({s, rr.hasColor, rr.color, bold, 0.0f, 0.0f, nullptr});
        lineW += w;
    };
    auto newLine = [&] {
        lines.emplace_back();
        lineW = 0.0f;
    };
    std::vector<const Atom*> word;
    std::vector<const Atom*> spaces;
    auto flushWord = [&] {
        if (word.empty()) return;
        float wordW = 0.0f;
        for (const Atom* a : word) wordW += measure(a->text, a->run);
        float spaceW = 0.0f;
        for (const Atom* a : spaces) spaceW += measure(a->text, a->run);
        bool lineEmpty = lines.back().pieces.empty();
        // With a limit of 100, a line at 60, a space of 5 and a word of 40, the sum of 105 starts
        // a new line and the space is dropped; a word of 35 fits exactly.
        if (wrap && !lineEmpty && lineW + spaceW + wordW > maxWidth) {
            newLine();
        } else {
            for (const Atom* a : spaces) add(a->run, a->text, measure(a->text, a->run));
        }
        spaces.clear();
        if (wrap && lineW + wordW > maxWidth) {
            // Longer than a whole line: break between characters.
            for (const Atom* a : word) {
                size_t i = 0;
                while (i < a->text.size()) {
                    size_t len = Utf8::SequenceLength(static_cast<unsigned char>(a->text[i]));
                    std::string ch = a->text.substr(i, len);
                    float cw = measure(ch, a->run);
                    // An empty line takes its character even when too wide, which avoids blank
                    // lines in a narrow box.
                    if (!lines.back().pieces.empty() && lineW + cw > maxWidth) newLine();
                    add(a->run, ch, cw);
                    i += len;
                }
            }
        } else {
            for (const Atom* a : word) add(a->run, a->text, measure(a->text, a->run));
        }
        word.clear();
    };
    for (const Atom& a : atoms) {
        switch (a.kind) {
            case Atom::Kind::Word: word.push_back(&a); break;
            case Atom::Kind::Space:
                // The space waits until the next word shows whether both stay on this line. In a
                // row of spaces the later calls find no word, and the spaces gather.
                flushWord();
                spaces.push_back(&a);
                break;
            case Atom::Kind::Newline:
                flushWord();
                // Spaces before a line break are dropped.
                spaces.clear();
                newLine();
                break;
        }
    }
    // Spaces at the very end still count (a caret after a typed space must move).
    if (word.empty()) {
        for (const Atom* a : spaces) add(a->run, a->text, measure(a->text, a->run));
    }
    flushWord();
    for (Line& line : lines) {
        float x = 0.0f;
        for (Piece& p : line.pieces) {
            p.x = x;
            // Measured anew, since merged text can differ in width from the sum of its parts.
            p.width = fonts.Measure(p.text, size, p.bold).x;
            x += p.width;
        }
        line.width = x;
    }
    return lines;
}

Text::Key Text::CurrentKey() const {
    auto* rt = rectTransform();
    Rect r = rt != nullptr ? rt->rect() : Rect{};
    Key k;
    k.text = m_text;
    k.fontSize = m_fontSize;
    k.bold = m_style == FontStyle::Bold;
    k.rich = m_richText;
    k.wrap = m_wrap;
    k.bestFit = m_bestFit;
    // Inputs with no effect in the current mode are zeroed, so resizing the box of unwrapped text
    // with best fit off does not force a new layout.
    k.minSize = m_bestFit ? m_minSize : 0;
    k.maxSize = m_bestFit ? m_maxSize : 0;
    k.width = (m_wrap || m_bestFit) ? r.width : 0.0f;
    k.height = m_bestFit ? r.height : 0.0f;
    k.lineSpacing = m_lineSpacing;
    return k;
}

void Text::EnsureLayout() {
    Key key = CurrentKey();
    if (m_laidOut && key == m_key) return;
    m_key = key;
    m_laidOut = true;
    if (!m_bestFit) {
        m_usedSize = m_fontSize;
        m_lines = Layout(m_fontSize, key.width, m_wrap);
        return;
    }
    auto fits = [&](int size, std::vector<Line>& out) {
        out = Layout(size, key.width, m_wrap);
        float h = LineHeight(size) * static_cast<float>(out.size());
        float w = 0.0f;
        for (const Line& l : out) w = std::max(w, l.width);
        return h <= key.height && w <= key.width;
    };
    int lo = m_minSize;
    int hi = m_maxSize;
    int best = m_minSize;
    std::vector<Line> probe;
    // Binary search for the largest size that fits, which assumes that smaller sizes then fit too.
    // In 10..40 it tries 25, then 33 if that fits, then 29 if 33 does not. When none fits, the
    // minimum stays.
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (fits(mid, probe)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    m_usedSize = best;
    // The probe may hold a size that failed, so the chosen one is laid out again.
    m_lines = Layout(best, key.width, m_wrap);
}

int Text::usedFontSize() {
    EnsureLayout();
    return m_usedSize;
}

int Text::lineCount() {
    EnsureLayout();
    return static_cast<int>(m_lines.size());
}

float Text::preferredWidth() {
    // Layout asks every step; the unwrapped width depends only on the text and its style.
    Key key = CurrentKey();
    // The box and wrapping are cleared from the key, so a resize keeps the cached width.
    key.width = 0.0f;
    key.height = 0.0f;
    key.wrap = false;
    if (m_preferredKnown && key == m_preferredKey) return m_preferredWidth;
    float w = 0.0f;
    for (const Line& l : Layout(m_fontSize, 0.0f, false)) w = std::max(w, l.width);
    m_preferredKey = key;
    m_preferredKnown = true;
    m_preferredWidth = w;
    return w;
}

float Text::preferredHeight() {
    EnsureLayout();
    return LineHeight(m_usedSize) * static_cast<float>(m_lines.size());
}

Vec2 Text::PreferredSize() const {
    // Both calls may refresh cached layout results, so they are not const.
    auto* self = const_cast<Text*>(this);
    return {self->preferredWidth(), self->preferredHeight()};
}

void Text::Draw(UiDrawContext& ctx) {
    Color base = DrawColor(ctx);
    if (base.a <= 0.0f || m_text.empty()) return;
    EnsureLayout();
    auto* rt = rectTransform();
    if (rt == nullptr) return;
    Rect r = rt->rect();
    float lh = LineHeight(m_usedSize);
    float blockH = lh * static_cast<float>(m_lines.size());
    // The value encodes row and column in threes: 5 is column 2 and row 1, so hx is 1 and vy is
    // 0.5, right-aligned and half way down.
    int a = static_cast<int>(m_alignment);
    float hx = static_cast<float>(a % 3) * 0.5f;
    float vy = static_cast<float>(a / 3) * 0.5f;
    // Here y grows upwards. A block taller than the rectangle makes the difference negative and
    // sticks out according to the alignment.
    float top = r.YMax() - (r.height - blockH) * vy;
    FontCache& fonts = FontCache::Get();
    Color effect = m_effectColor;
    effect.a *= base.a;
    for (size_t k = 0; k < m_lines.size(); ++k) {
        Line& line = m_lines[k];
        float lineTop = top - lh * static_cast<float>(k);
        float lineX = r.x + (r.width - line.width) * hx;
        for (Piece& p : line.pieces) {
            if (!p.texture) {
                p.texture = fonts.Render(p.text, m_usedSize, p.bold);
                // Nothing is kept on failure, so the piece is tried again at the next draw.
                if (!p.texture) continue;
                ++m_rasterCount;
            }
            float w = static_cast<float>(p.texture->width());
            float h = static_cast<float>(p.texture->height());
            Rect quad{lineX + p.x, lineTop - h, w, h};
            auto drawAt = [&](Vec2 offset, Color c) {
                Vec2 corners[4] = {LocalToScreen(ctx, {quad.x + offset.x, quad.y + offset.y}),
                                   LocalToScreen(ctx, {quad.XMax() + offset.x, quad.y + offset.y}),
                                   LocalToScreen(ctx, {quad.XMax() + offset.x, quad.YMax() + offset.y}),
                                   LocalToScreen(ctx, {quad.x + offset.x, quad.YMax() + offset.y})};
                ctx.renderer->DrawQuad(p.texture.get(), corners, {0.0f, 0.0f, 1.0f, 1.0f}, c);
            };
            Vec2 d = m_effectDistance;
            // Effects are drawn before the piece's text so that it covers them; the outline is
            // four diagonal copies.
            if (m_effect == Effect::Shadow) drawAt(d, effect);
            if (m_effect == Effect::Outline) {
                const Vec2 offsets[4] = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}};
                for (Vec2 o : offsets) drawAt(o, effect);
            }
            // A tag's colour replaces the base colour, but its alpha is multiplied by the base
            // alpha, so 0.5 and 0.5 give 0.25 and fading still reaches tagged text.
            Color c = p.hasColor ? Color{p.color.r, p.color.g, p.color.b, p.color.a * base.a} : base;
            drawAt({0.0f, 0.0f}, c);
        }
    }
}

}  // namespace sky
