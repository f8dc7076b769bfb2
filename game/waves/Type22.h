/*
 * Holds the timings, unscaled path points and grid arithmetic of a wave that is flown as staged
 * columns. The column index ties these together: it selects the group, the path and the x
 * position, so their orders must agree.
 */
#pragma once

#include <array>
#include <vector>

#include "game/waves/LV1_W1_ALL.h"

// Formation 22: a 5 x 5 grid built one column every two seconds from left to right, each column
// arriving on a loop of its own.
class Type22 : public LV1_W1_ALL {
public:
    static constexpr int kColumns = 5;
    static constexpr int kPerColumn = 5;
    // Counted from the set-up: the last column leaves at 4 x 2 = 8 s and needs 2.5 s of path plus
    // 1.5 s to settle, 12 s before any stagger, so longer flights need a longer delay.
    static constexpr float kDelay1 = 13.0f;
    static constexpr float kFlight = 2.5f;
    static constexpr float kStagger = 0.15f;
    static constexpr float kSettle = 1.5f;
    static constexpr float kColumnGap = 2.0f;
    // Entry 5, the low turn at y -2.4, is adjusted by index after scaling, so inserting a point
    // before it would move the wrong one.
    static constexpr std::array<sky::Vec3, 8> kWay2{{{-3.2f, -5.0f, 0.0f}, {0.0f, -4.0f, 0.0f}, {1.6f, -0.8f, 0.0f},
                                                    {0.0f, 0.8f, 0.0f}, {-1.6f, -0.8f, 0.0f}, {0.0f, -2.4f, 0.0f},
                                                    {1.6f, -0.8f, 0.0f}, {0.8f, 0.8f, 0.0f}}};
    static constexpr std::array<sky::Vec3, 8> kWay3{{{-3.2f, -5.0f, 0.0f}, {0.0f, -4.0f, 0.0f}, {2.4f, -1.6f, 0.0f},
                                                    {0.0f, 0.8f, 0.0f}, {-2.4f, -1.6f, 0.0f}, {-1.6f, -3.2f, 0.0f},
                                                    {0.0f, -1.6f, 0.0f}, {-0.8f, 0.8f, 0.0f}}};
    static constexpr std::array<sky::Vec3, 7> kWay5{{{3.0f, 6.0f, 0.0f}, {-0.2745f, 3.7428f, 0.0f},
                                                    {-2.6615f, 1.0053f, 0.0f}, {-2.3891f, -2.0746f, 0.0f},
                                                    {-0.3328f, -3.7504f, 0.0f}, {2.1307f, -2.5763f, 0.0f},
                                                    {1.7163f, 0.0484f, 0.0f}}};

    void RunIMethorInGame() override;

    // Column g's x before the screen factor; the row heights hold on every screen.
    static float ColumnOf(int g) { return static_cast<float>(g - 2); }
    static float RowOf(int k) { return 4.0f - 0.8f * static_cast<float>(k); }

private:
    void BeginControll();
    void SetIDLE();
    sky::Routine Total();
    void Turn1(int group, const std::vector<sky::Vec3>& way, float hoanhdo);

    float time_move = kFlight;
    // Vectors, since the paths may differ in length: 8 points for the second, 7 for the last.
    std::array<std::vector<sky::Vec3>, kColumns> way{};
    std::array<Bodies, kColumns> m_groups{};
};
