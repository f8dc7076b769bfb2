#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/AnimationConnection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/audio/SFXAudio.h"
#include "game/bosses/BaseBoss.h"

namespace sky {
class LineRenderer;
class Shot;
class ShotController;
class SkeletonAnimation;
class Transform;
}  // namespace sky

// The whisk boss: on a timer it drops an aim marker onto the fighter and fires a stream at it
// from one whisk, and every third time it summons six minions that dash off toward the fighter.
class MiniBoss8 : public BaseBoss {
public:
    static constexpr int kMinions = 6;

    struct Info_Dificulty_Boss {
        float HesoTocdoTrieuHoi = 1.0f;
        float _BulletSpeed = 4.0f;
        int _BulletNum = 6;
        float _AccelerationSpeed = 0.0f;
        float timeWaitToFire = 2.5f;
    };
    std::vector<Info_Dificulty_Boss> InfoBoss;
    std::vector<Info_Dificulty_Boss> cache2;
    std::vector<Info_Dificulty_Boss> templateBossDailyChallenger2;
    float heso = 1.0f;

    sky::Ref<sky::SkeletonAnimation> Boss;
    std::array<std::string, 4> animation_{"idle", "summon_end", "summon_throw", "summon_start"};
    std::array<std::string, 6> events{"shoot", "idle", "summon", "summon_end", "fly_r", "fly_l"};
    std::array<sky::Ref<sky::GameObject>, kMinions> twoTwin{};
    sky::Ref<sky::Transform> Target;
    std::array<sky::Ref<sky::ShotController>, 2> PatternShotCtrl{};
    std::array<sky::Ref<sky::Shot>, 2> patternLinearShots{};
    std::array<sky::Ref<sky::Transform>, 2> Gun{};
    std::array<sky::Ref<sky::LineRenderer>, 2> line{};

    int CountTime = 0;
    float CountSeconds = 5.0f;
    bool isBanDan = true;
    bool isRotate = true;
    sky::Vec3 leftOrRight{};

    Game::Audio::SFXAudio spawnSound;
    Game::Audio::SFXAudio findSound;
    Game::Audio::SFXAudio webSound;
    Game::Audio::SFXAudio patternShootSound;

    MiniBoss8();
    void RunIMethorInGame() override;
    void Stop() override;
    void Update() override;
    void OnDestroy() override;

    sky::Vec3 NOofEnemy(int i);
    // The row in force.
    const Info_Dificulty_Boss& Current() const;
    // Aimed volleys and summonings begun since the object was made.
    int Volleys() const { return m_volleys; }
    int Summons() const { return m_summons; }

private:
    void OnSetUpBoss();
    void SetfireRate();
    void DefaultState();
    void OnDisableBoss();
    void HandleEvent_Tu(const std::string& name);
    void FlyGroup(int first, bool hideOnArrival);
    sky::Routine Fire1();

    bool m_started = false;
    mutable bool m_loggedRow = false;
    int m_volleys = 0;
    int m_summons = 0;
    int m_gun = 0;
    sky::AnimationConnection m_events;
};
