/*
 * Runs the game's ad requests against a simulated mediation service and a simulated fallback
 * network, and checks who gets answered, when, and what state is left behind. The engine tests
 * mostly follow one path: start the ad front, set fill and outcome on the simulators, request an
 * ad or resume the app, let the ad end, then read flags, time scale and the SDK event log. The
 * simulators are shared objects, so a setting made for one table row stays in force until
 * something overwrites it. The closing test needs no engine and feeds text straight to the
 * mediation-info parser.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/PrefStore.h"
#include "engine/core/Time.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/SdkEventLog.h"
#include "engine/sdk/SimAdMediation.h"
#include "engine/sdk/SimAdNetwork.h"
#include "engine/sdk/SimAttribution.h"
#include "game/collection/MenuItem.h"
#include "game/core/MGameManager.h"
#include "game/services/AttributionTracking.h"
#include "game/services/QZ_Control.h"
#include "game/services/ads/AppOpenAdManager.h"
#include "game/services/ads/MediationInfo.h"
#include "game/ui/popup/PopupLoading.h"
#include "tests/game/core/flow_fixture.h"

namespace {

using Game::Core::GameState;
using sky::AdFormat;
using sky::AdShowOutcome;
using VMSDK::AppOpenAdManager;
using VMSDK::QZ_Ad;
using VMSDK::QZ_Control;
using VMSDK::QZ_Interface;

sky::SimAdMediation& Ads() { return sky::SimAdMediation::Get(); }
sky::SimAdNetwork& Net() { return sky::SimAdNetwork::Get(); }
// Looked up afresh on each call rather than kept in the fixture, because the consent test tears
// the fixture down and sets it up again between rows and a stored pointer would refer to the
// previous objects.
QZ_Ad* Ad() { return QZ_Ad::Current(); }
AppOpenAdManager* Fallback() { return AppOpenAdManager::Instance(); }

// Counts load requests, not successful loads, logged since the log was last cleared. An entry
// without a "unit" argument reads as an empty string and so does not match a named unit.
int Loads(const char* sdk, const std::string& unit) {
    int n = 0;
    for (const auto& e : sky::SdkEventLog::Get().Find(sdk, "call", "load")) {
        if (e.args.value("unit", std::string()) == unit) ++n;
    }
    return n;
}

// Same count over all units of one SDK, for checks that nothing at all was requested.
int AllLoads(const char* sdk) { return static_cast<int>(sky::SdkEventLog::Get().Find(sdk, "call", "load").size()); }

// The game's kept objects with the ad front on them, in a headless engine.
class AdsTest : public flowtest::FlowTest {
protected:
    // Starts the ad front and lets consent, both SDKs and the first loads finish.
    void StartAds() {
        Keep();
        // A resume shows no app-open ad while this flag is false, so the tests that call Resume
        // depend on it being set here.
        Player()->SetTutorialStartGame(true);
        Seconds(1.5);
    }

    // The shown ad runs to its end (or is closed) and its callbacks arrive.
    void FinishAd() {
        // Waits up to 3 * kFps steps for an ad and carries on if none comes, so the helper also
        // serves unfilled requests. The last second gives callbacks that arrive after the close
        // time to run.
        engine->StepUntil([] { return sky::Sdk::IsShowingFullscreenAd(); }, 3 * kFps);
        if (sky::Sdk::IsShowingFullscreenAd()) sky::Sdk::CloseFullscreenAd();
        Seconds(1.0);
    }

    // Leaves interstitials and app-open ads unavailable on both networks; rewarded ads are
    // untouched. Two settings are needed per format: zero fill stops later loads from succeeding,
    // while SetReady(false) or the destroy calls drop an ad that is already held.
    void EmptyBothNetworks() {
        Ads().UnitBehaviour(AdFormat::Interstitial).fillRate = 0.0;
        Ads().UnitBehaviour(AdFormat::AppOpen).fillRate = 0.0;
        Ads().SetReady(AdFormat::Interstitial, QZ_Control::kInterUnit, false);
        Ads().SetReady(AdFormat::AppOpen, QZ_Ad::kAppOpenUnit, false);
        Net().fillRate = 0.0;
        Fallback()->DestroyAd();
        Fallback()->DestroyOldAOAAd();
    }

    // Pause and resume arrive back to back with no frame between them. A single step follows, so
    // callers that expect an ad still have to wait for it with StepUntil.
    void Resume() {
        engine->DeliverApplicationPause(true);
        engine->DeliverApplicationPause(false);
        Step();
    }
};

// ---- answers ----------------------------------------------------------------------------------------

TEST_F(AdsTest, EveryRewardedRequestGetsExactlyOneAnswer) {
    StartAds();
    struct Case {
        const char* name;
        bool ready;
        AdShowOutcome outcome;
        bool watched;
    };
    // Two rows guard the order of callbacks. With RewardAfterHidden the close comes before the
    // reward, so answering "not watched" on the close would be wrong; with DisplayFailedThenHidden
    // two events arrive for one request, and just one of them may produce the answer.
    const Case cases[] = {
        {"watched", true, AdShowOutcome::Completed, true},
        {"reward reported after the close", true, AdShowOutcome::RewardAfterHidden, true},
        {"closed early", true, AdShowOutcome::NoReward, false},
        {"display failed", true, AdShowOutcome::DisplayFailed, false},
        {"display failed, then hidden as well", true, AdShowOutcome::DisplayFailedThenHidden, false},
        {"no fill", false, AdShowOutcome::Completed, false},
    };
    for (const Case& c : cases) {
        Ads().UnitBehaviour(AdFormat::Rewarded).fillRate = c.ready ? 1.0 : 0.0;
        Ads().SetReady(AdFormat::Rewarded, QZ_Control::kRewardUnit, c.ready);
        // An outcome is scripted only when there is an ad to show, so the one listed in the "no
        // fill" row has no effect.
        if (c.ready) Ads().ScriptShowOutcome(AdFormat::Rewarded, c.outcome);
        // Vectors record how often a callback ran as well as its value; a plain bool would hide a
        // second answer.
        std::vector<bool> answers;
        std::vector<bool> refused;
        int rewardedEvents = 0;
        const int id = QZ_Ad::OnRewardedVideoAds().AddListener([&] { ++rewardedEvents; });
        QZ_Control::ShowRewardAds([&](bool watched) { answers.push_back(watched); }, "test");
        // A second press while the first is being answered is refused at once, on its own.
        if (c.ready) QZ_Control::ShowRewardAds([&](bool watched) { refused.push_back(watched); }, "test");
        FinishAd();
        // With the second already spent in FinishAd this makes about 3 s since the close. That
        // outlasts the 2 s delay before the showing flag clears, which the last check of the loop
        // needs, and leaves room for a stray second answer to turn up.
        Seconds(2.0);
        // The listener captures a counter local to this iteration by reference, so it has to go
        // before the counter does; otherwise the next row's reward would write to a dead variable.
        QZ_Ad::OnRewardedVideoAds().RemoveListener(id);
        ASSERT_EQ(answers.size(), 1u) << c.name;
        EXPECT_EQ(answers[0], c.watched) << c.name;
        EXPECT_EQ(rewardedEvents, c.watched ? 1 : 0) << c.name;
        if (c.ready) {
            EXPECT_EQ(refused, std::vector<bool>{false}) << c.name;
        }
        EXPECT_FALSE(Ad()->isShowingNormalAd) << c.name;
    }
}

TEST_F(AdsTest, EveryInterstitialRequestIsAnsweredOnceWhicheverNetworkServesIt) {
    StartAds();
    struct Case {
        const char* name;
        bool mediationReady;
        AdShowOutcome outcome;
        bool fallbackReady;
        bool fallbackFails;
        bool answeredAtOnce;
    };
    // Rows with a mediation ad leave the fallback empty, so an ad from there cannot cover up a
    // mediation failure. Where mediation is not ready, the outcome column is unused.
    const Case cases[] = {
        {"mediation ad watched", true, AdShowOutcome::Completed, false, false, false},
        {"mediation display failed", true, AdShowOutcome::DisplayFailed, false, false, false},
        {"mediation failed, then hidden", true, AdShowOutcome::DisplayFailedThenHidden, false, false, false},
        {"fallback ad watched", false, AdShowOutcome::Completed, true, false, false},
        {"fallback fails to show", false, AdShowOutcome::Completed, true, true, false},
        {"no ad on either network", false, AdShowOutcome::Completed, false, false, true},
    };
    for (const Case& c : cases) {
        // Zero fill keeps mediation from loading a replacement after an ad is spent, so SetReady
        // alone decides whether this row has a mediation ad.
        Ads().UnitBehaviour(AdFormat::Interstitial).fillRate = 0.0;
        Ads().SetReady(AdFormat::Interstitial, QZ_Control::kInterUnit, c.mediationReady);
        if (c.mediationReady) Ads().ScriptShowOutcome(AdFormat::Interstitial, c.outcome);
        Net().failToShow = c.fallbackFails;
        Net().fillRate = c.fallbackReady ? 1.0 : 0.0;
        // A shown fallback interstitial is spent: each case loads a fresh one.
        Fallback()->DestroyAd();
        if (c.fallbackReady) {
            Fallback()->RequestAndLoadInterstitialAd();
            Seconds(1.0);
        }
        // Checks the setup in both directions: a leftover fallback ad would spoil the "no ad" row
        // just as a missing one would spoil the fallback rows.
        ASSERT_EQ(Fallback()->HasInterstitialAd(), c.fallbackReady) << c.name;
        int answers = 0;
        int busyAnswers = 0;
        QZ_Control::ShowInterAds([&] { ++answers; }, "test");
        // Read before any frame is stepped, so a count of 1 here means the callback ran inside
        // ShowInterAds itself. That is expected only when neither network has an ad; otherwise the
        // answer must wait for the ad to end or fail.
        EXPECT_EQ(answers, c.answeredAtOnce ? 1 : 0) << c.name;
        QZ_Control::ShowInterAds([&] { ++busyAnswers; }, "test");
        EXPECT_EQ(busyAnswers, 1) << c.name << ": a request while one is out is answered at once";
        FinishAd();
        Seconds(1.5);
        EXPECT_EQ(answers, 1) << c.name;
        EXPECT_FALSE(Game::UI::Popup::PopupLoading::Instance()->IsShowing()) << c.name << ": the busy overlay went";
        EXPECT_FALSE(sky::Sdk::IsShowingFullscreenAd()) << c.name;
    }
    Net().failToShow = false;
}

TEST_F(AdsTest, TheInterstitialCallbackIsClearedBeforeItRuns) {
    StartAds();
    EmptyBothNetworks();
    // The answer asks for the next interstitial: that one gets its own answer, the first never
    // runs again.
    int first = 0;
    int second = 0;
    QZ_Control::ShowInterAds(
        [&] {
            ++first;
            // The stored callback must already be empty when it runs. The nested request below
            // uses the same ad front, and clearing the slot after the call instead could wipe out
            // a callback that the nested request had just stored.
            EXPECT_EQ(Ad()->CallBackInterAds, nullptr);
            QZ_Control::ShowInterAds([&] { ++second; }, "again");
        },
        "test");
    Seconds(1.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // A mediation ad that both fails and hides answers once.
    Ads().SetReady(AdFormat::Interstitial, QZ_Control::kInterUnit, true);
    Ads().ScriptShowOutcome(AdFormat::Interstitial, AdShowOutcome::DisplayFailedThenHidden);
    int answers = 0;
    QZ_Control::ShowInterAds([&] { ++answers; }, "test");
    Seconds(3.0);
    EXPECT_EQ(answers, 1);
}

TEST_F(AdsTest, WithAdsRemovedForcedAdsStayAwayAndRewardedAdsStillShow) {
    StartAds();
    Load("GameplayScene");
    Seconds(0.5);
    // Establishes that a banner is up first, so its absence after RemoveAds shows that the call
    // took it down.
    ASSERT_TRUE(Ad()->IsShowBanner());
    QZ_Control::RemoveAds();
    EXPECT_TRUE(Player()->RemoveAds());
    EXPECT_FALSE(Ad()->IsShowBanner());
    EXPECT_FALSE(Ads().IsBannerShowing(QZ_Ad::kBannerUnit));
    int answers = 0;
    // An interstitial is made ready on purpose: the caller must be answered at once with no ad
    // shown, because ads are removed and not because none was available.
    Ads().SetReady(AdFormat::Interstitial, QZ_Control::kInterUnit, true);
    QZ_Control::ShowInterAds([&] { ++answers; }, "test");
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(sky::Sdk::IsShowingFullscreenAd());
    Ads().SetReady(AdFormat::AppOpen, QZ_Ad::kAppOpenUnit, true);
    // Clears the just-launched flag, which blocks app-open ads by itself and would make the check
    // below pass for the wrong reason.
    QZ_Interface::Current().isJustLaunch = false;
    Resume();
    Seconds(1.5);
    EXPECT_FALSE(sky::Sdk::IsShowingFullscreenAd()) << "no app-open ad";
    // A rewarded ad is one the player asks for, so removing ads must not take it away; the
    // callback has to report true as usual.
    Ads().SetReady(AdFormat::Rewarded, QZ_Control::kRewardUnit, true);
    bool watched = false;
    QZ_Control::ShowRewardAds([&](bool w) { watched = w; }, "test");
    FinishAd();
    EXPECT_TRUE(watched);
}

// ---- time scale -------------------------------------------------------------------------------------

TEST_F(AdsTest, EveryFullScreenAdRestoresTheSameTimeScaleAndPausedStaysPaused) {
    StartAds();
    struct Case {
        const char* name;
        bool mediation;
        AdFormat format;
        GameState state;
        float after;
    };
    // The last column is the time scale expected once the ad is gone. It follows the game state:
    // Pause stays at 0, while Setup and Playing run at 1.
    const Case cases[] = {
        {"mediation interstitial, paused", true, AdFormat::Interstitial, GameState::Pause, 0.0f},
        {"mediation interstitial, going home", true, AdFormat::Interstitial, GameState::Setup, 1.0f},
        {"fallback interstitial, paused", false, AdFormat::Interstitial, GameState::Pause, 0.0f},
        {"fallback interstitial, playing", false, AdFormat::Interstitial, GameState::Playing, 1.0f},
        {"rewarded, paused", true, AdFormat::Rewarded, GameState::Pause, 0.0f},
        {"rewarded, playing", true, AdFormat::Rewarded, GameState::Playing, 1.0f},
    };
    for (const Case& c : cases) {
        Manager()->SetState(c.state);
        sky::Time::SetTimeScale(c.state == GameState::Pause ? 0.0f : 1.0f);
        // Interstitials are ready on mediation only in the rows that name it, which forces the
        // fallback rows onto the other network.
        Ads().SetReady(AdFormat::Interstitial, QZ_Control::kInterUnit, c.mediation && c.format == AdFormat::Interstitial);
        Ads().SetReady(AdFormat::Rewarded, QZ_Control::kRewardUnit, c.format == AdFormat::Rewarded);
        if (!c.mediation) {
            Net().fillRate = 1.0;
            Fallback()->DestroyAd();
            Fallback()->RequestAndLoadInterstitialAd();
            Seconds(1.0);
        }
        // No row expects -1, so a callback that never runs fails the comparison at the end of the
        // loop instead of matching by chance.
        float seenByCaller = -1.0f;
        if (c.format == AdFormat::Interstitial) {
            QZ_Control::ShowInterAds([&] { seenByCaller = sky::Time::timeScale(); }, "test");
            engine->StepUntil([] { return sky::Sdk::IsShowingFullscreenAd(); }, 3 * kFps);
            Step(3);
            EXPECT_EQ(sky::Time::timeScale(), 0.0f) << c.name << ": the game stands while the ad shows";
            EXPECT_TRUE(Ad()->isShowingNormalAd) << c.name;
        } else {
            QZ_Control::ShowRewardAds([&](bool) {}, "test");
        }
        FinishAd();
        EXPECT_EQ(sky::Time::timeScale(), c.after) << c.name;
        if (c.format == AdFormat::Interstitial) {
            // Compares the value read inside the callback, not afterwards, so a caller that starts
            // something from its answer already sees the restored time scale.
            EXPECT_EQ(seenByCaller, c.after) << c.name << ": restored before the answer";
        }
    }
}

// ---- retries ----------------------------------------------------------------------------------------

TEST_F(AdsTest, LoadFailuresBackOffAndASuccessfulLoadResetsTheSequence) {
    StartAds();
    Ads().UnitBehaviour(AdFormat::Interstitial).fillRate = 0.0;
    // A short load latency keeps the measured gaps close to the pure back-off wait.
    Ads().UnitBehaviour(AdFormat::Interstitial).loadLatency = sky::SdkLatency{1, 0.0};
    Ads().SetReady(AdFormat::Interstitial, QZ_Control::kInterUnit, false);
    // Each failure schedules the next load; the gaps between loads are the back-off.
    sky::SdkEventLog::Get().Clear();
    Ads().Load(AdFormat::Interstitial, QZ_Control::kInterUnit);
    std::vector<int> gaps;
    double last = sky::Time::time();
    int seen = Loads("mediation", QZ_Control::kInterUnit);
    // Stops after seven gaps, or once 200 s pass without a new load, so a lost retry ends in a
    // failed comparison and not in an endless loop.
    while (gaps.size() < 7 && sky::Time::time() < last + 200.0) {
        Step();
        const int now = Loads("mediation", QZ_Control::kInterUnit);
        if (now > seen) {
            // Adding 0.5 before the cast rounds to the nearest second: a gap of 2.03 s, stretched
            // by the frames the load takes, becomes 2.53 and is stored as 2.
            gaps.push_back(static_cast<int>(sky::Time::time() - last + 0.5));
            last = sky::Time::time();
            seen = now;
        }
    }
    // The wait doubles from 2 s with each failure and is capped at 64 s, so the seventh gap is 64
    // where doubling would give 128.
    EXPECT_EQ(gaps, (std::vector<int>{2, 4, 8, 16, 32, 64, 64}));
    // Seven gaps mean eight loads. The eighth has only just gone out and its result is not in yet,
    // so seven failures are counted.
    EXPECT_EQ(Ad()->retryAttemptInter, 7);
    Ads().UnitBehaviour(AdFormat::Interstitial).fillRate = 1.0;
    // Slightly longer than the 64 s cap, so even if the pending load still fails, one more retry
    // falls inside this wait and can succeed, which must reset the counter to 0.
    Seconds(65.0);
    EXPECT_EQ(Ad()->retryAttemptInter, 0);
    EXPECT_TRUE(Ads().IsReady(AdFormat::Interstitial, QZ_Control::kInterUnit));
}

TEST_F(AdsTest, TheRetryWaitsOnGameTime) {
    StartAds();
    Ads().UnitBehaviour(AdFormat::Rewarded).fillRate = 0.0;
    Ads().UnitBehaviour(AdFormat::Rewarded).loadLatency = sky::SdkLatency{1, 0.0};
    Ads().SetReady(AdFormat::Rewarded, QZ_Control::kRewardUnit, false);
    Ads().Load(AdFormat::Rewarded, QZ_Control::kRewardUnit);
    // Lets the load fail and its retry get scheduled before the count is taken and the game is
    // stopped.
    Step(3);
    const int before = Loads("mediation", QZ_Control::kRewardUnit);
    sky::Time::SetTimeScale(0.0f);
    // Well past the first back-off of 2 s, so a retry running on real time would have fired by
    // now.
    Seconds(5.0);
    EXPECT_EQ(Loads("mediation", QZ_Control::kRewardUnit), before) << "a stopped game holds the retry";
    sky::Time::SetTimeScale(1.0f);
    // Covers the 2 s wait with a margin but ends before the following 4 s wait could, hence
    // exactly one more load.
    Seconds(2.5);
    EXPECT_EQ(Loads("mediation", QZ_Control::kRewardUnit), before + 1);
}

// ---- app-open ---------------------------------------------------------------------------------------

TEST_F(AdsTest, AResumeShowsAnAppOpenAdOnlyWhenNothingBlocksIt) {
    StartAds();
    struct Case {
        const char* name;
        bool justLaunched;
        bool rating;
        bool tutorialDone;
        bool shows;
    };
    // Each of the first three rows has a single blocker and the last has none, so a failing row
    // points at the condition responsible.
    const Case cases[] = {
        {"just launched", true, false, true, false},
        {"a review in progress", false, true, true, false},
        {"the first level not started yet", false, false, false, false},
        {"nothing in the way", false, false, true, true},
    };
    for (const Case& c : cases) {
        // The ad is ready in all rows, so a blocked row cannot pass merely because there was
        // nothing to show.
        Ads().SetReady(AdFormat::AppOpen, QZ_Ad::kAppOpenUnit, true);
        QZ_Interface::Current().isJustLaunch = c.justLaunched;
        QZ_Interface::Current().isRateProgress = c.rating;
        Player()->SetTutorialStartGame(c.tutorialDone);
        Resume();
        const bool shown = engine->StepUntil([] { return sky::Sdk::IsShowingFullscreenAd(); }, 2 * kFps);
        EXPECT_EQ(shown, c.shows) << c.name;
        if (shown) {
            Step(3);
            EXPECT_EQ(sky::Time::timeScale(), 0.0f) << c.name;
            sky::Sdk::CloseFullscreenAd();
            Seconds(0.5);
            EXPECT_EQ(sky::Time::timeScale(), 1.0f) << c.name;
        }
    }
    QZ_Interface::Current().isRateProgress = false;
}

TEST_F(AdsTest, AppOpenAdsKeepTheirDistanceFromTheLastFullScreenAd) {
    StartAds();
    QZ_Interface::Current().isJustLaunch = false;
    // The fallback is emptied as well, since it would otherwise step in for app-open ads and blur
    // which rule is being tested.
    Net().fillRate = 0.0;
    Fallback()->DestroyOldAOAAd();
    // Tries one resume and reports whether an ad came. A shown ad is closed before returning, so
    // the next try starts clean; a refused try uses up 2 * kFps steps of waiting, which counts
    // towards the distances below.
    auto appOpenShows = [&] {
        Ads().SetReady(AdFormat::AppOpen, QZ_Ad::kAppOpenUnit, true);
        Resume();
        const bool shown = engine->StepUntil([] { return sky::Sdk::IsShowingFullscreenAd(); }, 2 * kFps);
        if (shown) FinishAd();
        return shown;
    };
    // Within 2 s of an interstitial: none; later: one.
    Ads().SetReady(AdFormat::Interstitial, QZ_Control::kInterUnit, true);
    QZ_Control::ShowInterAds(nullptr, "test");
    engine->StepUntil([] { return sky::Sdk::IsShowingFullscreenAd(); }, 2 * kFps);
    sky::Sdk::CloseFullscreenAd();
    Step(3);
    EXPECT_FALSE(appOpenShows()) << "just after an interstitial";
    Seconds(2.5);
    EXPECT_TRUE(appOpenShows());
    // Within 8 s of an app-open ad: none, even with the game stopped; after: one.
    sky::Time::SetTimeScale(0.0f);
    Seconds(3.0);
    EXPECT_FALSE(appOpenShows()) << "3 s after an app-open ad";
    // The previous try came about 4 s after the app-open ad closed: 1 s in FinishAd plus 3 s. Its
    // refusal took about 2 s more, so with these 6 s the next try comes at roughly 12 s, past the
    // 8 s block, although game time has not moved.
    Seconds(6.0);
    EXPECT_TRUE(appOpenShows()) << "the block ended with real time while the game stood";
    sky::Time::SetTimeScale(1.0f);
}

TEST_F(AdsTest, ANewerAdCancelsTheDelayedClearOfAnOlderOne) {
    StartAds();
    // A rewarded ad closes: its flag would clear 2 s later. A second one starts before that.
    for (int i = 0; i < 2; ++i) {
        Ads().SetReady(AdFormat::Rewarded, QZ_Control::kRewardUnit, true);
        // The second ad has to stay up long enough to be showing still when the first ad's delayed
        // clear falls due, so it gets 10 s.
        Ads().UnitBehaviour(AdFormat::Rewarded).showSeconds = i == 0 ? 1.0 : 10.0;
        QZ_Control::ShowRewardAds([](bool) {}, "test");
        if (i == 0) {
            FinishAd();  // closed; its clear is due 2 s after
        }
    }
    engine->StepUntil([] { return sky::Sdk::IsShowingFullscreenAd(); }, 2 * kFps);
    // FinishAd left the first ad closed for 1 s, so the second ad starts with about 1 s to go
    // before the old clear. Waiting 2.5 s carries the test past that moment.
    Seconds(2.5);
    ASSERT_TRUE(sky::Sdk::IsShowingFullscreenAd());
    EXPECT_TRUE(Ad()->isShowingNormalAd) << "the old clear left the new ad's flag alone";
    sky::Sdk::CloseFullscreenAd();
    // Longer than the 2 s delay, so the second ad's own clear must have run: cancelling the old
    // one must not leave the flag set for good.
    Seconds(3.5);
    EXPECT_FALSE(Ad()->isShowingNormalAd);
    Ads().UnitBehaviour(AdFormat::Rewarded).showSeconds = 3.0;
}

// ---- fallback network -------------------------------------------------------------------------------

TEST_F(AdsTest, TheFallbackAppOpenAdShowsWhenMediationHasNoneAndItsBlockEndsOnRealTime) {
    StartAds();
    QZ_Interface::Current().isJustLaunch = false;
    Ads().UnitBehaviour(AdFormat::AppOpen).fillRate = 0.0;
    Ads().SetReady(AdFormat::AppOpen, QZ_Ad::kAppOpenUnit, false);
    ASSERT_TRUE(Fallback()->HasAppOpenAd());
    Resume();
    // Asks the fallback network directly, because the general check would also accept an ad from
    // mediation.
    ASSERT_TRUE(engine->StepUntil([] { return Net().IsShowingFullscreen(); }, 2 * kFps));
    Step(3);
    EXPECT_TRUE(Fallback()->isShowingAd);
    // The player leaves the game paused behind the ad.
    Manager()->SetState(GameState::Pause);
    sky::Time::SetTimeScale(0.0f);
    Net().Close();
    Seconds(1.5);
    EXPECT_EQ(sky::Time::timeScale(), 0.0f) << "paused stays paused";
    EXPECT_FALSE(Game::UI::Popup::PopupLoading::Instance()->IsShowing());
    // Together with the 1.5 s above this makes 10.5 s since the close, just past the 10 s block.
    // Time scale is 0 throughout, so a timer on game time would never end it.
    Seconds(9.0);
    EXPECT_FALSE(Fallback()->isShowingAd) << "cleared after 10 s although the game stands";
    EXPECT_FALSE(Ad()->isShowingAOA);
    ASSERT_TRUE(Fallback()->HasAppOpenAd()) << "a new one loaded after the close";
    Resume();
    EXPECT_TRUE(engine->StepUntil([] { return Net().IsShowingFullscreen(); }, 2 * kFps)) << "a later resume shows again";
    Net().Close();
    Seconds(1.0);
}

TEST_F(AdsTest, AppOpenLoadsFallThroughThreeTiersThenWait) {
    StartAds();
    Fallback()->DestroyOldAOAAd();
    Net().fillRate = 0.0;
    sky::SdkEventLog::Get().Clear();
    Fallback()->LoadAd();
    Seconds(3.0);
    std::vector<std::string> units;
    for (const auto& e : sky::SdkEventLog::Get().Find("adnetwork", "call", "load")) units.push_back(e.args.value("unit", std::string()));
    // The log keeps the calls in order, so this checks the sequence of tiers and also that no
    // fourth load follows at once. After tier 3 fails, the index is back at 1 for the next round.
    EXPECT_EQ(units, (std::vector<std::string>{Fallback()->ID_TIER_1, Fallback()->ID_TIER_2, Fallback()->ID_TIER_3}));
    EXPECT_EQ(Fallback()->tierIndex, 1);

    // A tier-2 success keeps tier 2 for the next load.
    Fallback()->tierIndex = 2;
    Net().fillRate = 1.0;
    Fallback()->LoadAd();
    Seconds(1.0);
    EXPECT_TRUE(Fallback()->HasAppOpenAd());
    EXPECT_EQ(Fallback()->tierIndex, 2);
    EXPECT_EQ(AppOpenAdManager::UnitForTier(7, "a", "b", "c"), "a") << "an unknown tier is tier 1";
}

TEST_F(AdsTest, FallbackPaidImpressionsReportTheirValueInCurrencyUnits) {
    StartAds();
    // Empties mediation so that the request must go to the fallback; only that network is given
    // fill again on the next line.
    EmptyBothNetworks();
    Net().fillRate = 1.0;
    Net().paidMicros = 2500;
    Fallback()->RequestAndLoadInterstitialAd();
    Seconds(1.0);
    // Reports pile up in the shared simulator, so the test compares against the count beforehand
    // instead of expecting exactly one.
    const size_t before = sky::SimAttribution::Get().revenueReports().size();
    QZ_Control::ShowInterAds(nullptr, "test");
    FinishAd();
    const auto& reports = sky::SimAttribution::Get().revenueReports();
    ASSERT_EQ(reports.size(), before + 1);
    // The network states the value in millionths: 2500 / 1,000,000 = 0.0025.
    EXPECT_DOUBLE_EQ(reports.back().revenue, 0.0025);
    EXPECT_EQ(reports.back().extra.at("ad_type"), "INTER");
}

// ---- consent ----------------------------------------------------------------------------------------

TEST_F(AdsTest, NoAdIsRequestedBeforeTheConsentStepAllowsIt) {
    struct Case {
        const char* name;
        bool required;
        bool consents;
        bool updateFails;
        bool adsLoad;
    };
    // Refusing the form still lets ads load; only a failed consent update keeps both networks
    // silent.
    const Case cases[] = {
        {"no form needed", false, true, false, true},
        {"form accepted", true, true, false, true},
        {"form refused", true, false, false, true},
        {"consent information unavailable", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Consent is gathered when the ad front starts, so each row needs a fresh start, with the
        // consent settings in place before Keep is called.
        TearDown();
        SetUp();
        Net().consentRequired = c.required;
        Net().userConsents = c.consents;
        if (c.updateFails) Net().consentUpdateError = "offline";
        Keep();
        // Before the consent step answers, nothing is loaded by either network.
        Step(5);
        EXPECT_EQ(AllLoads("mediation"), 0);
        EXPECT_EQ(AllLoads("adnetwork"), 0);
        Seconds(2.0);
        EXPECT_FALSE(Net().LoadedBeforeCanRequestAds());
        EXPECT_EQ(AllLoads("mediation") > 0, c.adsLoad);
        EXPECT_EQ(AllLoads("adnetwork") > 0, c.adsLoad);
        EXPECT_EQ(Net().consentFormShown(), c.required);
        // One initialisation, and one more once consent was gathered; loads were not doubled.
        EXPECT_LE(Fallback()->InitializeCount(), 2);
        if (c.adsLoad) {
            EXPECT_EQ(Loads("adnetwork", Fallback()->ID_TIER_1), 1);
            EXPECT_EQ(Loads("mediation", QZ_Control::kRewardUnit), 1);
        }
        // Callers are answered all the same.
        int answers = 0;
        QZ_Control::ShowRewardAds([&](bool) { ++answers; }, "test");
        QZ_Control::ShowInterAds([&] { ++answers; }, "test");
        FinishAd();
        Seconds(1.0);
        EXPECT_EQ(answers, 2);
    }
}

TEST_F(AdsTest, ConsentGatheredAgainReloadsBothAdsWithoutAnotherInitialisation) {
    StartAds();
    // The result is an optional, so this tells a finished, successful initialisation apart from
    // one that has not answered yet.
    ASSERT_EQ(Fallback()->IsInitialized(), std::optional<bool>(true));
    ASSERT_TRUE(Fallback()->HasAppOpenAd());
    const int inits = Fallback()->InitializeCount();
    // Clearing the log here limits the counts below to the second gathering: two destroys and two
    // loads, one each for the app-open ad and the interstitial.
    sky::SdkEventLog::Get().Clear();
    Fallback()->CheckShowCMP();
    Seconds(1.5);
    EXPECT_EQ(Fallback()->InitializeCount(), inits);
    EXPECT_EQ(sky::SdkEventLog::Get().Count("adnetwork", "call", "destroy"), 2) << "the held ads go before the reload";
    EXPECT_EQ(AllLoads("adnetwork"), 2);
    EXPECT_TRUE(Fallback()->HasAppOpenAd());
    EXPECT_TRUE(Fallback()->HasInterstitialAd());
}

// ---- start-up guards --------------------------------------------------------------------------------

TEST_F(AdsTest, ASecondCopyOfTheAdObjectsRemovesItselfAndStartsNothing) {
    StartAds();
    QZ_Ad* first = Ad();
    AppOpenAdManager* firstFallback = Fallback();
    const int inits = sky::SdkEventLog::Get().Count("mediation", "call", "initialize");
    sky::GameObject* copy = sky::GameObject::Create("Copy");
    copy->AddComponent<VMSDK::QZ_KeepObjects>();
    copy->AddComponent<QZ_Ad>();
    copy->AddComponent<AppOpenAdManager>();
    // Gives the copy's components time to start and remove themselves. The current instances and
    // the number of mediation initialisations must be the same as before.
    Step(2);
    EXPECT_EQ(Ad(), first);
    EXPECT_EQ(Fallback(), firstFallback);
    EXPECT_EQ(sky::SdkEventLog::Get().Count("mediation", "call", "initialize"), inits);
}

// ---- banner and MREC --------------------------------------------------------------------------------

TEST_F(AdsTest, TheBannerShowsOnlyInTheGameplaySceneAndOnlyThenOffsetsTheUi) {
    StartAds();
    Load("HomeScene");
    Seconds(0.5);
    EXPECT_FALSE(Ad()->IsShowBanner());
    EXPECT_FALSE(Tovrin::Collection::MenuItem::IsShowBanner());
    Load("GameplayScene");
    Seconds(0.5);
    EXPECT_TRUE(Ads().IsBannerShowing(QZ_Ad::kBannerUnit));
    EXPECT_TRUE(Ad()->IsShowBanner());
    EXPECT_TRUE(Tovrin::Collection::MenuItem::IsShowBanner());
    EXPECT_EQ(Ads().BannerExtraParameter(QZ_Ad::kBannerUnit, "adaptive_banner"), "true");
    Load("HomeScene");
    Seconds(0.5);
    EXPECT_FALSE(Ads().IsBannerShowing(QZ_Ad::kBannerUnit));
    EXPECT_FALSE(Tovrin::Collection::MenuItem::IsShowBanner());
}

TEST_F(AdsTest, ABannerThatNeverFilledOffsetsNothing) {
    // Set before StartAds, because the first loads happen there and a banner filled then would
    // defeat the test.
    Ads().UnitBehaviour(AdFormat::Banner).fillRate = 0.0;
    StartAds();
    Load("GameplayScene");
    Seconds(0.5);
    EXPECT_FALSE(Ad()->IsShowBanner());
    EXPECT_FALSE(Tovrin::Collection::MenuItem::IsShowBanner());
}

TEST_F(AdsTest, TheTopScreenOfTheStackDecidesTheMediumRectangle) {
    StartAds();
    auto* lower = sky::GameObject::Create("Lower")->AddComponent<VMSDK::MrecElement>();
    auto* upper = sky::GameObject::Create("Upper")->AddComponent<VMSDK::MrecElement>();
    lower->isMrec = true;
    upper->isMrec = false;
    // The walk below relies on the last activated screen deciding: the lower one wants the
    // rectangle and gets it, the upper one does not and hides it, and removing the upper one
    // brings it back.
    auto& controller = VMSDK::MrecController::Instance();
    lower->_Active();
    EXPECT_TRUE(Ads().IsMRecShowing(QZ_Ad::kMrecUnit));
    upper->_Active();
    EXPECT_FALSE(Ads().IsMRecShowing(QZ_Ad::kMrecUnit));
    upper->_Active();
    EXPECT_EQ(controller.Count(), 2u) << "a screen is on the stack once";
    upper->_Deactive();
    EXPECT_TRUE(Ads().IsMRecShowing(QZ_Ad::kMrecUnit)) << "the one below wants it";
    lower->_Deactive();
    EXPECT_FALSE(Ads().IsMRecShowing(QZ_Ad::kMrecUnit));
    Seconds(0.5);
    EXPECT_TRUE(Ad()->mrecIsLoaded) << "hiding reloads it";
    // Puts a screen back so that Clear has something to remove; it must empty the stack and also
    // hide the rectangle.
    lower->_Active();
    controller.Clear();
    EXPECT_EQ(controller.Count(), 0u);
    EXPECT_FALSE(Ads().IsMRecShowing(QZ_Ad::kMrecUnit));

    // A screen carrying one: its show and hide drive the stack.
    auto* screen = sky::GameObject::Create("Screen")->AddComponent<flowtest::StubPopup>();
    auto* element = screen->gameObject()->AddComponent<VMSDK::MrecElement>();
    element->isMrec = true;
    // Ties the element to the screen's show and hide events, so from here on the test never calls
    // _Active or _Deactive itself.
    element->BindTo(screen->onShowEvents, screen->onHideEvents);
    screen->Show();
    EXPECT_TRUE(Ads().IsMRecShowing(QZ_Ad::kMrecUnit));
    screen->Hide();
    EXPECT_FALSE(Ads().IsMRecShowing(QZ_Ad::kMrecUnit));
    EXPECT_EQ(controller.Count(), 0u);

    // With ads removed it never shows.
    QZ_Control::RemoveAds();
    screen->Show();
    EXPECT_FALSE(Ads().IsMRecShowing(QZ_Ad::kMrecUnit));
}

}  // namespace

namespace {

TEST(MediationInfoTest, EntriesAndFieldsSplitOnTheirSeparators) {
    struct Case {
        const char* name;
        std::string text;
        size_t count;
        std::string firstName;
        bool firstAvailable;
        std::string lastDetail;
    };
    // "$$$" separates entries and "~~~" separates the fields within one. In the last row the text
    // after the trailing "$$$" is empty and adds no entry, so the count is 1; the fields missing
    // from the short entry come out as false and an empty detail.
    const Case cases[] = {
        {"empty", "", 0, "", false, ""},
        {"one", "mediation~~~NetA~~~true~~~id1~~~ok", 1, "NetA", true, "ok"},
        {"two", "mediation~~~NetA~~~false~~~id1~~~x$$$mediation~~~NetB~~~1~~~id2~~~y", 2, "NetA", false, "y"},
        {"short entry and a trailing separator", "mediation~~~NetA$$$", 1, "NetA", false, ""},
    };
    for (const Case& c : cases) {
        const auto infos = VMSDK::KorrinSDK::Parse(c.text);
        ASSERT_EQ(infos.size(), c.count) << c.name;
        // The first row yields no entries, and front() and back() may not be called on an empty
        // list.
        if (infos.empty()) continue;
        EXPECT_EQ(infos.front().Mediation, "mediation") << c.name;
        EXPECT_EQ(infos.front().Name, c.firstName) << c.name;
        EXPECT_EQ(infos.front().Available, c.firstAvailable) << c.name;
        EXPECT_EQ(infos.back().Detail, c.lastDetail) << c.name;
    }
}

}  // namespace
