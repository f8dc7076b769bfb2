/*
 * Copies authored numbers into six shots of a shot controller and lets that controller fire them;
 * no bullet is fired from here directly. On each start the middle daily rows are filled in,
 * setfireRate picks the table for the game mode and the row for the difficulty, Configure writes
 * that row into the shots and the list's delays, and only then does the shot routine start. A
 * daily table replaces lV24BOSSes while the fight runs, and Stop puts the saved copy back.
 */
#include "game/bosses/LV24_W10_BOSS.h"

#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/PatternShots.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/core/MGameManager.h"

namespace {

// The record types share these field names but no base class, so a template reaches them; a new
// record type needs all six.
template <class Record>
void Common(sky::ShotParams& p, const Record& r) {
    p.bulletCount = r.bulletNum;
    p.speed = r.bulletSpeed;
    p.accelerationSpeed = r.accelerationSpeed;
    p.accelerationTurn = r.accelerationTurn;
    p.useAutoRelease = r.UseAutoRelease;
    p.autoReleaseTime = r.AutoReleaseTime;
}

// Row i on the line from a to b, reaching b at i = 9: a turn speed going from 65 to 100 is 65 + 35
// / 9 * 3, about 76.7, in row 3.
float Lerp(float a, float b, int i) { return a + (b - a) / 9.0f * static_cast<float>(i); }
// The integer division drops the remainder: from 24 to 37 the step is 13 / 10 = 1, so row 8 holds
// 32, and a gap smaller than ten leaves the count at a.
int Steps(int a, int b, int i) { return a + i * ((b - a) / 10); }

template <class Record>
void StepCommon(Record& row, const Record& first, const Record& last, int i) {
    row.bulletNum = Steps(first.bulletNum, last.bulletNum, i);
    row.bulletSpeed = Lerp(first.bulletSpeed, last.bulletSpeed, i);
    row.accelerationSpeed = Lerp(first.accelerationSpeed, last.accelerationSpeed, i);
    row.accelerationTurn = Lerp(first.accelerationTurn, last.accelerationTurn, i);
    row.AutoReleaseTime = Lerp(first.AutoReleaseTime, last.AutoReleaseTime, i);
    row.AfterDelay = Lerp(first.AfterDelay, last.AfterDelay, i);
}

void StepFiveWay(FiveWayShot& row, const FiveWayShot& first, const FiveWayShot& last, int i) {
    StepCommon(row, first, last, i);
    row.wayNum = Steps(first.wayNum, last.wayNum, i);
    row.NextLineDelay = Lerp(first.NextLineDelay, last.NextLineDelay, i);
}

// The reaper's rows. Normal gives a fighter room: slower fans and fewer seeds, and the homing
// seeds melt away after a few seconds instead of circling the fighter for ever. Hard and Hell
// thicken every pattern and shorten the rests.
LV24BOSS AuthoredRow(float speed, float count, float rest, float turn) {
    // Adding 0.5 before the cast rounds to the nearest count: Hard's factor of 1.25 turns 22 into
    // 27.5 and then 28.
    auto n = [count](int v) { return static_cast<int>(static_cast<float>(v) * count + 0.5f); };
    // Fields not set below keep their struct's defaults, such as the four ways of fiveWayShot1 and
    // the start angles of 180. Not every number follows the factors: angles, release times and the
    // gaps between single bullets are the same in every row.
    LV24BOSS r;
    r.randomAimingShot.bulletNum = n(22);
    r.randomAimingShot.bulletSpeed = 3.2f * speed;
    r.randomAimingShot.RandomRangeSize = 50;
    r.randomAimingShot.RandomSpeedMin = 1.8f * speed;
    r.randomAimingShot.RandomSpeedMax = 3.0f * speed;
    r.randomAimingShot.UseAutoRelease = true;
    r.randomAimingShot.AutoReleaseTime = 7.0f;
    r.randomAimingShot.AfterDelay = 2.6f * rest;

    r.spiralLeftShot.bulletNum = n(70);
    r.spiralLeftShot.bulletSpeed = 2.0f * speed;
    r.spiralLeftShot.ShiftAngle = 13;
    r.spiralLeftShot.BettweenDelay = 0.018f;
    r.spiralLeftShot.UseAutoRelease = true;
    r.spiralLeftShot.AutoReleaseTime = 8.0f;
    r.spiralLeftShot.AfterDelay = 3.6f * rest;

    r.fiveWayShot1.bulletNum = n(24);
    r.fiveWayShot1.bulletSpeed = 2.6f * speed;
    r.fiveWayShot1.accelerationSpeed = 0.4f * speed;
    r.fiveWayShot1.BetweenAngle = 14;
    r.fiveWayShot1.NextLineDelay = 0.14f * rest;
    r.fiveWayShot1.UseAutoRelease = true;
    r.fiveWayShot1.AutoReleaseTime = 6.0f;
    r.fiveWayShot1.AfterDelay = 2.4f * rest;

    r.homingShot.bulletNum = n(10);
    r.homingShot.bulletSpeed = 2.0f * speed;
    r.homingShot.accelerationSpeed = 0.3f;
    r.homingShot.BettweenDelay = 0.12f;
    // The homing turn speed itself, not a factor: 60 on Normal and 90 on Hell.
    r.homingShot.HomingAngleSpeed = turn;
    r.homingShot.UseAutoRelease = true;
    r.homingShot.AutoReleaseTime = 4.0f;
    r.homingShot.AfterDelay = 4.5f * rest;

    // The copy must come after the fiveWayShot1 assignments: speed, acceleration, line delay,
    // release and rest are taken from it, and only the four fields below differ.
    r.fiveWayShot2 = r.fiveWayShot1;
    // The second stream fans wider and leans off-centre, so the gaps move between the two.
    r.fiveWayShot2.wayNum = 5;
    r.fiveWayShot2.bulletNum = n(25);
    r.fiveWayShot2.centerAngle = 170;
    r.fiveWayShot2.BetweenAngle = 18;

    r.spiralMultiLeftShot.bulletNum = n(48);
    r.spiralMultiLeftShot.bulletSpeed = 2.1f * speed;
    r.spiralMultiLeftShot.accelerationSpeed = 0.4f;
    r.spiralMultiLeftShot.SpiralWayNum = 4;
    r.spiralMultiLeftShot.ShiftAngle = 9;
    r.spiralMultiLeftShot.BetweenDelay = 0.07f;
    r.spiralMultiLeftShot.UseAutoRelease = true;
    r.spiralMultiLeftShot.AutoReleaseTime = 6.0f;
    r.spiralMultiLeftShot.AfterDelay = 3.4f * rest;
    return r;
}

bool InDailyChallenge() {
    const Game::Core::MGameManager* manager = Game::Core::MGameManager::Instance();
    // Without a manager the answer is false, so the ordinary rows are used.
    return manager != nullptr && manager->Mode() == Game::Core::GameMode::DailyChallenger;
}

}  // namespace

