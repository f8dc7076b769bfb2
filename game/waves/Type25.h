#pragma once

#include <array>

#include "game/waves/ColumnBuild.h"

// Formation 25: five runs of five drop from above the centre one second apart, each to its own
// height, and spread sideways into a row: the middle three first, then the outer two.
class Type25 : public ColumnBuild {
public:
    static constexpr int kRunCount = 5;
    static constexpr int kRunSize = 5;
    static constexpr float kDelay1 = 6.0f;
    static constexpr float kBetweenRuns = 1.0f;
    static constexpr float kDropFrom = 8.0f;
    static constexpr float kDrop = 0.5f;
    static constexpr float kInnerSlide = 0.25f;
    static constexpr float kOuterSlide = 0.5f;
    // Run k's height; the first run lies lowest.
    static constexpr std::array<float, kRunCount> kHeights{0.8f, 1.6f, 2.4f, 3.2f, 4.0f};
    // Body j of a row: its column, and how long after the others it starts its drop.
    static constexpr std::array<float, kRunSize> kColumns{0.0f, -0.9f, 0.9f, -1.8f, 1.8f};
    static constexpr std::array<float, kRunSize> kDropDelays{0.5f, 0.0f, 0.0f, 0.25f, 0.25f};

protected:
    void BeginControll() override;

private:
    sky::Routine tong();
    sky::Routine Turn(int run, float y);
};
