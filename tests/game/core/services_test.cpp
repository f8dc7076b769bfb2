/*
 * Runs the ad front, attribution, analytics and log services against simulated SDKs and checks
 * what callers hear and what gets reported. An ad test makes a unit ready or unfillable, requests
 * an ad through QZ_Control, lets FinishAd close it, then looks at the callbacks, the stored
 * counters and the event logs. The last two tests cover the endless wave rewards and the coins
 * paid when a sweep run starts. The simulators and preferences are shared singletons, so tests
 * compare with counts taken beforehand or set a known start.
 */
#include <gtest/gtest.h>

#include "engine/core/PrefStore.h"
#include "engine/sdk/SimAdMediation.h"
#include "engine/sdk/SdkEventLog.h"
#include "engine/sdk/SimAttribution.h"
#include "game/devtools/HackMode.h"
#include "game/services/AnalyticsTracking.h"
#include "game/data/EndlessRewardData.h"
#include "game/save/EndlessSave.h"
#include "game/services/AttributionTracking.h"
#include "game/services/LogManager.h"
#include "game/services/QZ_Control.h"
#include "tests/game/core/flow_fixture.h"

namespace {

using sky::AdFormat;
using sky::AdShowOutcome;
using VMSDK::QZ_Control;

class ServicesTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Keep();
        // The ad SDK finishes starting up.
        Seconds(0.5);
    }
    static sky::SimAdMediation& Ads() { return sky::SimAdMediation::Get(); }
    // A shown ad is taken as used up, so tests call this again before each rewarded request.
    void ReadyReward() { Ads().SetReady(AdFormat::Rewarded, QZ_Control::kRewardUnit, true); }
    // The player closes the ad placeholder (when one came up) and the callbacks arrive.
    void FinishAd() {
        // The result of the wait is ignored on purpose: an ad scripted to fail its display may
        // never come up. Close() is therefore called only while one is showing, and the second
        // that follows gives late callbacks time to arrive.
        engine->StepUntil([] { return sky::SimAdMediation::Get().IsShowingFullscreen(); }, 30);
        if (Ads().IsShowingFullscreen()) Ads().Close();
        Seconds(1.0);
    }
};

TEST_F(ServicesTest, ARewardedAdAnswersOnceWithWhetherTheRewardWasEarned) {
    struct Case {
        const char* name;
        AdShowOutcome outcome;
        int trueCalls;
        int falseCalls;
    };
    // Two rows send more than one signal for a single request. A reward that arrives after closing
    // must still give one true with no false before it, and a failure followed by a close must not
    // answer false twice.
    const Case cases[] = {
        {"watched", AdShowOutcome::Completed, 1, 0},
        {"reward after closing", AdShowOutcome::RewardAfterHidden, 1, 0},
        {"skipped", AdShowOutcome::NoReward, 0, 1},
        {"failed", AdShowOutcome::DisplayFailed, 0, 1},
        {"failed, then closed too", AdShowOutcome::DisplayFailedThenHidden, 0, 1},
    };
    for (const Case& c : cases) {
        ReadyReward();
        Ads().ScriptShowOutcome(AdFormat::Rewarded, c.outcome);
        int yes = 0;
        int no = 0;
        int refused = 0;
        QZ_Control::ShowRewardAds([&](bool earned) { ++(earned ? yes : no); }, "test", 1);
        // A second press while the ad is up is refused, with its own answer.
        QZ_Control::ShowRewardAds([&](bool earned) { refused += earned ? 100 : 1; }, "test", 1);
        // The callbacks hold references to this iteration's counters, so the ad has to be finished
        // before the counters go out of scope.
        FinishAd();
        EXPECT_EQ(refused, 1) << c.name;
        EXPECT_FALSE(Ads().IsShowingFullscreen()) << c.name;
        EXPECT_EQ(yes, c.trueCalls) << c.name;
        EXPECT_EQ(no, c.falseCalls) << c.name;
    }
}

