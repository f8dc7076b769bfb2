#pragma once

#include <array>

#include "game/waves/LV1_W1_ALL.h"

// Formation 15: group 0 waits in a column at the right edge and crosses to the left half of an
// 8 x 5 block, group 1 waits at the left edge and crosses to the right half; the two groups' paths
// cross in the middle, one column of each leaving every half second.
class Type15 : public LV1_W1_ALL {
public:
    static constexpr int kSlots = 30;
    static constexpr int kColumns = 4;
    static constexpr int kRows = 5;
    static constexpr float kDelay1 = 6.0f;
    static constexpr float kFlight = 3.0f;
    static constexpr float kColumnStagger = 0.5f;

    void RunIMethorInGame() override;

    // Group 0's path for body (i, j), before the screen factor; group 1 flies its mirror image.
    static std::array<sky::Vec3, 3> PathOf(int i, int j);
    // Start point k of group 0's waiting column.
    static sky::Vec3 IdleRight(int k) { return {3.5f, 0.7f - 0.7f * static_cast<float>(k), 0.0f}; }

private:
    void BeginControll();
    void Move1(const Bodies& grid, bool mirrored);

    float timeRun1 = kFlight;
    Bodies hazards1;
    Bodies hazards2;
    // Entry 5i + j: column i and row j of the block.
    Bodies hazards3;
    Bodies hazards4;
    std::array<sky::Vec3, kRows> idle_right{};
    std::array<sky::Vec3, kRows> idle_left{};
};
