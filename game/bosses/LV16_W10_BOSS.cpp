/*
 * Drives a five-attack cycle in which attack k takes its pause and speed from Attack(k) and its
 * bullets from sprite k. TrungGian waits, plays the animation and launches each pattern without
 * awaiting it, so a long one can still be firing when the next begins. Aim is taken when a burst,
 * volley series or spread series starts and is held to its end, while bullets leave from the gun's
 * position at the moment of each shot.
 */
#include "game/bosses/LV16_W10_BOSS.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/InfoBulletBossRender.h"

namespace {
constexpr sky::Vec3 kBurstScale{1.0f, 1.5f, 1.0f};
constexpr sky::Vec3 kVolleyScale{1.0f, 1.3f, 1.0f};
}  // namespace

float LV16_W10_BOSS::Pause(int k) const {
    const Cum& c = Attack(k);
    return sky::Random::Range(c.delaymin, c.delaymax);
}

sky::Routine LV16_W10_BOSS::TrungGian() {
    co_await sky::WaitSeconds(Pause(0));
    PlayAttackAnimation(animShoot);
    Fire1();
    co_await sky::WaitSeconds(Pause(1));
    PlayAttackAnimation(animShoot);
    StartRoutine(turn3());
    co_await sky::WaitSeconds(Pause(2));
    PlayAttackAnimation(animShoot);
    StartRoutine(Fire3_4());
    co_await sky::WaitSeconds(Pause(3));
    PlayAttackAnimation(animShoot);
    StartRoutine(Fire4_1());
    co_await sky::WaitSeconds(Pause(4));
    PlayAttackAnimation(animShoot);
    StartRoutine(Fire5_2());
    ArmNextCycle();
}

void LV16_W10_BOSS::Fire1() {
    Bosses::PlaySound(shotSound);
    Turn1(spawnPointMouth);
    Turn1(spawnPointL);
    Turn1(spawnPointR);
}

void LV16_W10_BOSS::Turn1(const sky::Ref<sky::Transform>& point) {
    // 24 degrees apart for 24 bullets: the ring goes round more than once, so nine headings fly
    // doubled and the gaps between the fifteen headings are uneven.
    for (int k = 0; k < kRingBullets; ++k) Fire(PointOr(point), 270.0f + 24.0f * static_cast<float>(k), Attack(0).speed, 0);
}

sky::Routine LV16_W10_BOSS::turn3() {
    StartRoutine(Fire3());
    // Counted from the start of the first burst, not its end, so the two overlap when four waits
    // of FireRate exceed half a second. Each burst takes its own aim.
    co_await sky::WaitSeconds(kSeriesGap);
    StartRoutine(Fire3());
}

sky::Routine LV16_W10_BOSS::Fire3() {
    // Measured from the boss's own position although the bullets leave the mouth, so they fly
    // parallel to that line.
    const float direction = AimFrom(transform()->position());
    for (int i = 0; i < kBurstBullets; ++i) {
        if (i > 0) co_await sky::WaitSeconds(Attack(1).FireRate);
        Fire(PointOr(spawnPointMouth), direction, Attack(1).speed, 1, kBurstScale);
    }
}

sky::Routine LV16_W10_BOSS::Fire3_4() {
    StartRoutine(Group_Fire3_2());
    co_await sky::WaitSeconds(kSeriesGap);
    StartRoutine(Group_Fire3_2());
}

sky::Routine LV16_W10_BOSS::Group_Fire3_2() {
    Fire3_1();
    co_await sky::WaitSeconds(Attack(2).FireRate);
    Fire3_1();
}

void LV16_W10_BOSS::Fire3_1() {
    for (int k = 0; k < kFanBullets; ++k) {
        // Seven headings centred on straight down: k = 0 gives 201 + 90 = 291, k = 3 gives 270 and
        // k = 6 gives 249.
        const float a = 201.0f - 7.0f * static_cast<float>(k);
        Fire(PointOr(spawnPointMouth), a + 90.0f, Attack(2).speed, 2);
    }
}

sky::Routine LV16_W10_BOSS::Fire4_1() {
    const float aimM = AimFrom(PointOr(spawnPointMouth));
    const float aimL = AimFrom(PointOr(spawnPointL));
    const float aimR = AimFrom(PointOr(spawnPointR));
    for (int i = 0; i < kVolleys; ++i) {
        if (i > 0) co_await sky::WaitSeconds(Attack(3).FireRate);
        Fire(PointOr(spawnPointMouth), aimM, Attack(3).speed, 3, kVolleyScale);
        Fire(PointOr(spawnPointL), aimL, Attack(3).speed, 3, kVolleyScale);
        Fire(PointOr(spawnPointR), aimR, Attack(3).speed, 3, kVolleyScale);
    }
}

sky::Routine LV16_W10_BOSS::Fire5_2() {
    StartRoutine(Fire5_1(spawnPointMouth));
    StartRoutine(Fire5_1(spawnPointL));
    StartRoutine(Fire5_1(spawnPointR));
    // Nothing is awaited here; this statement is what makes the function a coroutine that
    // StartRoutine can take. The three spreads run on by themselves.
    co_return;
}

sky::Routine LV16_W10_BOSS::Fire5_1(sky::Ref<sky::Transform> point) {
    // Aimed from the boss, not from the gun: at the fighter and half a unit either side.
    const sky::Vec3 from = transform()->position();
    const sky::Vec3 target = Bosses::PlayerPosition();
    // AimAngle counts from straight down, so adding 270 turns it into the heading Fire takes: a
    // fighter directly below gives 0 + 270.
    const float centre = Bosses::AimAngle(from, target) + 270.0f;
    const float right = Bosses::AimAngle(from, target + sky::Vec3{kSpreadOffset, 0.0f, 0.0f}) + 270.0f;
    const float left = Bosses::AimAngle(from, target - sky::Vec3{kSpreadOffset, 0.0f, 0.0f}) + 270.0f;
    for (int i = 0; i < kSpreads; ++i) {
        if (i > 0) co_await sky::WaitSeconds(Attack(4).FireRate);
        for (float direction : {centre, right, left}) Fire(PointOr(point), direction, Attack(4).speed, 4, kVolleyScale);
    }
}
