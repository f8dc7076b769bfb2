#pragma once

#include <array>

#include "game/waves/LV1_W1_ALL.h"

// Formation 9: group 0 bursts in from three sides and settles in a random scatter on whole-unit
// rows (two enemies may share a cell).
class Type9 : public LV1_W1_ALL {
public:
    static constexpr int kMaxBodies = 30;
    static constexpr float kDelay1 = 5.0f;

    void RunIMethorInGame() override;

    // Horizontal values are scaled by the screen factor twice, heights once.
    sky::Vec3 ScatterPoint(float u, float v) const { return {u * tyle * tyle, v * tyle, 0.0f}; }

private:
    void BeginControll();

    std::array<BodyRef, kMaxBodies> hazards{};
    int g = 0;
    float timesstart = 2.0f;
    float TIME = 0.0f;
};
