/*
 * Runs five phases in turn, two of them fired by animation events instead of by the cycle itself.
 * For the mouth attacks TrungGian starts the firing routine directly; for the side attacks it only
 * plays an animation, and EventAttack starts the bullets when the matching event arrives. The
 * subscription is made before the attacks start and dropped in Stop. Patterns are never awaited,
 * so one that outlasts its phase and the following pause runs into the next.
 */
#include "game/bosses/LV20_W10.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/InfoBulletBossRender.h"
#include "game/collection/RVDebug.h"

namespace {
constexpr sky::Vec3 kStretched{0.9f, 1.2f, 1.0f};
}

void LV20_W10::RunIMethorInGame() {
    if (sky::SkeletonAnimation* skeleton = skeletonAnim.get()) {
        const sky::Ref<LV20_W10> self = this;
        // The callback goes through a Ref and checks it on each event, so it does nothing once the
        // Ref no longer yields the boss.
        m_events = skeleton->OnAnyEvent([self](const sky::AnimationEvent& e) {
            if (LV20_W10* boss = self.get()) boss->EventAttack(e.name);
        });
    }
    StartWithAttacks(true, false);
}

void LV20_W10::Stop() {
    if (!isCanbeStop) return;
    // The cannons fire no more once the boss is stopped.
    m_events.Disconnect();
    ManyAttackBoss::Stop();
}

void LV20_W10::EventAttack(const std::string& eventName) {
    if (!isCanbeStop) return;
    if (eventName == eAttackL) StartRoutine(turn3());
    if (eventName == eAttackR) StartRoutine(Fire5_1());
}

float LV20_W10::Pause(int k) const {
    const Cum& c = Attack(k);
    return sky::Random::Range(c.delaymin, c.delaymax);
}

void LV20_W10::AnimationMouth() { PlayAttackAnimation(animShootMouth, 1); }

void LV20_W10::AnimationSide(const std::string& name) {
    sky::SkeletonAnimation* skeleton = skeletonAnim.get();
    // Without this animation the track is left as it is; no swing plays, so no event comes from it
    // to fire the cannon.
    if (skeleton == nullptr || !skeleton->HasAnimation(name)) return;
    skeleton->SetAnimation(0, name, false);
    skeleton->AddAnimation(0, animIdle, true, 0.0f);
}

sky::Routine LV20_W10::TrungGian() {
    co_await sky::WaitSeconds(Pause(0));
    AnimationMouth();
    StartRoutine(Fire1());
    RVDebug::Log("F1");
    co_await sky::WaitSeconds(kPhaseSeconds);
    co_await sky::WaitSeconds(Pause(1));
    AnimationSide(animShootL);
    RVDebug::Log("Turn2_1");
    co_await sky::WaitSeconds(kPhaseSeconds);
    co_await sky::WaitSeconds(Pause(2));
    AnimationMouth();
    StartRoutine(Turn3_1());
    RVDebug::Log("F3");
    co_await sky::WaitSeconds(kPhaseSeconds);
    co_await sky::WaitSeconds(Pause(3));
    AnimationMouth();
    StartRoutine(Group_Fire2());
    RVDebug::Log("F2");
    co_await sky::WaitSeconds(kPhaseSeconds);
    co_await sky::WaitSeconds(Pause(4));
    AnimationSide(animShootR);
    RVDebug::Log("Fire5-2");
    co_await sky::WaitSeconds(kPhaseSeconds);
    ArmNextCycle();
}

sky::Routine LV20_W10::Fire1() {
    for (int i = 0; i < kRings; ++i) {
        Bosses::PlaySound(shotSound);
        // Each ring turns 8 degrees further; each of its eight streams keeps its own speed.
        const float turn = 8.0f * static_cast<float>(i);
        for (int j = 0; j < kRingBullets; ++j) {
            // Speed drops by 0.1 per stream: j = 7 flies 0.7 slower than j = 0, which draws the
            // ring out into a spiral.
            Fire(PointOr(spawnPointMouth), 270.0f + 45.0f * static_cast<float>(j) + turn,
                 Attack(0).speed - 0.1f * static_cast<float>(j), 0, kStretched);
        }
        co_await sky::WaitSeconds(Attack(0).FireRate);
    }
}

sky::Routine LV20_W10::turn3() {
    for (int b = 0; b < kBursts; ++b) {
        if (b > 0) co_await sky::WaitSeconds(0.5f);
        StartRoutine(Fire3());
    }
}

sky::Routine LV20_W10::Fire3() {
    const float direction = AimFrom(transform()->position());
    for (int i = 0; i < kBurstBullets; ++i) {
        if (i > 0) co_await sky::WaitSeconds(Attack(1).FireRate);
        Fire(PointOr(spawnPointL), direction, Attack(1).speed, 1);
    }
}

sky::Routine LV20_W10::Turn3_1() {
    for (int i = 0; i < kFans; ++i) {
        // The eighth fan is 1.05 faster than the first. Within a fan the headings fall by 15
        // degrees, from 270 + 52.5 = 322.5 at j = 0 to 217.5 at j = 7, centred on straight down.
        const float speed = Attack(2).speed + 0.15f * static_cast<float>(i);
        for (int j = 0; j < kFanBullets; ++j)
            Fire(PointOr(spawnPointMouth), 270.0f + 35.0f * 1.5f - 10.0f * static_cast<float>(j) * 1.5f, speed, 2);
        co_await sky::WaitSeconds(Attack(2).FireRate);
    }
}

sky::Routine LV20_W10::Group_Fire2() {
    for (int i = 0; i < kSweepBullets; ++i) {
        // The 25 headings cover 240 degrees: 230 at first, 270 at i = 4, and 470, the same as 110,
        // at i = 24. Pace and speed come from attack 3, the sprite from entry 4.
        Fire(PointOr(spawnPointMouth), 230.0f + 10.0f * static_cast<float>(i), Attack(3).speed, 4, kStretched);
        co_await sky::WaitSeconds(Attack(3).FireRate);
    }
}

sky::Routine LV20_W10::Fire5_1() {
    // The volleys narrow: offsets of the pairs, each pair aiming afresh.
    static const std::vector<std::vector<float>> kVolleys = {{0.0f, 0.5f, 1.0f}, {0.75f, 0.25f}, {0.0f, 0.5f}, {0.25f}, {0.0f}};
    for (size_t v = 0; v < kVolleys.size(); ++v) {
        if (v > 0) co_await sky::WaitSeconds(Attack(4).FireRate);
        // Nine pairs in all, so 18 bullets; the widest offset shrinks from 1 to 0.
        for (float h : kVolleys[v]) Fire5_0(h);
    }
}

void LV20_W10::Fire5_0(float hoanhdo) {
    const sky::Vec3 from = transform()->position();
    const sky::Vec3 target = Bosses::PlayerPosition();
    const float m = Bosses::AimAngle(from, target + sky::Vec3{hoanhdo, 0.0f, 0.0f}) + 270.0f;
    const float n = Bosses::AimAngle(from, target - sky::Vec3{hoanhdo, 0.0f, 0.0f}) + 270.0f;
    // Both headings were measured from the boss's position, but the bullets start at the right
    // cannon. An offset of 0 makes m equal n, which sends the pair along one line.
    Fire(PointOr(spawnPointR), m, Attack(4).speed, 1);
    Fire(PointOr(spawnPointR), n, Attack(4).speed, 1);
}
