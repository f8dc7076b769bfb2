#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/waves/GroupMover.h"

namespace sky {
class Transform;
}

// One enemy flies from the middle to the first of six points and then round all six, over and over.
class MoveOneTimeToEndLess : public GroupMover {
public:
    static constexpr float kEntry = 2.0f;
    static constexpr float kLap = 5.0f;

    sky::Ref<sky::Transform> Enemy;
    std::array<sky::Vec3, 6> go{{{5, 3, 4}, {1, 2, 0}, {2, 1, 0}, {1, 3, 0}, {2.2f, 3, 0}, {-2, 2, 0}}};

    void OnEnable() override;
};
