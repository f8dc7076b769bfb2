#pragma once

#include <string>

#include "engine/core/Math.h"

namespace sky {

// A raw input event as it comes from the platform, a script or a recorded track. Applied at the
// next input phase, in arrival order. Positions are logical screen pixels, origin bottom-left.
struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseUp, MouseMove, KeyDown, KeyUp, Text };
    Kind kind = Kind::TouchDown;
    int id = 0;  // finger id, mouse button index or key code
    Vec2 position;
    std::string text;  // Text: typed characters, UTF-8
};

}  // namespace sky
