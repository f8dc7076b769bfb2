#pragma once

#include "game/bosses/ManyAttackBoss.h"

// The boss of level 16: a goggled green hen firing from its beak and both wings. Its cycle is three
// rings at once, two aimed bursts, two pairs of fans, eight triple volleys each gun along its own
// aim, and a triple spread from every gun.
class LV16_W10_BOSS : public ManyAttackBoss {
public:
    static constexpr int kRingBullets = 24;
    static constexpr int kFanBullets = 7;
    static constexpr int kBurstBullets = 5;
    static constexpr int kVolleys = 8;
    static constexpr int kSpreads = 5;
    static constexpr float kSeriesGap = 0.5f;
    static constexpr float kSpreadOffset = 0.5f;

    sky::Ref<sky::Transform> spawnPointMouth;
    sky::Ref<sky::Transform> spawnPointL;
    sky::Ref<sky::Transform> spawnPointR;
    // 0 rings, 1 aimed bursts, 2 fans, 3 triple volleys, 4 triple spreads.
    std::vector<std::shared_ptr<sky::Sprite>>& imagebuletBoss = bulletSprites;
    std::string animShoot = "attack";

    void RunIMethorInGame() override { StartWithAttacks(false, true); }

protected:
    sky::Routine Cycle() override { return TrungGian(); }

private:
    sky::Routine TrungGian();
    void Fire1();
    void Turn1(const sky::Ref<sky::Transform>& point);
    sky::Routine turn3();
    sky::Routine Fire3();
    sky::Routine Fire3_4();
    sky::Routine Group_Fire3_2();
    void Fire3_1();
    sky::Routine Fire4_1();
    sky::Routine Fire5_2();
    sky::Routine Fire5_1(sky::Ref<sky::Transform> point);
    float Pause(int k) const;
};
