/*
 * Tests the bosses that fire from lists of bullet patterns. Most tests put a boss script on a bare
 * body with short made-up lists, so that delays, speeds and bullet counts can be compared with
 * numbers worked out by hand; the last ones run built bosses in the real scene. Much of it guards
 * one rule: scaling for difficulty or a daily tier starts from the authored numbers, never from
 * numbers already scaled, and a stop puts the authored ones back. The order is to fill the fields,
 * start the boss, step time and stop it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/bullet/BulletPool.h"
#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/bosses/BOSSLV56.h"
#include "game/bosses/BOSS_LV28.h"
#include "game/bosses/BossLv44.h"
#include "game/bosses/PatternDelays.h"
#include "game/bosses/LV24_W10_BOSS.h"
#include "game/bosses/PatternShots.h"
#include "game/bosses/TemplateSchemeBoss.h"
#include "game/devtools/HackMode.h"
#include "tests/game/bosses/BossSceneFixture.h"

using Game::Core::GameMode;
using sky::BulletPattern;

namespace {

// Counts the warnings logged while it lives that contain `needle`.
class LogWatch {
public:
    // The sink captures this object's address, so a watch must stay where it was made and must not
    // be copied. Lines of any log level count, as long as they contain the text.
    explicit LogWatch(std::string needle) : m_needle(std::move(needle)) {
        m_id = sky::Log::AddSink([this](sky::LogLevel, std::string_view line) {
            if (line.find(m_needle) != std::string_view::npos) ++m_count;
        });
    }
    // Without this the log would go on calling a sink whose object is gone.
    ~LogWatch() { sky::Log::RemoveSink(m_id); }
    int count() const { return m_count; }

private:
    std::string m_needle;
    int m_id = 0;
    int m_count = 0;
};

// A pattern boss on a bare body in the gameplay scene's kept objects (manager, saves), with lists
// whose numbers the test chooses.
class BarePatternBossTest : public skytest::GameplaySceneTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it prepares the scene and the manager that the tests
        // below use.
        GameplaySceneTest::SetUp();
        object = sky::GameObject::Create("Boss");
        auto* collider = object->AddComponent<sky::CircleCollider2D>();
        body = object->AddComponent<Done_DestroyByContact>();
        body->Mycollider2D = collider;
        body->isBoss = true;
        // The body starts closed to hits, as a boss does during its entry, so a test can see who
        // opens it.
        collider->SetEnabled(false);
    }

    // A list of `n` steps: a random lock-on shot (speeds 2 to 3, speed 4), then N-way shots at speed
    // 4; the after-delays are 3, 2, 2, 2...
    static std::vector<Bosses::ShotPlan> List(int n) {
        std::vector<Bosses::ShotPlan> plans;
        for (int i = 0; i < n; ++i) {
            const BulletPattern kind = i == 0 ? BulletPattern::RandomLockOn : BulletPattern::NWay;
            plans.push_back(Bosses::ShotPlan(kind, 0, i == 0 ? 3.0f : 2.0f).Bullets(3, 4.0f).Ways(3, 10.0f).Fan(30.0f, 2.0f, 3.0f));
        }
        return plans;
    }

    // Puts a template boss on the bare body, with three difficulty controllers and one daily
    // controller that all get the same list. The scheme is assigned after ApplyRecord, so the
    // test's scheme is the one that counts.
    TemplateSchemeBoss* SchemeBoss(TemplateScheme scheme, int entries = 2) {
        auto* boss = object->AddComponent<TemplateSchemeBoss>();
        boss->done = body;
        boss->ApplyRecord(12);
        boss->scheme = scheme;
        sky::GameObject* guns = sky::GameObject::Create("Guns", object->transform());
        if (scheme.onRack) boss->rack = guns->transform();
        for (int d = 0; d < 3; ++d)
            boss->patternShotCtrl[static_cast<size_t>(d)] = Bosses::BuildController(*guns, "D" + std::to_string(d), List(entries), {});
        sky::ShotController* daily = Bosses::BuildController(*object, "Daily", List(entries), {});
        boss->templateBoss.patternShotCtrl = daily;
        // Keeps the shots in list order, so DailyShot 0 is the random shot and DailyShot 1 the
        // first N-way shot.
        for (sky::Shot* shot : Bosses::ShotsOf(daily)) boss->templateBoss.shots.emplace_back(shot);
        // All ten rows are equal, so interpolating between the first and the last gives a factor
        // of 1.5 at every tier unless a test changes the rows.
        boss->templateBossDailyChallenger2 = std::vector<BossSPIDER>(10, BossSPIDER{50000.0f, 1.5f});
        return boss;
    }

    static sky::ShotController* Daily(TemplateSchemeBoss* boss) { return boss->templateBoss.patternShotCtrl.get(); }
    static sky::Shot* DailyShot(TemplateSchemeBoss* boss, int k) { return boss->templateBoss.shots[static_cast<size_t>(k)].get(); }

    sky::GameObject* object = nullptr;
    Done_DestroyByContact* body = nullptr;
};

// --- The template scheme ----------------------------------------------------------------------

TEST_F(BarePatternBossTest, TheRaidFactorSpeedsTheDailySetUpAndTheStopPutsTheAuthoredNumbersBackExactly) {
    manager->SetMode(GameMode::DailyChallenger);
    body->doKhoBoss = 3;
    TemplateSchemeBoss* boss = SchemeBoss(TemplateScheme{});
    sky::Shot* random = DailyShot(boss, 0);
    sky::Shot* nway = DailyShot(boss, 1);
    // Read before the start, because the start scales the delays in place.
    const float authoredDelay1 = Daily(boss)->afterDelay(1);
    boss->RunIMethorInGame();

    // The factor 1.5 divides delays and multiplies speeds: 3 / 1.5 = 2 and 2 / 1.5 = 1.3333, while
    // speed 4 becomes 6 and the random range 2 to 3 becomes 3 to 4.5.
    EXPECT_FLOAT_EQ(Daily(boss)->afterDelay(0), 2.0f);
    EXPECT_NEAR(Daily(boss)->afterDelay(1), 1.3333f, 1e-4f);
    EXPECT_FLOAT_EQ(nway->params().speed, 6.0f);
    EXPECT_FLOAT_EQ(random->params().randomSpeedMin, 3.0f);
    EXPECT_FLOAT_EQ(random->params().randomSpeedMax, 4.5f);
    EXPECT_EQ(boss->RunningController(), Daily(boss)) << "the daily controller runs in the daily challenge";
    for (const auto& c : boss->patternShotCtrl) EXPECT_FALSE(c->gameObject()->activeSelf());

    boss->Stop();
    // Compared exactly on purpose: multiplying a divided delay back could miss the authored value
    // by a rounding error, while a kept copy cannot.
    EXPECT_EQ(Daily(boss)->afterDelay(0), 3.0f) << "the kept copy, not a division back";
    EXPECT_EQ(Daily(boss)->afterDelay(1), authoredDelay1);
    EXPECT_EQ(nway->params().speed, 4.0f);
    EXPECT_EQ(random->params().randomSpeedMin, 2.0f);
    EXPECT_EQ(random->params().randomSpeedMax, 3.0f);
    EXPECT_FALSE(Daily(boss)->gameObject()->activeSelf());

    // A second stop changes nothing and does not undo the scaling twice.
    boss->Stop();
    EXPECT_EQ(Daily(boss)->afterDelay(0), 3.0f);
    EXPECT_EQ(nway->params().speed, 4.0f);
    // The flag is down after a stop, so a later stop finds nothing left to undo.
    EXPECT_FALSE(boss->isCanbeStop);
}

TEST_F(BarePatternBossTest, ARaidFactorOfZeroOrNotANumberIsRefusedLoggedAndChangesNothing) {
    TemplateSchemeBoss* boss = SchemeBoss(TemplateScheme{});
    // Zero, negative, NaN and infinite factors are each refused with exactly one log line. The
    // delays and speeds keep their authored values, and the boss does not count as scaled.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        LogWatch watch("raid factor");
        EXPECT_FALSE(boss->SetTemRaidBoss(bad)) << bad;
        EXPECT_EQ(watch.count(), 1) << bad;
        EXPECT_EQ(Daily(boss)->afterDelay(0), 3.0f);
        EXPECT_EQ(DailyShot(boss, 1)->params().speed, 4.0f);
        EXPECT_FALSE(boss->IsRaidScaled());
    }
    // Scaling twice works from the authored numbers: it never compounds.
    EXPECT_TRUE(boss->SetTemRaidBoss(2.0f));
    EXPECT_TRUE(boss->SetTemRaidBoss(2.0f));
    // From the authored speed of 4 this is 8. Scaling the already scaled speed would have given
    // 16.
    EXPECT_FLOAT_EQ(DailyShot(boss, 1)->params().speed, 8.0f);
    boss->RestoreRaidScaling();
    EXPECT_EQ(DailyShot(boss, 1)->params().speed, 4.0f);
}

TEST_F(BarePatternBossTest, TenDailyRowsTakeTheirFactorFromTheEndsWhateverIsAuthoredBetween) {
    std::vector<BossSPIDER> rows(10, BossSPIDER{0.0f, 7.0f});
    rows[0] = {1000.0f, 1.0f};
    rows[9] = {1900.0f, 1.9f};
    TemplateSchemeBoss::InterpolateDaily(rows, true);
    // Row 4 lies four ninths of the way between the ends: 1.0 + 0.9 / 9 * 4 = 1.4, and the health
    // is 1000 + 900 / 9 * 4 = 1400. The 7.0 authored there is overwritten.
    EXPECT_NEAR(rows[4].heso, 1.4f, 1e-5f);
    EXPECT_NEAR(rows[4].health, 1400.0f, 1e-2f);
    EXPECT_FLOAT_EQ(rows[9].heso, 1.9f);

    // The same at a start: daily tier 4 fires at 1.4.
    manager->SetMode(GameMode::DailyChallenger);
    body->doKhoBoss = 4;
    TemplateSchemeBoss* boss = SchemeBoss(TemplateScheme{});
    boss->templateBossDailyChallenger2 = std::vector<BossSPIDER>(10, BossSPIDER{0.0f, 7.0f});
    // Only the two ends get useful factors. If the start skipped the interpolation, the speed
    // would be 4 * 7 = 28 instead of 5.6.
    boss->templateBossDailyChallenger2[0].heso = 1.0f;
    boss->templateBossDailyChallenger2[9].heso = 1.9f;
    boss->RunIMethorInGame();
    EXPECT_NEAR(DailyShot(boss, 1)->params().speed, 4.0f * 1.4f, 1e-4f);

    // Any other row count is used as authored.
    std::vector<BossSPIDER> shortRows(4, BossSPIDER{0.0f, 3.0f});
    TemplateSchemeBoss::InterpolateDaily(shortRows, false);
    // Four rows are not ten, so the authored 3.0 stays.
    EXPECT_EQ(shortRows[2].heso, 3.0f);
}

TEST_F(BarePatternBossTest, TheSpiderScalesAtMostEightStepsAndOnlyItsRandomMinimum) {
    TemplateScheme spider;
    spider.scaledEntries = 8;
    spider.randomMinimumOnly = true;
    struct Case {
        int entries;
        int scaled;
    };
    // One list is longer than the limit of eight and one is shorter, so the limit must also stop
    // at the end of the list.
    for (Case c : {Case{10, 8}, Case{5, 5}}) {
        SCOPED_TRACE(c.entries);
        TemplateSchemeBoss* boss = SchemeBoss(spider, c.entries);
        ASSERT_TRUE(boss->SetTemRaidBoss(2.0f));
        for (int i = 0; i < c.entries; ++i) {
            const float authored = i == 0 ? 3.0f : 2.0f;
            // With factor 2 the first delay goes from 3 to 1.5 and the next ones from 2 to 1. In
            // the list of ten, entries 8 and 9 keep their 2.
            EXPECT_FLOAT_EQ(Daily(boss)->afterDelay(i), i < c.scaled ? authored / 2.0f : authored) << "entry " << i;
        }
        // The minimum doubles from 2 to 4 while the maximum stays at 3, so the minimum ends up
        // above the maximum under this scheme.
        EXPECT_FLOAT_EQ(DailyShot(boss, 0)->params().randomSpeedMin, 4.0f);
        EXPECT_FLOAT_EQ(DailyShot(boss, 0)->params().randomSpeedMax, 3.0f);
        boss->RestoreRaidScaling();
        // Removes only the script. The object and its body stay, and the next case puts a new boss
        // on them.
        sky::GameObject::Destroy(boss);
    }
}

TEST_F(BarePatternBossTest, EachModeRunsOneControllerAndTheAttackAnimationFollowsTheScheme) {
    using A = TemplateScheme::AttackAnim;
    struct Case {
        const char* what;
        GameMode mode;
        int index;
        A anim;
        int runs;            // difficulty controller expected (-1 the daily one)
        int animsAtStart;    // attack animations right after the start
    };
    const Case cases[] = {
        {"Normal, bound before the start", GameMode::Boss, 0, A::BeforeStart, 0, 1},
        {"Hell, bound after the start", GameMode::Campaign, 2, A::AfterStart, 2, 0},
        {"an index past Hell runs Hell's", GameMode::Boss, 4, A::None, 2, 0},
        {"daily, bound before the start", GameMode::DailyChallenger, 6, A::BeforeStart, -1, 1},
        {"daily, bound after the start", GameMode::DailyChallenger, 6, A::AfterStart, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->SetMode(c.mode);
        body->doKhoBoss = c.index;
        TemplateScheme scheme;
        scheme.attackAnim = c.anim;
        TemplateSchemeBoss* boss = SchemeBoss(scheme);
        boss->RunIMethorInGame();
        // A negative number stands for the daily controller; any other is an index into the three
        // difficulty controllers.
        sky::ShotController* expected =
            c.runs < 0 ? Daily(boss) : boss->patternShotCtrl[static_cast<size_t>(c.runs)].get();
        EXPECT_EQ(boss->RunningController(), expected);
        EXPECT_TRUE(expected->IsShooting());
        // An animation bound before the start sees the opening shot and counts 1. Bound after it,
        // the opening shot has already gone and the count is 0.
        EXPECT_EQ(boss->attackAnimations(), c.animsAtStart) << "the opening shot";
        StepSeconds(3.2);  // the second step fires after the first's 3 s
        // Exactly one more shot falls within 3.2 seconds. The difficulty lists fire step two at 3
        // s and step three at 5 s; the daily list at factor 1.5 fires them at 2 s and 3.33 s.
        EXPECT_EQ(boss->attackAnimations(), c.animsAtStart + (c.anim == A::None ? 0 : 1)) << "the next shot";
        boss->Stop();
        EXPECT_FALSE(expected->IsShooting());
        sky::GameObject::Destroy(boss);
        // Lets a step pass after the removal, before the next case adds its own boss.
        Step();
    }
}

TEST_F(BarePatternBossTest, TheDonkeyTakesItsDailyHealthFromTheDailyRow) {
    manager->SetMode(GameMode::DailyChallenger);
    body->doKhoBoss = 3;
    TemplateScheme donkey;
    donkey.dailyHealth = true;
    donkey.onRack = true;
    TemplateSchemeBoss* boss = SchemeBoss(donkey);
    // Rows 0 and 9 are the ends; tier 3 lies on the line between them.
    boss->templateBossDailyChallenger2[0] = {60000.0f, 1.0f};
    boss->templateBossDailyChallenger2[9] = {150000.0f, 1.9f};
    // These values are tiny, so health taken from raidHP could not be mistaken for the row's.
    boss->raidHP[0] = 10;
    boss->raidHP[9] = 19;
    boss->RunIMethorInGame();
    // 60000 + 90000 / 9 * 3 = 90000. The body's health and the boss's total must both come from
    // this one number.
    EXPECT_FLOAT_EQ(body->CurrentHealth(), 90000.0f);
    EXPECT_EQ(boss->totalHealth, 90000);
}

TEST_F(BarePatternBossTest, HarderDifficultiesFireFasterThickerVolleysInWholeLinesWithShorterRests) {
    using Bosses::ShotPlan;
    // One plan for each rule: lines of five ways, turns of four arms, and a random shot whose
    // speed range is scaled.
    const std::vector<ShotPlan> plans = {ShotPlan(BulletPattern::NWay, 0, 2.0f).Bullets(20, 3.0f).Ways(5, 10.0f),
                                         ShotPlan(BulletPattern::MultiSpiral, 0, 1.0f).Bullets(12, 2.0f).Spin(0.0f, 10.0f, 4),
                                         ShotPlan(BulletPattern::Random, 0, 1.0f).Bullets(10, 2.0f).Fan(90.0f, 1.0f, 2.0f)};
    for (int d = 0; d < 3; ++d) {
        SCOPED_TRACE(d);
        const Bosses::ShotTuning& t = Bosses::TuningOf(d);
        sky::ShotController* c = Bosses::BuildController(*object, "D" + std::to_string(d), plans, {}, t);
        const auto shots = Bosses::ShotsOf(c);
        // A scaled bullet count still has to be a multiple of the way count, or the last line of a
        // volley would lack some of its bullets.
        EXPECT_EQ(shots[0]->params().bulletCount % 5, 0) << "whole lines of five";
        EXPECT_EQ(shots[1]->params().bulletCount % 4, 0) << "whole turns of four arms";
        EXPECT_GE(shots[0]->params().bulletCount, 20);
        EXPECT_FLOAT_EQ(shots[0]->params().speed, 3.0f * t.speed);
        EXPECT_FLOAT_EQ(shots[2]->params().randomSpeedMax, 2.0f * t.speed);
        // The rest factor multiplies the delay, unlike the raid factor, which divides it. A
        // smaller rest therefore means a faster boss.
        EXPECT_FLOAT_EQ(c->afterDelay(0), 2.0f * t.rest);
        EXPECT_FALSE(c->gameObject()->activeSelf()) << "off until its boss starts it";
    }
    // At index 2 the 20 authored bullets become 30, which is six whole lines of five.
    EXPECT_EQ(Bosses::ShotsOf(Bosses::BuildController(*object, "Hell", plans, {}, Bosses::TuningOf(2)))[0]->params().bulletCount, 30);
    EXPECT_LT(Bosses::TuningOf(2).rest, Bosses::TuningOf(1).rest);
    EXPECT_GT(Bosses::TuningOf(2).speed, Bosses::TuningOf(1).speed);
}

// --- The single-controller bosses ------------------------------------------------------------

TEST_F(BarePatternBossTest, TheFistFighterQuickensOnlyItsFirstThreeStepsAndNeverTwice) {
    manager->SetMode(GameMode::Boss);
    body->doKhoBoss = 1;
    auto* boss = object->AddComponent<BossLv44>();
    boss->done = body;
    boss->ApplyRecord(7);
    // Difficulty 1 reads row 1, so this 0.8 is the factor for the first three delays: 3 * 0.8 =
    // 2.4 and 2 * 0.8 = 1.6.
    boss->thongtin[1].FireRate1 = 0.8f;
    // Five entries leave two after the quickened three, which must keep their authored 2 seconds.
    boss->PatternShotCtrl = Bosses::BuildController(*object, "Combo", List(5), {});
    boss->RunIMethorInGame();
    const float expected[] = {2.4f, 1.6f, 1.6f, 2.0f, 2.0f};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(boss->PatternShotCtrl->afterDelay(i), expected[i]) << "entry " << i;
    EXPECT_EQ(boss->attackAnimations(), 0) << "bound after the start: the opening shot plays none";
    // The second step fires at 2.4 s and the third at 4 s, so exactly one animation has played by
    // now.
    StepSeconds(2.5);
    EXPECT_EQ(boss->attackAnimations(), 1);
    boss->Stop();
    // The second start must work from the authored delays again. Compounding would turn 2.4 into
    // 1.92.
    boss->RunIMethorInGame();
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(boss->PatternShotCtrl->afterDelay(i), expected[i]) << "again, entry " << i;
}

TEST_F(BarePatternBossTest, FixedStepCountsAreBoundedByTheList) {
    struct Case {
        int entries, count, set;
    };
    // The expected number is the smaller of the list length and the count asked for, and an empty
    // list gives 0. Asking for 17 steps of a list of 5 changes 5 and logs once.
    for (Case c : {Case{20, 17, 17}, Case{5, 17, 5}, Case{2, 3, 2}, Case{0, 3, 0}}) {
        sky::GameObject* holder = sky::GameObject::Create("Holder");
        sky::ShotController* controller = Bosses::BuildController(*holder, "List", List(c.entries), {});
        // Copied before any scaling. The function works from this copy and not from what the
        // controller holds at the time.
        const std::vector<float> authored = Bosses::DelaysOf(controller);
        LogWatch watch("steps to quicken");
        EXPECT_EQ(Bosses::ScaleFirstDelays(controller, authored, c.count, 0.5f, "test"), c.set);
        // Checked before the second call below, so only the first call's warnings are counted.
        EXPECT_EQ(watch.count(), c.count > c.entries ? 1 : 0);
        for (int i = 0; i < c.entries; ++i)
            EXPECT_FLOAT_EQ(controller->afterDelay(i), i < c.set ? authored[static_cast<size_t>(i)] * 0.5f : authored[static_cast<size_t>(i)]);
        // A factor of 0 keeps the authored delays.
        EXPECT_EQ(Bosses::ScaleFirstDelays(controller, authored, c.count, 0.0f, "test"), c.set);
        // The call before this halved the delays, so finding the authored values here shows that
        // they are written again and not just left alone.
        for (int i = 0; i < c.entries; ++i) EXPECT_EQ(controller->afterDelay(i), authored[static_cast<size_t>(i)]);
        sky::GameObject::Destroy(holder);
    }
}

TEST_F(BarePatternBossTest, TheOrbitingBossCapsItsControllerAtHell) {
    struct Case {
        GameMode mode;
        int index, runs;
    };
    // Daily tier 7 is past the last controller and must run number 2. The indexes 0 and 1 pick
    // their own controller.
    for (Case c : {Case{GameMode::DailyChallenger, 7, 2}, Case{GameMode::Campaign, 0, 0}, Case{GameMode::Boss, 1, 1}}) {
        manager->SetMode(c.mode);
        body->doKhoBoss = c.index;
        auto* boss = object->AddComponent<BOSS_LV28>();
        boss->done = body;
        boss->ApplyRecord(15);
        for (int d = 0; d < 3; ++d)
            boss->patternShotCtrl[static_cast<size_t>(d)] = Bosses::BuildController(*object, "D" + std::to_string(d), List(2), {});
        boss->RunIMethorInGame();
        // The difficulty field holds the capped index, not the raw tier.
        EXPECT_EQ(boss->LvDifficulty, c.runs);
        for (int d = 0; d < 3; ++d)
            EXPECT_EQ(boss->patternShotCtrl[static_cast<size_t>(d)]->IsShooting(), d == c.runs) << "index " << c.index << " controller " << d;
        boss->Stop();
        // After the stop all three controller objects are off, including the two that never ran.
        for (int d = 0; d < 3; ++d) EXPECT_FALSE(boss->patternShotCtrl[static_cast<size_t>(d)]->gameObject()->activeSelf());
        sky::GameObject::Destroy(boss);
        Step();
    }
}

TEST_F(BarePatternBossTest, TheSelfStartingBossIsUntouchableForFourSecondsAndQuickensOncePerUse) {
    body->doKhoBoss = 2;
    sky::GameObject* third = sky::GameObject::Create("Guns", object->transform());
    sky::ShotController* controller = Bosses::BuildController(*third, "List", List(3), {});
    // The object is switched off before the script is added, because this boss starts by itself
    // when its object is switched on. Its fields must be filled by then.
    object->SetActive(false);
    auto* boss = object->AddComponent<BOSSLV56>();
    boss->done = body;
    boss->ApplyRecord(9);
    boss->controller = controller;
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        object->SetActive(true);
        Step(2);
        // The factor for difficulty 2 is 0.7, so 3 becomes 2.1 in both rounds. A second round that
        // scaled the scaled delay would give 1.47.
        EXPECT_FLOAT_EQ(controller->afterDelay(0), 3.0f * 0.7f);
        EXPECT_FLOAT_EQ(controller->afterDelay(1), 2.0f * 0.7f);
        EXPECT_FALSE(body->Mycollider2D->enabled()) << "no hits before it opens fire";
        EXPECT_FALSE(controller->IsShooting());
        // The two checks stand on either side of the four-second mark: still closed after about
        // 3.9 seconds, firing after about 4.1.
        StepSeconds(3.9);
        EXPECT_FALSE(boss->HasOpenedFire());
        StepSeconds(0.2);
        EXPECT_TRUE(boss->HasOpenedFire());
        EXPECT_TRUE(controller->IsShooting());
        EXPECT_TRUE(body->Mycollider2D->enabled());
        EXPECT_GT(body->CurrentHealth(), 0.0f);
        // Switching the object off has to stop the guns at once and make the boss ready for the
        // next round with its full wait.
        object->SetActive(false);
        EXPECT_FALSE(controller->IsShooting());
    }
    EXPECT_FLOAT_EQ(BOSSLV48::DelayFactor(1), 0.8f);
    EXPECT_FLOAT_EQ(BOSSLV48::DelayFactor(0), 1.0f);
    // An index without a factor of its own, such as 7, leaves the delays as they are.
    EXPECT_FLOAT_EQ(BOSSLV48::DelayFactor(7), 1.0f);
}

// --- The level-24 reaper ---------------------------------------------------------------------

class LV24Test : public BarePatternBossTest {
protected:
    // Builds the reaper with its six patterns. The named shot fields are filled by position, so
    // the order of the kinds has to match the assignments below; swapping two of them would send a
    // record's numbers to the wrong pattern.
    LV24_W10_BOSS* Reaper() {
        auto* boss = object->AddComponent<LV24_W10_BOSS>();
        boss->done = body;
        boss->ApplyRecord(5);
        const BulletPattern kinds[] = {BulletPattern::RandomLockOn, BulletPattern::Spiral, BulletPattern::NWay,
                                       BulletPattern::Homing,       BulletPattern::NWay,   BulletPattern::MultiSpiral};
        std::vector<Bosses::ShotPlan> plans;
        // Each step gets a delay of 1 second, which none of the configured delays equals, so a
        // step that Configure missed would show.
        for (BulletPattern k : kinds) plans.emplace_back(k, 0, 1.0f);
        sky::ShotController* controller = Bosses::BuildController(*object, "Patterns", plans, {});
        boss->patternShotCtrl = controller;
        const auto shots = Bosses::ShotsOf(controller);
        boss->PatternRandomLockOnShot = shots[0];
        boss->PatternSpiralShot = shots[1];
        boss->PatternNwayShot = shots[2];
        boss->PatternHomingShot = shots[3];
        boss->PatternNwayShot2 = shots[4];
        boss->PatternSpiralMultiShot = shots[5];
        return boss;
    }
};

TEST_F(LV24Test, ARowOfDefaultRecordsConfiguresEverySixPatternsAsAuthored) {
    LV24_W10_BOSS* boss = Reaper();
    // A record with only its default values is passed in, so the numbers checked below are those
    // defaults as they reach the shots.
    boss->Configure(LV24BOSS{});
    const sky::ShotParams& random = boss->PatternRandomLockOnShot->params();
    EXPECT_EQ(random.bulletCount, 30);
    EXPECT_EQ(random.speed, 4.0f);
    EXPECT_EQ(random.angleRange, 45.0f);
    EXPECT_EQ(random.centerAngle, 180.0f) << "whole degrees arrive as the same value";
    EXPECT_EQ(random.randomSpeedMin, 2.0f);
    EXPECT_EQ(random.randomSpeedMax, 3.5f);
    const sky::ShotParams& spiral = boss->PatternSpiralShot->params();
    EXPECT_EQ(spiral.bulletCount, 100);
    EXPECT_EQ(spiral.startAngle, 180.0f);
    EXPECT_EQ(spiral.shiftAngle, 11.0f);
    EXPECT_EQ(spiral.betweenDelay, 0.01f);
    // Both N-way steps must end up with the same numbers.
    for (sky::Shot* shot : {boss->PatternNwayShot.get(), boss->PatternNwayShot2.get()}) {
        const sky::ShotParams& p = shot->params();
        EXPECT_EQ(p.bulletCount, 30);
        EXPECT_EQ(p.speed, 3.0f);
        EXPECT_EQ(p.accelerationSpeed, 0.5f);
        EXPECT_EQ(p.wayCount, 4);
        EXPECT_EQ(p.centerAngle, 180.0f);
        EXPECT_EQ(p.angleStep, 10.0f);
        EXPECT_EQ(p.lineDelay, 0.1f);
    }
    const sky::ShotParams& homing = boss->PatternHomingShot->params();
    EXPECT_EQ(homing.bulletCount, 20);
    EXPECT_EQ(homing.speed, 2.3f);
    EXPECT_EQ(homing.homingTurnSpeed, 90.0f);
    EXPECT_EQ(homing.betweenDelay, 0.01f);
    const sky::ShotParams& multi = boss->PatternSpiralMultiShot->params();
    EXPECT_EQ(multi.bulletCount, 20);
    EXPECT_EQ(multi.spiralWayCount, 4);
    EXPECT_EQ(multi.startAngle, 180.0f);
    EXPECT_EQ(multi.shiftAngle, 11.0f);
    EXPECT_EQ(multi.betweenDelay, 0.05f);
    for (sky::Shot* shot : Bosses::ShotsOf(boss->patternShotCtrl.get())) {
        // The release time is stored although automatic release stays off, so the two settings
        // have to be checked apart.
        EXPECT_EQ(shot->params().autoReleaseTime, 4.0f);
        EXPECT_FALSE(shot->params().useAutoRelease);
    }
    const float delays[] = {3.0f, 5.0f, 3.0f, 8.0f, 3.0f, 4.0f};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(boss->patternShotCtrl->afterDelay(i), delays[i]) << "entry " << i;
}

TEST_F(LV24Test, EachDifficultyFiresItsOwnRowAndTheDailyChallengeItsTier) {
    struct Case {
        GameMode mode;
        int index;
        int expectedCount;
    };
    const auto rows = LV24_W10_BOSS::AuthoredRows();
    auto daily = LV24_W10_BOSS::AuthoredDailyRows();
    // Fills in the rows between the ends of this copy, to learn what tier 5 should fire.
    LV24_W10_BOSS::Set(daily);
    const Case cases[] = {{GameMode::Boss, 0, rows[0].spiralLeftShot.bulletNum},
                          {GameMode::Boss, 2, rows[2].spiralLeftShot.bulletNum},
                          {GameMode::DailyChallenger, 5, daily[5].spiralLeftShot.bulletNum}};
    // The rows must differ, or the cases below could not tell which one was used.
    EXPECT_LT(rows[0].spiralLeftShot.bulletNum, rows[2].spiralLeftShot.bulletNum) << "Hell is thicker";
    for (const Case& c : cases) {
        manager->SetMode(c.mode);
        body->doKhoBoss = c.index;
        LV24_W10_BOSS* boss = Reaper();
        boss->lV24BOSSes = rows;
        // The boss gets the rows without the interpolation, so it has to do that step itself when
        // it starts.
        boss->templateBossDailyChallenger2 = LV24_W10_BOSS::AuthoredDailyRows();
        boss->RunIMethorInGame();
        EXPECT_EQ(boss->PatternSpiralShot->params().bulletCount, c.expectedCount) << "index " << c.index;
        EXPECT_TRUE(boss->patternShotCtrl->IsShooting());
        EXPECT_EQ(boss->attackAnimations(), 1) << "the opening shot plays the shoot animation";
        boss->Stop();
        // The rows in use may change while the boss runs, so both the number of rows and the first
        // row's content are checked after the stop.
        EXPECT_EQ(boss->lV24BOSSes.size(), 3u) << "the authored rows are back";
        EXPECT_EQ(boss->lV24BOSSes[0].spiralLeftShot.bulletNum, rows[0].spiralLeftShot.bulletNum);
        // A second stop changes nothing.
        boss->Stop();
        EXPECT_EQ(boss->lV24BOSSes.size(), 3u);
        sky::GameObject::Destroy(boss);
        Step();
    }
}

TEST_F(LV24Test, TheDailyRowsBetweenTheEndsAreSteppedAndAShortListIsConfiguredAsFarAsItGoes) {
    std::vector<LV24BOSS> daily(10);
    daily[9].spiralLeftShot.bulletSpeed = 4.0f;  // row 0 keeps 2.2
    daily[9].spiralLeftShot.bulletNum = 200;     // row 0 keeps 100
    daily[9].homingShot.HomingAngleSpeed = 180.0f;
    daily[9].spiralLeftShot.ShiftAngle = 40;     // angles stay as row 0's
    LV24_W10_BOSS::Set(daily);
    // Speed moves by 1.8 / 9 = 0.2 a row, so row 3 has 2.2 + 0.6 = 2.8. The turn speed goes from
    // 90 to 120 in the same way.
    EXPECT_NEAR(daily[3].spiralLeftShot.bulletSpeed, 2.2f + 1.8f / 9.0f * 3.0f, 1e-5f);
    // The bullet count is coarser than a straight line, which would give 133 at this row.
    EXPECT_EQ(daily[3].spiralLeftShot.bulletNum, 130);
    EXPECT_NEAR(daily[3].homingShot.HomingAngleSpeed, 120.0f, 1e-4f);
    // The shift angle is not interpolated: row 3 takes row 0's 11 although row 9 says 40.
    EXPECT_EQ(daily[3].spiralLeftShot.ShiftAngle, 11);
    EXPECT_EQ(daily[9].spiralLeftShot.bulletNum, 200);

    LV24_W10_BOSS* boss = Reaper();
    sky::GameObject* holder = sky::GameObject::Create("Short", object->transform());
    // Only the controller is replaced by a list of four. The six named shots still point to the
    // patterns built before.
    boss->patternShotCtrl = Bosses::BuildController(*holder, "Short", List(4), {});
    LogWatch watch("the list holds 4 steps");
    boss->Configure(LV24BOSS{});
    EXPECT_EQ(watch.count(), 1);
    // The fourth delay, 8 seconds, is still written, so a short list is filled up to its end and
    // logged once, not refused.
    EXPECT_EQ(boss->patternShotCtrl->afterDelay(3), 8.0f);
}

// --- Every built boss in the real scene -------------------------------------------------------

class PatternBossSceneTest : public skytest::BossSceneTest, public testing::WithParamInterface<int> {};

TEST_P(PatternBossSceneTest, TheBossFliesInUnarmedThenFiresItsPatternsAndItsDeathEndsThem) {
    const int id = GetParam();
    StartBoss(id);
    // The boss must not have fired anything before its script starts.
    EXPECT_EQ(sky::BulletPool::Get().LiveCount(), 0u);
    Done_DestroyByContact* body = Body();
    ASSERT_NE(body, nullptr);
    // The collider opens together with the script, so this must be read before the wait below.
    EXPECT_FALSE(body->Mycollider2D->enabled()) << "no hits during the entry";
    ASSERT_GE(WaitForScript(), 0);
    EXPECT_TRUE(body->Mycollider2D->enabled());
    EXPECT_GT(body->CurrentHealth(), 0.0f);
    StepSeconds(2.0);
    // More than five live bullets after two seconds shows that a pattern is really firing, not
    // just that a controller is marked as running.
    EXPECT_GT(sky::BulletPool::Get().LiveCount(), 5u) << "boss " << id << " fires its patterns";
    std::vector<sky::ShotController*> running;
    // The escort gun of the level-48 and level-56 bosses fires beside the boss's own controllers.
    const BOSSLV48* escort = body->GetComponent<BOSSLV48>();
    // Inactive children are left out, and the escort's gun is skipped because it may fire at the
    // same time without breaking the rule of one running controller.
    for (sky::ShotController* c : body->gameObject()->GetComponentsInChildren<sky::ShotController>(false))
        if (c->IsShooting() && (escort == nullptr || c != escort->controller.get())) running.push_back(c);
    EXPECT_EQ(running.size(), 1u) << "exactly one of the boss's own controllers runs";
    KillWave();
    // Searches the whole scene and not only the boss's children, so the escort's gun has to be
    // silent as well.
    for (sky::ShotController* c : sky::FindObjectsOfType<sky::ShotController>())
        EXPECT_FALSE(c->IsShooting()) << "nothing fires once boss " << id << " is down";
}

// The end of Range is not included, so the bosses are 5 to 15.
INSTANTIATE_TEST_SUITE_P(PatternBosses, PatternBossSceneTest, testing::Range(5, 16));

}  // namespace

namespace {

// The day's raid boss in the real scene: the daily set runs at the tier's raid factor, the attack
// animation plays on it, and the boss's death puts the authored numbers back.
TEST_F(PatternBossSceneTest, TheDailyRaidBossFiresItsDailySetWithItsAttackAnimation) {
    // The day's raid boss is drawn at random; the tester's switch picks it.
    Game::Hack::HackMode::RaidBossId = true;
    Game::Hack::HackMode::BossId = 12;
    StartBoss(12, GameMode::DailyChallenger);
    // The switch is static and would outlast this test. It is cleared before the first ASSERT,
    // which could leave the test early.
    Game::Hack::HackMode::RaidBossId = false;
    ASSERT_GE(WaitForScript(), 0);
    auto* boss = dynamic_cast<TemplateSchemeBoss*>(Script());
    ASSERT_NE(boss, nullptr);
    sky::ShotController* daily = boss->templateBoss.patternShotCtrl.get();
    EXPECT_EQ(boss->RunningController(), daily);
    EXPECT_TRUE(boss->IsRaidScaled());
    // The tier the boss settled on picks the row, and the row's heso is the factor its speeds were
    // multiplied by.
    const BossSPIDER row = boss->templateBossDailyChallenger2[static_cast<size_t>(boss->LvDifficulty)];
    sky::Shot* first = boss->templateBoss.shots[1].get();
    // By now the speed is already scaled, so the authored one is found by dividing. That can
    // round, so the check after the stop allows for float error.
    const float authoredSpeed = first->params().speed / row.heso;
    StepSeconds(4.0);
    // The opening shot and at least one later step must have played the animation within four
    // seconds.
    EXPECT_GE(boss->attackAnimations(), 2) << "the attack animation plays in the daily challenge too";
    // The body's stop (its death or the wave's end) stops the boss once and the authored numbers come back.
    boss->Stop();
    EXPECT_FALSE(boss->IsRaidScaled());
    EXPECT_FLOAT_EQ(first->params().speed, authoredSpeed);
    EXPECT_FALSE(daily->IsShooting());
    KillWave();
}

}  // namespace
