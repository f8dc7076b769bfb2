#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace sky {

// What a line, trail, particle or sprite is drawn with: a main texture with offset and tiling (the
// scrolling beams and backgrounds), a colour and a blend mode. Offsets are wrapped to [0, 1) when
// drawn, so values that grow with game time stay precise.
struct Material {
    std::shared_ptr<Texture> mainTexture;
    Vec2 mainTextureOffset{0.0f, 0.0f};
    Vec2 mainTextureScale{1.0f, 1.0f};
    Color color = Color::White();
    BlendMode blend = BlendMode::Alpha;
};

}  // namespace sky
