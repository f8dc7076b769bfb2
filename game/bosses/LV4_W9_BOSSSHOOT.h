#pragma once

#include <string>

#include "game/bosses/PooledShooterBoss.h"

// The boss of level 4, the first boss a player meets: a crowned hen whose eyes glow red before
// each attack. Its cycle is a triple fan straight down, a long sweep from down-left round to
// up-right, and a burst of eight shots at the fighter.
class LV4_W9_BOSSSHOOT : public PooledShooterBoss {
public:
    static constexpr int kFanBullets = 7;
    static constexpr int kFans = 3;
    static constexpr int kSweepBullets = 25;
    static constexpr int kAimedBullets = 8;

    sky::Ref<sky::Transform> bulletSpawnPoint;
    // Entry k dresses the bullets of attack k + 1.
    std::vector<std::shared_ptr<sky::Sprite>>& newImange = bulletSprites;
    std::string animShoot = "attack";

protected:
    sky::Routine Cycle() override { return F1(); }

private:
    sky::Routine F1();
    sky::Routine Group_Fire1();
    sky::Routine Group_Fire2();
    sky::Routine Fire3();
};
