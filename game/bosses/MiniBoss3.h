#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationConnection.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/audio/SFXAudio.h"
#include "game/bosses/BaseBoss.h"

namespace sky {
class Collider2D;
class PhysicsMaterial2D;
class Rigidbody2D;
class ShotController;
class SkeletonAnimation;
class Transform;
struct Collision2D;
}  // namespace sky

namespace Game::Core {
class HealthBar;
}

// One small boss of the nugget knight: turns to its speed after every bounce and says so.
class MiniBoss3_small_Boss : public sky::Behaviour {
public:
    sky::Ref<sky::Rigidbody2D> rigidbody2;
    Game::Audio::SFXAudio bounceSound;
    Game::Audio::SFXAudio bounce2Sound;
    int Bounces() const { return m_bounces; }

    void OnCollisionExit2D(const sky::Collision2D& collision) override;

private:
    int m_bounces = 0;
};

// The nugget knight (boss id 28): a big armoured hen that releases up to four bouncing nugget
// chicks, each with its own health, and sends them charging at the fighter one after another. A
// chick shot down is replaced by a new release; the boss ends when the big hen's health is gone.
class MiniBoss3 : public BaseBoss {
public:
    struct Info_Dificulty_Boss {
        float Health_SmallBoss = 120.0f;
        int CountSmallBoss = 2;
        float Force = 2.0f;
        float BounCiness = 0.8f;
    };
    static constexpr int kSmall = 4;
    static constexpr float kThreshold = 100.0f;

    std::vector<Info_Dificulty_Boss> InfoBoss = std::vector<Info_Dificulty_Boss>(6);
    std::vector<Info_Dificulty_Boss> cache2;
    std::vector<Info_Dificulty_Boss> templateBossDailyChallenger2;
    std::shared_ptr<sky::PhysicsMaterial2D> physicMaterial;
    bool isFire = true;
    sky::Vec2 Force{0.0f, -6.0f};
    std::array<sky::Ref<sky::Rigidbody2D>, kSmall> Rigid_SmallBoss{};
    sky::Ref<sky::Collider2D> collider2DBoss;
    std::array<sky::Ref<Done_DestroyByContact>, kSmall> SmallBoss_Destroy{};
    sky::Ref<sky::ShotController> shotCtrl;
    sky::Ref<sky::GameObject> ImageBigBoss;
    float TimeCount = 0.0f;
    int leftOrRight = 0;
    int SoMiniBoss = 2;
    sky::Ref<sky::SkeletonAnimation> skeleton;
    std::array<std::string, 2> animation_{"idle", "release"};
    std::array<std::string, 3> events{"release", "release_done", "beat"};
    sky::Ref<sky::Transform> Ga;
    std::array<sky::Ref<sky::SkeletonAnimation>, kSmall> Small{};
    std::array<std::string, 2> animation_small{"idle", "charge"};
    std::string events_small = "charge_end";
    Game::Audio::SFXAudio dieSound;
    Game::Audio::SFXAudio spawnSound;
    int CountTimeIdle1 = 0;
    int CounBossRuning = 0;
    bool isChangeColor = false;
    std::array<sky::Ref<Game::Core::HealthBar>, kSmall> HealthBar{};
    // The size of the explosion where a small boss falls.
    float effectScale = 1.2f;
    // The walls the small bosses bounce on; they stay put on the screen while the boss moves.
    sky::Ref<sky::Transform> walls;

    void RunIMethorInGame() override;
    void Stop() override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Takes small boss i out of play as the health check does.
    void SetHealthMiniBoss(int i);
    const Info_Dificulty_Boss& InfoRow() const;
    bool IsSmallShown(int i) const;
    // Small bosses released since the start.
    int Released() const { return m_released; }

private:
    void OnSetUpBoss();
    void Settemplate();
    void DefaultState();
    void SetfireRate();
    void HandleEvent(const std::string& name);
    void SetEvent();
    void HandleEvent_Small(int k);
    void OnDisableBoss();
    void ReleaseOne();

    mutable bool m_loggedRow = false;
    int m_released = 0;
    sky::AnimationConnection m_bigEvents;
    std::vector<sky::AnimationConnection> m_smallEvents;
};
