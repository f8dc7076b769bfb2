#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace sky {

// One stretch of text in one style.
struct RichRun {
    std::string text;
    bool hasColor = false;  // a colour tag is open: `color` replaces the text's own colour
    Color color;
    bool bold = false;
};

// The colour markup of UI texts: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=green>,
// <color=yellow> (and the other common names), </color>, <b>, </b>; nested tags stack. Anything
// that is not a well-formed tag stays as text, so a stray '<' in a name shows as typed.
class RichText {
public:
    static std::vector<RichRun> Parse(std::string_view text, bool enabled);
    static bool NamedColor(std::string_view name, Color& out);
    // The text without its markup.
    static std::string Strip(std::string_view text);
};

}  // namespace sky
