#pragma once

#include "engine/core/Math.h"
#include "engine/render/ViewTransform.h"

namespace sky {

class Renderer;

// How one UI element is drawn this pass: through which renderer, how world points map to the
// screen (overlay canvases: world space is screen pixels), the alpha of the canvas groups above it
// and the clip of the masks above it (screen pixels).
struct UiDrawContext {
    Renderer* renderer = nullptr;
    const ViewTransform* view = nullptr;
    float alpha = 1.0f;
    bool clipped = false;
    Rect clip;

    Vec2 ToScreen(Vec3 world) const { return view != nullptr ? view->ToScreen(world) : world.XY(); }
};

}  // namespace sky
