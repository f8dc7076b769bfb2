#pragma once

#include <memory>

#include "engine/core/Math.h"

namespace sky {
class Sprite;
}

// One piece of a falling border, as authored: where it sits on the border, how it is turned and
// scaled, its picture, and how it moves (a Childr mode and speed).
struct Type_Move_Indifferent {
    sky::Vec2 Trans{};
    sky::Vec3 Euler{};
    int Type = 0;
    float Speed = 0.0f;
    std::shared_ptr<sky::Sprite> sprite;
    sky::Vec3 Scale{1.0f, 1.0f, 1.0f};
};
