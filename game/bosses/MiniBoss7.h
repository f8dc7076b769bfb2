#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationConnection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/audio/SFXAudio.h"
#include "game/bosses/BaseBoss.h"

namespace sky {
class Shot;
class ShotController;
class SkeletonAnimation;
class Template;
}  // namespace sky

// One arm of the hatchling swarm's volley: a carrier at the boss with a tumbling hatchling held
// out along its own turn. The volley's carriers all fall to the same point below the screen and
// go back to the pool when they arrive.
class VolleyHatchling : public sky::Behaviour {
public:
    static constexpr const char* kTemplate = "Bosses/Boss29Hatchling";
    static constexpr int kPoolSize = 24;
    // How far out from the carrier its hatchling is held.
    static constexpr float kReach = 1.1f;

    static sky::Template* Template();
    static void EnsurePool();
};

// The hatchling swarm (boss id 29): spins and throws a volley of hatchlings down the screen, winds
// up ten times, rests, fires a ring with a gap and a random spray at the fighter, rests, and spins
// again.
class MiniBoss7 : public BaseBoss {
public:
    static constexpr float kWait = 3.0f;
    static constexpr int kWindUps = 9;
    static constexpr float kVolleySecondsPerHeso = 0.66f;

    struct Info_Dificulty_Boss {
        float Heso = 1.0f;
        int _BulletNum = 10;
        float _BulletSpeed = 2.0f;
        float _AccelerationSpeed = 0.0f;
        float _RandomSpeedMin = 1.5f;
        float _RandomSpeedMax = 3.0f;
    };

    std::vector<Info_Dificulty_Boss> InfoBoss;
    std::vector<Info_Dificulty_Boss> cache2;
    std::vector<Info_Dificulty_Boss> templateBossDailyChallenger2;
    sky::Ref<sky::SkeletonAnimation> skeletonAnimation;
    // 0 idle (looped), 1 wind-up, 2 shooting, 3 spin.
    std::vector<std::string> animation_ = {"idle", "windup", "shoot", "spin"};
    // 0 volley, 1 wind-up step, 2 shoot, 3 spin over, 4 start wind-up.
    std::vector<std::string> events = {"volley", "windup_step", "shoot", "spin_over", "start_windup"};
    // The turns of the volley's carriers, degrees (0 holds its hatchling straight below the boss).
    std::vector<float> BuletType1 = {-48.0f, -24.0f, 0.0f, 24.0f, 48.0f};
    sky::Vec3 volleyEnd{0.0f, -8.0f, 0.0f};
    sky::Tween MoveBuleet;
    sky::UseRef<VolleyHatchling> lastVolleyBullet;
    sky::Ref<sky::ShotController> ctrl;
    sky::Ref<sky::Shot> shot;
    sky::Ref<sky::Shot> shot2;
    float speed = 1.0f;
    int countFire1 = 0;
    bool isFire = false;
    bool isFire2 = false;
    float CountSeconds = 0.0f;
    Game::Audio::SFXAudio bombSound;
    Game::Audio::SFXAudio spinSound;
    Game::Audio::SFXAudio shootSound;

    void RunIMethorInGame() override;
    void Stop() override;
    void Start() override;
    void Update() override;

    void HandleEvent(const std::string& name);
    const Info_Dificulty_Boss& InfoRow() const;
    int Volleys() const { return m_volleys; }
    int Salvos() const { return m_salvos; }

protected:
    void OnRecord(const Bosses::BossRecord& record) override;

private:
    void OnSetUpBoss();
    void Settemplate();
    void SetfireRate();
    void DefaultState();
    void OnDisableBoss();
    void BackToIdle();
    void SetOnce(int index);
    void Volley();

    sky::AnimationConnection m_events;
    // Every hatchling of the volleys still falling.
    std::vector<sky::UseRef<VolleyHatchling>> m_inFlight;
    int m_volleys = 0;
    int m_salvos = 0;
    mutable bool m_loggedRow = false;
};

namespace Bosses {
void InterpolateDaily(std::vector<MiniBoss7::Info_Dificulty_Boss>& daily);
}  // namespace Bosses
