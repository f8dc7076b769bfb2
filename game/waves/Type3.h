#pragma once

#include "game/waves/LV1_W1_ALL.h"

// Formation 3: two groups fly up from the lower corners into an inverted triangle of columns
// 0.7 apart, point at (0, -0.7); group 1 takes the left half, group 0 the centre and right half.
class Type3 : public LV1_W1_ALL {
public:
    static constexpr int kMaxPerGroup = 40;
    static constexpr float kDelay1 = 5.0f;
    static constexpr sky::Vec3 kLeftStart{-3.5f, -3.0f, 0.0f};
    static constexpr sky::Vec3 kRightStart{3.5f, -3.0f, 0.0f};

    void RunIMethorInGame() override;

    // Cells before the screen factor, child i of n.
    static sky::Vec3 LeftCell(int i, int n);
    static sky::Vec3 RightCell(int i, int n);

private:
    void BeginControll();

    float timespace = 2.0f;
    float TIME = 0.0f;
};
