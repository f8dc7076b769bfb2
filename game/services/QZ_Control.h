#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/collection/Singleton.h"

namespace sky {
struct AdEvent;
class Image;
class Sprite;
enum class AdFormat;
}  // namespace sky

namespace VMSDK {

namespace Mrec {
class MrecElement;
}

// The game-side ad front. Screens and the game flow ask it for rewarded ads and interstitials.
// Every request gets exactly one answer: a rewarded request is answered true once the reward was
// earned and false when the ad was skipped, failed or none was ready; an interstitial request is
// answered once its ad has closed, failed, or at once when there is none. The component holds no
// state: it lives on the kept ads object so that Instance() tells whether the ad front runs.
class QZ_Control : public Tovrin::Collection::Singleton<QZ_Control> {
public:
    // The unit ids used on the desktop when the settings name none.
    static constexpr const char* kInterUnit = "skyburst_inter";
    static constexpr const char* kRewardUnit = "skyburst_rewarded";

    static bool IsRemoveAds();
    // Switches forced ads off for good and takes the banner and the medium rectangle down.
    static void RemoveAds();
    static void ShowRewardAds(std::function<void(bool watched)> callBack, const std::string& where, int level = 1);
    static void ShowInterAds(std::function<void()> callBack, const std::string& where);
    static void HideBannerAds();
    // Shows an app-open ad behind the busy overlay the first time it is asked after launch.
    static void ShowAoA();
    static bool IsRewardReady();

    void Awake() override;
};

// The ad entry points: each rewarded or interstitial request is recorded for the telemetry before
// it goes to the mediation side, and a return of the app to the foreground asks for an app-open ad.
class QZ_Interface : public sky::EngineService {
public:
    // Set when the ad front starts; while set, a return of the app to the foreground shows no
    // app-open ad. The begin-scene loading screen clears it.
    bool isJustLaunch = true;
    // A rating hand-off (store review) is in progress: no app-open ad meanwhile. It clears itself
    // a few seconds after the hand-off.
    bool isRateProgress = false;

    void ShowRewardAds(std::function<void(bool)> callBack, const std::string& where, int level);
    void ShowInterstitialAd(std::function<void()> callBack, const std::string& where, int level);
    void ShowAppOpenAd();
    // The app went to the background (true) or came back (false).
    void OnApplicationPause(bool paused);

    // The promoted game of the cross-promotion, copied from the remote configuration.
    std::string NamePush;
    std::string UrlIconPush;
    std::string UrlPush;
    int statusPush = 0;

    // An older family of event calls, kept for tools; the game itself does not call them.
    // An analytics event without parameters, only once analytics is ready.
    static void LogEvent(const std::string& name);
    // "finish_tutorial", then the attribution event "af_pass_tutorial".
    static void LogFinishTutorial();
    // Once per newly reached level ("newestLevel"): levels up to 10 and 20, 30, 50.
    static void LogPassLevel(int level);
    // Counts "session_start"; the 3rd to 6th send their events.
    static void LogSessionStart();

    static QZ_Interface& Current() { return sky::Engine::Get().GetService<QZ_Interface>(); }

    // Cross-promotion and the rating hand-off (QZ_Promotion.cpp).
    std::vector<std::string> linkApp;   // store links of the other games
    std::vector<std::string> linkIcon;  // their icon addresses, index-aligned with linkApp
    std::vector<std::shared_ptr<sky::Sprite>> iconList;  // icons already built, by index
    int _numb = 0;
    std::string UrlMoreGame;
    std::string UrlIconMoreGame;

    // Picks a random promoted game and puts its icon on `img`; `onShown` gets the game's link once
    // its icon is on the image (never when the icon could not be had).
    void GeneralIcon(sky::Image* img, std::function<void(const std::string& link)> onShown = {});
    // Opens the link of the last pick.
    void ClickMoreGame();
    // Replaces the promoted games (index-aligned lists) and frees every icon built for the old ones.
    void SetPromotedGames(std::vector<std::string> links, std::vector<std::string> icons);
    void ReleaseIcons();
    void RateInApp();
    void ShowReviewInApp();
    void DelayChangeRateProgress();
    void InitReviewAndroid();
    // Links the game hands to the system: https pages and store addresses only.
    static bool IsOpenableLink(const std::string& url);
    static bool IsStoreAddress(const std::string& url);
    static bool OpenLink(const std::string& url);
    // The "id" value of a store link's query, or empty.
    static std::string StoreId(const std::string& link);
    // This game's store page.
    static std::string StorePageUrl();

private:
    void EnsureRateClock();
    uint64_t m_iconGeneration = 1;
    int m_reviewHandle = 0;
    uint64_t m_reviewRun = 0;
    double m_rateProgressUntil = 0.0;
    int m_rateClockId = 0;
};

// The mediation side: starts the ad-mediation SDK and loads, retries, shows and answers its five
// units (interstitial, rewarded, app-open, banner, medium rectangle). It keeps the flags that say a
// full-screen ad is up, sets the time scale around full-screen ads and reports paid impressions.
class QZ_Ad : public sky::Behaviour {
public:
    static constexpr const char* kMrecUnit = "skyburst_mrec";
    static constexpr const char* kBannerUnit = "skyburst_banner";
    static constexpr const char* kAppOpenUnit = "skyburst_appopen";
    static constexpr const char* kDesktopSdkKey = "skyburst-desktop";
    // A reward the SDK reports after the ad has closed still counts within this real time.
    static constexpr double kLateRewardSeconds = 0.5;
    // How long the flags stay set after their ad closed, real seconds.
    static constexpr double kNormalAdHoldSeconds = 2.0;
    static constexpr double kAppOpenHoldSeconds = 8.0;
    // The longest back-off between load retries is 2^kMaxRetryExponent seconds.
    static constexpr int kMaxRetryExponent = 6;

