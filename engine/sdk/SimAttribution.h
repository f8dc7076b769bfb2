#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/sdk/Attribution.h"

namespace sky {

// The attribution stand-in, logging under "attribution".
class SimAttribution : public EngineService, public Attribution {
public:
    SimAttribution();
    static SimAttribution& Get();

    bool active() const { return m_active; }
    const std::vector<std::string>& events() const { return m_events; }
    const std::vector<AdRevenueReport>& revenueReports() const { return m_reports; }

    void Activate() override;
    void TrackEvent(const std::string& name) override;
    void TrackAdRevenue(const AdRevenueReport& report) override;

private:
    // Set by Activate and never cleared.
    bool m_active = false;
    std::vector<std::string> m_events;
    std::vector<AdRevenueReport> m_reports;
};

}  // namespace sky