TEST_F(ServicesTest, WithNoRewardedAdReadyTheCallerHearsNoOnce) {
    Ads().SetReady(AdFormat::Rewarded, QZ_Control::kRewardUnit, false);
    // Clearing the ready flag alone would let a later load fill the unit, so the fill rate goes to
    // zero as well.
    Ads().UnitBehaviour(AdFormat::Rewarded).fillRate = 0.0;
    std::vector<bool> answers;
    QZ_Control::ShowRewardAds([&](bool watched) { answers.push_back(watched); }, "test", 1);
    Seconds(2.0);
    // Comparing the whole list catches a wrong answer, a missing one and a repeated one together.
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(ServicesTest, AnInterstitialCallsBackAfterItClosesOrAtOnceWhenAdsAreRemoved) {
    Ads().SetReady(AdFormat::Interstitial, QZ_Control::kInterUnit, true);
    int calls = 0;
    QZ_Control::ShowInterAds([&] { ++calls; }, "test");
    engine->StepUntil([] { return sky::SimAdMediation::Get().IsShowingFullscreen(); }, 30);
    EXPECT_EQ(calls, 0) << "the ad is up";
    FinishAd();
    EXPECT_EQ(calls, 1);

    Player()->SetRemoveAds(true);
    // An ad is ready again here, so the immediate callback can only come from the removed ads and
    // not from an empty unit.
    Ads().SetReady(AdFormat::Interstitial, QZ_Control::kInterUnit, true);
    QZ_Control::ShowInterAds([&] { ++calls; }, "test");
    EXPECT_EQ(calls, 2) << "removed ads answer at once";
    EXPECT_FALSE(Ads().IsShowingFullscreen());
}

TEST_F(ServicesTest, ShownAdsCountTheirMilestonesAndReportTheirRevenue) {
    // A reference to the live log: events sent later show up in it, and before marks where this
    // test's own begin.
    const auto& sent = sky::SimAttribution::Get().events();
    const size_t before = sent.size();
    for (int shown = 1; shown <= 3; ++shown) {
        Ads().SetReady(AdFormat::Interstitial, QZ_Control::kInterUnit, true);
        QZ_Control::ShowInterAds(nullptr, "test");
        FinishAd();
    }
    ReadyReward();
    QZ_Control::ShowRewardAds([](bool) {}, "test", 1);
    FinishAd();
    // Three interstitials send milestones for the first and the third only, so the second leaves
    // no event. The stored counters below still count all of them.
    EXPECT_EQ(std::vector<std::string>(sent.begin() + static_cast<long>(before), sent.end()),
              (std::vector<std::string>{"af_inters_1", "af_inters_3", "af_rv_1"}));
    EXPECT_EQ(sky::PrefStore::Current().GetInt(VMNetWork::AttributionTracking::INTER_KEY), 3);
    EXPECT_EQ(sky::PrefStore::Current().GetInt(VMNetWork::AttributionTracking::REWARD_KEY), 1);

    // Every paid impression: one revenue report and, analytics being up, one impression event.
    const auto& reports = sky::SimAttribution::Get().revenueReports();
    // Three interstitials and one rewarded ad. The size is asserted first because the lines below
    // index up to 3.
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0].platform, sky::MediationPlatform::Mediation);
    EXPECT_EQ(reports[0].extra.at("ad_type"), "INTER");
    EXPECT_EQ(reports[3].extra.at("ad_type"), sky::AdFormatName(AdFormat::Rewarded));
    ASSERT_TRUE(VMNetWork::AnalyticsTracking::IsReady());
    int impressions = 0;
    for (const auto& e : sky::SdkEventLog::Get().Find("analytics", "call", "log_event")) {
        // The defaults passed to value() keep a log entry without these fields out of the count.
        if (e.args.value("event", std::string()) == "ad_impression" && e.args.value("delivered", false)) ++impressions;
    }
    EXPECT_EQ(impressions, 4);
}

TEST_F(ServicesTest, EveryAdRequestThatReachesTheAdFrontIsRecordedEvenWithNoAdReady) {
    std::vector<VMNetWork::CSAdLog> logs;
    VMNetWork::LogManager::Get().onAd.AddListener([&](const VMNetWork::CSAdLog& log) { logs.push_back(log); });
    Ads().SetReady(AdFormat::Rewarded, QZ_Control::kRewardUnit, false);
    Ads().UnitBehaviour(AdFormat::Rewarded).fillRate = 0.0;
    Ads().SetReady(AdFormat::Interstitial, QZ_Control::kInterUnit, false);
    Ads().UnitBehaviour(AdFormat::Interstitial).fillRate = 0.0;
    QZ_Control::ShowRewardAds([](bool) {}, "x2coin", 4);
    QZ_Control::ShowInterAds(nullptr, "backhome");
    // Both records are expected without stepping the engine, so they are written inside the Show
    // calls and do not wait for an ad to load or fail.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].type, "RewardedVideo");
    EXPECT_EQ(logs[0].adWhere, "x2coin");
    EXPECT_EQ(logs[0].level, Player()->HighestLevelPassed() + 1) << "the player's progress, not the caller's number";
    EXPECT_EQ(logs[1].type, "Interstitial");
    EXPECT_EQ(logs[1].adWhere, "backhome");

    // A cheat that answers the request, and removed ads, send nothing.
    Game::Hack::HackMode::RemoveReward = true;
    bool paid = false;
    QZ_Control::ShowRewardAds([&](bool earned) { paid = earned; }, "x2coin", 4);
    // The flag is static and outlives this test, so it is put back before any check. The callback
    // has already run by then, as paid is read without a step in between.
    Game::Hack::HackMode::RemoveReward = false;
    EXPECT_TRUE(paid);
    Player()->SetRemoveAds(true);
    QZ_Control::ShowInterAds(nullptr, "backhome");
    EXPECT_EQ(logs.size(), 2u);
}

