#pragma once

#include <string>

#include "game/bosses/PooledShooterBoss.h"

// The boss of level 12: a one-eyed golden hen with a gun under each wing. Its cycle is three
// rings at once, five straight streams, and eight triple volleys, each gun along its own aim.
class LV12_W10_BOSS : public PooledShooterBoss {
public:
    static constexpr int kRingBullets = 8;
    static constexpr int kStreamBullets = 10;
    static constexpr int kVolleys = 8;
    static constexpr float kAnimationLead = 0.1f;

    sky::Ref<sky::Transform> shootPointL;
    sky::Ref<sky::Transform> shootPointR;
    sky::Ref<sky::Transform> shootPointC;
    // Entry 0 the rings, 1 the streams, 2 the volleys.
    std::vector<std::shared_ptr<sky::Sprite>>& imagebuletBoss = bulletSprites;
    std::string a_Attack = "attack";

protected:
    sky::Routine Cycle() override { return Fire1(); }

private:
    sky::Routine Fire1();
    void Rings();
    sky::Routine Stream(sky::Ref<sky::Transform> point, float direction);
    sky::Routine Volleys();
};
