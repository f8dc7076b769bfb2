#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/audio/SFXAudio.h"
#include "game/bosses/BaseBoss.h"

namespace sky {
class Shot;
class ShotController;
class SkeletonAnimation;
class Template;
}  // namespace sky

class MiniBoss2;

// One of the shell guardian's hatchlings: taken from the pool at its launch, it slides out to the
// boss's side, turns to face the fighter and dashes at it, then goes back to the pool. It touches
// its boss only through a use-checked handle, so a boss that has stopped or gone is left alone.
class MiniBoss2Minion : public sky::Behaviour {
public:
    static constexpr const char* kTemplate = "Bosses/Boss21Minion";
    static constexpr int kPoolSize = 8;
    static constexpr float kDashLength = 10.0f;
    static constexpr float kDashSecondsPerHeso = 2.2f;

    sky::Ref<sky::SkeletonAnimation> skeleton;

    static sky::Template* Template();
    static void EnsurePool();

    // Starts the minion's run as number `no` (0 to 3) of its boss's launch.
    void Launch(MiniBoss2& boss, int no);
    int Number() const { return m_no; }
    // The step of its run: 0 sliding out, 1 turning, 2 dashing.
    int Phase() const { return m_phase; }
    // Where it aimed when it turned.
    sky::Vec3 AimedAt() const { return m_aimedAt; }

private:
    sky::Routine Run();
    // The boss while it is still fighting in the use it launched this minion from.
    MiniBoss2* Boss() const;

    sky::UseRef<MiniBoss2> m_boss;
    int m_no = 0;
    int m_phase = 0;
    sky::Vec3 m_aimedAt{};
};

// The shell guardian (boss id 21): on a 6 s cycle it launches four hatchlings that slide out,
// turn to the fighter and dash at it, twice; every third cycle it fires three N-way fans instead.
class MiniBoss2 : public BaseBoss {
public:
    static constexpr int kMinions = 4;
    static constexpr float kCycleSeconds = 6.0f;

    struct Info_Dificulty_Boss {
        float Heso = 1.0f;
        float _BulletSpeed = 2.0f;
        int _BulletNum = 5;
        float _AccelerationSpeed = 0.0f;
    };

    bool isFire = false;
    float heso = 1.0f;
    std::vector<Info_Dificulty_Boss> InfoBoss;
    std::vector<Info_Dificulty_Boss> cache2;
    std::vector<Info_Dificulty_Boss> templateBossDailyChallenger2;
    // The minions of the launch under way (use-checked: a minion back in the pool reads absent).
    std::array<sky::UseRef<MiniBoss2Minion>, kMinions> twoTwin{};
    sky::Ref<sky::SkeletonAnimation> skeletonAnimation;
    // 0 the boss's idle loop, 1 a minion's hover loop, 2 a minion's dash.
    std::vector<std::string> animation_ = {"idle", "hover", "dash"};
    int CountTime = 0;
    float CountSeconds = 0.0f;
    sky::Ref<sky::ShotController> PatternShotCtrl;
    std::array<sky::Ref<sky::Shot>, 3> patterns{};
    Game::Audio::SFXAudio spawnSound;
    Game::Audio::SFXAudio movingSound;
    Game::Audio::SFXAudio patternShootSound;
    std::array<sky::Vec3, kMinions> v_diff{};
    std::array<float, kMinions> atan2{};
    std::array<sky::Quat, kMinions> quaternion{};
    float leftOrRight = 0.0f;

    void RunIMethorInGame() override;
    void Stop() override;
    void Start() override;
    void Update() override;

    // The row in force (the nearest row when the difficulty lies beyond the table).
    const Info_Dificulty_Boss& InfoRow() const;
    // Whether the boss is between its start and its stop.
    bool IsFighting() const { return isCanbeStop; }
    // Launches begun since the start.
    int Launches() const { return m_launches; }

protected:
    void OnRecord(const Bosses::BossRecord& record) override;

private:
    friend class MiniBoss2Minion;
    void OnSetUpBoss();
    void Settemplate();
    void SetfireRate();
    void DefaultState();
    void TypeFire1(int no);
    void OnDisableBoss();

    int m_launches = 0;
    mutable bool m_loggedRow = false;
};

namespace Bosses {
// Rebuilds the rows 1 to 8 of a ten-row daily table of the shell guardian from its rows 0 and 9.
void InterpolateDaily(std::vector<MiniBoss2::Info_Dificulty_Boss>& daily);
}  // namespace Bosses
