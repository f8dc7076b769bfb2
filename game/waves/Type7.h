#pragma once

#include <array>

#include "game/waves/PathLoopFormation.h"

// Formation 7: up to ten bodies sweep the screen in a stream from the upper right, left, right,
// left and right again two units lower each time, bulging upward at each crossing of the centre,
// then once more left along the bottom, and start over.
class Type7 : public PathLoopFormation {
public:
    static constexpr int kMaxBodies = 10;
    static constexpr float kLapBase = 10.0f;
    static constexpr float kStagger = 0.15f;
    static constexpr std::array<sky::Vec3, 15> kWaypoints{{
        {3.5f, 4.0f, 0.0f}, {0.0f, 4.5f, 0.0f}, {-3.5f, 4.0f, 0.0f},
        {-3.5f, 2.0f, 0.0f}, {0.0f, 2.5f, 0.0f}, {3.5f, 2.0f, 0.0f},
        {3.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}, {-3.5f, 0.0f, 0.0f},
        {-3.5f, -2.0f, 0.0f}, {0.0f, -1.5f, 0.0f}, {3.5f, -2.0f, 0.0f},
        {3.5f, -6.0f, 0.0f}, {0.0f, -5.5f, 0.0f}, {-3.5f, -6.0f, 0.0f},
    }};

    void RunIMethorInGame() override;
    void Stop() override {}

private:
    void BeginControll();

    float TIME = 0.0f;
};
