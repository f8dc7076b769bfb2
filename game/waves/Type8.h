#pragma once

#include <array>

#include "game/waves/LV1_W1_ALL.h"

// Formation 8: a centre column and, on each side, three columns that get shorter outward; the
// left staircase is the right one turned half a turn about (0, 0.7).
class Type8 : public LV1_W1_ALL {
public:
    static constexpr float kDelay1 = 4.0f;
    static constexpr int kSideCount = 12;
    static constexpr int kMidCount = 7;
    // Column offset and row of each staircase body.
    struct StairCell {
        float c;
        int r;
    };
    static constexpr std::array<StairCell, kSideCount> kStairs{{
        {2.1f, -2}, {2.1f, -3},
        {1.4f, 0}, {1.4f, -1}, {1.4f, -2}, {1.4f, -3},
        {0.7f, 1}, {0.7f, 0}, {0.7f, -1}, {0.7f, -2}, {0.7f, -3}, {0.7f, -4},
    }};
    static constexpr std::array<int, kMidCount> kMidRows{4, 3, 2, 1, 0, -1, -2};
    static constexpr sky::Vec3 kMidPark{6.0f, 6.0f, 6.0f};

    void RunIMethorInGame() override;

    static sky::Vec3 StairCellOf(int i, int side);
    static sky::Vec3 MidCellOf(int i);

private:
    void BeginControll();
    void Turn1(int group, int side);
    void Mid(int group);

    float timespace = 2.0f;
};
