/*
 * Runs a boss's attack cycle from two flags: isCanbeStop is true while it fights, and is1 asks for
 * a new cycle. Update clears is1 before starting Cycle, so one request gives one cycle, and
 * ArmNextCycle raises it again.
 */
#include "game/bosses/PooledShooterBoss.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Transform.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/InfoBulletBossRender.h"

void PooledShooterBoss::RunIMethorInGame() {
    isCanbeStop = true;
    InfoBulletBossRender::EnsurePool();
    BeGinSetUpBoss();
    Bosses::PlaySound(laughSound);
}

void PooledShooterBoss::Stop() {
    if (!isCanbeStop) return;
    // Cleared before the teardown, so a second Stop returns at once and ArmNextCycle can't arm
    // another cycle.
    isCanbeStop = false;
    DisableBoss();
    // The attacks end with the boss, also when the wave ends it before it dies.
    StopAllRoutines();
}

void PooledShooterBoss::Update() {
    BaseUpdate();
    if (!is1) return;
    is1 = false;
    ++m_cycles;
    StartRoutine("Cycle", Cycle());
}

void PooledShooterBoss::Fire(sky::Vec3 origin, float direction, float speed, int sprite, sky::Vec3 scale) {
    // Counts a bullet only when one was really produced.
    if (Bosses::FireBullet(*transform(), bulletSprites, Bosses::BossShot{origin, direction, speed, sprite, scale}) != nullptr)
        ++m_fired;
}

float PooledShooterBoss::AimFrom(sky::Vec3 from) const {
    return Bosses::AimAngle(from, Bosses::PlayerPosition()) + 270.0f;
}

sky::Vec3 PooledShooterBoss::PointOr(const sky::Ref<sky::Transform>& point) const {
    // An empty reference falls back to the boss's own position.
    if (const sky::Transform* t = point.get()) return t->position();
    return transform()->position();
}

void PooledShooterBoss::PlayAttackAnimation(const std::string& name, int track) {
    Bosses::PlayOnce(skeletonAnim.get(), track, name);
}
