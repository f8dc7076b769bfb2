#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/waves/GroupMover.h"

namespace sky {
class Template;
class Transform;
}  // namespace sky

// The honeycomb of formation 49 about the origin, on its own: the spawned enemies take their ring
// cells and the rings turn a lap forth and a lap back, over and over.
class hexagon : public GroupMover {
public:
    static constexpr float kGather = 2.0f;
    static constexpr float kLoopDelay = 2.01f;
    static constexpr float kLap = 10.0f;

    sky::Template* enemy_pre = nullptr;
    sky::Ref<sky::Transform> group_enemy;
    int countEnemy = 24;
    float Radius = 0.8f;
    int Quantity = 6;

    void Start() override;

private:
    std::vector<sky::Vec3> Circle, Circle2, Circle3, Circle4, Circle5;
};
