#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/sdk/AdOverlayView.h"
#include "engine/sdk/LocalNotificationSetup.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/SdkEventLog.h"
#include "engine/sdk/SimAdMediation.h"
#include "engine/sdk/SimAdNetwork.h"
#include "engine/sdk/SimAnalytics.h"
#include "engine/sdk/SimAttribution.h"
#include "engine/sdk/SimInAppReview.h"
#include "engine/sdk/SimLocalNotifications.h"
#include "engine/sdk/SimPlatformBridge.h"
#include "tests/support/EngineFixture.h"

using namespace sky;

namespace {

const std::string kRewarded = "rewarded-unit";

class Owner : public Behaviour {};

class SdkTest : public skytest::EngineTest {
protected:
    // Initialises the mediation SDK and records every callback as "kind".
    void InitMediation() {
        SimAdMediation& m = SimAdMediation::Get();
        m.SetSdkKey("test-key-not-for-logs");
        bool initialised = false;
        m.Initialize([&] { initialised = true; });
        EXPECT_FALSE(initialised);
        ASSERT_TRUE(engine->StepUntil([&] { return initialised; }, 60));
        m.AddListener(nullptr, [this](const AdEvent& e) { events.push_back(AdEventKindName(e.kind)); });
    }

    void LoadRewarded() {
        Sdk::Mediation().Load(AdFormat::Rewarded, kRewarded);
        ASSERT_TRUE(engine->StepUntil([&] { return Sdk::Mediation().IsReady(AdFormat::Rewarded, kRewarded); }, 120));
    }

    std::vector<std::string> events;
};

// What the game's ad front does: keep the caller's callback, answer on hidden (or on a display
// failure), and clear the stored callback before invoking it.
struct RewardedFront {
    std::function<void(bool)> pending;
    bool watched = false;
    int answers = 0;
    bool lastAnswer = false;

    void Attach(AdMediation& m) {
        m.AddListener(nullptr, [this](const AdEvent& e) {
            if (e.format != AdFormat::Rewarded) return;
            if (e.kind == AdEventKind::RewardReceived) watched = true;
            if (e.kind == AdEventKind::Hidden || e.kind == AdEventKind::DisplayFailed) {
                auto cb = std::move(pending);
                pending = nullptr;
                if (cb) cb(watched);
            }
        });
    }
    void Show(AdMediation& m) {
        watched = false;
        pending = [this](bool ok) {
            ++answers;
            lastAnswer = ok;
        };
        m.Show(AdFormat::Rewarded, kRewarded);
    }
};

TEST_F(SdkTest, RewardedOutcomesGiveTheirCallbackOrderAndOneAnswer) {
    struct Case {
        AdShowOutcome outcome;
        std::vector<std::string> order;
        bool answer;
    } cases[] = {
        {AdShowOutcome::Completed, {"displayed", "revenue_paid", "reward_received", "hidden"}, true},
        {AdShowOutcome::RewardAfterHidden, {"displayed", "revenue_paid", "hidden", "reward_received"}, false},
        {AdShowOutcome::NoReward, {"displayed", "revenue_paid", "hidden"}, false},
        {AdShowOutcome::DisplayFailed, {"display_failed"}, false},
        {AdShowOutcome::DisplayFailedThenHidden, {"display_failed", "hidden"}, false},
    };
    InitMediation();
    RewardedFront front;
    front.Attach(Sdk::Mediation());
    SimAdMediation::Get().UnitBehaviour(AdFormat::Rewarded).showSeconds = 2.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        LoadRewarded();
        events.clear();
        front.answers = 0;
        SimAdMediation::Get().ScriptShowOutcome(AdFormat::Rewarded, c.outcome);
        front.Show(Sdk::Mediation());
        EXPECT_TRUE(events.empty()) << "no callback inside Show";
        EXPECT_FALSE(Sdk::Mediation().IsReady(AdFormat::Rewarded, kRewarded));
        Step(2 * 60 + 5);
        EXPECT_EQ(events, c.order);
        EXPECT_EQ(front.answers, 1);
        EXPECT_EQ(front.lastAnswer, c.answer);
        EXPECT_FALSE(SimAdMediation::Get().IsShowingFullscreen());
    }
}

