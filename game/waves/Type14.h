#pragma once

#include <array>
#include <vector>

#include "game/waves/LV1_W1_ALL.h"

// Formation 14: group 0 enters from the upper left and swoops down through the centre into the
// right half of an 8 x 5 block; group 1 enters from the lower right, swoops up through the centre
// and fills the left half, its mirror through (0, 1.4). One body of each column flies at once.
class Type14 : public LV1_W1_ALL {
public:
    static constexpr int kSlots = 30;
    static constexpr int kColumns = 4;
    static constexpr int kPerColumn = 5;
    static constexpr float kDelay1 = 7.0f;
    static constexpr float kFlight = 2.0f;
    static constexpr float kCellStagger = 0.5f;
    // Where the groups wait, on every screen.
    static constexpr sky::Vec3 kStartLeft{-3.85f, 2.8f, 0.0f};
    static constexpr sky::Vec3 kStartRight{3.85f, 0.0f, 0.0f};
    static constexpr std::array<sky::Vec3, 4> kWaypoints{{{-3.5f, 2.8f, 0.0f}, {-2.45f, 2.8f, 0.0f},
                                                          {-1.05f, 1.4f, 0.0f}, {0.0f, -0.7f, 0.0f}}};
    // The outermost right column, top down; the others step inward by `tinhtien`.
    static constexpr std::array<sky::Vec3, kPerColumn> kWaypointRight4{{{2.45f, 2.8f, 0.0f}, {2.45f, 2.1f, 0.0f},
                                                                        {2.45f, 1.4f, 0.0f}, {2.45f, 0.7f, 0.0f},
                                                                        {2.45f, 0.0f, 0.0f}}};

    void RunIMethorInGame() override;

private:
    using Column = std::array<sky::Vec3, kPerColumn>;

    void BeginControll();
    void Turn(const Bodies& bodies, const std::vector<sky::Vec3>& path, const std::array<Column, kColumns>& columns);

    float timeRun1 = kFlight;
    Bodies hazards1;
    Bodies hazards2;
    sky::Vec3 trongtam{0.0f, 1.4f, 0.0f};
    sky::Vec3 tinhtien{0.7f, 0.0f, 0.0f};
    std::vector<sky::Vec3> waypoints;
    std::vector<sky::Vec3> waypointsDS;
    // Entry c: the right column 4 - c (x 2.45 inward), and its point mirror on the left.
    std::array<Column, kColumns> waypointRight{};
    std::array<Column, kColumns> waypointLeft{};
};
