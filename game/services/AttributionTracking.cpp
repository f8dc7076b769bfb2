/*
 * Turns ad, launch and level counts into attribution events, sent just at the counts in the
 * milestone tables. Interstitials, rewarded ads and launches are counted in the preference store,
 * and the new count is saved before its event is handed to the SDK. The level number comes from
 * the caller and is not stored. Ad revenue has no counter or milestone, and a report goes out on
 * each call.
 */
#include "game/services/AttributionTracking.h"

#include <algorithm>

#include "engine/core/PrefStore.h"
#include "engine/sdk/Sdk.h"
#include "game/collection/RVDebug.h"

namespace VMNetWork {

namespace {

template <size_t N>
bool IsMilestone(const std::array<int, N>& list, int n) {
    return std::find(list.begin(), list.end(), n) != list.end();
}

// The stored count plus one, written and flushed at once. A damaged (negative) count restarts at 0.
int CountOne(const char* key) {
    sky::PrefStore& prefs = sky::PrefStore::Current();
    const int n = std::max(0, prefs.GetInt(key, 0)) + 1;
    prefs.SetInt(key, n);
    prefs.Save();
    return n;
}

}  // namespace

// With 4 stored under INTER_KEY, the next call saves 5 and sends "af_inters_5"; the one after
// saves 6 and sends nothing, as 6 is not a milestone.
void AttributionTracking::CountMilestone(const char* key, const char* prefix) {
    const int n = CountOne(key);
    if (!IsMilestone(kAdMilestones, n)) return;
    sky::Sdk::AttributionSdk().TrackEvent(prefix + std::to_string(n));
}

void AttributionTracking::LogInter() { CountMilestone(INTER_KEY, kInterPrefix); }

void AttributionTracking::LogRewardAds() { CountMilestone(REWARD_KEY, kRewardPrefix); }

// Nothing is remembered here, so calling twice with level 10 sends "af_pass_level_10" twice.
void AttributionTracking::LogPassLevel(int level) {
    if (!IsMilestone(kLevelMilestones, level)) return;
    sky::Sdk::AttributionSdk().TrackEvent(PassLevelEventName(level));
}

void AttributionTracking::LogSessionStart() {
    const int launch = CountOne(SESSION_KEY);
    if (!IsMilestone(kSessionMilestones, launch)) return;
    sky::Sdk::AttributionSdk().TrackEvent(SessionEventName(launch));
    RVDebug::Log("LOG SESSION: " + std::to_string(launch));
}

void AttributionTracking::LogAdRevenue(const std::string& adNetwork, const std::string& mediationNetwork,
                                       double eventRevenue, const std::string& revenueCurrency,
                                       const std::string& AdFormat) {
    sky::AdRevenueReport report;
    report.network = adNetwork;
    // Every tag other than kMediationTag is reported as SecondNetwork, so a further mediator needs
    // its own case here.
    report.platform = mediationNetwork == kMediationTag ? sky::MediationPlatform::Mediation
                                                        : sky::MediationPlatform::SecondNetwork;
    report.revenue = eventRevenue;
    report.currency = revenueCurrency;
    report.extra["ad_type"] = AdFormat;
    sky::Sdk::AttributionSdk().TrackAdRevenue(report);
    RVDebug::LogFormat("Ad revenue: {0} via {1} {2} {3} ({4})", adNetwork, mediationNetwork, eventRevenue, revenueCurrency,
                       AdFormat);
}

}  // namespace VMNetWork
