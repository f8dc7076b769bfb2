/*
 * Supplies three coroutine attacks to ThreeAttackCycle, which share Fire and the pauses and speeds
 * of Row() but differ in the spawn points they use and in when they take aim.
 */
#include "game/bosses/LV8_W10_BOSS.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/bosses/BossKit.h"

namespace {
constexpr sky::Vec3 kLong{1.0f, 1.5f, 1.0f};
}

sky::Routine LV8_W10_BOSS::F1() {
    return ThreeAttackCycle(this, animShoot, &LV8_W10_BOSS::Group_Fire1, &LV8_W10_BOSS::Fire2, &LV8_W10_BOSS::Fire3);
}

sky::Routine LV8_W10_BOSS::Group_Fire1() {
    for (int fan = 0; fan < kFans; ++fan) {
        if (fan > 0) co_await sky::WaitSeconds(Row().FireRate1);
        Bosses::PlaySound(shotSound);
        for (int k = 0; k < kFanBullets; ++k) {
            // Nine bullets, 10 degrees apart, leave at 310 down to 230 degrees, centred on 270.
            const float a = 220.0f - 10.0f * static_cast<float>(k);
            Fire(PointOr(spawnPoints[0]), a + 90.0f, Row().speed1, 0);
        }
    }
}

sky::Routine LV8_W10_BOSS::Fire2() {
    for (int i = 0; i < kAimedBullets; ++i) {
        if (i > 0) co_await sky::WaitSeconds(Row().FireRate2);
        // Each shot takes a fresh aim.
        Fire(PointOr(spawnPoints[1]), AimFrom(transform()->position()), Row().speed2, 2, kLong);
    }
}

sky::Routine LV8_W10_BOSS::Fire3() {
    const float direction = AimFrom(transform()->position());
    for (int i = 0; i < kAimedBullets; ++i) {
        if (i > 0) co_await sky::WaitSeconds(Row().FireRate3);
        // The switch comes before the shot, so from the starting 3 the burst fires from 2, 3, 2, 3
        // and so on; eight shots end on 3 again.
        randomIndex = randomIndex == 2 ? 3 : 2;
        Fire(PointOr(spawnPoints[static_cast<size_t>(randomIndex)]), direction, Row().speed3, 1, kLong);
    }
}
