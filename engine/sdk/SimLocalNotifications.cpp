/*
 * Keeps notification requests in a list without ever firing them and logs what was asked. Schedule
 * checks the request, removes an entry with the same id and appends the new one, so the list holds
 * at most one entry per id.
 */
#include "engine/sdk/SimLocalNotifications.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/sdk/SdkEventLog.h"

namespace sky {

namespace {
constexpr const char* kSdk = "notifications";
}

int64_t NotificationRequest::IntervalMs() const {
    // The LL factors make the sum 64-bit. One day, 2 hours, 30 minutes and 5 seconds give 95405 s,
    // or 95405000 ms; 30 days is already 2592000000 ms, more than a signed 32-bit value can hold.
    int64_t seconds = static_cast<int64_t>(delaySeconds) + 60LL * delayMinutes + 3600LL * delayHours + 86400LL * delayDays;
    return seconds * 1000LL;
}

SimLocalNotifications::SimLocalNotifications() { SdkEventLog::Get(); }

SimLocalNotifications& SimLocalNotifications::Get() { return Engine::Get().GetService<SimLocalNotifications>(); }

bool SimLocalNotifications::Schedule(const NotificationRequest& r) {
    nlohmann::ordered_json args{{"id", r.id},
                                {"title", r.title},
                                {"text", r.text},
                                {"colour", r.colour},
                                {"interval_ms", r.IntervalMs()},
                                {"count", r.repeatCount}};
    if (r.firstFire) args["first_fire"] = r.firstFire->ToString();
    SdkEventLog::Get().Call(kSdk, "schedule", args);
    // Zero is allowed in each field. A rejected request has been logged by now but leaves an
    // earlier entry with the same id in place.
    if (r.id < 0 || r.delayDays < 0 || r.delayHours < 0 || r.delayMinutes < 0 || r.delaySeconds < 0 || r.repeatCount < 0) {
        Log::Error(Log::Format("Notification %d not scheduled (delay %dd %dh %dm %ds, count %d).", r.id, r.delayDays,
                               r.delayHours, r.delayMinutes, r.delaySeconds, r.repeatCount) +
                   kNegativeValues);
        SdkEventLog::Get().Note(kSdk, "rejected", {{"id", r.id}});
        return false;
    }
    Cancel(r.id);
    m_scheduled.push_back(r);
    return true;
}

void SimLocalNotifications::Cancel(int id) {
    m_scheduled.erase(std::remove_if(m_scheduled.begin(), m_scheduled.end(),
                                     [id](const NotificationRequest& n) { return n.id == id; }),
                      m_scheduled.end());
}

void SimLocalNotifications::CancelAll() {
    SdkEventLog::Get().Call(kSdk, "cancel_all");
    m_scheduled.clear();
}

}  // namespace sky
