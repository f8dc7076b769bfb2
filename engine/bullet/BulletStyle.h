#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace sky {

// How a shot's bullets look and how big they are for hits: the picture, its scale and tint, and
// the hit radius in world units. Without a sprite a bullet still flies and hits, it just is not drawn.
struct BulletStyle {
    std::shared_ptr<Sprite> sprite;
    float radius = 0.1f;
    Vec2 scale{1.0f, 1.0f};
    Color color = Color::White();
    bool alignToHeading = true;  // turn the picture with the flight direction (needles)

    bool SameLook(const BulletStyle& o) const {
        return sprite == o.sprite && scale == o.scale && color == o.color && alignToHeading == o.alignToHeading;
    }
};

}  // namespace sky
