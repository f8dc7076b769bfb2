#pragma once

#include <array>
#include <string>

namespace VMNetWork {

// Milestone events and ad-revenue reports for the attribution SDK. The counters live in the
// preference store and only grow; each counter is flushed together with its event, so a kill
// right after an event can neither lose the count nor send the same milestone twice.
class AttributionTracking {
public:
    static constexpr const char* INTER_KEY = "countInter";
    static constexpr const char* REWARD_KEY = "countRV";
    static constexpr const char* SESSION_KEY = "SessionStartCount";

    static constexpr const char* kInterPrefix = "af_inters_";
    static constexpr const char* kRewardPrefix = "af_rv_";
    static constexpr const char* kPassLevelPrefix = "af_pass_level_";
    static constexpr const char* kSessionPrefix = "af_session_start_";

    // The counts at which an event goes out.
    static constexpr std::array<int, 7> kAdMilestones = {1, 3, 5, 10, 20, 30, 50};
    static constexpr std::array<int, 12> kLevelMilestones = {1, 3, 4, 5, 10, 15, 20, 25, 30, 35, 40, 60};
    static constexpr std::array<int, 6> kSessionMilestones = {1, 2, 3, 4, 5, 10};

    // The tags the ad front passes to LogAdRevenue for the network that mediated the ad.
    static constexpr const char* kMediationTag = "mediation";
    static constexpr const char* kSecondNetworkTag = "second_network";

    // One interstitial shown (either network).
    static void LogInter();
    // One rewarded ad displayed.
    static void LogRewardAds();
    // A newly reached highest campaign level (1-based); the caller sends each level once.
    static void LogPassLevel(int level);
    // One launch, just before the home scene is activated.
    static void LogSessionStart();
    // One paid impression.
    static void LogAdRevenue(const std::string& adNetwork, const std::string& mediationNetwork, double eventRevenue,
                             const std::string& revenueCurrency, const std::string& AdFormat);

    static std::string SessionEventName(int count) { return kSessionPrefix + std::to_string(count); }
    static std::string PassLevelEventName(int level) { return kPassLevelPrefix + std::to_string(level); }

private:
    static void CountMilestone(const char* key, const char* prefix);
};

}  // namespace VMNetWork
