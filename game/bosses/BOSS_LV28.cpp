/*
 * Runs one of three shot controllers, chosen by difficulty; stopping halts all three, whichever
 * was launched.
 */
#include "game/bosses/BOSS_LV28.h"

#include <algorithm>

#include "game/bosses/PatternDelays.h"

void BOSS_LV28::RunIMethorInGame() {
    isCanbeStop = true;
    BeGinSetUpBoss();
    // Set-up has just refreshed `dokho`; 4 becomes 2, -1 becomes 0.
    LvDifficulty = std::clamp(dokho, 0, 2);
    Bosses::LaunchController(patternShotCtrl[static_cast<size_t>(LvDifficulty)].get());
}

void BOSS_LV28::Stop() {
    if (!isCanbeStop) return;
    isCanbeStop = false;
    DisableBoss();
    for (const auto& controller : patternShotCtrl) Bosses::HaltController(controller.get());
}
