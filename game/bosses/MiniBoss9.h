#pragma once

#include <array>
#include <vector>

#include "engine/anim/AnimationConnection.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "game/bosses/TwinBoss.h"

namespace sky {
class Shot;
class ShotController;
}  // namespace sky

// The twin drones joined by an electric beam (boss id 25). The beam turns lethal for nine seconds
// at a fixed period while the twins fly new loops across the screen; as each lethal phase ends the
// twins fire together. The survivor of the pair hops about and fires every three seconds.
class MiniBoss9 : public TwinBoss {
public:
    struct Info_Dificulty_Boss {
        float HesoSpeed = 1.0f;
        float _BulletSpeed = 3.0f;
        int _BulletNum = 6;
        float _AccelerationSpeed = 0.0f;
        float _BulletSpeed2 = 2.5f;
        int _BulletNum2 = 5;
        float _AccelerationSpeed2 = 0.0f;
    };
    static constexpr float kLethalSeconds = 9.0f;
    static constexpr float kSurvivorThreshold = 300.0f;
    static constexpr float kLethalTiling = 35.0f;
    static constexpr float kRestingTiling = 220.0f;

    std::vector<Info_Dificulty_Boss> InfoBoss = std::vector<Info_Dificulty_Boss>(6);
    std::vector<Info_Dificulty_Boss> cache2;
    std::vector<Info_Dificulty_Boss> templateBossDailyChallenger2;
    float HesoSpeed = 1.0f;
    // Entry 0 the lethal beam, entry 1 the resting one.
    std::array<sky::Material, 2> material{};
    std::array<int, 2> layerMasks{};
    float time2 = 0.0f;
    bool isFire2 = false;
    std::array<sky::Ref<sky::ShotController>, kTwins> patternShotCtrls{};
    std::array<sky::Ref<sky::ShotController>, kTwins> OnTwoBoss{};
    std::array<sky::Ref<sky::Shot>, kTwins> patternLinearLockOns{};
    std::array<sky::Ref<sky::Shot>, kTwins> patternNways{};
    Game::Audio::SFXAudio lazeSound;
    Game::Audio::SFXAudio patternShootSound;
    std::array<sky::Vec3, 5> Path2{sky::Vec3{-2.0f, -3.5f, 0.0f}, {2.0f, -3.5f, 0.0f}, {2.0f, 3.5f, 0.0f},
                                   {-2.0f, 3.5f, 0.0f}, {-2.0f, -3.5f, 0.0f}};
    std::array<sky::Vec3, 5> Path3{sky::Vec3{2.0f, 3.5f, 0.0f}, {-2.0f, 3.5f, 0.0f}, {-2.0f, -3.5f, 0.0f},
                                   {2.0f, -3.5f, 0.0f}, {2.0f, 3.5f, 0.0f}};
    std::array<sky::Vec3, 5> Path4{};
    std::array<sky::Vec3, 5> Path5{};
    std::array<sky::Tween, kTwins> MoveBoss{};
    // The twins' health bars, hidden at every reset until the twins get their health.
    std::array<sky::Ref<sky::GameObject>, kTwins> thanhmau{};

    void RunIMethorInGame() override;
    void Stop() override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // The beam is lethal right now.
    bool IsBeamLethal() const { return isFire2; }
    const Info_Dificulty_Boss& InfoRow() const;

private:
    void Settemplate();
    void OnSetUpBoss();
    void SetfireRate();
    void DefaultState();
    void OnDisableBoss();
    void Move();
    void SetBeam(int set);
    void HandleEvent(int twin);
    void OnTwinFell(int i) override;

    mutable bool m_loggedRow = false;
    bool m_aspectDone = false;
    std::array<sky::AnimationConnection, kTwins> m_events;
};