TEST_F(ServicesTest, LaunchesSendTheirMilestoneForTheFirstFiveAndTheTenth) {
    // Set to zero so that the loop's launch number equals the stored count, whatever start-up has
    // counted already.
    sky::PrefStore::Current().SetInt(VMNetWork::AttributionTracking::SESSION_KEY, 0);
    const size_t before = sky::SimAttribution::Get().events().size();
    std::vector<int> sent;
    for (int launch = 1; launch <= 12; ++launch) {
        const size_t count = sky::SimAttribution::Get().events().size();
        VMNetWork::AttributionTracking::LogSessionStart();
        if (sky::SimAttribution::Get().events().size() > count) sent.push_back(launch);
    }
    EXPECT_EQ(sent, (std::vector<int>{1, 2, 3, 4, 5, 10}));
    // Six launches sent something and six events were added in all, so each milestone launch sent
    // exactly one.
    EXPECT_EQ(sky::SimAttribution::Get().events().size() - before, 6u);
    EXPECT_EQ(sky::PrefStore::Current().GetInt(VMNetWork::AttributionTracking::SESSION_KEY, 0), 12);
}

TEST_F(ServicesTest, TheLevelRecordLowerCasesItsDifficultyAndStatus) {
    VMNetWork::LogManager::LogLevel(4, VMNetWork::LevelDifficulty::Hell, 93, VMNetWork::PassLevelStatus::Fail, "Boss");
    ASSERT_EQ(levelLogs.size(), 1u);
    EXPECT_EQ(levelLogs[0].level, 4);
    EXPECT_EQ(levelLogs[0].difficulty, "hell");
    EXPECT_EQ(levelLogs[0].duration, 93);
    EXPECT_EQ(levelLogs[0].status, "fail");
    // The place is passed through as given; only the difficulty and the status are turned into
    // lower case.
    EXPECT_EQ(levelLogs[0].where, "Boss");
}

TEST_F(ServicesTest, EndlessWaveCoinsFollowTheirBands) {
    const auto* rewards = Game::Data::EndlessRewardData::Asset.Value();
    ASSERT_NE(rewards, nullptr);
    // The field names count waves from 0 while the argument counts from 1: wave 45 still belongs
    // to 0_44, and wave 46 opens 45_89. The last band has no upper end, as wave 500 shows.
    EXPECT_EQ(rewards->GetPassWaveRwCoins(1), rewards->passWaveCoins0_44);
    EXPECT_EQ(rewards->GetPassWaveRwCoins(45), rewards->passWaveCoins0_44);
    EXPECT_EQ(rewards->GetPassWaveRwCoins(46), rewards->passWaveCoins45_89);
    EXPECT_EQ(rewards->GetPassWaveRwCoins(90), rewards->passWaveCoins45_89);
    EXPECT_EQ(rewards->GetPassWaveRwCoins(91), rewards->passWaveCoins90_134);
    EXPECT_EQ(rewards->GetPassWaveRwCoins(500), rewards->passWaveCoins90_134);
    ASSERT_NE(rewards->GetPassPlanetRwCurrency(1), nullptr);
    // The address is compared, so the lookup must return a pointer into the table and not to a
    // copy.
    EXPECT_EQ(rewards->GetPassPlanetRwCurrency(99), &rewards->passPlanetCurrencyRws.back()) << "the last serves beyond";
    EXPECT_EQ(rewards->GetPassPlanetRwCurrency(0), nullptr);
    EXPECT_EQ(rewards->GetPassPlanetRwTfPiece(4), nullptr) << "only every third planet";
    // Pieces are stored without gaps for the planets in between, so planet 3 takes the first
    // entry.
    EXPECT_EQ(rewards->GetPassPlanetRwTfPiece(3), &rewards->passPlanetTfPieceRws.front());
}

TEST_F(ServicesTest, AnEndlessSweepPaysTheSkippedWavesOnceAtTheRunStart) {
    PassLevels(6);
    Endless()->IsSweepMode = true;
    ASSERT_TRUE(Endless()->SetHighestWaveCurrentPlay(50));
    const auto* rewards = Player()->endlessRewardData;
    ASSERT_NE(rewards, nullptr);
    // Waves 1 to 45 pay the first band and 46 to 50 the second, which makes 45 + 5 for a sweep up
    // to wave 50.
    const int expected = 45 * rewards->passWaveCoins0_44 + 5 * rewards->passWaveCoins45_89;
    // Read before StartLevel, because the sweep is paid during the start of the run.
    const int before = Player()->Coin();
    StartLevel(Game::Core::GameMode::Endless, 0);
    EXPECT_EQ(Player()->Coin() - before, expected);
    EXPECT_EQ(Endless()->PassWaveCoinRw, expected);
    Level()->AddMoreRevival(1);
    const int revivals = Level()->MaxRevival();
    Level()->ContinueEndless();
    EXPECT_EQ(Player()->Coin() - before, expected) << "the next planet pays no second sweep";
    EXPECT_EQ(Level()->MaxRevival(), revivals) << "the bonus screen's revivals are kept";
}

}  // namespace
