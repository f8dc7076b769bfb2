#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "game/audio/SFXAudio.h"
#include "game/bosses/BaseBoss.h"

namespace sky {
class SkeletonAnimation;
class Sprite;
class Transform;
}  // namespace sky

// A boss that fires pooled bullets of its own in a repeating cycle of attacks. A cycle starts on
// the frame after the previous one armed the next, so only one runs at a time; each attack runs
// as a routine of its own and may go on while the cycle waits. Every routine ends with the boss.
class PooledShooterBoss : public BaseBoss {
public:
    // The bullet pictures by attack (empty: the bullets keep the template's picture).
    std::vector<std::shared_ptr<sky::Sprite>> bulletSprites;
    sky::Ref<sky::SkeletonAnimation> skeletonAnim;
    Game::Audio::SFXAudio laughSound;
    Game::Audio::SFXAudio shotSound;

    void RunIMethorInGame() override;
    void Stop() override;
    void Update() override;

    // Cycles begun since the start.
    int CyclesStarted() const { return m_cycles; }
    // Bullets fired since the start.
    int BulletsFired() const { return m_fired; }

protected:
    virtual sky::Routine Cycle() = 0;
    // One bullet of the shared boss-bullet rule.
    void Fire(sky::Vec3 origin, float direction, float speed, int sprite, sky::Vec3 scale = {1.0f, 1.0f, 1.0f});
    // A bullet along the aim from `from` to the fighter, and that aim's direction.
    float AimFrom(sky::Vec3 from) const;
    sky::Vec3 PointOr(const sky::Ref<sky::Transform>& point) const;
    void PlayAttackAnimation(const std::string& name, int track = 1);
    // Only a boss still fighting arms its next cycle.
    void ArmNextCycle() {
        if (isCanbeStop) is1 = true;
    }

    // The cycle of three attacks several level bosses share: each waits its rest from the boss's
    // table row, plays the tell and starts its attack as a routine of its own; then the next cycle
    // is armed.
    template <class Boss>
    sky::Routine ThreeAttackCycle(Boss* boss, std::string tell, sky::Routine (Boss::*first)(),
                                  sky::Routine (Boss::*second)(), sky::Routine (Boss::*third)()) {
        const ThongtinBoss row = Row();
        co_await sky::WaitSeconds(sky::Random::Range(row.delaymin1, row.delaymax1));
        PlayAttackAnimation(tell);
        StartRoutine((boss->*first)());
        co_await sky::WaitSeconds(sky::Random::Range(row.delaymin2, row.delaymax2));
        PlayAttackAnimation(tell);
        StartRoutine((boss->*second)());
        co_await sky::WaitSeconds(sky::Random::Range(row.delaymin3, row.delaymax3));
        PlayAttackAnimation(tell);
        StartRoutine((boss->*third)());
        ArmNextCycle();
    }

    int m_cycles = 0;
    int m_fired = 0;
};
