#pragma once

#include <array>

#include "game/waves/PathLoopFormation.h"

// Formation 12: two streams zig-zag down the screen on straight legs, group 0 from the upper right,
// group 1 its mirror image from the upper left, and start over.
class Type12 : public PathLoopFormation {
public:
    static constexpr int kMaxBodies = 30;
    static constexpr float kStagger = 0.15f;
    static constexpr std::array<sky::Vec3, 7> kWaypoints{{
        {3.5f, 5.0f, 0.0f}, {2.8f, 5.0f, 0.0f}, {-2.8f, 3.0f, 0.0f}, {2.8f, 1.0f, 0.0f},
        {-2.8f, -1.0f, 0.0f}, {2.8f, -3.0f, 0.0f}, {-2.8f, -7.0f, 0.0f},
    }};

    void RunIMethorInGame() override;
    void Stop() override {}

private:
    void BeginControll();
    void StopControll() {}

    float timeRun1 = 6.0f;
    int countEnemy = 0;
};