    static QZ_Ad* Current() { return s_current.get(); }

    // The five mediation unit ids, read from the settings at start-up.
    std::string interAdUnitId;
    std::string RewardAdUnitId;
    std::string bannerAdUnitId;
    std::string AppOpenAdUnitId;
    std::string mrecAdUnitId;

    int retryAttemptInter = 0;
    int retryAttemptReward = 0;
    bool isWatchedVideo = false;
    std::function<void(bool)> callBackRewardAds;
    // The caller of the current interstitial, of either network. AnswerInterstitial runs it once.
    std::function<void()> CallBackInterAds;
    // A rewarded ad or an interstitial is up, or closed less than two seconds ago.
    bool isShowingNormalAd = false;
    // An app-open ad is up, or closed less than eight seconds ago.
    bool isShowingAOA = false;
    bool mrecIsLoaded = false;

    // The bottom banner is shown: asked for, filled, and ads not removed. The UI moves its items
    // by their banner offset only while this holds.
    bool IsShowBanner() const;
    void SetIsShowBanner(bool value) { m_wantBanner = value; }

    static sky::EventList<>& OnStartInterAds();
    static sky::EventList<>& OnCloseInterAds();
    static sky::EventList<>& OnRewardedVideoAds();

    // Delay before the n-th consecutive load retry: 2, 4, 8, 16, 32, then 64 s.
    static double RetryDelaySeconds(int attempts);

    void ShowRewardAds(std::function<void(bool)> callback);
    void ShowInterstitial(std::function<void()> callBack);
    void ShowAdIfReady();
    void HandleShowBanner();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void ShowMRec();
    void LoadMRec();
    void StopMRecAutoRefresh();
    void DestroyMREC();

    // Shared with the fallback network.
    // Answers the waiting interstitial caller once; the field is cleared before the call.
    void AnswerInterstitial();
    bool IsInterstitialPending() const { return m_interPending; }
    void SetNormalAdShowing();
    void ClearNormalAd();
    void ClearNormalAdAfter(double realSeconds);
    void SetAppOpenShowing();
    void ClearAppOpen();
    void ClearAppOpenAfter(double realSeconds);
    // The consent step now lets ads be requested: starts the loads held back until then.
    void OnAdsAllowed();
    // Whether an ad may be requested now (the consent step allows it).
    static bool AdsAllowed();

    // 0 while the game is paused, else 1: what the time scale returns to after a full-screen ad.
    static void RestoreTimeScale();

    bool IsSdkInitialized() const { return m_sdkReady; }

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void OnSdkInitialized();
    void OnAdEvent(const sky::AdEvent& event);
    void OnInterEvent(const sky::AdEvent& event);
    void OnRewardEvent(const sky::AdEvent& event);
    void OnAppOpenEvent(const sky::AdEvent& event);
    void OnBannerEvent(const sky::AdEvent& event);
    void OnMrecEvent(const sky::AdEvent& event);
    void OnAdRevenuePaidEvent(const sky::AdEvent& event);
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadAppOpen();
    void FinishReward();
    void FinishAppOpen();
    void ApplyBanner();

    sky::Routine ShowInterAfterLoading();
    sky::Routine ShowAOAAfterLoading();
    sky::Routine IE_WaitLateReward();
    sky::Routine IE_ClearNormal(int generation, double seconds);
    sky::Routine IE_ClearAppOpen(int generation, double seconds);

    bool m_sdkReady = false;
    bool m_sdkStarting = false;
    int m_listenerId = 0;
    // A caller waits for CallBackInterAds (either network).
    bool m_interPending = false;
    // The mediation interstitial was shown and has not closed or failed yet.
    bool m_interShowing = false;
    bool m_rewardPending = false;
    bool m_rewardClosed = false;
    bool m_aoaShowing = false;
    bool m_wantBanner = false;
    bool m_bannerCreated = false;
    bool m_bannerLoaded = false;
    int m_normalGeneration = 0;
    int m_aoaGeneration = 0;

    static inline sky::Ref<QZ_Ad> s_current;
};

namespace Mrec {

// Screens that carry an MrecElement push it while they show; the top one decides whether the
// medium rectangle is up.
class MrecController : public sky::EngineService {
public:
    static MrecController& Instance() { return sky::Engine::Get().GetService<MrecController>(); }

    bool IsExist(const MrecElement* element) const;
    void Add(MrecElement* element);
    void Remove(MrecElement* element);
    // Empties the stack and takes the medium rectangle down.
    void Clear();
    void Show();
    void Hide();
    void NextState();
    size_t Count() const { return elements.size(); }

private:
    std::vector<sky::Ref<MrecElement>> elements;
};

// Put on a screen that may show the medium rectangle; bind _Active/_Deactive to its show and hide.
class MrecElement : public sky::Behaviour {
public:
    bool isMrec = false;
    bool IsMrec() const { return isMrec; }
    void _Active();
    void _Deactive();
    // Binds _Active and _Deactive to a screen's show and hide events.
    void BindTo(sky::EventList<>& onShow, sky::EventList<>& onHide);
};

}  // namespace Mrec

using Mrec::MrecController;
using Mrec::MrecElement;

}  // namespace VMSDK
