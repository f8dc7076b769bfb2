#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"

namespace sky {

struct NotificationRequest {
    int id = 0;
    std::string title;
    std::string text;
    std::string colour;  // icon colour "RRGGBB"; empty = the default
    int delayDays = 0;
    int delayHours = 0;
    int delayMinutes = 0;
    int delaySeconds = 0;
    int repeatCount = 1;
    std::optional<DateTime> firstFire;  // when set, the first notification fires then instead of after the delay

    // (s + 60 m + 3600 h + 86400 d) x 1000, in 64 bits: 30 days of delay overflow 32 bits.
    int64_t IntervalMs() const;
};

// Local notifications scheduled with the system. Negative ids or delay parts are refused with a
// log line ending " Integer values must be positive numbers" and nothing is scheduled.
class LocalNotifications {
public:
    static constexpr const char* kNegativeValues = " Integer values must be positive numbers";

    virtual ~LocalNotifications() = default;
    virtual bool Schedule(const NotificationRequest& request) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
};

}  // namespace sky
