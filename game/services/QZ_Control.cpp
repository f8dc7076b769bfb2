/*
 * Decides when ads may be shown and makes sure that the code asking for one gets its answer.
 * Requests enter through QZ_Control, which handles bought ad removal and tester switches, pass
 * QZ_Interface, which logs them, and reach QZ_Ad, which talks to the mediation SDK. QZ_Ad keeps
 * one pending caller per full-screen format and refuses new requests while one is up; SDK events
 * then finish the request, restore the time scale and load the next ad. Loads need both the SDK's
 * start-up answer and consent. The Mrec classes at the end keep a list of open screens and show or
 * hide the medium rectangle for the latest one.
 */
#include "game/services/QZ_Control.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/sdk/Sdk.h"
#include "game/collection/MenuItem.h"
#include "game/collection/RVDebug.h"
#include "game/core/MGameManager.h"
#include "game/devtools/HackMode.h"
#include "game/save/PlayerSave.h"
#include "game/services/AnalyticsTracking.h"
#include "game/services/AttributionTracking.h"
#include "game/services/LogManager.h"
#include "game/services/ads/AdSettings.h"
#include "game/services/ads/AppOpenAdManager.h"
#include "game/ui/popup/PopupLoading.h"

namespace VMSDK {

namespace {

constexpr const char* kGameplayScene = "GameplayScene";
constexpr const char* kEnableMediationKey = "EnableMediation";
constexpr const char* kDefaultAdPlatform = "mediation";
// Waited twice around an interstitial: between raising the busy overlay and showing the ad, and
// again before the overlay is taken down.
constexpr double kOverlayLeadSeconds = 0.5;
constexpr double kAppOpenLeadSeconds = 1.0;
constexpr double kOverlayHideSeconds = 1.0;

sky::AdMediation& Ads() { return sky::Sdk::Mediation(); }

// The level being played, for the ad log: one above the highest passed, so 7 passed gives 8.
// Without a save it is 1.
int ProgressLevel() {
    const auto* save = Game::Save::PlayerSave::Instance();
    return save != nullptr ? save->HighestLevelPassed() + 1 : 1;
}

using Game::UI::Popup::PopupLoading;

}  // namespace

// ---- QZ_Control -----------------------------------------------------------------------------------

void QZ_Control::Awake() { Singleton::Awake(); }

// Without a save the answer is false, so the player counts as one who still sees ads.
bool QZ_Control::IsRemoveAds() {
    const auto* save = Game::Save::PlayerSave::Instance();
    return save != nullptr && save->RemoveAds();
}

void QZ_Control::RemoveAds() {
    // The flag must be stored before the ads are taken down, because DestroyMREC reads it to
    // decide whether to load another rectangle.
    if (auto* save = Game::Save::PlayerSave::Instance()) save->SetRemoveAds(true);
    if (QZ_Ad* ad = QZ_Ad::Current()) {
        ad->HideBanner();
        ad->DestroyMREC();
    }
}

bool QZ_Control::IsRewardReady() {
    const QZ_Ad* ad = QZ_Ad::Current();
    return ad != nullptr && Ads().IsReady(sky::AdFormat::Rewarded, ad->RewardAdUnitId);
}

void QZ_Control::ShowRewardAds(std::function<void(bool)> callBack, const std::string& where, int level) {
    // Testers' switches: the ad counts as watched at once and nothing is shown or recorded.
    if (Game::Hack::HackMode::Enable() || Game::Hack::HackMode::RemoveReward) {
        if (callBack) callBack(true);
        return;
    }
    QZ_Interface::Current().ShowRewardAds(std::move(callBack), where, level);
}

void QZ_Control::ShowInterAds(std::function<void()> callBack, const std::string& where) {
    // A player who removed ads continues at once, and the request is not logged either.
    if (IsRemoveAds()) {
        if (callBack) callBack();
        return;
    }
    QZ_Interface::Current().ShowInterstitialAd(std::move(callBack), where, 1);
}

void QZ_Control::HideBannerAds() {
    if (QZ_Ad* ad = QZ_Ad::Current()) ad->HideBanner();
}

void QZ_Control::ShowAoA() {
    QZ_Interface& qz = QZ_Interface::Current();
    // Works once per launch. While isJustLaunch is set, QZ_Interface::OnApplicationPause shows
    // nothing, so a resume during start-up cannot bring up an app-open ad ahead of this one.
    if (IsRemoveAds() || !qz.isJustLaunch) return;
    qz.isJustLaunch = false;
    if (auto* loading = Game::UI::Popup::PopupLoading::Instance()) {
        loading->DelayShow([] { QZ_Interface::Current().ShowAppOpenAd(); });
    } else {
        qz.ShowAppOpenAd();
    }
}

// ---- QZ_Interface ---------------------------------------------------------------------------------

void QZ_Interface::ShowRewardAds(std::function<void(bool)> callBack, const std::string& where, int /*level*/) {
    // Logged before it is known whether an ad is available, so the log counts requests, not ads
    // shown. The level logged comes from the save, not from the caller.
    VMNetWork::LogManager::LogAds(VMNetWork::AdsType::RewardedVideo, where, ProgressLevel());
    if (QZ_Ad* ad = QZ_Ad::Current()) {
        ad->ShowRewardAds(std::move(callBack));
        return;
    }
    // No ad front runs (a scene started on its own): the caller still gets its answer.
    RVDebug::Log("Show Reward Ads : no ad front");
    if (callBack) callBack(false);
}

void QZ_Interface::ShowInterstitialAd(std::function<void()> callBack, const std::string& where, int /*level*/) {
    VMNetWork::LogManager::LogAds(VMNetWork::AdsType::Interstitial, where, ProgressLevel());
    if (QZ_Ad* ad = QZ_Ad::Current()) {
        ad->ShowInterstitial(std::move(callBack));
        return;
    }
    // Without an ad front the caller still continues, since game flow may be waiting behind this
    // callback.
    if (callBack) callBack();
}

void QZ_Interface::ShowAppOpenAd() {
    const auto* save = Game::Save::PlayerSave::Instance();
    // A missing save blocks the ad, as does a tutorial flag that is not set, bought ad removal or
    // a running rate prompt.
    if (save == nullptr || !save->TutorialStartGame() || QZ_Control::IsRemoveAds() || isRateProgress) return;
    if (QZ_Ad* ad = QZ_Ad::Current()) ad->ShowAdIfReady();
}

void QZ_Interface::OnApplicationPause(bool paused) {
    // Acts on the return to the game, not on leaving it, and only after the launch ad has had its
    // turn.
    if (!paused && !isJustLaunch) ShowAppOpenAd();
}

// ---- QZ_Ad ----------------------------------------------------------------------------------------

sky::EventList<>& QZ_Ad::OnStartInterAds() {
    // A function-local static is built on first use and belongs to no single QZ_Ad, so listeners
    // stay registered when one ad front is replaced by another.
    static sky::EventList<> e;
    return e;
}

sky::EventList<>& QZ_Ad::OnCloseInterAds() {
    static sky::EventList<> e;
    return e;
}

sky::EventList<>& QZ_Ad::OnRewardedVideoAds() {
    static sky::EventList<> e;
    return e;
}

double QZ_Ad::RetryDelaySeconds(int attempts) {
    // Doubles the wait with each failure in a row: attempt 1 waits 2 s, attempt 3 waits 8 s, until
    // the exponent reaches kMaxRetryExponent. Negative counts are treated as 0, which gives 1 s.
    return std::pow(2.0, std::clamp(attempts, 0, kMaxRetryExponent));
}

void QZ_Ad::RestoreTimeScale() {
    // An ad may close while the game itself is paused. The scale then has to stay 0, or closing
    // the ad would set the paused game running.
    const auto* manager = Game::Core::MGameManager::Instance();
    const bool paused = manager != nullptr && manager->State() == Game::Core::GameState::Pause;
    sky::Time::SetTimeScale(paused ? 0.0f : 1.0f);
}

bool QZ_Ad::AdsAllowed() {
    // The second network's manager decides when it exists; otherwise its SDK is asked directly.
    if (const AppOpenAdManager* fallback = AppOpenAdManager::Instance()) return fallback->CanRequestAds();
    return sky::Sdk::SecondNetwork().CanRequestAds();
}

// True only when a banner is wanted, created and loaded. A wish alone is not enough, since it may
// be recorded before the SDK has answered.
bool QZ_Ad::IsShowBanner() const { return m_wantBanner && m_bannerCreated && m_bannerLoaded && !QZ_Control::IsRemoveAds(); }

void QZ_Ad::Awake() {
    // A second ad front destroys itself before it registers anything. Its OnDestroy then returns
    // at the first check and leaves the running front's state alone.
    if (QZ_Ad* current = s_current.get(); current != nullptr && current != this) {
        sky::GameObject::Destroy(gameObject());
        return;
    }
    s_current = sky::Ref<QZ_Ad>(this);
    // The unit ids are read before the listener is added, because OnAdEvent compares each event's
    // unit with them.
    interAdUnitId = AdSettings::Value(AdSettings::kInterUnit, QZ_Control::kInterUnit);
    RewardAdUnitId = AdSettings::Value(AdSettings::kRewardUnit, QZ_Control::kRewardUnit);
    bannerAdUnitId = AdSettings::Value(AdSettings::kBannerUnit, kBannerUnit);
    AppOpenAdUnitId = AdSettings::Value(AdSettings::kAppOpenUnit, kAppOpenUnit);
    mrecAdUnitId = AdSettings::Value(AdSettings::kMrecUnit, kMrecUnit);
    // The query looks up the current front on each call and captures nothing, so it can outlive
    // this object.
    Tovrin::Collection::MenuItem::SetBannerQuery([] {
        const QZ_Ad* ad = QZ_Ad::Current();
        return ad != nullptr && ad->IsShowBanner();
    });
    // Registered by name because the retries after a failed load call Invoke with these strings.
    DefineMethod("LoadInterstitial", [this] { LoadInterstitial(); });
    DefineMethod("LoadRewardedAd", [this] { LoadRewardedAd(); });

    sky::AdMediation& ads = Ads();
    // Added before Initialize, so events raised during the SDK's start-up already reach this
    // front.
    m_listenerId = ads.AddListener(sky::Ref<sky::Object>(this), [this](const sky::AdEvent& e) { OnAdEvent(e); });
    ads.SetSdkKey(AdSettings::Value(AdSettings::kMediationSdkKey, kDesktopSdkKey));
    // One start-up per ad front; the SDK answers even when another front had started it before.
    m_sdkStarting = true;
    // Initialize may answer after this object is destroyed. The reference then yields null and the
    // answer is dropped.
    sky::Ref<QZ_Ad> self(this);
    ads.Initialize([self] {
        if (QZ_Ad* ad = self.get()) ad->OnSdkInitialized();
    });
}

void QZ_Ad::OnDestroy() {
    if (s_current.get() != this) return;
    if (m_listenerId != 0) Ads().RemoveListener(m_listenerId);
    // Nobody is left to answer: the waiting callers get theirs now.
    if (m_rewardPending) {
        m_rewardPending = false;
        auto callback = std::move(callBackRewardAds);
        callBackRewardAds = nullptr;
        if (callback) callback(false);
    }
    AnswerInterstitial();
    // Cleared last, so callbacks run above still find this front through Current().
    s_current = {};
}

void QZ_Ad::OnApplicationPause(bool paused) { QZ_Interface::Current().OnApplicationPause(paused); }

void QZ_Ad::OnSdkInitialized() {
    if (m_sdkReady) return;  // a repeated answer of the SDK starts nothing twice
    m_sdkStarting = false;
    // Must be set before the loads below, because each of them returns at once while it is false.
    m_sdkReady = true;
    sky::AdMediation& ads = Ads();
    if (sky::PrefStore::Current().GetInt(kEnableMediationKey, 0) == 1) ads.ShowMediationDebugger();
    // App-open, interstitial and rewarded units load once the consent step allows it.
    LoadAppOpen();
    LoadInterstitial();
    LoadRewardedAd();
    ads.CreateBanner(bannerAdUnitId, sky::AdPosition::BottomCenter);
    ads.SetBannerExtraParameter(bannerAdUnitId, "adaptive_banner", "true");
    // ApplyBanner does nothing until this is set. With it set, a ShowBanner call made before the
    // SDK answered takes effect now.
    m_bannerCreated = true;
    ApplyBanner();
    ads.CreateMRec(mrecAdUnitId, sky::AdPosition::TopCenter);
}

// Catches up on loads that were turned away for lack of consent: those loaders just return and
// schedule no retry. Formats that already have an ad ready are not loaded again.
void QZ_Ad::OnAdsAllowed() {
    if (!m_sdkReady) return;  // the start-up loads follow the SDK's answer
    if (!Ads().IsReady(sky::AdFormat::AppOpen, AppOpenAdUnitId)) LoadAppOpen();
    if (!Ads().IsReady(sky::AdFormat::Interstitial, interAdUnitId)) LoadInterstitial();
    if (!Ads().IsReady(sky::AdFormat::Rewarded, RewardAdUnitId)) LoadRewardedAd();
}

void QZ_Ad::LoadInterstitial() {
    // Checked on each call, delayed retries included, so a retry that fires after permission is
    // withdrawn loads nothing.
    if (!m_sdkReady || !AdsAllowed()) return;
    Ads().Load(sky::AdFormat::Interstitial, interAdUnitId);
}

void QZ_Ad::LoadRewardedAd() {
    if (!m_sdkReady || !AdsAllowed()) return;
    Ads().Load(sky::AdFormat::Rewarded, RewardAdUnitId);
}

void QZ_Ad::LoadAppOpen() {
    if (!m_sdkReady || !AdsAllowed()) return;
    Ads().Load(sky::AdFormat::AppOpen, AppOpenAdUnitId);
}

void QZ_Ad::OnAdEvent(const sky::AdEvent& event) {
    // Revenue is handled before the unit checks because it is reported the same way for every
    // format, and it changes no show state.
    if (event.kind == sky::AdEventKind::RevenuePaid) {
        OnAdRevenuePaidEvent(event);
        return;
    }
    switch (event.format) {
        case sky::AdFormat::Interstitial:
            // Events for units other than this front's own are ignored, here and in the cases
            // below.
            if (event.unitId == interAdUnitId) OnInterEvent(event);
            break;
        case sky::AdFormat::Rewarded:
            if (event.unitId == RewardAdUnitId) OnRewardEvent(event);
            break;
        case sky::AdFormat::AppOpen:
            if (event.unitId == AppOpenAdUnitId) OnAppOpenEvent(event);
            break;
        case sky::AdFormat::Banner:
            if (event.unitId == bannerAdUnitId) OnBannerEvent(event);
            break;
        case sky::AdFormat::MRec:
            if (event.unitId == mrecAdUnitId) OnMrecEvent(event);
            break;
    }
}

void QZ_Ad::OnAdRevenuePaidEvent(const sky::AdEvent& event) {
    const std::string format = sky::AdFormatName(event.format);
    VMNetWork::AnalyticsTracking::LogAdImpression(AdSettings::Value(AdSettings::kAdPlatform, kDefaultAdPlatform),
                                                  event.network, event.unitId, format, event.revenue);
    VMNetWork::AttributionTracking::LogAdRevenue(event.network, VMNetWork::AttributionTracking::kMediationTag,
                                                 event.revenue, "USD", format);
}

// ---- flags ----

void QZ_Ad::SetNormalAdShowing() {
    ++m_normalGeneration;  // a clear still pending for an older ad does not touch this one
    isShowingNormalAd = true;
}

void QZ_Ad::ClearNormalAd() {
    ++m_normalGeneration;
    isShowingNormalAd = false;
}

void QZ_Ad::ClearNormalAdAfter(double realSeconds) {
    // The routine takes the generation as it is now. If it starts at 4 and a new ad raises the
    // count to 5, it wakes, sees the difference and leaves the new ad's flag set.
    StartRoutine(IE_ClearNormal(m_normalGeneration, realSeconds));
}

void QZ_Ad::SetAppOpenShowing() {
    ++m_aoaGeneration;
    isShowingAOA = true;
}

void QZ_Ad::ClearAppOpen() {
    ++m_aoaGeneration;
    isShowingAOA = false;
}

void QZ_Ad::ClearAppOpenAfter(double realSeconds) { StartRoutine(IE_ClearAppOpen(m_aoaGeneration, realSeconds)); }

sky::Routine QZ_Ad::IE_ClearNormal(int generation, double seconds) {
    co_await sky::WaitRealSeconds(seconds);
    if (generation == m_normalGeneration) isShowingNormalAd = false;
}

sky::Routine QZ_Ad::IE_ClearAppOpen(int generation, double seconds) {
    co_await sky::WaitRealSeconds(seconds);
    // Same rule as for normal ads: any set or clear since the timer began makes this late clear do
    // nothing.
    if (generation == m_aoaGeneration) isShowingAOA = false;
}

// ---- rewarded ----

void QZ_Ad::ShowRewardAds(std::function<void(bool)> callback) {
    // The three full-screen formats exclude one another, so no request can overwrite the callback
    // of one still waiting.
    if (m_rewardPending || m_interPending || m_aoaShowing) {
        // The ad already up keeps its own caller; this one is refused at once.
        RVDebug::Log("Show Reward Ads : busy");
        if (callback) callback(false);
        return;
    }
    if (!Ads().IsReady(sky::AdFormat::Rewarded, RewardAdUnitId)) {
        ClearNormalAd();
        RVDebug::Log("Show Reward Ads : False");
        if (callback) callback(false);
        return;
    }
    callBackRewardAds = std::move(callback);
    // The whole state is set before Show, because OnRewardEvent ignores display, reward and close
    // events while no request is pending.
    m_rewardPending = true;
    m_rewardClosed = false;
    isWatchedVideo = false;
    SetNormalAdShowing();
    Ads().Show(sky::AdFormat::Rewarded, RewardAdUnitId);
}

void QZ_Ad::OnRewardEvent(const sky::AdEvent& event) {
    switch (event.kind) {
        case sky::AdEventKind::Loaded:
            retryAttemptReward = 0;
            break;
        case sky::AdEventKind::LoadFailed:
            ++retryAttemptReward;
            RVDebug::LogFormat("Rewarded load failed ({0}): retry in {1} s", event.message,
                               RetryDelaySeconds(retryAttemptReward));
            // A successful load resets the counter, so the waits grow only over failures in a row:
            // 2 s, then 4 s, then 8 s.
            Invoke("LoadRewardedAd", RetryDelaySeconds(retryAttemptReward));
            break;
        case sky::AdEventKind::Displayed:
            if (!m_rewardPending) break;
            SetNormalAdShowing();
            VMNetWork::AttributionTracking::LogRewardAds();
            break;
        case sky::AdEventKind::RewardReceived:
            if (!m_rewardPending) break;
            isWatchedVideo = true;
            // The reward came after the close: the wait for it ends now.
            if (m_rewardClosed) {
                StopRoutine("IE_WaitLateReward");
                FinishReward();
            }
            break;
        case sky::AdEventKind::Hidden:
            // The SDK may report the close before the reward. With the reward already in, the
            // request finishes now; otherwise it stays open for a short wait, and m_rewardClosed
            // makes a second close event harmless.
            if (!m_rewardPending || m_rewardClosed) break;
            m_rewardClosed = true;
            if (isWatchedVideo) {
                FinishReward();
            } else {
                StartRoutine("IE_WaitLateReward", IE_WaitLateReward());
            }
            break;
        case sky::AdEventKind::DisplayFailed:
            RVDebug::LogFormat("Rewarded display failed: {0} {1}", event.errorCode, event.message);
            if (!m_rewardPending || m_rewardClosed) break;
            isWatchedVideo = false;
            m_rewardClosed = true;
            FinishReward();
            // Runs after FinishReward on purpose: it raises the generation, which cancels the hold
            // timer started there. No ad was seen, so nothing needs to be held back.
            ClearNormalAd();
            break;
        default:
            break;
    }
}

sky::Routine QZ_Ad::IE_WaitLateReward() {
    co_await sky::WaitRealSeconds(kLateRewardSeconds);
    // Reached only when no reward came in time, since a late reward stops this routine.
    // isWatchedVideo is still false, so the caller is told the ad was not watched.
    FinishReward();
}

void QZ_Ad::FinishReward() {
    if (!m_rewardPending) return;
    m_rewardPending = false;
    // Copied first, because the callback may ask for another rewarded ad and ShowRewardAds resets
    // isWatchedVideo. Pending state and callback are cleared before the call for the same reason.
    const bool watched = isWatchedVideo;
    auto callback = std::move(callBackRewardAds);
    callBackRewardAds = nullptr;
    if (callback) callback(watched);
    if (watched) OnRewardedVideoAds().Invoke();
    RestoreTimeScale();
    LoadRewardedAd();
    // The flag stays set for a while after the close, so that the app's resume after the ad does
    // not bring up an app-open ad.
    ClearNormalAdAfter(kNormalAdHoldSeconds);
}

// ---- interstitial ----

void QZ_Ad::AnswerInterstitial() {
    if (!m_interPending) return;
    m_interPending = false;
    // Cleared before the call: an answer that comes twice, or a request made from inside the
    // callback, can never run this caller again.
    auto callback = std::move(CallBackInterAds);
    CallBackInterAds = nullptr;
    if (callback) callback();
}

void QZ_Ad::ShowInterstitial(std::function<void()> callBack) {
    if (m_interPending || m_rewardPending || m_aoaShowing) {
        // The ad already up keeps its own caller; this one is answered at once.
        RVDebug::Log("Show interstitial : busy");
        if (callBack) callBack();
        return;
    }
    CallBackInterAds = std::move(callBack);
    m_interPending = true;
    if (Ads().IsReady(sky::AdFormat::Interstitial, interAdUnitId)) {
        SetNormalAdShowing();
        // Tells OnInterEvent that the mediation ad belongs to this request; without it the display
        // and close events are dropped and the caller would not be answered by them.
        m_interShowing = true;
        StartRoutine("ShowInterAfterLoading", ShowInterAfterLoading());
        OnStartInterAds().Invoke();
        RVDebug::Log("---------SHOW INTER ADS ------------");
        return;
    }
    // Here the request stays pending while m_interShowing stays false, so mediation events do not
    // answer it. Other full-screen requests are refused until AnswerInterstitial runs.
    if (AppOpenAdManager* fallback = AppOpenAdManager::Instance()) {
        fallback->ShowFallbackInterstitialAd();
        return;
    }
    // Neither network can show anything, so the caller goes on at once.
    ClearNormalAd();
    AnswerInterstitial();
}

sky::Routine QZ_Ad::ShowInterAfterLoading() {
    PopupLoading::ShowBusy();
    co_await sky::WaitRealSeconds(kOverlayLeadSeconds);
    if (!Ads().IsReady(sky::AdFormat::Interstitial, interAdUnitId)) {
        // The ad went away during the wait: showing it would never answer.
        m_interShowing = false;
        ClearNormalAd();
        PopupLoading::HideBusy();
        RestoreTimeScale();
        AnswerInterstitial();
        co_return;
    }
    Ads().Show(sky::AdFormat::Interstitial, interAdUnitId);
    VMNetWork::AttributionTracking::LogInter();
    // Counted in real seconds because the Displayed event sets the time scale to 0 while the ad is
    // up.
    co_await sky::WaitRealSeconds(kOverlayLeadSeconds);
    PopupLoading::HideBusy();
}

void QZ_Ad::OnInterEvent(const sky::AdEvent& event) {
    switch (event.kind) {
        case sky::AdEventKind::Loaded:
            retryAttemptInter = 0;
            break;
        case sky::AdEventKind::LoadFailed:
            ++retryAttemptInter;
            RVDebug::LogFormat("Interstitial load failed ({0}): retry in {1} s", event.message,
                               RetryDelaySeconds(retryAttemptInter));
            Invoke("LoadInterstitial", RetryDelaySeconds(retryAttemptInter));
            break;
        case sky::AdEventKind::Displayed:
            if (!m_interShowing) break;
            SetNormalAdShowing();
            sky::Time::SetTimeScale(0.0f);
            break;
        case sky::AdEventKind::Hidden:
            if (!m_interShowing) break;
            m_interShowing = false;
            // Time runs again before the close listeners and the caller are told. The caller comes
            // last, after the hold timer has started, so an ad requested from its callback raises
            // the generation and keeps its own flag.
            RestoreTimeScale();
            OnCloseInterAds().Invoke();
            ClearNormalAdAfter(kNormalAdHoldSeconds);
            LoadInterstitial();
            AnswerInterstitial();
            break;
        case sky::AdEventKind::DisplayFailed:
            RVDebug::Log("LogEventAdsInterFail : " + event.message);
            if (!m_interShowing) break;
            m_interShowing = false;
            // Cleared at once, without the hold used after a normal close, because no ad covered
            // the game.
            ClearNormalAd();
            RestoreTimeScale();
            PopupLoading::HideBusyAfter(kOverlayHideSeconds);
            LoadInterstitial();
            AnswerInterstitial();
            break;
        default:
            break;
    }
}

// ---- app-open ----

void QZ_Ad::ShowAdIfReady() {
    const AppOpenAdManager* fallback = AppOpenAdManager::Instance();
    const bool fallbackShowing = fallback != nullptr && fallback->isShowingAd;
    // The two flags outlast the ads themselves by their hold times, so a resume right after any ad
    // is skipped here as well.
    if (isShowingAOA || isShowingNormalAd || fallbackShowing || m_interPending || m_rewardPending) {
        RVDebug::LogFormat("App open skipped: AOA {0}, normal ad {1}, fallback {2}", isShowingAOA, isShowingNormalAd,
                           fallbackShowing);
        return;
    }
    if (Ads().IsReady(sky::AdFormat::AppOpen, AppOpenAdUnitId)) {
        SetAppOpenShowing();
        m_aoaShowing = true;
        StartRoutine("ShowAOAAfterLoading", ShowAOAAfterLoading());
        return;
    }
    // The second network gets this chance, while the mediation unit is loaded for the next one.
    RVDebug::Log("App open ad not ready: asking the second network");
    if (AppOpenAdManager* second = AppOpenAdManager::Instance()) second->ShowAdIfAvailable();
    LoadAppOpen();
}

sky::Routine QZ_Ad::ShowAOAAfterLoading() {
    PopupLoading::ShowBusy();
    co_await sky::WaitRealSeconds(kAppOpenLeadSeconds);
    // The ad may be gone after the wait. FinishAppOpen then takes down the overlay and the flags,
    // since no event would follow to do it.
    if (!Ads().IsReady(sky::AdFormat::AppOpen, AppOpenAdUnitId)) {
        FinishAppOpen();
        co_return;
    }
    Ads().Show(sky::AdFormat::AppOpen, AppOpenAdUnitId);
}

void QZ_Ad::FinishAppOpen() {
    // Lets the missing-ad path, a failed display and a close all end here, with only the first of
    // them taking effect.
    if (!m_aoaShowing) return;
    m_aoaShowing = false;
    RestoreTimeScale();
    PopupLoading::HideBusyAfter(kOverlayHideSeconds);
    ClearAppOpenAfter(kAppOpenHoldSeconds);
    LoadAppOpen();
}

// Load results are not handled here, so a failed load starts no timed retry. New loads come from
// start-up, OnAdsAllowed, ShowAdIfReady and FinishAppOpen.
void QZ_Ad::OnAppOpenEvent(const sky::AdEvent& event) {
    switch (event.kind) {
        case sky::AdEventKind::Displayed:
            if (!m_aoaShowing) break;
            SetAppOpenShowing();
            sky::Time::SetTimeScale(0.0f);
            break;
        case sky::AdEventKind::DisplayFailed:
            RVDebug::Log("App open ad failed to display: " + event.message);
            FinishAppOpen();
            break;
        case sky::AdEventKind::Hidden:
            FinishAppOpen();
            break;
        default:
            break;
    }
}

// ---- banner ----

void QZ_Ad::HandleShowBanner() {
    // The banner belongs to the gameplay scene. Elsewhere it is hidden but not destroyed, so it
    // can return without being created again.
    if (sky::SceneManager::Get().ActiveSceneName() == kGameplayScene) {
        ShowBanner();
    } else {
        HideBanner();
        RVDebug::Log("Not InGame scene or _isReviewIos -> don't show banner");
    }
}

void QZ_Ad::ShowBanner() {
    if (QZ_Control::IsRemoveAds()) {
        DestroyBanner();
        return;
    }
    // Records the wish separately from the SDK's state, so a call made before the banner exists is
    // not lost.
    m_wantBanner = true;
    ApplyBanner();
}

void QZ_Ad::HideBanner() {
    m_wantBanner = false;
    ApplyBanner();
}

void QZ_Ad::DestroyBanner() {
    // The wish is dropped even when no banner exists yet; otherwise start-up would create the
    // banner and show it.
    m_wantBanner = false;
    if (!m_bannerCreated) return;
    Ads().DestroyBanner(bannerAdUnitId);
    m_bannerCreated = false;
    m_bannerLoaded = false;
}

void QZ_Ad::ApplyBanner() {
    // Before the SDK answers there is no banner yet; the wish is applied once it is created.
    if (!m_bannerCreated) return;
    if (m_wantBanner) {
        Ads().ShowBanner(bannerAdUnitId);
    } else {
        Ads().HideBanner(bannerAdUnitId);
    }
}

void QZ_Ad::OnBannerEvent(const sky::AdEvent& event) {
    if (event.kind == sky::AdEventKind::Loaded) m_bannerLoaded = true;
    if (event.kind == sky::AdEventKind::LoadFailed) m_bannerLoaded = false;
}

// ---- medium rectangle ----

void QZ_Ad::LoadMRec() {
    if (QZ_Control::IsRemoveAds() || !m_sdkReady || !AdsAllowed()) return;
    // Stays false until the Loaded event for this request arrives.
    mrecIsLoaded = false;
    Ads().LoadMRec(mrecAdUnitId);
}

void QZ_Ad::ShowMRec() {
    if (QZ_Control::IsRemoveAds() || !m_sdkReady) return;
    // Automatic refresh is stopped before the rectangle appears, so the refresh does not swap the
    // ad while it is on screen.
    StopMRecAutoRefresh();
    Ads().ShowMRec(mrecAdUnitId);
}

void QZ_Ad::StopMRecAutoRefresh() {
    if (m_sdkReady) Ads().StopMRecAutoRefresh(mrecAdUnitId);
}

void QZ_Ad::DestroyMREC() {
    mrecIsLoaded = false;
    if (!m_sdkReady) return;
    StopMRecAutoRefresh();
    // The rectangle is hidden rather than destroyed, and a new ad is loaded for the next screen
    // unless the player removed ads.
    Ads().HideMRec(mrecAdUnitId);
    if (!QZ_Control::IsRemoveAds()) LoadMRec();
}

void QZ_Ad::OnMrecEvent(const sky::AdEvent& event) {
    if (event.kind == sky::AdEventKind::Loaded) mrecIsLoaded = true;
    if (event.kind == sky::AdEventKind::LoadFailed) {
        mrecIsLoaded = false;
        RVDebug::Log("LogEventAdsFail : " + event.unitId + " " + event.message);
    }
    if (event.kind == sky::AdEventKind::Expanded || event.kind == sky::AdEventKind::Collapsed) {
        RVDebug::Log(std::string("MREC ") + sky::AdEventKindName(event.kind));
    }
}

// ---- MrecController / MrecElement -----------------------------------------------------------------

namespace Mrec {

bool MrecController::IsExist(const MrecElement* element) const {
    return std::any_of(elements.begin(), elements.end(), [element](const sky::Ref<MrecElement>& e) { return e.get() == element; });
}

void MrecController::Add(MrecElement* element) {
    // A screen already listed keeps its place and is not moved to the end, the position NextState
    // reads.
    if (element == nullptr || IsExist(element)) return;
    elements.emplace_back(element);
}

void MrecController::Remove(MrecElement* element) {
    // Also drops references whose screen has already been destroyed.
    std::erase_if(elements, [element](const sky::Ref<MrecElement>& e) { return e.get() == element || e.get() == nullptr; });
}

void MrecController::Clear() {
    elements.clear();
    Hide();
}

void MrecController::Show() {
    if (QZ_Ad* ad = QZ_Ad::Current()) ad->ShowMRec();
}

void MrecController::Hide() {
    if (QZ_Ad* ad = QZ_Ad::Current()) ad->DestroyMREC();
}

void MrecController::NextState() {
    // A screen destroyed without its hide leaves nothing behind.
    std::erase_if(elements, [](const sky::Ref<MrecElement>& e) { return e.get() == nullptr; });
    // The last entry is the latest screen still open. With A (rectangle) and then B (none) listed,
    // closing B leaves A last, so the rectangle returns. An empty list hides it.
    if (!elements.empty() && elements.back()->IsMrec()) {
        Show();
    } else {
        Hide();
    }
}

void MrecElement::_Active() {
    MrecController& controller = MrecController::Instance();
    controller.Add(this);
    if (isMrec) {
        controller.Show();
    } else {
        // A screen without a rectangle has to hide the one left by the screen beneath it.
        controller.Hide();
    }
}

void MrecElement::BindTo(sky::EventList<>& onShow, sky::EventList<>& onHide) {
    // The event lists may outlive this element, so the listeners hold a reference that yields null
    // once it is destroyed.
    sky::Ref<MrecElement> self(this);
    onShow.AddListener(this, [self] {
        if (MrecElement* e = self.get()) e->_Active();
    });
    onHide.AddListener(this, [self] {
        if (MrecElement* e = self.get()) e->_Deactive();
    });
}

void MrecElement::_Deactive() {
    MrecController& controller = MrecController::Instance();
    // Removed before NextState, which would otherwise still find the closing screen at the end of
    // the list.
    controller.Remove(this);
    controller.NextState();
}

}  // namespace Mrec

}  // namespace VMSDK
