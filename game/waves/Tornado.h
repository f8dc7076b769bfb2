#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/waves/GroupMover.h"

namespace sky {
class Transform;
}

// The children of a group start on a wide ring, swirl inward through a smaller, turned ring onto
// a small one at the middle, and that ring turns a lap forth and a lap back, over and over.
class Tornado : public GroupMover {
public:
    static constexpr float kSwirl = 2.0f;
    static constexpr float kLoopDelay = 2.01f;
    static constexpr float kLap = 10.0f;

    sky::Ref<sky::Transform> Group;
    float Radius = 2.5f;
    int Quantity = 8;

    void OnEnable() override;

    // The three rings about the origin: Radius, 0.6 Radius turned by 1 rad, Radius / 2.5 by 2 rad.
    static std::vector<sky::Vec3> RingOf(float radius, int quantity, float turn);

private:
    std::vector<sky::Vec3> Circle, Circle2, Circle3;
};
