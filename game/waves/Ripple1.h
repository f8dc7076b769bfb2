#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/waves/GroupMover.h"

namespace sky {
class Transform;
}

// After `wait` seconds the children of `parent` line up in a centred row at height `y`, and a
// ripple runs along it: each child bobs up and to the right and back, a little after the one
// before it.
class Ripple1 : public GroupMover {
public:
    static constexpr float kSpacing = 0.8f;
    static constexpr float kLift = 0.5f;
    static constexpr float kShift = 0.5f;

    sky::Ref<sky::Transform> parent;
    float wait = 0.0f;
    float timerun = 1.0f;
    int y = 0;

    void OnEnable() override;

private:
    sky::Routine Run();
};
