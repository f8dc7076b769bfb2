#pragma once

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "game/bosses/BaseBoss.h"

// The numbers of each of the level-24 boss's six patterns, as authored in its rows.
struct RandomAimingShot {
    int bulletNum = 30;
    float bulletSpeed = 4.0f;
    float accelerationSpeed = 0.0f;
    float accelerationTurn = 0.0f;
    bool UseAutoRelease = false;
    float AutoReleaseTime = 4.0f;
    int RandomCenterAngle = 180;
    int RandomRangeSize = 45;
    float RandomSpeedMin = 2.0f;
    float RandomSpeedMax = 3.5f;
    float RandomDelayMin = 0.0f;
    float RandomDelayMax = 0.0f;
    float AfterDelay = 3.0f;
};

struct SpiralLeftShot {
    int bulletNum = 100;
    float bulletSpeed = 2.2f;
    float accelerationSpeed = 0.0f;
    float accelerationTurn = 0.0f;
    bool UseAutoRelease = false;
    float AutoReleaseTime = 4.0f;
    int StartAngle = 180;
    int ShiftAngle = 11;
    float BettweenDelay = 0.01f;
    float AfterDelay = 5.0f;
};

struct FiveWayShot {
    int bulletNum = 30;
    float bulletSpeed = 3.0f;
    float accelerationSpeed = 0.5f;
    float accelerationTurn = 0.0f;
    bool UseAutoRelease = false;
    float AutoReleaseTime = 4.0f;
    int wayNum = 4;
    int centerAngle = 180;
    int BetweenAngle = 10;
    float NextLineDelay = 0.1f;
    float AfterDelay = 3.0f;
};

struct HomingShot {
    int bulletNum = 20;
    float bulletSpeed = 2.3f;
    float accelerationSpeed = 0.5f;
    float accelerationTurn = 0.0f;
    bool UseAutoRelease = false;
    float AutoReleaseTime = 4.0f;
    float BettweenDelay = 0.01f;
    float HomingAngleSpeed = 90.0f;
    float AfterDelay = 8.0f;
};

struct SpiralMultiLeftShot {
    int bulletNum = 20;
    float bulletSpeed = 2.3f;
    float accelerationSpeed = 0.5f;
    float accelerationTurn = 0.0f;
    bool UseAutoRelease = false;
    float AutoReleaseTime = 4.0f;
    int SpiralWayNum = 4;
    int StartAngle = 180;
    int ShiftAngle = 11;
    float BetweenDelay = 0.05f;
    float AfterDelay = 4.0f;
};

// One row of the level-24 boss: its six patterns in the order its list fires them.
struct LV24BOSS {
    RandomAimingShot randomAimingShot;
    SpiralLeftShot spiralLeftShot;
    FiveWayShot fiveWayShot1;
    HomingShot homingShot;
    FiveWayShot fiveWayShot2;
    SpiralMultiLeftShot spiralMultiLeftShot;
};

// The boss of level 24 (id 5), the scythe-winged reaper: one shot controller of six patterns (a
// random fan at the fighter, a long spiral, two four-way streams, homing seeds and a four-armed
// spiral) whose numbers it copies from its rows at every start: the row of its difficulty in the
// ordinary modes, the daily row of the day's tier in the daily challenge.
class LV24_W10_BOSS : public BaseBoss {
public:
    static constexpr int kEntries = 6;

    std::vector<LV24BOSS> lV24BOSSes = std::vector<LV24BOSS>(3);
    std::vector<LV24BOSS> cache2;
    std::vector<LV24BOSS> templateBossDailyChallenger2;
    sky::Ref<sky::ShotController> patternShotCtrl;
    sky::Ref<sky::SkeletonAnimation> skeletonAnim;
    std::string animShoot = "attack";
    sky::Ref<sky::Shot> PatternRandomLockOnShot;
    sky::Ref<sky::Shot> PatternSpiralShot;
    sky::Ref<sky::Shot> PatternNwayShot;
    sky::Ref<sky::Shot> PatternHomingShot;
    sky::Ref<sky::Shot> PatternNwayShot2;
    sky::Ref<sky::Shot> PatternSpiralMultiShot;

    void RunIMethorInGame() override;
    void Stop() override;
    void ChangeAnimationWhenShoot();
    int attackAnimations() const { return m_attackAnimations; }

    // Copies one row into the six shots and the first six entries of the list (fewer when the
    // list is shorter).
    void Configure(const LV24BOSS& row);
    // Rows 1..8 of a ten-row daily table from its rows 0 and 9: every speed, acceleration, time and
    // delay on the straight line between them, counts in whole steps; angles and switches as row 0.
    static void Set(std::vector<LV24BOSS>& daily);

    // The authored rows of this boss: Normal, Hard and Hell, and the ten daily rows.
    static std::vector<LV24BOSS> AuthoredRows();
    static std::vector<LV24BOSS> AuthoredDailyRows();

private:
    void OnSetUpBoss();
    void setfireRate();

    bool m_hasCache2 = false;
    bool m_bound = false;
    bool m_loggedRow = false;
    int m_attackAnimations = 0;
};
