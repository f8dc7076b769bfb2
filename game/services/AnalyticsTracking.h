#pragma once

#include <string>
#include <vector>

#include "engine/sdk/Analytics.h"
#include "game/collection/Singleton.h"

namespace VMNetWork {

// The analytics front. It checks the analytics SDK's dependencies on its first frame and lets
// events through only once that check has succeeded; an event asked for before then is dropped,
// not queued. A failed check keeps every event and the campaign step off for the run.
class AnalyticsTracking : public Tovrin::Collection::Singleton<AnalyticsTracking> {
public:
    static constexpr const char* PURCHASE_CAMPAIGN_KEY = "purchase_campaign_user";
    static constexpr const char* ROAS_CAMPAIGN_KEY = "roas_campaign_user";
    static constexpr const char* NETWORK_KEY = "network";
    static constexpr const char* PURCHASE_SENT_KEY = "logEventPurchaseCampaign";
    static constexpr const char* ROAS_SENT_KEY = "logEventROASCampaign";

    // The first instance, or null.
    static AnalyticsTracking* current() { return Instance(); }
    // Whether events go out now.
    static bool IsReady();

    sky::DependencyStatus dependencyStatus = sky::DependencyStatus::UnavailableOther;
    bool isInitAnalytics = false;

    void Start() override;

    // Sets the campaign user properties and sends each once-only campaign event the first time.
    void CheckAndSetUserProperty();

    // An analytics event; dropped (with a log line) while the front is not ready.
    static void LogEvent(const std::string& name, const std::vector<sky::AnalyticsParam>& params = {});
    // The event of one paid ad impression, in US dollars.
    static void LogAdImpression(const std::string& adPlatform, const std::string& adSource, const std::string& adUnitName,
                                const std::string& adFormat, double value);

private:
    void OnDependencies(sky::DependencyStatus status);
    void CampaignStep(const char* userKey, const char* eventName, const char* sentKey);
};

}  // namespace VMNetWork
