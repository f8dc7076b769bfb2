/*
 * Tests what the boss scripts share, from their number tables up to a fight in the real boss wave.
 * The table tests call the fill and lookup functions directly, with no scene. The bare-body tests
 * wire a script to a hand-made object and call its start and stop themselves, so the choice of
 * health and rows can be checked without any flight. The entry tests let the wave spawn the boss,
 * wait for its tween to begin and then for its script to start, and they follow its movement, its
 * pauses and its end. A run borrows daily rows and Stop hands the authored ones back, so several
 * tests compare the state before a run with the state after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/tween/Tweens.h"
#include "game/bosses/BaseBoss.h"
#include "game/bosses/BossScripts.h"
#include "game/bosses/BossTables.h"
#include "game/bosses/MoveRandomBoss.h"
#include "game/bosses/LV20_W10.h"
#include "game/bosses/UnbuiltBoss.h"
#include "game/collection/SupportFunction.h"
#include "game/data/EndlessHP.h"
#include "game/save/EndlessSave.h"
#include "game/save/PlayerSave.h"
#include "tests/game/bosses/BossSceneFixture.h"

using Game::Core::GameMode;

namespace {

// --- Tables ----------------------------------------------------------------------------------

TEST(BossTables, RaidHealthIsRebuiltFromItsEndsInWholeSteps) {
    // The whole step is (last - first) / 9 cut toward zero. From 1000 to 1950 that is 950 / 9 =
    // 105, so entry 8 is 1840 and the last 110 are made up in one go. From 2000 down to 1000 it is
    // -111, where rounding down would give -112. From 1000 to 1004 it is 0, so the middle stays
    // flat.
    struct Case {
        int first, last;
        std::vector<int> middle;  // entries 1 to 8
    };
    const Case cases[] = {
        {1000, 1950, {1105, 1210, 1315, 1420, 1525, 1630, 1735, 1840}},
        {2000, 1000, {1889, 1778, 1667, 1556, 1445, 1334, 1223, 1112}},
        {1000, 1004, {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}},
    };
    for (const Case& c : cases) {
        std::array<int, BaseBoss::kRaidRows> hp{};
        // Only the two ends are filled in. The middle entries start at zero, so every value
        // checked below must come from the interpolation.
        hp[0] = c.first;
        hp[9] = c.last;
        Bosses::InterpolateRaidHP(hp);
        for (int k = 1; k <= 8; ++k) EXPECT_EQ(hp[static_cast<size_t>(k)], c.middle[static_cast<size_t>(k - 1)]) << c.first << ".." << c.last << " entry " << k;
        EXPECT_EQ(hp[9], c.last);
    }
}

// Rates and rests are treated differently here: FireRate2 is rebuilt from rows 0 and 9, while
// delaymin1 keeps what each row was given. Row 4 shows both, with its 77 turning into 1.0 + 4 *
// 0.1 = 1.4 and its rest staying 4.5.
TEST(BossTables, TenDailyRowsTakeTheirRatesFromTheEndsAndKeepTheirRests) {
    std::vector<ThongtinBoss> daily(10);
    for (int r = 0; r < 10; ++r) daily[static_cast<size_t>(r)].delaymin1 = 0.5f + static_cast<float>(r);
    daily[0].FireRate2 = 1.0f;
    daily[9].FireRate2 = 1.9f;
    daily[4].FireRate2 = 77.0f;  // authored in between: replaced
    Bosses::InterpolateDailyRows(daily);
    for (int r = 1; r <= 8; ++r) {
        EXPECT_NEAR(daily[static_cast<size_t>(r)].FireRate2, 1.0f + 0.1f * static_cast<float>(r), 1e-5f) << "row " << r;
        EXPECT_FLOAT_EQ(daily[static_cast<size_t>(r)].delaymin1, 0.5f + static_cast<float>(r));
    }
    // Any other row count stays as authored.
    std::vector<ThongtinBoss> shortTable(3);
    // Values 1, 9 and 3 do not lie on a line. Had the fill run on these three rows, the middle one
    // would have become 2, so a surviving 9 shows that the table was left alone.
    shortTable[0].speed1 = 1.0f;
    shortTable[1].speed1 = 9.0f;
    shortTable[2].speed1 = 3.0f;
    Bosses::InterpolateDailyRows(shortTable);
    EXPECT_FLOAT_EQ(shortTable[1].speed1, 9.0f);
}

TEST(BossTables, EveryBossHasHealthRowsAndDailyRowsForEveryIndexItCanReceive) {
    for (int id = 0; id < Bosses::kBossCount; ++id) {
        const Bosses::BossRecord& r = Bosses::RecordOf(id);
        // Mini-bosses can receive six difficulty indices and the other bosses three, so a table's
        // length must follow the boss's id. The size checks are asserts because the lines after
        // them index into the tables, and a short one has to end the test before it is read past
        // its end.
        const size_t indices = id >= Bosses::kFirstMiniBoss ? 6u : 3u;
        ASSERT_EQ(r.basicHP.size(), indices) << "boss " << id;
        ASSERT_EQ(r.thongtin.size(), indices) << "boss " << id;
        ASSERT_EQ(r.daily.size(), 10u) << "boss " << id;
        EXPECT_LT(r.basicHP[0], r.basicHP[1]) << "Hard is tougher than Normal, boss " << id;
        EXPECT_LT(r.basicHP[1], r.basicHP[2]) << "Hell is tougher than Hard, boss " << id;
        // The raid entries between the ends are interpolated, so a rising pair of ends is what
        // keeps the daily tiers from getting easier as they go up.
        EXPECT_LT(r.raidFirst, r.raidLast) << "boss " << id;
        EXPECT_GT(r.thongtin[2].speed1, r.thongtin[0].speed1) << "Hell shoots faster, boss " << id;
    }
    // The first boss is the gentlest.
    EXPECT_EQ(Bosses::RecordOf(0).basicHP[0], 1250);
    EXPECT_EQ(Bosses::WaveBossTable().size(), static_cast<size_t>(Bosses::kBossCount));
}

// The second argument multiplies the table entry, so rate 1 returns it unchanged and rate 3
// returns three times as much. An id outside the table is clamped to the last entry instead of
// failing.
TEST(EndlessHealth, BossHealthGrowsWithTheLapRateAndBasicHealthFollowsItsCurve) {
    const Game::Data::EndlessHP& hp = Game::Data::EndlessHP::Default();
    for (int id : {0, 7, 29}) {
        EXPECT_EQ(hp.GetBossHP(id, 1), hp.bossHP[static_cast<size_t>(id)]);
        EXPECT_EQ(hp.GetBossHP(id, 3), 3 * hp.bossHP[static_cast<size_t>(id)]);
    }
    EXPECT_EQ(hp.GetBossHP(99, 1), hp.bossHP.back()) << "an unknown boss takes the last entry";
    // The pairs sit on both sides of the step from wave 90 to 91. Basic health gains 130 there,
    // from 1811 to 1941, and then only 156 over the next 44 waves. Meteorite health falls at the
    // same step, from 1080 to 910, so the two curves must not be derived from each other.
    const std::pair<int, int> basic[] = {{1, 25}, {2, 50}, {3, 100}, {4, 157}, {10, 355}, {45, 1263}, {90, 1811},
                                         {91, 1941}, {135, 2097}, {180, 2347}};
    for (auto [wave, value] : basic) EXPECT_EQ(hp.GetBasicHP(wave), value) << "wave " << wave;
    EXPECT_EQ(hp.GetMeteoriteHP(90), 1080);
    EXPECT_EQ(hp.GetMeteoriteHP(91), 910);
}

// --- A boss script on a bare body --------------------------------------------------------------

class BareBossTest : public skytest::GameplaySceneTest {
protected:
    // Builds by hand the links a boss script works through: body to collider, and script to body.
    // The base SetUp must come first because it prepares the scene the object is created in.
    void SetUp() override {
        GameplaySceneTest::SetUp();
        sky::GameObject* object = sky::GameObject::Create("Boss");
        auto* collider = object->AddComponent<sky::CircleCollider2D>();
        body = object->AddComponent<Done_DestroyByContact>();
        body->Mycollider2D = collider;
        body->isBoss = true;
        // Starts with hits switched off, so a test that later finds the collider enabled knows
        // that starting the script did it.
        collider->SetEnabled(false);
        boss = object->AddComponent<UnbuiltBoss>();
        boss->done = body;
        // Record 5 supplies the health and rows used below, which is why the expected values are
        // read from RecordOf(5).
        boss->ApplyRecord(5);
    }
    Done_DestroyByContact* body = nullptr;
    UnbuiltBoss* boss = nullptr;
};

TEST_F(BareBossTest, HealthComesFromTheModeTheDifficultyAndTheDailyTier) {
    struct Case {
        GameMode mode;
        int dokho;
        int highestWave;  // of the endless run
        bool isDouble;
        int bodyHealth;   // -1: the expected value is computed below
        const char* what;
    };
    const Game::Data::EndlessHP& endless = Game::Data::EndlessHP::Default();
    const Bosses::BossRecord& r = Bosses::RecordOf(5);
    // Same whole-number division as in the raid table. Tier 4 is therefore raidFirst plus four cut
    // steps, and computing it in floating point could miss by a few points.
    const int step = (r.raidLast - r.raidFirst) / 9;
    // The endless rows expect rate 1 with a highest wave of 10 and index 0, and rate 3 with a
    // highest wave of 100 and index 1. Index 7 in the campaign shows the clamp to the last health
    // row.
    const Case cases[] = {
        {GameMode::Campaign, 0, 0, false, r.basicHP[0], "Normal"},
        {GameMode::Boss, 2, 0, false, r.basicHP[2], "Hell"},
        {GameMode::Campaign, 7, 0, false, r.basicHP[2], "an index past the table takes the last row"},
        {GameMode::DailyChallenger, 4, 0, false, r.raidFirst + 4 * step, "daily tier 4"},
        {GameMode::Endless, 0, 10, false, endless.GetBossHP(5, 1), "first endless lap"},
        {GameMode::Endless, 1, 100, false, endless.GetBossHP(5, 3), "second endless lap"},
        {GameMode::Campaign, 0, 0, true, r.basicHP[0] / 2, "one of two bodies"},
    };
    // Mode, boss id, endless wave, difficulty and the double flag must all be in place before the
    // start, which turns them into health. Every field is written again on each pass so that
    // nothing carries over from the case before, and the Stop at the end lets the next start begin
    // from an idle script.
    for (const Case& c : cases) {
        manager->SetMode(c.mode);
        manager->SetBossID(5);
        Game::Save::PlayerSave::Instance()->ENDLESS()->SetHighestWaveCurrentPlay(c.highestWave);
        body->doKhoBoss = c.dokho;
        boss->isDoubleBoss = c.isDouble;
        boss->RunIMethorInGame();
        EXPECT_FLOAT_EQ(body->CurrentHealth(), static_cast<float>(c.bodyHealth)) << c.what;
        EXPECT_TRUE(body->Mycollider2D->enabled()) << c.what;
        boss->Stop();
    }
}

TEST_F(BareBossTest, ADoubleBossGivesEachBodyHalfAndKeepsTheWhole) {
    manager->SetMode(GameMode::Campaign);
    // An odd total makes the halving visible: 1001 / 2 is 500 in whole numbers, so each body gets
    // 500 and not 500.5. totalHealth must stay 1001, since two halves added up would give only
    // 1000.
    boss->basicHP = {1001, 1001, 1001};
    boss->isDoubleBoss = true;
    boss->RunIMethorInGame();
    EXPECT_FLOAT_EQ(body->CurrentHealth(), 500.0f);
    EXPECT_EQ(boss->totalHealth, 1001);
}

TEST_F(BareBossTest, ADailyIndexBeyondAShortDailyTableUsesItsLastRowAndSaysSoOnce) {
    manager->SetMode(GameMode::DailyChallenger);
    // Index 9 now lies past the rows but not past the raid health, and the two are clamped
    // separately. The rows fall back to row 2, marked with speed 6.5, while health still reads
    // entry 9 of its own ten.
    boss->templateBossDailyChallenger = std::vector<ThongtinBoss>(3);
    boss->templateBossDailyChallenger[2].speed1 = 6.5f;
    body->doKhoBoss = 9;
    boss->RunIMethorInGame();
    EXPECT_FLOAT_EQ(boss->Row().speed1, 6.5f);
    // The second read repeats the fallback on purpose of the count below: two reads past the end
    // must still leave a single line in the log.
    EXPECT_FLOAT_EQ(boss->Row().speed1, 6.5f);
    int said = 0;
    for (const std::string& line : logLines) said += line.find("no row 9 in a table of 3") != std::string::npos ? 1 : 0;
    EXPECT_EQ(said, 1);
    const Bosses::BossRecord& r = Bosses::RecordOf(5);
    EXPECT_FLOAT_EQ(body->CurrentHealth(), static_cast<float>(r.raidLast)) << "the raid table covers index 9";
}

TEST_F(BareBossTest, StopRestoresTheRowsOnceAndAStopBeforeAnyStartChangesNothing) {
    // A copy, not a reference, because the script swaps its own vector during a run and the
    // original values are needed for the comparison afterwards.
    const std::vector<ThongtinBoss> authored = boss->thongtin;
    // With no run behind it there are no saved rows to give back. A Stop that restored regardless
    // could replace the authored table with an empty one.
    boss->Stop();
    EXPECT_EQ(boss->thongtin.size(), authored.size());
    EXPECT_FALSE(boss->is1);

    manager->SetMode(GameMode::DailyChallenger);
    body->doKhoBoss = 3;
    boss->RunIMethorInGame();
    EXPECT_EQ(boss->thongtin.size(), 10u) << "the daily rows stand in";
    boss->Stop();
    ASSERT_EQ(boss->thongtin.size(), authored.size());
    EXPECT_FLOAT_EQ(boss->thongtin[0].speed1, authored[0].speed1);
    EXPECT_EQ(boss->dokho, 0);
    EXPECT_FALSE(boss->isCanbeStop);
    // The mark 42 stands in for a change made after the stop. If the second Stop put the saved
    // rows back again, it would overwrite the mark.
    boss->thongtin[0].speed1 = 42.0f;
    boss->Stop();
    EXPECT_FLOAT_EQ(boss->thongtin[0].speed1, 42.0f) << "a second stop restores nothing";
}

TEST_F(BareBossTest, AFirePauseHoldsTheNextCycleForFiveSeconds) {
    boss->RunIMethorInGame();
    // The pause drops is1, which the next attack cycle waits for, and raises isStop until the time
    // is up. Checking at 4.9 s and again at 5.1 s brackets the five seconds with a tenth to spare
    // on either side.
    boss->PauseFireBoss();
    EXPECT_FALSE(boss->is1);
    StepSeconds(4.9);
    EXPECT_FALSE(boss->is1);
    EXPECT_TRUE(boss->isStop);
    StepSeconds(0.2);
    EXPECT_TRUE(boss->is1);
    EXPECT_FALSE(boss->isStop);
}

// The first move waits the extra three seconds plus one ordinary turn of two, so it begins at 5 s.
// It lasts 0.5 s, which is why 4.9 s still shows the start and 5.6 s the goal.
TEST_F(BareBossTest, TheRandomWandererMakesItsFirstMoveThreeSecondsLate) {
    auto* wander = body->gameObject()->AddComponent<MoveRandomBoss>();
    wander->EachTurnMove = 2.0f;
    wander->TimeMove = 0.5f;
    // Equal lower and upper bounds leave the random pick a single outcome, the point (1, 2), so
    // the goal can be checked exactly.
    wander->RandomXmin = wander->RandomXmax = 1.0f;
    wander->RandomYMin = wander->RandomYMax = 2.0f;
    const float aspect = SupportFunction::FixedScreenAspect();
    body->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    StepSeconds(4.9);
    EXPECT_NEAR(body->transform()->position().x, 0.0f, 1e-4f) << "no move before 5 s";
    StepSeconds(0.7);
    // The goal is fitted to the screen's shape: x is multiplied by the aspect and y divided by it.
    EXPECT_NEAR(body->transform()->position().x, 1.0f * aspect, 1e-3f);
    EXPECT_NEAR(body->transform()->position().y, 2.0f / aspect, 1e-3f);
    body->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    // From 5.6 s this leads to 7.2 s. The second move began at 7.0 s and is still under way, so
    // only its direction can be checked and not its goal.
    StepSeconds(1.6);
    EXPECT_GT(body->transform()->position().x, 0.0f) << "then one move every 2 s";
}

// --- The entry of a single boss through the real boss wave ---------------------------------------

class BossEntryTest : public skytest::BossSceneTest {};

TEST_F(BossEntryTest, TheBodyComesInStartsItsScriptAtTheHalfAndSwaysBetweenTwoPoints) {
    StartBoss(3);
    BOSS* mover = Mover();
    // Both values are set before the entry tween is built, which happens some frames after the
    // spawn. The script starts at half of timerun1, so 4 s gives the 2 s checked below, or 120
    // frames.
    mover->timerun1 = 4.0f;
    mover->y = 3.2f;
    Done_DestroyByContact* body = Body();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->Mycollider2D->enabled()) << "no hits while it flies in";
    // Wait for the entry to begin.
    int guard = 0;
    while (!mover->BossTween().IsActive() && guard++ < 600) Step();
    // Running out of frames leaves guard at 601, because the failing comparison still increments
    // it, so this assert tells a time-out from a tween that began.
    ASSERT_LT(guard, 600);
    EXPECT_GT(body->transform()->position().y, 6.5f) << "it comes from above the screen";
    const int frames = WaitForScript(3.0);
    EXPECT_NEAR(frames, 120, 3) << "the script starts at 2 s";
    EXPECT_NEAR(body->transform()->position().x, 0.0f, 0.05f);
    EXPECT_NEAR(body->transform()->position().y, 3.2f, 0.05f);
    EXPECT_TRUE(body->Mycollider2D->enabled());
    // The first leg covers half the way, from the middle to -2, in half of timerun1. The later
    // legs cross the full four units and take the full 4 s each, while the height stays at 3.2.
    const std::pair<double, float> legs[] = {{2.0, -2.0f}, {4.0, 2.0f}, {4.0, -2.0f}};
    for (auto [seconds, x] : legs) {
        StepSeconds(seconds);
        EXPECT_NEAR(body->transform()->position().x, x, 0.06f);
        EXPECT_NEAR(body->transform()->position().y, 3.2f, 0.01f);
    }
}

TEST_F(BossEntryTest, PausingTheMovesOfOneBossHoldsItAndNoOtherTween) {
    StartBoss(3);
    ASSERT_GE(WaitForScript(), 0);
    Done_DestroyByContact* body = Body();
    StepSeconds(1.0);
    Script()->PauseMoves();
    const sky::Vec3 held = body->transform()->position();
    sky::GameObject* other = sky::GameObject::Create("Other");
    // This tween carries the id BossMove. It runs on to 5 while the boss is held, which shows that
    // the pause reaches the boss's own tween and does not go by that id.
    sky::Tweens::MoveX(other->transform(), 5.0f, 1.0f).SetId("BossMove");
    StepSeconds(1.5);
    EXPECT_NEAR(body->transform()->position().x, held.x, 1e-4f);
    EXPECT_NEAR(other->transform()->position().x, 5.0f, 1e-3f);
    Script()->PlayMoves();
    StepSeconds(0.5);
    // Compares the distance only, since the boss may be swaying to either side when it is let go.
    EXPECT_GT(std::fabs(body->transform()->position().x - held.x), 0.05f);
}

TEST_F(BossEntryTest, AWaveThatEndsDuringTheEntryStartsNoScriptAndAStopTwiceIsHarmless) {
    StartBoss(0);
    Done_DestroyByContact* body = Body();
    int guard = 0;
    while (!Mover()->BossTween().IsActive() && guard++ < 600) Step();
    ASSERT_LT(guard, 600);
    StepSeconds(0.5);
    // Stopping during the flight has to cancel the script start that was still to come, as well as
    // the movement. The four seconds after it give a start that was not cancelled time to show
    // itself.
    Mover()->Stop();
    Mover()->Stop();
    StepSeconds(4.0);
    ASSERT_EQ(Body(), body);
    EXPECT_FALSE(Script()->isCanbeStop) << "no script started on a cut entry";
    EXPECT_FALSE(body->Mycollider2D->enabled());
    EXPECT_EQ(BulletCount(), 0);
}

TEST_F(BossEntryTest, ABossOfSeveralPartsEndsOnceWhicheverPartReportsLast) {
    StartBoss(28);
    ASSERT_GE(WaitForScript(), 0);
    BaseBoss* boss = Script();
    Done_DestroyByContact* body = Body();
    sky::GameObject* part = sky::GameObject::Create("Part");
    part->transform()->SetPosition({1.0f, 2.0f, 0.0f});
    // The Ref turns null once the object is destroyed, whereas the raw boss pointer would dangle.
    // That is why both reports are made before the Step that removes the body, and only the Ref is
    // looked at after it.
    const sky::Ref<BaseBoss> script = boss;
    EXPECT_TRUE(boss->EndFromPart(part->transform()));
    EXPECT_TRUE(body->HasDied());
    EXPECT_FALSE(boss->EndFromPart(part->transform())) << "a second part's report changes nothing";
    Step();
    EXPECT_EQ(script.get(), nullptr) << "the boss went with its body";
    EXPECT_TRUE(Alive().empty());
}

TEST_F(BossEntryTest, AMiniBossWithoutItsAttacksStillFliesInTakesHitsAndCanBeShotDown) {
    int id = -1;
    // Takes the lowest mini-boss id without attacks. If all of them are built the test skips
    // itself, as there is nothing left to check.
    for (int k = Bosses::kFirstMiniBoss; k < Bosses::kBossCount && id < 0; ++k) {
        if (!Bosses::IsBuilt(k)) id = k;
    }
    if (id < 0) GTEST_SKIP() << "every mini-boss has its attacks";
    StartBoss(id);
    ASSERT_GE(WaitForScript(), 0);
    Done_DestroyByContact* body = Body();
    EXPECT_TRUE(LogContains("Boss " + std::to_string(id) + " has no attacks in this build"));
    EXPECT_FLOAT_EQ(body->CurrentHealth(), static_cast<float>(Bosses::RecordOf(id).basicHP[0]));
    EXPECT_TRUE(body->Mycollider2D->enabled());
    StepSeconds(3.0);
    EXPECT_EQ(BulletCount(), 0) << "it never fires";
    KillWave();
    EXPECT_TRUE(Alive().empty());
}

}  // namespace

namespace {

class BareFiveAttackBossTest : public skytest::GameplaySceneTest {};

TEST_F(BareFiveAttackBossTest, TheDailyRowsStandInOnlyWhenThereAreAnyAndAnyTierPastThemTakesTheLast) {
    sky::GameObject* object = sky::GameObject::Create("Boss");
    auto* body = object->AddComponent<Done_DestroyByContact>();
    auto* boss = object->AddComponent<LV20_W10>();
    boss->done = body;
    boss->ApplyRecord(4);
    // These sizes are asserted because the test indexes row 2 of the authored table and row 9 of
    // the daily one.
    ASSERT_EQ(boss->thongtinBossNhieudans.size(), 3u);
    ASSERT_EQ(boss->templateBossDailyChallenger2.size(), 10u);
    const float authored = boss->thongtinBossNhieudans[0].cum[0].speed;
    manager->SetMode(GameMode::DailyChallenger);

    // An empty daily table keeps the authored rows, and an index past them takes the last.
    boss->templateBossDailyChallenger2.clear();
    body->doKhoBoss = 9;
    boss->RunIMethorInGame();
    EXPECT_EQ(boss->thongtinBossNhieudans.size(), 3u);
    EXPECT_FLOAT_EQ(boss->Attack(0).speed, boss->thongtinBossNhieudans[2].cum[0].speed);
    EXPECT_FLOAT_EQ(boss->Attack(7).speed, boss->thongtinBossNhieudans[2].cum[4].speed) << "attack 7 is the last";
    boss->Stop();

    // Ten daily rows stand in until the stop, rows 1 to 8 rebuilt from the two ends.
    boss->ApplyRecord(4);
    // ApplyRecord has just refilled the daily table emptied above. The 99 sits in a middle row, so
    // the start has to replace it.
    boss->templateBossDailyChallenger2[4].cum[1].delaymin = 99.0f;
    body->doKhoBoss = 4;
    boss->RunIMethorInGame();
    ASSERT_EQ(boss->thongtinBossNhieudans.size(), 10u);
    const auto& daily = boss->templateBossDailyChallenger2;
    // Four ninths of the way from row 0 to row 9: ends of 1.0 and 1.9 would give 1.4. The shared
    // daily fill leaves rests as authored, so this boss needs a rebuild of its own.
    const float expected = daily[0].cum[1].delaymin + (daily[9].cum[1].delaymin - daily[0].cum[1].delaymin) / 9.0f * 4.0f;
    EXPECT_FLOAT_EQ(boss->Attack(1).delaymin, expected) << "this boss rebuilds its rests too";
    boss->Stop();
    EXPECT_EQ(boss->thongtinBossNhieudans.size(), 3u);
    EXPECT_FLOAT_EQ(boss->thongtinBossNhieudans[0].cum[0].speed, authored);
}

}  // namespace
