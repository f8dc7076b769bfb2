#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/SdkLatency.h"

namespace sky {

// The analytics stand-in, logging under "analytics".
class SimAnalytics : public EngineService, public Analytics {
public:
    SimAnalytics();
    static SimAnalytics& Get();

    SdkLatency checkLatency{20, 0.0};
    // Result that the next delivered check reports; only Available makes events count as sent.
    DependencyStatus status = DependencyStatus::Available;

    bool ready() const { return m_ready; }
    int sentCount() const { return m_sent; }
    int droppedCount() const { return m_dropped; }
    const std::map<std::string, std::string>& userProperties() const { return m_properties; }

    void CheckDependencies(std::function<void(DependencyStatus)> callback) override;
    void SetCollectionEnabled(bool enabled) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params = {}) override;

private:
    bool m_ready = false;
    bool m_collection = true;
    // Each LogEvent call raises exactly one of these two counters.
    int m_sent = 0;
    int m_dropped = 0;
    std::map<std::string, std::string> m_properties;
};

}  // namespace sky
