#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/waves/GroupMover.h"

namespace sky {
class Transform;
}

// Every child of up to ten groups walks a small diamond round its own place, over and over, after
// `delay1` seconds.
class XoayVongHinhVuong : public GroupMover {
public:
    static constexpr size_t kMaxGroups = 10;
    static constexpr size_t kMaxChildren = 100;
    static constexpr float kReach = 0.7f;
    static constexpr float kLap = 4.0f;

    std::vector<sky::Ref<sky::Transform>> group1;
    float delay1 = 0.0f;

    void OnEnable() override;
    // Sets the children of these groups going.
    void Run(const std::vector<sky::Ref<sky::Transform>>& group);

    // The diamond round P.
    static std::vector<sky::Vec3> DiamondOf(sky::Vec3 p);

private:
    sky::Routine Walk(std::vector<sky::Ref<sky::Transform>> groups);
};