TEST_F(SdkTest, InterstitialAndAppOpenNeverGrantRewards) {
    InitMediation();
    SimAdMediation& m = SimAdMediation::Get();
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::AppOpen}) {
        SCOPED_TRACE(AdFormatName(f));
        m.UnitBehaviour(f).showSeconds = 1.0;
        m.Load(f, "unit");
        ASSERT_TRUE(engine->StepUntil([&] { return m.IsReady(f, "unit"); }, 120));
        events.clear();
        m.Show(f, "unit");
        Step(65);
        EXPECT_EQ(events, (std::vector<std::string>{"displayed", "revenue_paid", "hidden"}));
    }
}

TEST_F(SdkTest, NotReadyUnitSaysSoAtOnceAndShowNeverCallsBack) {
    InitMediation();
    EXPECT_FALSE(Sdk::Mediation().IsReady(AdFormat::Rewarded, kRewarded));
    RewardedFront front;
    front.Attach(Sdk::Mediation());
    front.Show(Sdk::Mediation());
    Step(600);
    EXPECT_EQ(front.answers, 0);
    EXPECT_TRUE(events.empty());
    auto shows = SdkEventLog::Get().Find("mediation", "call", "show");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].args["ready"], false);
}

TEST_F(SdkTest, OverlayStaysForItsRealSecondsOrUntilClosed) {
    InitMediation();
    SimAdMediation& m = SimAdMediation::Get();
    m.UnitBehaviour(AdFormat::Rewarded).showSeconds = 3.0;
    LoadRewarded();
    m.Show(AdFormat::Rewarded, kRewarded);
    EXPECT_TRUE(m.IsShowingFullscreen());
    Step(60);
    EXPECT_NEAR(m.FullscreenRemainingSeconds(), 2.0, 1e-6);
    // Time scale is the game's business: a paused game does not hold the overlay.
    Time::SetTimeScale(0.0f);
    Step(60);
    EXPECT_NEAR(m.FullscreenRemainingSeconds(), 1.0, 1e-6);
    EXPECT_TRUE(Sdk::IsShowingFullscreenAd());
    EXPECT_EQ(Sdk::FullscreenAdLabel(), "REWARDED " + kRewarded);
    EXPECT_DOUBLE_EQ(Sdk::FullscreenAdDurationSeconds(), 3.0) << "the countdown ring's full length";
    Sdk::CloseFullscreenAd();
    EXPECT_TRUE(m.IsShowingFullscreen());  // hidden comes in the delivery pass, not inside Close
    Step(1);
    EXPECT_FALSE(m.IsShowingFullscreen());
    EXPECT_FALSE(Sdk::IsShowingFullscreenAd());
    EXPECT_DOUBLE_EQ(Sdk::FullscreenAdDurationSeconds(), 0.0);
    EXPECT_EQ(events.back(), "hidden");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(SdkTest, ThePlaceholderCoversTheScreenHoldsInputAndClosesOnItsButton) {
    Renderer::Get().UseSoftwareBackend();
    Camera::CreateMain(9.6f)->SetBackgroundColor(Color::White());
    InitMediation();
    SimAdMediation& m = SimAdMediation::Get();
    m.UnitBehaviour(AdFormat::Rewarded).showSeconds = 30.0;
    LoadRewarded();
    m.Show(AdFormat::Rewarded, kRewarded);
    Step(1);
    ASSERT_TRUE(Sdk::IsShowingFullscreenAd());
    ASSERT_NE(engine->FindService<AdOverlayView>(), nullptr);
    EXPECT_TRUE(engine->FindService<AdOverlayView>()->holdingInput());

    const Rect close = AdOverlayView::CloseButtonRect();
    const Vec2 onClose{close.x + close.width * 0.1f, close.y + close.height * 0.5f};
    Color shade, button;
    ASSERT_TRUE(Renderer::Get().ReadPixel(100, 500, shade));
    ASSERT_TRUE(Renderer::Get().ReadPixel(static_cast<int>(onClose.x), static_cast<int>(onClose.y), button));
    EXPECT_LT(shade.r, 0.2f) << "the white world is covered";
    EXPECT_GT(button.r, 0.7f) << "the close button shows";

    // The game and its UI see nothing of a press that misses the button, and the ad stays.
    Input::InjectTouch(1, {540.0f, 960.0f}, Input::TouchAction::Down);
    Input::InjectKey(KeyCode::Space, true);
    Step(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    Input::InjectTouch(1, {540.0f, 960.0f}, Input::TouchAction::Up);
    Input::InjectKey(KeyCode::Space, false);
    Step(2);
    EXPECT_TRUE(Sdk::IsShowingFullscreenAd());

    Input::InjectMouseButton(MouseButton::Left, true, onClose);
    Step(1);
    EXPECT_TRUE(SdkEventLog::Get().Count("mediation", "call", "close_overlay") == 1);
    ASSERT_TRUE(engine->StepUntil([] { return !Sdk::IsShowingFullscreenAd(); }, 5));
    EXPECT_EQ(events.back(), "hidden");
    Input::InjectMouseButton(MouseButton::Left, false, onClose);
    Step(1);
    EXPECT_FALSE(engine->FindService<AdOverlayView>()->holdingInput());
    EXPECT_FALSE(Input::held());
    Input::InjectTouch(2, {540.0f, 960.0f}, Input::TouchAction::Down);
    Step(1);
    EXPECT_EQ(Input::touchCount(), 1) << "input comes back once the ad is gone";
    Color world;
    ASSERT_TRUE(Renderer::Get().ReadPixel(100, 500, world));
    EXPECT_GT(world.r, 0.9f);
}

TEST_F(SdkTest, EventLogRecordsCallsAndCallbacksInMemoryAndAsJsonLines) {
    std::string path = "/tmp/sky_sdk_log_" + std::to_string(getpid()) + ".jsonl";
    std::remove(path.c_str());
    ASSERT_TRUE(SdkEventLog::Get().SetFile(path));
    InitMediation();
    LoadRewarded();
    SdkEventLog& log = SdkEventLog::Get();
    EXPECT_EQ(log.Count("mediation", "call", "set_sdk_key"), 1);
    EXPECT_EQ(log.Count("mediation", "call", "initialize"), 1);
    EXPECT_EQ(log.Count("mediation", "callback", "initialized"), 1);
    EXPECT_EQ(log.Count("mediation", "call", "load"), 1);
    EXPECT_EQ(log.Count("mediation", "callback", "loaded"), 1);
    auto loads = log.Find("mediation", "callback", "loaded");
    EXPECT_EQ(loads[0].args["unit"], kRewarded);
    EXPECT_GT(loads[0].frame, log.Find("mediation", "call", "load")[0].frame);

    std::ifstream in(path);
    std::string line;
    size_t lines = 0;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line;
        EXPECT_TRUE(j.contains("frame") && j.contains("time") && j.contains("sdk") && j.contains("kind") && j.contains("args"));
        EXPECT_EQ(line.find("test-key-not-for-logs"), std::string::npos);
        ++lines;
    }
    EXPECT_EQ(lines, log.events().size());
    SdkEventLog::Get().SetFile("");
    std::remove(path.c_str());
}

TEST_F(SdkTest, FillRateDrawsFromTheServiceStreamDeterministically) {
    auto run = [this](uint64_t seed) {
        engine.reset();
        EngineConfig cfg;
        cfg.seed = seed;
        engine = std::make_unique<Engine>(cfg);
        InitMediation();
        SimAdMediation& m = SimAdMediation::Get();
        m.UnitBehaviour(AdFormat::Interstitial).fillRate = 0.5;
        m.UnitBehaviour(AdFormat::Interstitial).loadLatency = SdkLatency{2, 0.0};
        std::string pattern;
        for (int i = 0; i < 24; ++i) {
            m.Load(AdFormat::Interstitial, "inter");
            Step(3);
            bool ready = m.IsReady(AdFormat::Interstitial, "inter");
            pattern += ready ? 'F' : '-';
            m.SetReady(AdFormat::Interstitial, "inter", false);
        }
        return pattern;
    };
    std::string a = run(7), b = run(7);
    EXPECT_EQ(a, b);
    EXPECT_NE(a.find('F'), std::string::npos);
    EXPECT_NE(a.find('-'), std::string::npos);
}

TEST_F(SdkTest, LatencyInRealSecondsAndBrokenDurations) {
    SimAnalytics& a = SimAnalytics::Get();
    a.checkLatency = SdkLatency{0, 0.5};
    long long answeredFrame = -1;
    long long start = Time::frameCount();
    a.CheckDependencies([&](DependencyStatus) { answeredFrame = Time::frameCount(); });
    Step(29);
    EXPECT_EQ(answeredFrame, -1);
    Step(1);
    EXPECT_EQ(answeredFrame, start + 30);

    // A placeholder duration that is not a number closes at once instead of never.
    InitMediation();
    SimAdMediation& m = SimAdMediation::Get();
    m.UnitBehaviour(AdFormat::Rewarded).showSeconds = std::nan("");
    LoadRewarded();
    events.clear();
    m.Show(AdFormat::Rewarded, kRewarded);
    Step(3);
    EXPECT_FALSE(m.IsShowingFullscreen());
    EXPECT_EQ(events.back(), "hidden");
}

TEST_F(SdkTest, NoFillReportsLoadFailedWithText) {
    InitMediation();
    std::string message;
    SimAdMediation& m = SimAdMediation::Get();
    m.UnitBehaviour(AdFormat::Interstitial).fillRate = 0.0;
    m.AddListener(nullptr, [&](const AdEvent& e) {
        if (e.kind == AdEventKind::LoadFailed) message = e.message;
    });
    m.Load(AdFormat::Interstitial, "inter");
    Step(60);
    EXPECT_EQ(message, "No fill");
    EXPECT_FALSE(m.IsReady(AdFormat::Interstitial, "inter"));
}

TEST_F(SdkTest, ListenerOfADestroyedOwnerIsNotCalled) {
    InitMediation();
    GameObject* go = GameObject::Create("front");
    auto* owner = go->AddComponent<Owner>();
    int calls = 0;
    Sdk::Mediation().AddListener(owner, [&](const AdEvent&) { ++calls; });
    GameObject::Destroy(go);
    Step(1);
    LoadRewarded();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(events.empty());
}

TEST_F(SdkTest, BannerAndMRecState) {
    InitMediation();
    SimAdMediation& m = SimAdMediation::Get();
    m.CreateBanner("banner", AdPosition::BottomCenter);
    m.SetBannerExtraParameter("banner", "adaptive_banner", "true");
    EXPECT_EQ(m.BannerExtraParameter("banner", "adaptive_banner"), "true");
    EXPECT_FALSE(m.IsBannerShowing("banner"));
    Step(30);
    m.ShowBanner("banner");
    EXPECT_TRUE(m.IsBannerShowing("banner"));
    m.HideBanner("banner");
    EXPECT_FALSE(m.IsBannerShowing("banner"));
    m.DestroyBanner("banner");
    m.ShowBanner("banner");
    EXPECT_FALSE(m.IsBannerShowing("banner"));

    m.CreateMRec("mrec", AdPosition::TopCenter);
    m.LoadMRec("mrec");
    Step(30);
    EXPECT_NE(std::find(events.begin(), events.end(), "loaded"), events.end());
    m.StopMRecAutoRefresh("mrec");
    m.ShowMRec("mrec");
    EXPECT_TRUE(m.IsMRecShowing("mrec"));
    m.HideMRec("mrec");
    EXPECT_FALSE(m.IsMRecShowing("mrec"));
    m.ShowMediationDebugger();
    EXPECT_TRUE(m.IsDebuggerOpen());
}

TEST_F(SdkTest, SecondNetworkNotesLoadsBeforeConsentAndRunsTheForm) {
    SimAdNetwork& n = SimAdNetwork::Get();
    n.consentRequired = true;
    bool status = false;
    n.Initialize([&](const std::string&) { status = true; });
    Step(10);
    ASSERT_TRUE(status);

    int ad = -1;
    n.Load(NetworkAdFormat::Interstitial, "fallback-inter", [&](int handle, const std::string&) { ad = handle; });
    EXPECT_TRUE(n.LoadedBeforeCanRequestAds());
    EXPECT_EQ(SdkEventLog::Get().Count("adnetwork", "note", "load_before_can_request_ads"), 1);

    bool updated = false, formDone = false;
    n.RequestConsentInfoUpdate(false, [&](const std::optional<std::string>& error) { updated = !error; });
    Step(15);
    ASSERT_TRUE(updated);
    EXPECT_FALSE(n.CanRequestAds());  // the form is still owed
    n.LoadAndShowConsentFormIfRequired([&](const std::optional<std::string>& error) { formDone = !error; });
    Step(15);
    EXPECT_TRUE(formDone);
    EXPECT_TRUE(n.consentFormShown());
    EXPECT_TRUE(n.CanRequestAds());

    ASSERT_TRUE(engine->StepUntil([&] { return ad > 0; }, 60));
    std::vector<std::string> seen;
    int64_t micros = 0;
    n.AddListener(nullptr, [&](const NetworkAdEvent& e) {
        seen.push_back(NetworkAdEventKindName(e.kind));
        if (e.kind == NetworkAdEventKind::Paid) micros = e.valueMicros;
    });
    n.showSeconds = 1.0;
    EXPECT_TRUE(n.CanShow(ad));
    n.Show(ad);
    EXPECT_TRUE(seen.empty());
    Step(70);
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "impression", "paid", "closed"}));
    EXPECT_EQ(micros, n.paidMicros);
    EXPECT_FALSE(n.CanShow(ad));
}

