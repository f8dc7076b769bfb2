#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/waves/GroupMover.h"

namespace sky {
class Transform;
}

// A ripple running down each of up to ten groups: after `wait` seconds every child bobs down and
// to the right and back, each a little after the one before it.
class Ripple : public GroupMover {
public:
    static constexpr size_t kMaxGroups = 10;
    static constexpr size_t kMaxChildren = 100;
    static constexpr float kDrop = 0.2f;
    static constexpr float kShift = 0.8f;

    std::vector<sky::Ref<sky::Transform>> group;
    float wait = 0.0f;
    float timerun = 1.0f;

    void OnEnable() override;

private:
    sky::Routine Run();
};
