#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/audio/SFXAudio.h"
#include "game/bosses/BaseBoss.h"
#include "game/bosses/BossLaser.h"

namespace sky {
class Collider2D;
class LineRenderer;
class Shot;
class ShotController;
class SkeletonAnimation;
class Transform;
}  // namespace sky

// The twin-cannon boss: it wanders to random points and keeps turning its underside to the
// fighter. Its turns run a volley of two aimed streams, a big laser from both cannons after a
// warning line, a volley of three aimed streams, and again.
class MiniBoss11 : public BaseBoss {
public:
    static constexpr float kStopAimSeconds = 1.4f;

    struct Info_Dificulty_Boss {
        float HesoSpeed = 1.0f;
        float _BulletSpeed = 4.0f;
        int _BulletNum = 4;
        float _AccelerationSpeed = 0.0f;
        float _BulletSpeed2 = 5.0f;
        int _BulletNum2 = 3;
        float _AccelerationSpeed2 = 0.0f;
    };
    std::vector<Info_Dificulty_Boss> InfoBoss;
    std::vector<Info_Dificulty_Boss> cache2;
    std::vector<Info_Dificulty_Boss> templateBossDailyChallenger2;

    float heso = 1.0f;
    float PhanXa = 1.1f;
    float timeTurnOff = 3.2f;
    float timeTurnOn = 1.8f;
    float timeOnShow_EachLaze = 0.0f;
    int CountToFireBigLaze = 1;
    bool FireOrDone = false;
    bool isFire = false;
    float TimeBefore = 0.0f;
    Bosses::LaserLook look{0.5f, 7, 1.2f, 180.0f};
    int colliderMaskPlayer = 0;
    sky::Collider2D* target = nullptr;

    float EachTurnMove = 4.0f;
    float TimeMove = 1.6f;
    float RandomXmin = -1.8f;
    float RandomXmax = 1.8f;
    float RandomYMin = 1.2f;
    float RandomYMax = 3.4f;
    float isMove = 0.0f;

    sky::Ref<sky::ShotController> ctrl;
    sky::Ref<sky::ShotController> ctrl2;
    std::vector<sky::Ref<sky::Shot>> patternLinearShots;
    std::vector<sky::Ref<sky::Shot>> patternLinearLock;

    std::array<sky::Ref<sky::Transform>, 2> BeginBigLaze{};
    std::array<sky::Ref<sky::LineRenderer>, 2> line2{};
    std::array<sky::Ref<sky::LineRenderer>, 2> BigLine{};
    std::array<sky::Ref<sky::GameObject>, 2> Center{};
    std::array<sky::Vec3, 2> Target2{};

    sky::Ref<sky::SkeletonAnimation> Boss;
    std::string boneName = "aim_l";
    std::string boneName2 = "aim_r";
    bool isSound1 = false;
    Game::Audio::SFXAudio gatheringSound;
    Game::Audio::SFXAudio lazeSound;
    Game::Audio::SFXAudio fly1Sound;
    Game::Audio::SFXAudio fly2Sound;
    Game::Audio::SFXAudio patternShootSound;

    MiniBoss11();
    void RunIMethorInGame() override;
    void Stop() override;
    void Update() override;

    // The end of both big lasers: the edge of the field along each aim, from the field's centre.
    sky::Vec3 LaserEnd(int k) const;
    int Turns() const { return CountToFireBigLaze - 1; }

private:
    void OnSetUpBoss();
    void SetfireRate();
    void DefaultState();
    void OnDisableBoss();
    void ShowTarget();
    void BeforeBigLaze(bool isRun);
    void FireType2(bool isRun);
    void RandomMove();
    void Aim();
    sky::Routine Stop_Rotate();
    sky::Vec3 LaunchPoint(int k) const;

    bool m_loggedRow = false;
};
