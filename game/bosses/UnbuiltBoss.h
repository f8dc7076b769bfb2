#pragma once

#include "game/bosses/BaseBoss.h"

// The boss script of a boss id whose attacks are not in this build. It says so in the log, gives
// the body its authored health and opens it to hits, so the boss can still be shot down and its
// level won; it never fires.
class UnbuiltBoss : public BaseBoss {
public:
    int bossId = 0;

    void RunIMethorInGame() override;
    void Stop() override;
};
