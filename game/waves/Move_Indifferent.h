#pragma once

#include "engine/core/Object.h"
#include "game/waves/GroupMover.h"

namespace sky {
class Transform;
}

// Every `fireRate` seconds each child of the group hops to a random place on the screen.
class Move_Indifferent : public GroupMover {
public:
    static constexpr float kHop = 2.0f;

    sky::Ref<sky::Transform> Group;
    float fireRate = 2.0f;

    void Update() override;

    float CountDown() const { return CountDown2; }

private:
    float CountDown2 = 0.0f;
};
