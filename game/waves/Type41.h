#pragma once

#include <array>

#include "game/waves/LV1_W1_ALL.h"

// Formation 41: a 30-cell lozenge. Group 0 falls from above the field around a diamond-shaped
// loop into its left part, group 1 loops in from the lower right into the centre column and the
// right part; both fly at once.
class Type41 : public LV1_W1_ALL {
public:
    static constexpr int kGroup1 = 12;
    static constexpr int kGroup2 = 18;
    static constexpr float kDelay1 = 10.0f;
    static constexpr float kFlight = 5.0f;
    static constexpr float kStagger = 0.15f;
    static constexpr float kSettle = 0.3f;
    // The two loops are flown as drawn on every screen; only the start points and cells follow it.
    static constexpr std::array<sky::Vec3, 5> kLine1{{{-0.8f, 8.4f, 0.0f}, {-2.8f, 1.6f, 0.0f}, {0.0f, -0.8f, 0.0f},
                                                     {2.8f, 1.6f, 0.0f}, {0.0f, 4.0f, 0.0f}}};
    static constexpr std::array<sky::Vec3, 6> kLine2{{{4.0f, -1.8f, 0.0f}, {0.0f, 3.0f, 0.0f}, {-1.4f, 1.6f, 0.0f},
                                                     {0.0f, 0.2f, 0.0f}, {1.4f, 1.6f, 0.0f}, {1.6f, 3.2f, 0.0f}}};
    static constexpr std::array<sky::Vec3, kGroup1> kViri1{{
        {-0.8f, 3.2f, 0.0f}, {-1.6f, 2.4f, 0.0f}, {-0.8f, 2.4f, 0.0f}, {-2.4f, 1.6f, 0.0f},
        {-1.6f, 1.6f, 0.0f}, {-0.8f, 1.6f, 0.0f}, {-2.4f, 0.8f, 0.0f}, {-1.6f, 0.8f, 0.0f},
        {-0.8f, 0.8f, 0.0f}, {-1.6f, 0.0f, 0.0f}, {-0.8f, 0.0f, 0.0f}, {-0.8f, -0.8f, 0.0f},
    }};
    static constexpr std::array<sky::Vec3, kGroup2> kViri2{{
        {0.0f, 4.0f, 0.0f}, {0.0f, 3.2f, 0.0f}, {0.8f, 3.2f, 0.0f}, {0.0f, 2.4f, 0.0f}, {0.8f, 2.4f, 0.0f},
        {1.6f, 2.4f, 0.0f}, {0.0f, 1.6f, 0.0f}, {0.8f, 1.6f, 0.0f}, {1.6f, 1.6f, 0.0f}, {2.4f, 1.6f, 0.0f},
        {0.0f, 0.8f, 0.0f}, {0.8f, 0.8f, 0.0f}, {1.6f, 0.8f, 0.0f}, {2.4f, 0.8f, 0.0f}, {0.0f, 0.0f, 0.0f},
        {0.8f, 0.0f, 0.0f}, {1.6f, 0.0f, 0.0f}, {0.8f, -0.8f, 0.0f},
    }};

    void RunIMethorInGame() override;

private:
    void BeginControll();
    void Instiate_Enemy();

    int TimeRun = 5;
    int TimeRun2 = 5;
    Bodies enemyGroup1;
    Bodies enemyGroup2;
};
