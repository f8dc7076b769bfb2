#pragma once

#include <array>

#include "game/waves/PathLoopFormation.h"

// Formation 5: up to twenty bodies fly a figure of eight that crosses at (0, -1), one after
// another, entering from the upper left, and start over.
class Type5 : public PathLoopFormation {
public:
    static constexpr int kMaxBodies = 20;
    static constexpr float kLap = 8.0f;
    static constexpr float kStagger = 0.15f;
    static constexpr sky::Vec3 kStart{-4.5f, 3.5f, 0.0f};
    static constexpr std::array<sky::Vec3, 15> kWaypoints{{
        {-4.5f, 4.0f, 0.0f}, {-2.0f, 4.0f, 0.0f}, {2.0f, 4.0f, 0.0f}, {2.0f, 2.0f, 0.0f}, {-2.0f, 1.4f, 0.0f},
        {-2.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {2.0f, -2.0f, 0.0f}, {2.0f, -5.5f, 0.0f}, {-2.0f, -5.5f, 0.0f},
        {-2.0f, -2.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {-0.5f, 2.3f, 0.0f}, {-4.5f, 3.5f, 0.0f},
    }};

    void RunIMethorInGame() override;
    void Stop() override {}

private:
    void BeginControll();
    void StopControll() {}

    int countEnemy = 0;
};
