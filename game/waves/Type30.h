#pragma once

#include <array>

#include "game/waves/LV1_W1_ALL.h"

// Formation 30: one or two bosses fly to their height and start fighting on arrival; a basic wave
// of three or more lines up two at height 2 and the rest in a row above them.
class Type30 : public LV1_W1_ALL {
public:
    static constexpr float kDelay1 = 3.0f;
    static constexpr int kMaxBosses = 2;

    void RunIMethorInGame() override;

    // Body j of n on this screen.
    sky::Vec3 CellOf(int j, int n) const;

private:
    void Controll();
    void Complete(int slot);

    float tungdo = 2.0f;
    std::array<BodyRef, kMaxBosses> BOSS_DONE{};
    float TIME = 0.0f;
};