std::vector<LV24BOSS> LV24_W10_BOSS::AuthoredRows() {
    // The order matters, because setfireRate looks a row up by the difficulty number and uses 0
    // when there is no body. Hell's bullets fly 1.3 times as fast as Normal's, with rests cut to
    // 0.72.
    return {AuthoredRow(1.0f, 1.0f, 1.0f, 60.0f), AuthoredRow(1.15f, 1.25f, 0.85f, 75.0f), AuthoredRow(1.3f, 1.5f, 0.72f, 90.0f)};
}

std::vector<LV24BOSS> LV24_W10_BOSS::AuthoredDailyRows() {
    // From a little gentler than Hard up to well past Hell; the rows between are stepped at start.
    std::vector<LV24BOSS> rows(10, AuthoredRow(1.05f, 1.1f, 0.95f, 65.0f));
    rows[9] = AuthoredRow(1.45f, 1.7f, 0.62f, 100.0f);
    return rows;
}

void LV24_W10_BOSS::Set(std::vector<LV24BOSS>& daily) {
    // A table of any other size is left as it stands, with nothing stepped.
    if (daily.size() != static_cast<size_t>(kRaidRows)) return;
    const LV24BOSS first = daily.front();
    const LV24BOSS last = daily.back();
    // Rows 0 and 9 are only read, so running this again at the next start gives the same rows.
    for (int i = 1; i <= 8; ++i) {
        // Starting from row 0 carries over what is not stepped below: angles, auto-release
        // switches, random delays and the gaps between single bullets.
        LV24BOSS row = first;
        StepCommon(row.randomAimingShot, first.randomAimingShot, last.randomAimingShot, i);
        row.randomAimingShot.RandomSpeedMin = Lerp(first.randomAimingShot.RandomSpeedMin, last.randomAimingShot.RandomSpeedMin, i);
        row.randomAimingShot.RandomSpeedMax = Lerp(first.randomAimingShot.RandomSpeedMax, last.randomAimingShot.RandomSpeedMax, i);
        StepCommon(row.spiralLeftShot, first.spiralLeftShot, last.spiralLeftShot, i);
        StepFiveWay(row.fiveWayShot1, first.fiveWayShot1, last.fiveWayShot1, i);
        StepCommon(row.homingShot, first.homingShot, last.homingShot, i);
        row.homingShot.HomingAngleSpeed = Lerp(first.homingShot.HomingAngleSpeed, last.homingShot.HomingAngleSpeed, i);
        StepFiveWay(row.fiveWayShot2, first.fiveWayShot2, last.fiveWayShot2, i);
        StepCommon(row.spiralMultiLeftShot, first.spiralMultiLeftShot, last.spiralMultiLeftShot, i);
        row.spiralMultiLeftShot.SpiralWayNum =
            Steps(first.spiralMultiLeftShot.SpiralWayNum, last.spiralMultiLeftShot.SpiralWayNum, i);
        daily[static_cast<size_t>(i)] = row;
    }
}

