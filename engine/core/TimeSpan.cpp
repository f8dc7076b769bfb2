/*
 * Turns counts of days down to milliseconds into ticks through one shared conversion that rounds
 * and bounds the result: 1.5 ms is 1.5 * 10,000 = 15,000 ticks.
 */
#include "engine/core/TimeSpan.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace sky {

TimeSpan TimeSpan::FromUnits(double value, int64_t ticksPerUnit) {
    // Tested first, since NaN fails both range comparisons below and would reach an integer cast
    // that is undefined for it.
    if (std::isnan(value)) {
        Log::Warning("TimeSpan: NaN given; using zero");
        return TimeSpan();
    }
    double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 as a double; anything at or past it does not fit in the tick count.
    constexpr double kLimit = 9223372036854775808.0;
    // The largest int64_t, 2^63 - 1, has no exact double, so the test is against 2^63. Infinities
    // end here too.
    if (ticks >= kLimit || ticks <= -kLimit) {
        Log::Warning("TimeSpan: span out of range; using the largest span");
        return TimeSpan(ticks > 0 ? std::numeric_limits<int64_t>::max()
                                  : std::numeric_limits<int64_t>::min());
    }
    return TimeSpan(static_cast<int64_t>(ticks));
}

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, kTicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, kTicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, kTicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, kTicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, kTicksPerMillisecond);
}

}  // namespace sky
