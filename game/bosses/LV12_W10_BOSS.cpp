/*
 * Runs one attack cycle as a coroutine: three random waits, each followed by the attack animation
 * and, kAnimationLead later, by bullets. Rings fires within the call, while Stream and Volleys are
 * started as routines of their own, so streams overlap each other and the cycle's next wait.
 * Headings are in degrees, with 270 straight down.
 */
#include "game/bosses/LV12_W10_BOSS.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/bosses/BossKit.h"

namespace {
constexpr sky::Vec3 kLong{1.0f, 1.5f, 1.0f};
}

sky::Routine LV12_W10_BOSS::Fire1() {
    const ThongtinBoss row = Row();
    co_await sky::WaitSeconds(sky::Random::Range(row.delaymin1, row.delaymax1));
    PlayAttackAnimation(a_Attack);
    co_await sky::WaitSeconds(kAnimationLead);
    Rings();
    co_await sky::WaitSeconds(sky::Random::Range(row.delaymin2, row.delaymax2));
    PlayAttackAnimation(a_Attack);
    co_await sky::WaitSeconds(kAnimationLead);
    for (float direction : {250.0f, 290.0f, 270.0f}) StartRoutine(Stream(shootPointC, direction));
    StartRoutine(Stream(shootPointL, 270.0f));
    StartRoutine(Stream(shootPointR, 270.0f));
    co_await sky::WaitSeconds(sky::Random::Range(row.delaymin3, row.delaymax3));
    PlayAttackAnimation(a_Attack);
    co_await sky::WaitSeconds(kAnimationLead);
    StartRoutine(Volleys());
    // Reached while the volleys still have seven waits to go, since nothing here awaits them.
    ArmNextCycle();
}

// Eight headings 45 degrees apart close the circle without repeats: k = 0 gives 90, k = 4 gives
// 270 and k = 7 gives 405, the same as 45.
void LV12_W10_BOSS::Rings() {
    Bosses::PlaySound(shotSound);
    for (const sky::Ref<sky::Transform>* point : {&shootPointC, &shootPointL, &shootPointR}) {
        for (int k = 0; k < kRingBullets; ++k)
            Fire(PointOr(*point), 90.0f + 45.0f * static_cast<float>(k), Row().speed1, 0);
    }
}

sky::Routine LV12_W10_BOSS::Stream(sky::Ref<sky::Transform> point, float direction) {
    for (int i = 0; i < kStreamBullets; ++i) {
        if (i > 0) co_await sky::WaitSeconds(Row().FireRate2);
        Fire(PointOr(point), direction, Row().speed2, 1);
    }
}

sky::Routine LV12_W10_BOSS::Volleys() {
    // Each gun keeps the aim it took when the volleys began.
    const sky::Vec3 c = PointOr(shootPointC);
    const sky::Vec3 l = PointOr(shootPointL);
    const sky::Vec3 r = PointOr(shootPointR);
    const float aimC = AimFrom(c);
    const float aimL = AimFrom(l);
    const float aimR = AimFrom(r);
    for (int i = 0; i < kVolleys; ++i) {
        if (i > 0) co_await sky::WaitSeconds(Row().FireRate3);
        Bosses::PlaySound(shotSound);
        // Only the heading is locked: the gun's position is read again for each volley, so the
        // shots start wherever the gun has moved.
        Fire(PointOr(shootPointC), aimC, Row().speed3, 2, kLong);
        Fire(PointOr(shootPointL), aimL, Row().speed3, 2, kLong);
        Fire(PointOr(shootPointR), aimR, Row().speed3, 2, kLong);
    }
}