void LV24_W10_BOSS::RunIMethorInGame() {
    isCanbeStop = true;
    OnSetUpBoss();
}

void LV24_W10_BOSS::OnSetUpBoss() {
    BeGinSetUpBoss();
    // Must come before setfireRate, which copies this table into lV24BOSSes; filled later, the
    // middle rows would reach the fight unstepped.
    Set(templateBossDailyChallenger2);
    setfireRate();
}

void LV24_W10_BOSS::setfireRate() {
    // Saved before the daily rows can replace them; Stop restores from this copy, so a later
    // ordinary fight finds its own rows.
    cache2 = lV24BOSSes;
    m_hasCache2 = true;
    // The daily rows stand in only in the daily challenge; the ordinary modes fire the row of
    // their difficulty.
    if (InDailyChallenge() && !templateBossDailyChallenger2.empty()) lV24BOSSes = templateBossDailyChallenger2;
    const Done_DestroyByContact* body = Body();
    dokho = body != nullptr ? body->doKhoBoss : 0;
    Configure(Bosses::RowAt(lV24BOSSes, dokho, "LV24_W10_BOSS rows", m_loggedRow));
    sky::ShotController* controller = patternShotCtrl.get();
    if (controller == nullptr) return;
    // Setup runs at every start, and a second listener would play the animation and count the
    // attack twice.
    if (!m_bound) {
        m_bound = true;
        controller->onShot().AddListener(this, [this] { ChangeAnimationWhenShoot(); });
    }
    m_attackAnimations = 0;
    // Stop leaves the controller's object inactive, so it is switched on again before its routine
    // starts.
    controller->gameObject()->SetActive(true);
    Bosses::AimAtFighter(controller);
    Bosses::BindPatternSound(controller);
    controller->StartShotRoutine();
}

