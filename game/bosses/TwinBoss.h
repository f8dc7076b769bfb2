#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/audio/SFXAudio.h"
#include "game/bosses/BaseBoss.h"

namespace sky {
class CircleCollider2D;
class SkeletonAnimation;
class Transform;
}  // namespace sky

// What the two twin mini-bosses share: the main body is only the frame (never hit), and two twin
// bodies with half the boss health each fight. A twin whose health falls below its threshold
// drops out with an explosion; the last one to drop ends the boss through the main body.
class TwinBoss : public BaseBoss {
public:
    static constexpr int kTwins = 2;
    // A twin drops out below this health while its partner still fights.
    static constexpr float kTwinThreshold = 100.0f;

    std::array<sky::Ref<sky::GameObject>, kTwins> TwentBoss{};
    std::array<sky::Ref<sky::CircleCollider2D>, kTwins> collider2D_2{};
    std::array<sky::Ref<Done_DestroyByContact>, kTwins> done_DestroyByContact_2{};
    // The size of the explosion shown where a twin falls.
    float fallExplosionScale = 1.8f;
    Game::Audio::SFXAudio dieSound;
    // Entry 0 the idle (looping), entry 1 the attack; event 0 the shot event of the attack.
    std::array<std::string, 2> animation_{"idle", "attack"};
    std::array<std::string, 1> events{"shoot"};

    float time = 0.0f;
    bool isFire = false;
    int CountBoss = kTwins;
    int BossType2 = 0;

    // Twins still in play and the index of the one that fell last (for tests and the log).
    int TwinsLeft() const { return CountBoss; }
    float TwinHealth(int i) const;
    sky::SkeletonAnimation* TwinSkeleton(int i) const;
    sky::Transform* Twin(int i) const;

protected:
    // Twin i drops out: counted off, its health parked at 100, hidden, its explosion shown and the
    // fall sound played. Answers whether it was still in play.
    bool DropTwin(int i);
    // The survivor `i` drops out and the boss ends through its main body, once.
    void EndAtTwin(int i);
    // The twin phase's fall check of both twins. Two falling together leave none to end the boss
    // later, so the boss ends at the second of them at once.
    void CheckTwinsFall();
    virtual void OnTwinFell(int /*i*/) {}
    void ResetTwins();
    void GiveTwinsHealth();
    void PlayTwin(int i, const std::string& name, bool loop) const;
    void ShowFallEffect(int i);
};
