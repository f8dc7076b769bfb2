/*
 * Holds analytics back until the SDK reports its dependencies available. Start asks for the check,
 * and a good answer turns collection on, raises isInitAnalytics and runs the campaign steps.
 * LogEvent, which LogAdImpression also goes through, drops events until that flag is up.
 */
#include "game/services/AnalyticsTracking.h"

#include "engine/core/PrefStore.h"
#include "engine/sdk/Sdk.h"
#include "game/collection/RVDebug.h"

namespace VMNetWork {

// Also false when there is no instance, so LogEvent can rely on it at any time.
bool AnalyticsTracking::IsReady() {
    const AnalyticsTracking* self = Instance();
    return self != nullptr && self->isInitAnalytics;
}

void AnalyticsTracking::Start() {
    // A duplicate that is not the registered instance never starts a check.
    if (Instance() != this) return;
    // The answer may come after this object is gone, so the callback holds a Ref and tests it
    // before use.
    sky::Ref<AnalyticsTracking> self(this);
    sky::Sdk::AnalyticsSdk().CheckDependencies([self](sky::DependencyStatus status) {
        if (AnalyticsTracking* live = self.get()) live->OnDependencies(status);
    });
}

void AnalyticsTracking::OnDependencies(sky::DependencyStatus status) {
    dependencyStatus = status;
    if (status != sky::DependencyStatus::Available) {
        RVDebug::LogError(std::string("Could not resolve all analytics dependencies: ") + sky::DependencyStatusName(status));
        return;
    }
    sky::Sdk::AnalyticsSdk().SetCollectionEnabled(true);
    // Must be set before the call below, which returns at once without it.
    isInitAnalytics = true;
    CheckAndSetUserProperty();
}

void AnalyticsTracking::CheckAndSetUserProperty() {
    if (!isInitAnalytics) return;
    CampaignStep(PURCHASE_CAMPAIGN_KEY, "campaign_purchase", PURCHASE_SENT_KEY);
    CampaignStep(ROAS_CAMPAIGN_KEY, "campaign_roas", ROAS_SENT_KEY);
}

// Acts only if the userKey preference is 1. The user property is then set on every call, but the
// event goes out once: the first run logs it and stores sentKey, later runs stop at that key.
void AnalyticsTracking::CampaignStep(const char* userKey, const char* eventName, const char* sentKey) {
    sky::PrefStore& prefs = sky::PrefStore::Current();
    if (prefs.GetInt(userKey, 0) != 1) return;
    const std::string network = prefs.GetString(NETWORK_KEY, "");
    sky::Sdk::AnalyticsSdk().SetUserProperty(userKey, network);
    // Tests presence, not value: even a stored 0 would suppress the event.
    if (prefs.HasKey(sentKey)) return;
    sky::Sdk::AnalyticsSdk().LogEvent(eventName, {{"campaign_network", network}});
    // Flushed with the event: a once-only event stays once-only across a kill.
    prefs.SetInt(sentKey, 1);
    prefs.Save();
}

void AnalyticsTracking::LogEvent(const std::string& name, const std::vector<sky::AnalyticsParam>& params) {
    if (!IsReady()) {
        RVDebug::Log("Analytics not ready; event dropped: " + name);
        return;
    }
    sky::Sdk::AnalyticsSdk().LogEvent(name, params);
}

void AnalyticsTracking::LogAdImpression(const std::string& adPlatform, const std::string& adSource,
                                        const std::string& adUnitName, const std::string& adFormat, double value) {
    LogEvent("ad_impression", {{"ad_platform", adPlatform},
                               {"ad_source", adSource},
                               {"ad_unit_name", adUnitName},
                               {"ad_format", adFormat},
                               {"value", value},
                               {"currency", std::string("USD")}});
}

}  // namespace VMNetWork
