#pragma once

#include <array>
#include <vector>

#include "game/waves/LV1_W1_ALL.h"

// Formation 18: the bodies enter from the lower right, run inward around three hexagons (full
// size, 0.6 and 0.3) to the centre and step out into a grid of rows of six.
class Type18 : public LV1_W1_ALL {
public:
    static constexpr int kSlots = 40;
    static constexpr int kId = 18;
    static constexpr int kRowsPerColumn = 6;
    static constexpr float kDelay1 = 15.0f;
    static constexpr float kExtraFlight = 8.0f;
    static constexpr float kStagger = 0.15f;
    static constexpr float kStep = 0.5f;
    static constexpr sky::Vec3 kEntry{5.0f, -5.0f, 0.0f};
    static constexpr std::array<sky::Vec3, 6> kHexagon{{{0.0f, -2.8f, 0.0f}, {-2.5f, -1.25f, 0.0f}, {-2.5f, 1.25f, 0.0f},
                                                        {0.0f, 2.8f, 0.0f}, {2.5f, 1.25f, 0.0f}, {2.5f, -1.25f, 0.0f}}};
    static constexpr std::array<float, 3> kHexagonSizes{1.0f, 0.6f, 0.3f};

    void RunIMethorInGame() override;

    // Body j's cell before the screen factor: column j div 6, row j mod 6 from the bottom.
    static sky::Vec3 CellOf(int j);
    // When body j steps out of the centre: after its path, earlier for the high rows of the low columns.
    static float StepDelay(int j, float timeRun);

private:
    void BeginControll();

    float timeRun = kExtraFlight;
    Bodies hazards;
    std::vector<sky::Vec3> waypoints;
    std::vector<sky::Vec3> waypoints_total;
    float TIME = 0.0f;
};