TEST_F(SdkTest, SecondNetworkInitialiseFailureNeverCallsBack) {
    SimAdNetwork& n = SimAdNetwork::Get();
    n.initSucceeds = false;
    int calls = 0;
    n.Initialize([&](const std::string&) { ++calls; });
    Step(120);
    EXPECT_EQ(calls, 0);
}

TEST_F(SdkTest, AnalyticsDropsEventsBeforeTheDependencyCheck) {
    SimAnalytics& a = SimAnalytics::Get();
    std::optional<DependencyStatus> status;
    a.CheckDependencies([&](DependencyStatus s) { status = s; });
    Sdk::AnalyticsSdk().LogEvent("too_early");
    EXPECT_FALSE(status.has_value());
    Step(30);
    ASSERT_EQ(status, DependencyStatus::Available);
    a.SetUserProperty("campaign", "spring");
    Sdk::AnalyticsSdk().LogEvent("ad_impression", {{"ad_platform", std::string("Sim")},
                                                   {"value", 0.0125},
                                                   {"level", int64_t{12}}});
    Sdk::AnalyticsSdk().LogEvent("session_start");
    EXPECT_EQ(a.droppedCount(), 1);
    EXPECT_EQ(a.sentCount(), 2);
    auto dropped = SdkEventLog::Get().Find("analytics", "note", "dropped");
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].args["event"], "too_early");
    auto sent = SdkEventLog::Get().Find("analytics", "call", "log_event");
    EXPECT_EQ(sent[1].args["params"]["value"], 0.0125);
    EXPECT_EQ(sent[1].args["params"]["level"], 12);
    EXPECT_EQ(a.userProperties().at("campaign"), "spring");
}

