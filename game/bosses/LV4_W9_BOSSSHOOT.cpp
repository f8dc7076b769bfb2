#include "game/bosses/LV4_W9_BOSSSHOOT.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/InfoBulletBossRender.h"

namespace {
constexpr int kShootTrack = 1;
}

void LV4_W9_BOSSSHOOT::RunIMethorInGame() {
    isCanbeStop = true;
    InfoBulletBossRender::EnsurePool();
    BeGinSetUpBoss();
    Bosses::PlaySound(laughSound);
}

void LV4_W9_BOSSSHOOT::Stop() {
    if (!isCanbeStop) return;
    isCanbeStop = false;
    DisableBoss();
    // The attacks end with the boss, also when the wave ends it before it dies.
    StopAllRoutines();
}

void LV4_W9_BOSSSHOOT::Update() {
    BaseUpdate();
    if (is1) {
        is1 = false;
        StartRoutine("F1", F1());
    }
}

sky::Vec3 LV4_W9_BOSSSHOOT::SpawnPoint() const {
    if (const sky::Transform* point = bulletSpawnPoint.get()) return point->position();
    return transform()->position();
}

void LV4_W9_BOSSSHOOT::Shot(float direction, float speed, int sprite) {
    Bosses::FireBullet(*transform(), newImange, Bosses::BossShot{SpawnPoint(), direction, speed, sprite, {1.0f, 1.0f, 1.0f}});
}

sky::Routine LV4_W9_BOSSSHOOT::F1() {
    ++m_cycles;
    const ThongtinBoss row = Row();
    co_await sky::WaitSeconds(sky::Random::Range(row.delaymin1, row.delaymax1));
    Bosses::PlayOnce(skeletonAnim.get(), kShootTrack, animShoot);
    StartRoutine(Group_Fire1());
    co_await sky::WaitSeconds(sky::Random::Range(row.delaymin2, row.delaymax2));
    Bosses::PlayOnce(skeletonAnim.get(), kShootTrack, animShoot);
    StartRoutine(Group_Fire2());
    co_await sky::WaitSeconds(sky::Random::Range(row.delaymin3, row.delaymax3));
    Bosses::PlayOnce(skeletonAnim.get(), kShootTrack, animShoot);
    StartRoutine(Fire3());
    // Only a boss still fighting arms the next cycle.
    if (isCanbeStop) is1 = true;
}

sky::Routine LV4_W9_BOSSSHOOT::Group_Fire1() {
    for (int fan = 0; fan < kFans; ++fan) {
        if (fan > 0) co_await sky::WaitSeconds(Row().FireRate1);
        Bosses::PlaySound(shotSound);
        for (int k = 0; k < kFanBullets; ++k) {
            const float a = 201.0f - 7.0f * static_cast<float>(k);
            Shot(a + 90.0f, Row().speed1, 0);
        }
    }
}

sky::Routine LV4_W9_BOSSSHOOT::Group_Fire2() {
    for (int i = 0; i < kSweepBullets; ++i) {
        Shot(230.0f + 10.0f * static_cast<float>(i), Row().speed2, 1);
        co_await sky::WaitSeconds(Row().FireRate2);
    }
}

sky::Routine LV4_W9_BOSSSHOOT::Fire3() {
    // The aim is taken once: the burst flies where the fighter was when it began.
    const float direction = Bosses::AimAngle(transform()->position(), Bosses::PlayerPosition()) + 270.0f;
    for (int i = 0; i < kAimedBullets; ++i) {
        if (i > 0) co_await sky::WaitSeconds(Row().FireRate3);
        Shot(direction, Row().speed3, 2);
    }
}
