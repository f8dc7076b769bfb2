/*
 * Drives the QuestControl hooks that gameplay events call and checks which achievements and daily
 * commissions move, and by how much. Each test first writes today's commission list into the daily
 * save, then sets up mode, difficulty or passed levels, calls a hook or steps the engine, and
 * reads the counters back through the player and daily saves. The list has to come first, since a
 * commission that is not in it has no counter to advance.
 */
#include <gtest/gtest.h>

#include "engine/sdk/SimAttribution.h"
#include "game/core/QuestControl.h"
#include "game/data/AchievementType.h"
#include "game/data/DailyCommissionData.h"
#include "game/save/CommissionProgress.h"
#include "tests/game/core/flow_fixture.h"

namespace {

using Game::Core::GameMode;
using Game::Data::AchievementType;
using Game::Data::DailyCommissionType;
using Game::Data::DifficultType;

class QuestTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Keep();
        quests = Game::Core::QuestControl::Instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use quests
        // without checking it again.
        ASSERT_NE(quests, nullptr);
    }
    // Today's commissions: every kind, nothing done.
    static void AllCommissionsToday() {
        auto& list = Daily()->data().Commissions;
        list.clear();
        // Walks the enum by number from 0, so it relies on the kinds being contiguous and on
        // WatchVideoGem being the last. A kind added after it would be left out of every test that
        // uses this list.
        for (int k = 0; k <= static_cast<int>(DailyCommissionType::WatchVideoGem); ++k) {
            list.emplace_back(static_cast<DailyCommissionType>(k), 0, false);
        }
        Daily()->Save();
    }
    static void NoPlayTimeCommissionToday() {
        auto& list = Daily()->data().Commissions;
        list.clear();
        list.emplace_back(DailyCommissionType::KillEnemy, 0, false);
        Daily()->Save();
    }
    static int Achievement(AchievementType type) { return Player()->Achievement_Progess(type); }
    static int Commission(DailyCommissionType type) {
        const auto* c = Daily()->GetCommission(type);
        // -1 tells a commission missing from today's list apart from one that is listed with no
        // progress, which reads 0.
        return c != nullptr ? c->Value : -1;
    }
    Game::Core::QuestControl* quests = nullptr;
};

TEST_F(QuestTest, EachBossKillCountsItsKindsOnceByModeAndDifficulty) {
    struct Case {
        const char* name;
        GameMode mode;
        DifficultType difficulty;
        std::vector<AchievementType> achievements;
        std::vector<DailyCommissionType> commissions;
    };
    // The difficulty achievements count in every mode shown, but the difficulty commission moves
    // only in the boss mode row: the Normal endless boss advances BeatBossEndless and not
    // BeatBossNormal, and the Hard campaign boss advances no commission at all.
    const Case cases[] = {
        {"hell boss in boss mode", GameMode::Boss, DifficultType::Hell,
         {AchievementType::KillBoss, AchievementType::KillBossInBossMode, AchievementType::KillBossHell},
         {DailyCommissionType::BeatBossInBossMode, DailyCommissionType::BeatBossHell}},
        {"boss of an endless run", GameMode::Endless, DifficultType::Normal,
         {AchievementType::KillBoss, AchievementType::KillBossNormal},
         {DailyCommissionType::BeatBossEndless}},
        {"hard boss of a campaign level", GameMode::Campaign, DifficultType::Hard,
         {AchievementType::KillBoss, AchievementType::KillBossHard},
         {}},
    };
    const AchievementType allAchievements[] = {AchievementType::KillBoss,       AchievementType::KillBossNormal,
                                               AchievementType::KillBossHard,   AchievementType::KillBossHell,
                                               AchievementType::KillBossInBossMode};
    const DailyCommissionType allCommissions[] = {DailyCommissionType::BeatBossNormal, DailyCommissionType::BeatBossHard,
                                                  DailyCommissionType::BeatBossHell, DailyCommissionType::BeatBossEndless,
                                                  DailyCommissionType::BeatBossInBossMode};
    for (const Case& c : cases) {
        // Both kinds of counter start again from zero for each row, otherwise KillBoss would read
        // 2 in the second. KillBoss() takes no arguments, so mode and difficulty must be set on
        // the manager before the call.
        Player()->ResetSave();
        AllCommissionsToday();
        Manager()->SetMode(c.mode);
        Manager()->SetDifficult(c.difficulty);
        quests->KillBoss();
        for (AchievementType a : allAchievements) {
            const bool expected = std::find(c.achievements.begin(), c.achievements.end(), a) != c.achievements.end();
            EXPECT_EQ(Achievement(a), expected ? 1 : 0) << c.name << ": achievement " << static_cast<int>(a);
        }
        // The kinds that should stay still are checked too. They must read 0, so a commission that
        // dropped out of the list fails here with -1.
        for (DailyCommissionType k : allCommissions) {
            const bool expected = std::find(c.commissions.begin(), c.commissions.end(), k) != c.commissions.end();
            EXPECT_EQ(Commission(k), expected ? 1 : 0) << c.name << ": commission " << static_cast<int>(k);
        }
    }
}