TEST_F(SdkTest, AttributionReviewAndBridgeAreLogged) {
    Sdk::AttributionSdk().Activate();
    Sdk::AttributionSdk().TrackEvent("rewarded_5");
    Sdk::AttributionSdk().TrackAdRevenue({"SimNetwork", MediationPlatform::SecondNetwork, 0.5, "USD", {{"ad_format", "INTER"}}});
    ASSERT_EQ(SimAttribution::Get().revenueReports().size(), 1u);
    auto rev = SdkEventLog::Get().Find("attribution", "call", "track_ad_revenue");
    ASSERT_EQ(rev.size(), 1u);
    EXPECT_EQ(rev[0].args["platform"], "second_network");
    EXPECT_EQ(rev[0].args["extra"]["ad_format"], "INTER");

    int handle = 0;
    bool launched = false;
    Sdk::Review().RequestReviewFlow([&](bool ok, int h, const std::string&) { handle = ok ? h : 0; });
    Step(15);
    ASSERT_NE(handle, 0);
    Sdk::Review().LaunchReviewFlow(handle, [&] { launched = true; });
    EXPECT_FALSE(launched);
    Step(15);
    EXPECT_TRUE(launched);

    EXPECT_EQ(Sdk::Bridge().Call("com.partner.MediationInfo", "getInfo"), "not available");
    SimPlatformBridge::Get().SetAnswer("com.partner.MediationInfo", "getInfo", "a~~~b$$$c~~~d");
    EXPECT_EQ(Sdk::Bridge().Call("com.partner.MediationInfo", "getInfo"), "a~~~b$$$c~~~d");
    EXPECT_EQ(SdkEventLog::Get().Count("bridge", "call", "call"), 2);
}