void LV24_W10_BOSS::Configure(const LV24BOSS& row) {
    // Each shot is optional: a null reference skips its numbers, and the others are still set.
    if (sky::Shot* shot = PatternRandomLockOnShot.get()) {
        sky::ShotParams& p = shot->params();
        const RandomAimingShot& r = row.randomAimingShot;
        Common(p, r);
        p.centerAngle = static_cast<float>(r.RandomCenterAngle);
        p.angleRange = static_cast<float>(r.RandomRangeSize);
        p.randomSpeedMin = r.RandomSpeedMin;
        p.randomSpeedMax = r.RandomSpeedMax;
        p.randomDelayMin = r.RandomDelayMin;
        p.randomDelayMax = r.RandomDelayMax;
    }
    if (sky::Shot* shot = PatternSpiralShot.get()) {
        sky::ShotParams& p = shot->params();
        const SpiralLeftShot& r = row.spiralLeftShot;
        Common(p, r);
        p.startAngle = static_cast<float>(r.StartAngle);
        p.shiftAngle = static_cast<float>(r.ShiftAngle);
        p.betweenDelay = r.BettweenDelay;
    }
    auto fiveWay = [](sky::Shot* shot, const FiveWayShot& r) {
        if (shot == nullptr) return;
        sky::ShotParams& p = shot->params();
        Common(p, r);
        p.wayCount = r.wayNum;
        p.centerAngle = static_cast<float>(r.centerAngle);
        p.angleStep = static_cast<float>(r.BetweenAngle);
        p.lineDelay = r.NextLineDelay;
    };
    fiveWay(PatternNwayShot.get(), row.fiveWayShot1);
    if (sky::Shot* shot = PatternHomingShot.get()) {
        sky::ShotParams& p = shot->params();
        const HomingShot& r = row.homingShot;
        Common(p, r);
        p.betweenDelay = r.BettweenDelay;
        p.homingTurnSpeed = r.HomingAngleSpeed;
    }
    fiveWay(PatternNwayShot2.get(), row.fiveWayShot2);
    if (sky::Shot* shot = PatternSpiralMultiShot.get()) {
        sky::ShotParams& p = shot->params();
        const SpiralMultiLeftShot& r = row.spiralMultiLeftShot;
        Common(p, r);
        p.spiralWayCount = r.SpiralWayNum;
        p.startAngle = static_cast<float>(r.StartAngle);
        p.shiftAngle = static_cast<float>(r.ShiftAngle);
        p.betweenDelay = r.BetweenDelay;
    }
    sky::ShotController* controller = patternShotCtrl.get();
    if (controller == nullptr) return;
    // This order must match the controller's list, since entry i receives delays[i]; entries past
    // the sixth are not touched.
    const float delays[kEntries] = {row.randomAimingShot.AfterDelay, row.spiralLeftShot.AfterDelay,
                                    row.fiveWayShot1.AfterDelay,     row.homingShot.AfterDelay,
                                    row.fiveWayShot2.AfterDelay,     row.spiralMultiLeftShot.AfterDelay};
    const int entries = controller->entryCount();
    if (entries < kEntries)
        sky::Log::Warningf("LV24_W10_BOSS: the list holds %d steps of %d; the rest are not set", entries, kEntries);
    for (int i = 0; i < kEntries && i < entries; ++i) controller->SetAfterDelay(i, delays[i]);
}

void LV24_W10_BOSS::ChangeAnimationWhenShoot() {
    ++m_attackAnimations;
    Bosses::PlayOnce(skeletonAnim.get(), 1, animShoot);
}

void LV24_W10_BOSS::Stop() {
    if (!isCanbeStop) return;
    isCanbeStop = false;
    DisableBoss();
    // The flag keeps a stop before any setup from replacing the rows with an empty cache2.
    if (m_hasCache2) lV24BOSSes = cache2;
    if (sky::ShotController* controller = patternShotCtrl.get()) controller->gameObject()->SetActive(false);
}
