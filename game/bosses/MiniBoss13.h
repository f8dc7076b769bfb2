#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/AnimationConnection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/audio/SFXAudio.h"
#include "game/bosses/BaseBoss.h"

namespace sky {
class Rigidbody2D;
class Shot;
class ShotController;
class SkeletonAnimation;
class Template;
}  // namespace sky

class MiniBoss13;

// A homing missile of the feather sprite: a destructible body with health of its own that turns
// toward the fighter while the fighter is on the play field, and toward the point above it
// otherwise. Its lifetime ending bursts it with no reward; shot down, it is paid for once by its
// body's death and bursts on the next frame. It goes back to the pool either way, and tells its
// boss only while that boss is still fighting the fight it was launched in.
class BulleBoss13 : public sky::Behaviour {
public:
    static constexpr const char* kTemplate = "Bosses/Boss18Missile";
    static constexpr int kPoolSize = 12;

    float velospeed = 600.0f;
    float velo = 15.0f;
    sky::Ref<sky::Rigidbody2D> rb;
    int gocbay = 90;
    sky::Ref<sky::GameObject> closest;
    sky::Vec2 point2Target{};
    float Wait1 = 6.0f;
    sky::UseRef<MiniBoss13> boss13;
    float TimeToDisable = 0.0f;
    bool Run = false;
    sky::Ref<Done_DestroyByContact> Mau;
    float MauBullet = 10.0f;

    static sky::Template* Template();
    static void EnsurePool();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Free_Move();
    void ResetPose();
    void Burst();
};

// The feather sprite (boss id 18): fires lock-on lines at the fighter while two aiming bones of
// its rig follow it, and in every launch phase sends out six homing missiles one after another.
class MiniBoss13 : public BaseBoss {
public:
    static constexpr int kMissiles = 6;
    static constexpr std::array<int, kMissiles> TemplateVeloSpeed = {165, 170, 155, 175, 170, 156};
    static constexpr std::array<float, kMissiles> TemplateVelo = {2.0f, 2.05f, 1.95f, 2.1f, 1.9f, 2.0f};

    struct Info_Dificulty_Boss {
        float HesoSpeed = 1.0f;
        float HealthOfBullet = 10.0f;
        float _BulletSpeed = 3.0f;
        int _BulletNum = 3;
        float _AccelerationSpeed = 0.0f;
    };

    std::vector<Info_Dificulty_Boss> InfoBoss;
    std::vector<Info_Dificulty_Boss> templateBossDailyChallenger2;
    std::vector<Info_Dificulty_Boss> cache2;
    float heso = 1.0f;
    float Firerate = 9.0f;
    float Firerate2 = 0.45f;
    float Runtime = 0.0f;
    std::array<sky::Ref<sky::Shot>, 2> Shot{};
    sky::Ref<sky::ShotController> ctrl;
    // Played for every lock-on line.
    Game::Audio::SFXAudio shotSound;
    // The missiles of the current phase, by launch order (use-checked: one back in the pool reads
    // absent and is taken afresh at the next launch).
    std::array<sky::UseRef<BulleBoss13>, kMissiles> bulleBoss13s{};
    // What each missile of a phase gets when it is launched.
    std::array<float, kMissiles> missileTurn{};
    std::array<float, kMissiles> missileSpeed{};
    float missileLife = 6.0f;
    float missileHealth = 10.0f;
    sky::Ref<sky::SkeletonAnimation> Boss;
    std::vector<std::string> idle = {"idle", "launch"};
    std::vector<std::string> Event = {"idle"};
    std::string boneName = "aim_l";
    std::string boneName2 = "aim_r";
    sky::Ref<sky::GameObject> player;
    bool isFire = false;
    float Runtime2 = 0.0f;
    int CountBigBullet = 0;
    bool Fire2 = false;
    int chanle = 0;

    void RunIMethorInGame() override;
    void Stop() override;
    void Update() override;

    const Info_Dificulty_Boss& InfoRow() const;
    bool IsFighting() const { return isCanbeStop; }
    // Missiles launched since the start.
    int MissilesLaunched() const { return m_launched; }
    // What a lost missile does to its boss (see BulleBoss13): restart the lock-on lines after an
    // even number of phases, else reset so the next phase comes on the next frame.
    void OnMissileLost();
    void DefaultState();

protected:
    void OnRecord(const Bosses::BossRecord& record) override;

private:
    void OnSetUpBoss();
    void Settemplate();
    void SetMau(float health);
    void Setspeed();
    void SetfireRate();
    void AllEvent(const std::string& name);
    void OnDisableBoss();
    void LaunchMissile(int index);
    void TrackFighter();

    sky::AnimationConnection m_events;
    int m_launched = 0;
    mutable bool m_loggedRow = false;
};

namespace Bosses {
void InterpolateDaily(std::vector<MiniBoss13::Info_Dificulty_Boss>& daily);
}  // namespace Bosses