TEST_F(QuestTest, AKillAndTheSmallHooksAdvanceTheirKindsAndAreSaved) {
    AllCommissionsToday();
    quests->KillEnemy();
    quests->PassWavesOfCampaign();
    quests->UseBooster(3);
    quests->UpgradeFighter();
    quests->SpinLuckyWheel();
    quests->OpenLuckyBox();
    EXPECT_EQ(Achievement(AchievementType::KillEnemy), 1);
    EXPECT_EQ(Commission(DailyCommissionType::KillEnemy), 1);
    EXPECT_EQ(Achievement(AchievementType::PassCampaignWaves), 1);
    // The amount is added as given: one call with 3 counts three boosters, not one use.
    EXPECT_EQ(Commission(DailyCommissionType::UseBooster), 3);
    EXPECT_EQ(Commission(DailyCommissionType::UpgradeFighter), 1);
    EXPECT_EQ(Commission(DailyCommissionType::SpinLuckyWheel), 1);
    EXPECT_EQ(Commission(DailyCommissionType::OpenBox), 1);
    // What the hooks wrote is what a relaunch reads.
    Relaunch();
    EXPECT_EQ(Achievement(AchievementType::KillEnemy), 1);
    EXPECT_EQ(Commission(DailyCommissionType::UseBooster), 3);
}

TEST_F(QuestTest, WinningAPassedLevelCountsTheWinButThePassedLevelsOnlyWhenTheyGrow) {
    AllCommissionsToday();
    PassLevels(3);
    quests->WinCampaign();
    EXPECT_EQ(Achievement(AchievementType::PassCampaign), 1);
    EXPECT_EQ(Commission(DailyCommissionType::WinCampaign), 1);
    EXPECT_EQ(Achievement(AchievementType::PassCampaignLevel), 3);
    // The number of attribution events after the first win is the baseline that shows the second
    // win sends none.
    const size_t events = sky::SimAttribution::Get().events().size();
    quests->WinCampaign();
    EXPECT_EQ(Achievement(AchievementType::PassCampaign), 2);
    EXPECT_EQ(Commission(DailyCommissionType::WinCampaign), 2);
    // This achievement follows the count of passed levels and does not add it up: a second win at
    // 3 levels leaves it at 3, where adding would give 6.
    EXPECT_EQ(Achievement(AchievementType::PassCampaignLevel), 3) << "no new level passed";
    EXPECT_EQ(sky::SimAttribution::Get().events().size(), events)
        << "no milestone without a new level";
    PassLevels(4);
    quests->WinCampaign();
    EXPECT_EQ(Achievement(AchievementType::PassCampaignLevel), 4);
}

TEST_F(QuestTest, PlayTimeKeepsItsRemainderSoShortFramesAddUpToRealSeconds) {
    AllCommissionsToday();
    // Ten seconds of frames of 1/60 s: ten ticks, not nine.
    Step(10 * kFps);
    // Dropping the remainder at each tick could stretch a second to 61 frames, and 600 frames
    // would then hold only nine full seconds.
    EXPECT_EQ(Commission(DailyCommissionType::PlayIn30Mins), 10);
    EXPECT_EQ(Commission(DailyCommissionType::PlayIn60Mins), 10);
    EXPECT_EQ(Commission(DailyCommissionType::PlayIn90Mins), 10);
}

TEST_F(QuestTest, AThirtyMinuteCommissionIsReadyAfterEighteenHundredTicks) {
    AllCommissionsToday();
    // One Playing() call is one second of play, and 30 * 60 = 1800. Stopping at 1799 first proves
    // the commission is not ready a second early.
    for (int i = 0; i < 1799; ++i) quests->Playing();
    EXPECT_FALSE(quests->IsAnyDailyDone());
    quests->Playing();
    EXPECT_TRUE(quests->IsAnyDailyDone());
    EXPECT_TRUE(quests->IsAnyQuestDone());
}

TEST_F(QuestTest, NoPlayTimeIsCountedWithoutAPlayTimeCommissionToday) {
    NoPlayTimeCommissionToday();
    // The remainder may already be above zero after start-up, so the test compares with its value
    // here and not with 0.
    const float before = quests->PendingTime();
    Step(3 * kFps);
    EXPECT_FLOAT_EQ(quests->PendingTime(), before);
    EXPECT_EQ(Commission(DailyCommissionType::PlayIn30Mins), -1);
}

}  // namespace
