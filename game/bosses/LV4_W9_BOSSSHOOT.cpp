/*
 * Builds three attacks as coroutines that F1 hands to ThreeAttackCycle with the shoot animation;
 * each takes its pauses and bullet speed from Row() and its picture index from the last argument
 * of Fire.
 */
#include "game/bosses/LV4_W9_BOSSSHOOT.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/bosses/BossKit.h"

sky::Routine LV4_W9_BOSSSHOOT::F1() {
    return ThreeAttackCycle(this, animShoot, &LV4_W9_BOSSSHOOT::Group_Fire1, &LV4_W9_BOSSSHOOT::Group_Fire2,
                            &LV4_W9_BOSSSHOOT::Fire3);
}

sky::Routine LV4_W9_BOSSSHOOT::Group_Fire1() {
    for (int fan = 0; fan < kFans; ++fan) {
        if (fan > 0) co_await sky::WaitSeconds(Row().FireRate1);
        Bosses::PlaySound(shotSound);
        for (int k = 0; k < kFanBullets; ++k) {
            // With seven bullets a runs from 201 down to 159, so the angles fired run from 291 to
            // 249 degrees, centred on 270.
            const float a = 201.0f - 7.0f * static_cast<float>(k);
            Fire(PointOr(bulletSpawnPoint), a + 90.0f, Row().speed1, 0);
        }
    }
}

sky::Routine LV4_W9_BOSSSHOOT::Group_Fire2() {
    for (int i = 0; i < kSweepBullets; ++i) {
        // The 25 shots cover 230 to 470 degrees.
        Fire(PointOr(bulletSpawnPoint), 230.0f + 10.0f * static_cast<float>(i), Row().speed2, 1);
        co_await sky::WaitSeconds(Row().FireRate2);
    }
}

sky::Routine LV4_W9_BOSSSHOOT::Fire3() {
    // The aim is taken once: the burst flies where the fighter was when it began.
    const float direction = AimFrom(transform()->position());
    for (int i = 0; i < kAimedBullets; ++i) {
        if (i > 0) co_await sky::WaitSeconds(Row().FireRate3);
        Fire(PointOr(bulletSpawnPoint), direction, Row().speed3, 2);
    }
}
