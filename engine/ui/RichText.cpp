/*
 * Splits marked-up text into runs of uniform colour and weight. Parse scans for tags while keeping
 * a stack of styles, and passes the plain text between tags to Append with the style then in
 * force. Strip reuses the same scan and keeps only the text, so both agree on what counts as a
 * tag.
 */
#include "engine/ui/RichText.h"

#include <string>

namespace sky {

namespace {
struct Style {
    bool hasColor = false;
    Color color;
    bool bold = false;
};

void Append(std::vector<RichRun>& runs, const Style& s, std::string_view text) {
    if (text.empty()) return;
    if (!runs.empty()) {
        RichRun& last = runs.back();
        // Joins text to the previous run when the style matches; the colours are compared only if
        // set, as they mean nothing otherwise.
        if (last.hasColor == s.hasColor && last.bold == s.bold && (!s.hasColor || last.color == s.color)) {
            last.text.append(text);
            return;
        }
    }
    runs.push_back({std::string(text), s.hasColor, s.color, s.bold});
}
}  // namespace

bool RichText::NamedColor(std::string_view name, Color& out) {
    struct Named {
        const char* name;
        uint8_t r, g, b;
    };
    static const Named kNames[] = {
        {"green", 0x00, 0x80, 0x00}, {"yellow", 0xFF, 0xFF, 0x00}, {"red", 0xFF, 0x00, 0x00},
        {"white", 0xFF, 0xFF, 0xFF}, {"black", 0x00, 0x00, 0x00}, {"blue", 0x00, 0x00, 0xFF},
        {"orange", 0xFF, 0xA5, 0x00}, {"cyan", 0x00, 0xFF, 0xFF}, {"grey", 0x80, 0x80, 0x80},
    };
    for (const Named& n : kNames) {
        if (name == n.name) {
            out = Color::FromBytes(n.r, n.g, n.b);
            return true;
        }
    }
    // A miss leaves out unchanged; names must match exactly, including case.
    return false;
}

std::vector<RichRun> RichText::Parse(std::string_view text, bool enabled) {
    std::vector<RichRun> runs;
    if (!enabled) {
        if (!text.empty()) runs.push_back({std::string(text), false, {}, false});
        return runs;
    }
    // The default style at the bottom is never popped, so back() is valid throughout.
    std::vector<Style> stack{Style{}};
    size_t plainStart = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i);
        // With no closing bracket left there can be no more tags; the rest is added as plain text
        // after the loop.
        if (close == std::string_view::npos) break;
        std::string_view tag = text.substr(i + 1, close - i - 1);
        // Starts from the current style, so bold inside a colour keeps that colour.
        Style next = stack.back();
        bool push = false;
        bool pop = false;
        bool known = true;
        if (tag.rfind("color=", 0) == 0) {
            std::string value(tag.substr(6));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
            Color c;
            // The length includes the hash sign: 7 or 9 means six or eight digits. Anything
            // without a hash is looked up by name.
            bool ok = !value.empty() && value[0] == '#' ? (value.size() == 7 || value.size() == 9) && Color::FromHex(value.c_str(), c)
                                                        : NamedColor(value, c);
            if (ok) {
                next.hasColor = true;
                next.color = c;
                push = true;
            } else {
                known = false;
            }
        } else if (tag == "b") {
            next.bold = true;
            push = true;
        } else if (tag == "/color" || tag == "/b") {
            pop = true;
        } else {
            known = false;
        }
        if (!known) {
            // plainStart stays where it is, so an unknown tag remains visible as text.
            i = close + 1;
            continue;
        }
        // Must run before the stack changes, since this text belongs to the style in force ahead
        // of the tag.
        Append(runs, stack.back(), text.substr(plainStart, i - plainStart));
        if (push) stack.push_back(next);
        // A stray closing tag changes no style but is still removed from the text.
        if (pop && stack.size() > 1) stack.pop_back();
        i = close + 1;
        plainStart = i;
    }
    Append(runs, stack.back(), text.substr(plainStart));
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const RichRun& r : Parse(text, true)) out += r.text;
    return out;
}

}  // namespace sky
