#pragma once

#include "engine/core/Math.h"

namespace sky {

class RectTransform;

// What layout asks of one element.
class LayoutUtility {
public:
    // A layout element's override, else a layout group's need, else the largest graphic's wish
    // (text, a sprite's native size), else the element's current size; per axis.
    static Vec2 PreferredSize(const RectTransform* rt);
    static bool IgnoresLayout(const RectTransform* rt);
};

}  // namespace sky
