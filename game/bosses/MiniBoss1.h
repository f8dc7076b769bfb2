#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/AnimationConnection.h"
#include "engine/core/Math.h"
#include "game/audio/SFXAudio.h"
#include "game/bosses/BaseBoss.h"

namespace sky {
class LineRenderer;
class Shot;
class ShotController;
class SkeletonAnimation;
class Transform;
}  // namespace sky

// The ring raider (boss id 20): a chick inside a ring of four quarters that fights as one body and
// turns the ring a quarter turn before each attack, so the next quarter comes to the bottom and
// fires. When the whole body falls the ring breaks into two halves of two quarters, which swap
// their quarters top and bottom; each half that falls lets its two quarters loose to dash at the
// fighter. The fourth quarter to fall ends the boss.
class MiniBoss1 : public BaseBoss {
public:
    struct Info_Dificulty_Boss {
        float _BulletSpeed = 3.0f;
        int _BulletNum = 5;
        float _AccelerationSpeed = 0.0f;
    };
    static constexpr int kQuarters = 4;
    static constexpr int kHalves = 2;
    static constexpr float kWindowSeconds = 3.0f;
    static constexpr float kDashSpeed = 3.0f;

    std::vector<Info_Dificulty_Boss> InfoBoss = std::vector<Info_Dificulty_Boss>(6);
    std::vector<Info_Dificulty_Boss> Cache2;
    std::vector<Info_Dificulty_Boss> templateBossDailyChallenger2;
    bool isFire = false;
    sky::Ref<sky::GameObject> Group4Boss;
    std::array<sky::Ref<sky::GameObject>, kQuarters> FourBoss{};
    float radius = 0.95f;
    std::array<sky::Ref<sky::GameObject>, kHalves> GroupTachDoi{};
    std::array<sky::Ref<sky::Transform>, kHalves> GroupTachDoi2{};
    std::array<sky::Ref<Done_DestroyByContact>, kHalves> Boss2{};
    std::array<sky::Ref<sky::LineRenderer>, kHalves> Line{};
    std::array<sky::Ref<sky::SkeletonAnimation>, kQuarters> boss{};
    std::array<sky::Ref<Done_DestroyByContact>, kQuarters> Boss_4{};
    // The health bars of the quarters, of the whole body and of the halves.
    std::array<sky::Ref<sky::GameObject>, kQuarters> HealthEachBoss{};
    sky::Ref<sky::GameObject> HealthBigBoss;
    std::array<sky::Ref<sky::GameObject>, kHalves> HeathTwentBoss{};
    std::array<std::string, 2> Event{"idle", "shoot"};
    std::array<std::string, 2> Animation{"idle", "attack"};
    float MainTime = 0.0f;
    bool isRun = false;
    int SOTHUTU = 0;
    int TimeForFire = 2;
    int Status = 0;
    bool Start_status2 = false;
    int CountBossRun = 0;
    Game::Audio::SFXAudio rotateSound;
    Game::Audio::SFXAudio dieSound;
    Game::Audio::SFXAudio patternShootSound;
    std::array<sky::Ref<sky::ShotController>, kQuarters> patternShotCtrls{};
    std::array<sky::Ref<sky::Shot>, kQuarters> patternLinearLockOns{};
    bool isSet1 = false;
    bool isSet2 = false;
    std::array<sky::Vec3, kQuarters> RandomVector3{};
    bool isRotate = false;
    int isRunSound = -1;

    void RunIMethorInGame() override;
    void Stop() override;
    void Start() override;
    void Update() override;

    // The break steps the parts' death handling calls.
    void Status2();
    void Status3(int i);
    void Status4(int i);

    const Info_Dificulty_Boss& InfoRow() const;
    // The quarter that is lost is counted once, however often its body reports.
    int QuartersLost() const { return -CountBossRun; }

private:
    void OnSetUpBoss();
    void Settemplate();
    void Default();
    void SetPositionIdle();
    void SetfireRate();
    void Event0(int quarter);
    void Rotate(sky::Transform* part);
    void NoMiniBoss();
    void CheckDestroy(int i);
    void OnDisableBoss();
    void ShowQuarterLook(int i, bool shown);
    void TurnToward(sky::Transform* t, float degrees) const;
    void CloseWindow();
    void DrawLines(const std::array<std::array<int, 2>, kHalves>& members);

    mutable bool m_loggedRow = false;
    std::array<bool, kQuarters> m_lost{};
    std::array<bool, kHalves> m_halfBroken{};
    std::array<sky::AnimationConnection, kQuarters> m_events;
};
