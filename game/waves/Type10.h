#pragma once

#include "game/waves/LV1_W1_ALL.h"

// Formation 10: two groups fly in from the sides into an inverted triangle with a flat top at
// y 3.5 and its point at (0, -1.4); the outermost column holds the rest, topmost last.
class Type10 : public LV1_W1_ALL {
public:
    static constexpr int kMaxPerGroup = 40;
    static constexpr float kDelay1 = 4.0f;
    static constexpr sky::Vec3 kLeftStart{-3.5f, 0.0f, 0.0f};
    static constexpr sky::Vec3 kRightStart{3.5f, 0.0f, 0.0f};

    void RunIMethorInGame() override;

    static sky::Vec3 LeftCell(int i, int n);
    static sky::Vec3 RightCell(int i, int n);

private:
    void BeginControll();

    float timespace = 1.0f;
    float TIME = 0.0f;
    int a = 0;
};
