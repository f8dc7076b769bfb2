#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace sky {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, MRec };
enum class AdPosition { BottomCenter, TopCenter };

enum class AdEventKind {
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Clicked,
    Hidden,
    RewardReceived,
    RevenuePaid,
    Expanded,
    Collapsed,
};

const char* AdFormatName(AdFormat format);  // the mediation SDK's format text: "INTER", "REWARDED", ...
const char* AdEventKindName(AdEventKind kind);

// One callback of the mediation SDK.
struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    int errorCode = 0;      // LoadFailed, DisplayFailed
    std::string message;    // LoadFailed, DisplayFailed
    std::string network;    // RevenuePaid: the network that served the ad
    double revenue = 0.0;   // RevenuePaid
    std::string rewardLabel;  // RewardReceived
    int rewardAmount = 0;
};

// The ad-mediation SDK as the game sees it. Callbacks arrive on the main thread in the delivery
// phase, never inside the call that caused them. Showing a unit that is not ready does nothing
// and never calls back; callers test IsReady first.
class AdMediation {
public:
    using Listener = std::function<void(const AdEvent&)>;

    virtual ~AdMediation() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ShowMediationDebugger() = 0;

    // Listeners bound to an owner stop being called when it is gone; a null owner lives forever.
    virtual int AddListener(Ref<Object> owner, Listener listener) = 0;
    virtual void RemoveListener(int id) = 0;

    // Interstitial, rewarded and app-open units.
    virtual void Load(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& unitId) const = 0;
    virtual void Show(AdFormat format, const std::string& unitId) = 0;

    virtual void CreateBanner(const std::string& unitId, AdPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;
    virtual void DestroyBanner(const std::string& unitId) = 0;

    virtual void CreateMRec(const std::string& unitId, AdPosition position) = 0;
    virtual void LoadMRec(const std::string& unitId) = 0;
    virtual void ShowMRec(const std::string& unitId) = 0;
    virtual void HideMRec(const std::string& unitId) = 0;
    virtual void StopMRecAutoRefresh(const std::string& unitId) = 0;
};

}  // namespace sky
