#pragma once

#include <array>
#include <vector>

#include "game/waves/LV1_W1_ALL.h"

// Formation 16: groups 0 and 1 run mirrored zigzags down the field and back up into two 2 x 5
// blocks at the sides; groups 2 and 3 wait above the field and drop into the two centre columns,
// arriving about when the blocks are complete.
class Type16 : public LV1_W1_ALL {
public:
    static constexpr int kSlots = 20;
    static constexpr int kBlockColumns = 2;
    static constexpr int kBlockRows = 5;
    static constexpr float kDelay1 = 14.0f;
    static constexpr float kExtraFlight = 10.0f;
    static constexpr float kStagger = 0.15f;
    // The drops start this long before the zigzags end and take this long.
    static constexpr float kDropLead = 3.0f;
    static constexpr float kDrop = 4.0f;
    static constexpr sky::Vec3 kStartLeft{-2.5f, 7.0f, 0.0f};
    static constexpr sky::Vec3 kDropLeft{-0.5f, 7.0f, 0.0f};
    // Group 0's zigzag; the last point is its cell. Points 5 and 6 are the lowest.
    static constexpr std::array<sky::Vec3, 10> kZigzag{{{-2.5f, 7.0f, 0.0f}, {-2.5f, 3.0f, 0.0f}, {2.5f, 3.0f, 0.0f},
                                                       {-2.5f, -1.0f, 0.0f}, {2.5f, -1.0f, 0.0f}, {2.5f, -4.0f, 0.0f},
                                                       {-2.5f, -4.0f, 0.0f}, {2.5f, -1.0f, 0.0f}, {-2.5f, -1.0f, 0.0f},
                                                       {2.5f, 4.0f, 0.0f}}};

    void RunIMethorInGame() override;

    // Cell (i, j) of group 0's block, before the screen factor; group 1's is its mirror image.
    static sky::Vec3 CellOf(int i, int j) { return {static_cast<float>(i) - 2.5f, 3.0f - static_cast<float>(j), 0.0f}; }
    // Group 0's path to cell (i, j) on a screen of this factor.
    static std::vector<sky::Vec3> PathOf(int i, int j, float tyle);

private:
    void BeginControll();
    void Move2();
    sky::Routine IE_Action();

    float timeRun1 = kExtraFlight;
    int countEnemy = 0;
    Bodies hazards1;
    Bodies hazards2;
    // Entry 5i + j: column i and row j of the block.
    Bodies hazards3;
    Bodies hazards4;
    float TIME = 0.0f;
};
