#pragma once

#include <array>

#include "engine/bullet/ShotController.h"
#include "game/bosses/BaseBoss.h"

// The orbiting boss (id 15): a controller per difficulty; indices beyond Hell run Hell's.
class BOSS_LV28 : public BaseBoss {
public:
    std::array<sky::Ref<sky::ShotController>, 3> patternShotCtrl{};
    int LvDifficulty = 0;

    void RunIMethorInGame() override;
    void Stop() override;
};
