#pragma once

#include "engine/core/Math.h"
#include "engine/render/TextMesh.h"

namespace sky {

// How a debug GUI label looks: font size in screen pixels, alignment in its rectangle, colour.
struct GuiStyle {
    int fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color color = Color::White();
};

}  // namespace sky
