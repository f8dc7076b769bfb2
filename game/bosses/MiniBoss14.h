#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/AnimationConnection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/audio/SFXAudio.h"
#include "game/bosses/BaseBoss.h"
#include "game/bosses/BossLaser.h"

namespace sky {
class Collider2D;
class LineRenderer;
class SkeletonAnimation;
class Transform;
}  // namespace sky

// One small laser pod of the rotor boss: switched on it shows a warning line straight down, then
// a beam that grows down from its muzzle for as long as it stays on.
class MiniBoss14_Bullet : public sky::Behaviour {
public:
    // The beam's growth in units per second at a time factor of 1.
    static constexpr float kGrowth = 5.0f;
    static constexpr float kWarningLength = 10.0f;

    float reflex = 1.0f;
    float coefficient = 1.0f;
    sky::Ref<sky::Transform> startShootPos;
    sky::Ref<sky::LineRenderer> lineSignal;
    sky::Ref<sky::LineRenderer> lineShoot;
    sky::Ref<sky::GameObject> objSignal;
    int targetMask = 0;
    sky::Ref<Done_DestroyByContact> done_DBC;
    sky::Ref<sky::SkeletonAnimation> skeletonAnim;
    std::string a_Idle = "idle";
    std::string a_Attack = "attack";
    Bosses::LaserLook look{0.28f, 7, 1.5f, 200.0f};
    Game::Audio::SFXAudio gatheringSound;
    Game::Audio::SFXAudio fireSound;

    bool isShooting = false;
    float currentTimeCounted = 0.0f;
    float currentEndPositon = 0.0f;
    sky::Vec3 endShootPos{};
    sky::Collider2D* hit = nullptr;

    void Inito(float reflexFactor, float coefficientFactor);
    void Shoot(bool on);
    void PlaySignalSound() const;
    void PlayShootingSound() const;

private:
    void Shooting();
    void StopShoot();
    sky::Vec3 Muzzle() const;
};

// The rotor boss: five small laser pods sway left and right under it. In two turns of every three
// the pod nearest the fighter fires, with up to three companions; every third turn the boss fires
// its own big laser at the fighter after a warning line and a marker on the fighter.
class MiniBoss14 : public BaseBoss {
public:
    static constexpr int kPods = 5;

    struct Info_Dificulty_Boss {
        float HesoSpeed = 1.0f;
    };
    std::vector<Info_Dificulty_Boss> InfoBoss;
    std::vector<Info_Dificulty_Boss> cache2;
    std::vector<Info_Dificulty_Boss> templateBossDailyChallenger2;

    float heso = 1.0f;
    float PhanXa = 1.0f;
    float timeTurnOff = 3.2f;
    float timeTurnOn = 1.6f;
    float timeOnShow_EachLaze = 0.0f;
    int CountToFireBigLaze = 1;
    bool FireOrDone = false;
    bool isFire = false;
    float TimeBefore = 0.0f;
    sky::Vec3 Target2{};
    sky::Vec3 Position{};
    Bosses::LaserLook look{0.6f, 7, 1.2f, 180.0f};
    int colliderMaskPlayer = 0;
    sky::Collider2D* target = nullptr;

    std::array<sky::Ref<MiniBoss14_Bullet>, kPods> children{};
    sky::Ref<sky::GameObject> ParentOfSmallLaze;
    float IDLE_position = 0.0f;
    float x = 1.5707964f;
    int IndexMin = 0;
    int count = 2;
    std::array<int, kPods - 1> listRandom{0, 1, 2, 3};

    sky::Ref<sky::LineRenderer> BiglineNotification;
    sky::Ref<sky::LineRenderer> BigLine;
    sky::Ref<sky::GameObject> Center;
    sky::Ref<sky::GameObject> Target;
    sky::Ref<sky::SkeletonAnimation> Boss;
    std::array<std::string, 2> idle{"idle", "idle_charge"};
    std::array<std::string, 1> Event{"idle"};
    Game::Audio::SFXAudio gatheringSound;
    Game::Audio::SFXAudio fireSound;

    MiniBoss14();
    void RunIMethorInGame() override;
    void Stop() override;
    void Update() override;

    // The pods that fire in the current small-laser turn (the nearest first).
    std::vector<int> FiringPods() const;
    int Turns() const { return CountToFireBigLaze - 1; }

private:
    void SetfireRate();
    void DefaultState();
    void OnDisableBoss();
    void Min();
    void Hide();
    void RandomDS();
    void ShowTarget();
    void BeforeBigLaze(bool isRun);
    void FireType2(bool isRun);
    void HandleEvent2(const std::string& name);

    bool m_started = false;
    bool m_loggedRow = false;
    sky::AnimationConnection m_events;
};
