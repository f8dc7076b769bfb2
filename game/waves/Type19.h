#pragma once

#include <array>
#include <vector>

#include "game/waves/LV1_W1_ALL.h"

// Formation 19: six columns at x +-0.8, +-1.6 and +-2.4. Groups 0 and 1 rise from the lower
// corners along mirrored loops into the outer columns, groups 2 and 3 follow on tighter loops into
// the middle ones, and group 4 drops from the top, its halves crossing, into the inner columns.
class Type19 : public LV1_W1_ALL {
public:
    static constexpr int kPerColumn = 5;
    static constexpr int kDropCount = 10;
    static constexpr float kDelay1 = 11.0f;
    static constexpr float kFlight = 5.0f;
    static constexpr float kStagger = 0.15f;
    static constexpr float kSettle = 1.0f;
    // The second pair leaves `time_turn1` + this after the start, the drop this much later.
    static constexpr float kSecondPairAfter = 1.0f;
    static constexpr float kDropAfter = 2.0f;
    static constexpr std::array<sky::Vec3, 8> kWaypoint1Left{{{-3.0f, -5.0f, 0.0f}, {0.0f, -4.0f, 0.0f},
                                                              {2.4f, -1.6f, 0.0f}, {0.0f, 0.8f, 0.0f},
                                                              {-2.4f, -1.6f, 0.0f}, {-1.6f, -3.2f, 0.0f},
                                                              {0.0f, -1.6f, 0.0f}, {-0.8f, 0.8f, 0.0f}}};
    static constexpr std::array<sky::Vec3, 8> kWaypoint2Left{{{-3.0f, -5.0f, 0.0f}, {0.0f, -4.0f, 0.0f},
                                                              {1.6f, -0.8f, 0.0f}, {0.0f, 0.8f, 0.0f},
                                                              {-1.6f, -0.8f, 0.0f}, {0.0f, -2.4f, 0.0f},
                                                              {1.6f, -0.8f, 0.0f}, {0.8f, 0.8f, 0.0f}}};
    // Group 4's halves wait above the field and cross to these points before their cells.
    static constexpr sky::Vec3 kDropStart{0.8f, 7.0f, 0.0f};
    static constexpr sky::Vec3 kDropCross{-0.8f, 4.0f, 0.0f};

    void RunIMethorInGame() override;

    // Cell k of a column at x running down from 4 (outer and middle) or up from 0.8 (inner).
    static sky::Vec3 DownCell(float x, int k) { return {x, 4.0f - 0.8f * static_cast<float>(k), 0.0f}; }
    static sky::Vec3 UpCell(float x, int k) { return {x, 0.8f + 0.8f * static_cast<float>(k), 0.0f}; }

private:
    using Column = std::vector<sky::Vec3>;

    void BeginControll();
    void Set_IDLE();
    void Turn1(int group, const Column& cells, const std::vector<sky::Vec3>& path);
    sky::Routine Turn2();
    sky::Routine Turn3();
    Column ColumnOf(float x, bool up) const;

    Column left3, left2, left1, right1, right2, right3;
    float time_turn1 = 3.0f;
    std::vector<sky::Vec3> waypoint1_left, waypoint1_right, waypoint2_left, waypoint2_right;
    // Taken at the start, so a later stage moves only this wave's bodies.
    std::array<Bodies, kGroupCount> m_groups{};
};
