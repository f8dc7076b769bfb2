#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/collection/Singleton.h"

namespace sky {
struct AdEvent;
class Image;
class Sprite;
}  // namespace sky

namespace VMSDK {

// The ad front of the game over the mediation SDK: interstitials between screens and rewarded ads
// for the in-game rewards. One instance on the object kept across scene loads; with none (a scene
// started on its own, a tool) every call behaves as if no ad were ready.
class QZ_Control : public Tovrin::Collection::Singleton<QZ_Control> {
public:
    static constexpr const char* kInterUnit = "skyburst_inter";
    static constexpr const char* kRewardUnit = "skyburst_rewarded";
    // A reward that the SDK reports after the ad has closed still counts within this time.
    static constexpr double kLateRewardSeconds = 0.5;
    // The desktop stand-in's key when the "mediation_sdk_key" setting names none.
    static constexpr const char* kDesktopSdkKey = "skyburst-desktop";
    // The mediation platform named in the ad-impression event.
    static constexpr const char* kAdPlatform = "mediation";

    // Shows an interstitial unless ads are removed; `callBack` runs once the ad has closed, or at
    // once when none is ready or ads are removed.
    static void ShowInterAds(std::function<void()> callBack, const std::string& where);
    // Shows a rewarded ad; `callBack(true)` once if the reward was earned, else `callBack(false)`.
    // With no ad ready the callback is not called. A second request while one shows is refused.
    static void ShowRewardAds(std::function<void(bool)> callBack, const std::string& where, int level);
    static bool IsRemoveAds();
    static bool IsRewardReady();

    void Awake() override;
    void Start() override;

private:
    void OnAdEvent(const sky::AdEvent& event);
    void FinishInter();
    void FinishReward();
    sky::Routine IE_WaitLateReward();

    std::function<void()> m_interCallBack;
    std::function<void(bool)> m_rewardCallBack;
    bool m_interShowing = false;
    bool m_rewardShowing = false;
    bool m_rewardEarned = false;
    bool m_rewardClosing = false;
};

// What the ad front knows about the app's launch.
class QZ_Interface : public sky::EngineService {
public:
    // Set when the ad front starts; while set, a return of the app to the foreground shows no
    // app-open ad. The begin-scene loading screen clears it.
    bool isJustLaunch = true;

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
    // A rating hand-off is in progress: no app-open ad meanwhile. Clears itself after a few seconds.
    bool isRateProgress = false;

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

// The medium-rectangle ad of the menus.
class QZ_Ad {
public:
    static constexpr const char* kMrecUnit = "skyburst_mrec";
    // Hides the medium rectangle and reloads it unless ads are removed.
    static void DestroyMREC();
};

// The stack of medium-rectangle requests of the open screens.
class MrecController : public sky::EngineService {
public:
    int requests = 0;
    static MrecController& Instance() { return sky::Engine::Get().GetService<MrecController>(); }
    // Empties the request stack and removes the medium rectangle.
    void Clear();
};

}  // namespace VMSDK
