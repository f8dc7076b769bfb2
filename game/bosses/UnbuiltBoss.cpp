#include "game/bosses/UnbuiltBoss.h"

#include "engine/core/Log.h"

void UnbuiltBoss::RunIMethorInGame() {
    isCanbeStop = true;
    sky::Log::Warningf("Boss %d has no attacks in this build; it only takes hits", bossId);
    BeGinSetUpBoss();
    // Nothing to arm: no cycle is waiting for the flag.
    is1 = false;
}

void UnbuiltBoss::Stop() {
    if (!isCanbeStop) return;
    isCanbeStop = false;
    DisableBoss();
}
