/*
 * Records analytics calls in the SDK event log and counts which events would have been delivered.
 * CheckDependencies posts the configured status and sets the ready flag; LogEvent then counts an
 * event as sent only if that flag and collection are both on. Other events are counted as dropped
 * and are not kept for a later retry.
 */
#include "engine/sdk/SimAnalytics.h"

#include "engine/sdk/SdkDispatcher.h"
#include "engine/sdk/SdkEventLog.h"

namespace sky {

namespace {
constexpr const char* kSdk = "analytics";
}

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "available";
        case DependencyStatus::UnavailableDisabled: return "unavailable_disabled";
        case DependencyStatus::UnavailableInvalid: return "unavailable_invalid";
        case DependencyStatus::UnavailableMissing: return "unavailable_missing";
        case DependencyStatus::UnavailableUpdating: return "unavailable_updating";
        case DependencyStatus::UnavailableOther: return "unavailable_other";
    }
    return "unavailable_other";
}

SimAnalytics::SimAnalytics() { SdkEventLog::Get(); }

SimAnalytics& SimAnalytics::Get() { return Engine::Get().GetService<SimAnalytics>(); }

void SimAnalytics::CheckDependencies(std::function<void(DependencyStatus)> callback) {
    SdkEventLog::Get().Call(kSdk, "check_dependencies");
    SdkDispatcher::Get().Post(checkLatency, [this, cb = std::move(callback)] {
        // Read at delivery and copied, so the flag, the log and the callback agree on one status.
        // A later check with another status can clear m_ready again.
        DependencyStatus s = status;
        m_ready = s == DependencyStatus::Available;
        SdkEventLog::Get().Callback(kSdk, "dependency_status", {{"status", DependencyStatusName(s)}});
        SdkInvoke("dependency_status", [&] {
            if (cb) cb(s);
        });
    });
}

void SimAnalytics::SetCollectionEnabled(bool enabled) {
    m_collection = enabled;
    SdkEventLog::Get().Call(kSdk, "set_collection_enabled", {{"enabled", enabled}});
}

void SimAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    m_properties[name] = value;
    SdkEventLog::Get().Call(kSdk, "set_user_property", {{"name", name}, {"value", value}});
}

void SimAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& param : params) {
        // The visit keeps each value's own type in the JSON. If a name occurs twice, the last
        // value wins.
        std::visit([&](const auto& v) { p[param.name] = v; }, param.value);
    }
    bool deliver = m_ready && m_collection;
    SdkEventLog::Get().Call(kSdk, "log_event", {{"event", name}, {"params", p}, {"delivered", deliver}});
    if (deliver) {
        ++m_sent;
    } else {
        ++m_dropped;
        // With both conditions unmet, the reason given is "not ready".
        SdkEventLog::Get().Note(kSdk, "dropped", {{"event", name}, {"reason", m_ready ? "collection disabled" : "not ready"}});
    }
}

}  // namespace sky
