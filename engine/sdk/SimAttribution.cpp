/*
 * Keeps tracked events and ad revenue reports in call order and writes them to the SDK event log.
 * The calls finish at once, with no dispatcher or callback involved.
 */
#include "engine/sdk/SimAttribution.h"

#include "engine/core/Log.h"
#include "engine/sdk/SdkEventLog.h"

namespace sky {

namespace {
constexpr const char* kSdk = "attribution";
}

SimAttribution::SimAttribution() { SdkEventLog::Get(); }

SimAttribution& SimAttribution::Get() { return Engine::Get().GetService<SimAttribution>(); }

void SimAttribution::Activate() {
    m_active = true;
    SdkEventLog::Get().Call(kSdk, "activate");
}

void SimAttribution::TrackEvent(const std::string& name) {
    // An event before Activate is only noted; it is still stored and logged like the others.
    if (!m_active) SdkEventLog::Get().Note(kSdk, "event_before_activate", {{"event", name}});
    m_events.push_back(name);
    SdkEventLog::Get().Call(kSdk, "track_event", {{"event", name}});
}

void SimAttribution::TrackAdRevenue(const AdRevenueReport& report) {
    m_reports.push_back(report);
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();
    // Copied into a JSON object so the extra pairs appear as one nested field of the log entry.
    for (const auto& [k, v] : report.extra) extra[k] = v;
    SdkEventLog::Get().Call(kSdk, "track_ad_revenue",
                            {{"network", report.network},
                             {"platform", report.platform == MediationPlatform::Mediation ? "mediation" : "second_network"},
                             {"revenue", report.revenue},
                             {"currency", report.currency},
                             {"extra", extra}});
}

}  // namespace sky
