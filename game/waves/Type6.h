#pragma once

#include <array>

#include "engine/core/Routine.h"
#include "game/waves/PathLoopFormation.h"

// Formation 6: two mirrored streams snake down the screen, group 1 entering from the upper left at
// once and group 0 from the upper right a second later, and start over.
class Type6 : public PathLoopFormation {
public:
    static constexpr int kMaxBodies = 40;
    static constexpr float kLapBase = 7.0f;
    static constexpr float kStagger = 0.3f;
    static constexpr float kSecondStreamAfter = 1.0f;
    static constexpr std::array<sky::Vec3, 12> kWaypoints{{
        {6.0f, 4.0f, 0.0f}, {0.0f, 3.5f, 0.0f}, {-3.0f, 2.5f, 0.0f}, {-3.0f, 1.0f, 0.0f},
        {0.0f, 0.5f, 0.0f}, {3.0f, 0.0f, 0.0f}, {3.0f, -1.0f, 0.0f}, {-1.3f, -1.5f, 0.0f},
        {-2.0f, -2.0f, 0.0f}, {-2.0f, -5.5f, 0.0f}, {0.0f, -6.0f, 0.0f}, {4.0f, -6.0f, 0.0f},
    }};

    void RunIMethorInGame() override;
    // Stop is the base's: it ends a group 0 that has not left yet, never a running loop.

private:
    void BeginControll();
    sky::Routine Bay1();
    void Bay2();

    // Group 0 as it was at the start: a body recycled while the group waits stays out.
    Bodies m_group0;
    int k1 = 0;
    int k2 = 0;
    std::vector<sky::Vec3> waypoints;
    std::vector<sky::Vec3> waypoints2;
    float TIME = 0.0f;
};
