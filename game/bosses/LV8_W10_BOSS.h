#pragma once

#include <array>
#include <string>

#include "game/bosses/PooledShooterBoss.h"

// The boss of level 8: a horned red hen. Its cycle is a triple wide fan, eight shots each aimed
// anew at the fighter, and a burst of eight along one aim from its two wing guns in turn.
class LV8_W10_BOSS : public PooledShooterBoss {
public:
    static constexpr int kFanBullets = 9;
    static constexpr int kFans = 3;
    static constexpr int kAimedBullets = 8;

    // 0 the fans, 1 the aimed shots, 2 and 3 the two guns of the burst.
    std::array<sky::Ref<sky::Transform>, 4> spawnPoints{};
    // Entry 0 the fans, 1 the burst, 2 the aimed shots.
    std::vector<std::shared_ptr<sky::Sprite>>& imagebuletBoss = bulletSprites;
    std::string animShoot = "attack";
    // The gun that fired the last bullet of the burst; the next burst starts from the other.
    int randomIndex = 3;

protected:
    sky::Routine Cycle() override { return F1(); }

private:
    sky::Routine F1();
    sky::Routine Group_Fire1();
    sky::Routine Fire2();
    sky::Routine Fire3();
};
