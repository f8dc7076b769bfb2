#pragma once

#include <array>
#include <vector>

#include "game/waves/LV1_W1_ALL.h"

// Formation 42: groups 0 and 1 fly mirrored loops into two 2 x 3 blocks; then group 2 drops to the
// centre and spreads into a cross-shaped cluster, one body every 0.1 s; last, group 3 drops and
// fans out into a row at height 2.8, the middle body first.
class Type42 : public LV1_W1_ALL {
public:
    static constexpr int kBlock = 6;
    static constexpr int kCluster = 11;
    static constexpr int kRow = 5;
    static constexpr float kDelay1 = 10.0f;
    static constexpr float kFlight = 5.0f;
    static constexpr float kStagger = 0.15f;
    static constexpr float kSettle = 0.3f;
    static constexpr float kMove = 1.0f;
    // The stages after the start.
    static constexpr float kBlocksAfter = 0.2f;
    static constexpr float kClusterAfter = 2.0f;
    static constexpr float kClusterGap = 0.1f;
    static constexpr float kRowAfter = 6.0f;
    // Drop points and the centre the cluster spreads from, as they stand on every screen.
    static constexpr sky::Vec3 kClusterDrop{0.0f, 7.0f, 0.0f};
    static constexpr sky::Vec3 kRowDrop{0.0f, 6.0f, 0.0f};
    static constexpr float kRowY = 2.8f;
    static constexpr std::array<sky::Vec3, 7> kLine1{{{-2.8f, 7.0f, 0.0f}, {-2.1f, 0.7f, 0.0f}, {0.0f, -0.7f, 0.0f},
                                                     {2.1f, 0.7f, 0.0f}, {2.1f, 2.1f, 0.0f}, {1.4f, 2.5f, 0.0f},
                                                     {-0.7f, 1.4f, 0.0f}}};
    // The cells of the left block and of the cluster, as they stand on every screen.
    static constexpr std::array<sky::Vec3, kBlock> kViri1{{{-2.1f, 2.1f, 0.0f}, {-1.4f, 2.1f, 0.0f},
                                                          {-2.1f, 1.4f, 0.0f}, {-1.4f, 1.4f, 0.0f},
                                                          {-2.1f, 0.7f, 0.0f}, {-1.4f, 0.7f, 0.0f}}};
    static constexpr std::array<sky::Vec3, kCluster> kVitri3{{
        {0.0f, 2.1f, 0.0f}, {-0.7f, 1.4f, 0.0f}, {0.0f, 1.4f, 0.0f}, {0.7f, 1.4f, 0.0f},
        {0.0f, 0.7f, 0.0f}, {-0.7f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.7f, 0.0f, 0.0f},
        {-0.7f, -0.7f, 0.0f}, {0.0f, -0.7f, 0.0f}, {0.7f, -0.7f, 0.0f},
    }};

    void RunIMethorInGame() override;

    // Cell i of group 3's row, before the screen factor, and the wait before it fans out to it.
    static sky::Vec3 RowCell(int i) { return {0.7f * static_cast<float>(i) - 1.4f, kRowY, 0.0f}; }
    static float FanDelay(int i) { return kStagger * static_cast<float>(i < 2 ? 2 - i : i - 2); }

private:
    void BeginControll();
    void Set_IDLE();
    sky::Routine Instiate_Enemy();
    sky::Routine MoveGroup3();
    sky::Routine MoveGroup4();

    std::vector<sky::Vec3> line1;
    std::vector<sky::Vec3> line2;
    std::vector<sky::Vec3> vitri2;
    int TimeRun = 5;
    Bodies enemyGroup1;
    Bodies enemyGroup2;
    Bodies enemyGroup3;
    Bodies enemyGroup4;
};
