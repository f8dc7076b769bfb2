#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/ViewTransform.h"

namespace sky {

class Renderer;

// The shared geometry of line and trail renderers: one quad per segment, widths and colours
// interpolated along the points, the material's texture stretched over the whole length (then
// tiled and offset).
class LineStrip {
public:
    struct Point {
        Vec3 position;
        float width = 0.1f;
        Color color = Color::White();
    };

    static void Draw(Renderer& renderer, const ViewTransform& view, const std::vector<Point>& points, const Material& material);
    static bool Bounds(const std::vector<Point>& points, Rect& out);
};

}  // namespace sky
