#pragma once

#include <array>

#include "game/waves/PathLoopFormation.h"

// Formation 4: two streams sweep down the screen in four crossings, the first seven bodies of
// group 0 on the upper path and the rest on the same path a little lower and to the left, and start
// over.
class Type4 : public PathLoopFormation {
public:
    static constexpr int kMaxBodies = 40;
    static constexpr int kFirstStream = 7;
    static constexpr float kLapBase = 10.0f;
    static constexpr float kStagger = 0.3f;
    // The second stream's delay counts from this child, so its first body leaves at 0.6 s.
    static constexpr int kSecondStreamOffset = 5;
    static constexpr std::array<sky::Vec3, 8> kWaypoints{{
        {-4.5f, 3.0f, 0.0f}, {3.5f, 3.0f, 0.0f}, {3.5f, 1.0f, 0.0f}, {-3.5f, 1.0f, 0.0f},
        {-3.5f, -0.5f, 0.0f}, {3.5f, -0.5f, 0.0f}, {3.5f, -2.0f, 0.0f}, {-4.5f, -2.0f, 0.0f},
    }};

    void Awake() override;
    void RunIMethorInGame() override;
    void Stop() override {}

    const std::array<sky::Vec3, 8>& FirstStreamPath() const { return waypoints; }

private:
    void BeginControll();
    void StopControll() {}

    int g = 0;
    float TIME = 0.0f;
    // The first stream's path is scaled once, for the screen the formation was made on.
    std::array<sky::Vec3, 8> waypoints = kWaypoints;
    std::array<sky::Vec3, 8> waypoints2{};
};