TEST_F(SdkTest, NotificationsRejectNegativeValuesAndUse64BitIntervals) {
    struct Case {
        int id, d, h, m, s, count;
        bool ok;
        int64_t intervalMs;
    } cases[] = {
        {1, 0, 0, 0, 30, 1, true, 30000},
        {2, 1, 2, 3, 4, 3, true, (4 + 60 * 3 + 3600 * 2 + 86400 * 1) * 1000LL},
        {3, 30, 0, 0, 0, 1, true, 2592000000LL},  // beyond 32 bits
        {-1, 0, 0, 0, 5, 1, false, 5000},
        {4, 0, -1, 0, 0, 1, false, -3600000},
        {5, 0, 0, 0, 0, -2, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        NotificationRequest r;
        r.id = c.id;
        r.title = "Skyburst";
        r.text = "Your fighters are ready";
        r.colour = "FF8800";
        r.delayDays = c.d;
        r.delayHours = c.h;
        r.delayMinutes = c.m;
        r.delaySeconds = c.s;
        r.repeatCount = c.count;
        EXPECT_EQ(r.IntervalMs(), c.intervalMs);
        logLines.clear();
        EXPECT_EQ(Sdk::Notifications().Schedule(r), c.ok);
        if (!c.ok) {
            ASSERT_FALSE(logLines.empty());
            const std::string& line = logLines.back();
            const std::string tail = " Integer values must be positive numbers";
            EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
        }
    }
    EXPECT_EQ(SimLocalNotifications::Get().scheduled().size(), 3u);
    EXPECT_EQ(SdkEventLog::Get().Count("notifications", "call", "schedule"), 6);
}

TEST_F(SdkTest, NotificationSetupSchedulesWhenActivated) {
    GameObject* go = GameObject::Create("push");
    go->SetActive(false);
    auto* setup = go->AddComponent<LocalNotificationSetup>();
    setup->request.id = 7;
    setup->request.delayHours = 8;
    EXPECT_TRUE(SimLocalNotifications::Get().scheduled().empty());
    go->SetActive(true);
    go->SetActive(false);
    ASSERT_EQ(SimLocalNotifications::Get().scheduled().size(), 1u);
    EXPECT_EQ(SimLocalNotifications::Get().scheduled()[0].IntervalMs(), 8LL * 3600 * 1000);
    EXPECT_TRUE(setup->lastScheduled());
}

}  // namespace
