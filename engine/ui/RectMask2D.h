#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiDrawContext.h"

namespace sky {

// Clips everything under it to its rectangle (the screen-aligned box around it): drawing, and
// pointers, so a list item scrolled out of view can be neither seen nor pressed.
class RectMask2D : public Component {
public:
    RectMask2D() { m_receivesUpdates = false; }
    // The clip in screen pixels under a canvas mapping.
    Rect ScreenRect(const UiDrawContext& ctx) const;
};

}  // namespace sky
