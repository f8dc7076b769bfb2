/*
 * Converts durations between units and splits a time span into its display parts. ConvertTimeType
 * gets its factor from UnitsPer, multiplying on the way down to a smaller unit and dividing on the
 * way up. Years against days or smaller units depend on the device's current UTC year.
 */
#include "game/save/TimeUtilities.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/platform/Device.h"

namespace Tovrin::Collection {

namespace {

constexpr double kMillisecondsPerSecond = 1000.0;
constexpr double kSecondsPerMinute = 60.0;
constexpr double kMinutesPerHour = 60.0;
constexpr double kHoursPerDay = 24.0;
constexpr double kDaysPerMonth = 30.0;
constexpr double kMonthsPerYear = 12.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kSecondsPerHour = 3600.0;

// Relies on the TimeType values being contiguous and ordered from smallest to largest; UnitsPer
// and ConvertTimeType need the same order.
bool IsKnown(TimeType type) { return type >= TimeType::MiniSecond && type <= TimeType::Year; }

// How many units `smaller` make one unit `larger` (larger above smaller), going step by step up
// the chain ms, s, min, h, day; a month is 30 days, a year 12 months against months and DayOnYear
// days against anything from a day down.
double UnitsPer(TimeType larger, TimeType smaller) {
    // Must come before the reduction to days below, which would leave the month above the starting
    // unit.
    if (larger == TimeType::Year && smaller == TimeType::Month) return kMonthsPerYear;
    double factor = 1.0;
    TimeType top = larger;
    if (top == TimeType::Year) {
        factor = TimeUtilities::DayOnYear();
        top = TimeType::Day;
    } else if (top == TimeType::Month) {
        factor = kDaysPerMonth;
        top = TimeType::Day;
    }
    static constexpr double kStepBelow[] = {1.0, kMillisecondsPerSecond, kSecondsPerMinute, kMinutesPerHour,
                                            kHoursPerDay};
    // Each entry says how many of the next smaller unit make up that unit. Month to hour starts at
    // 30 with top = Day and multiplies by 24, giving 720; month to day skips the loop and stays
    // 30.
    for (int unit = static_cast<int>(top); unit > static_cast<int>(smaller); --unit) factor *= kStepBelow[unit];
    return factor;
}

}  // namespace

int TimeUtilities::DayOnYear() {
    const int year = sky::Device::Get().UtcNow().Year();
    int days = 0;
    for (int month = 1; month <= 12; ++month) days += sky::DateTime::DaysInMonth(year, month);
    return days;
}

double TimeUtilities::ConvertTimeType(double time, TimeType currentType, TimeType targetType) {
    if (!IsKnown(currentType) || !IsKnown(targetType)) return -1.0;
    if (currentType == targetType) return time;
    if (currentType > targetType) return time * UnitsPer(currentType, targetType);
    return time / UnitsPer(targetType, currentType);
}

std::string TimeUtilities::CovertToDHMS(sky::TimeSpan timeSpan) {
    const double s = std::max(0.0, timeSpan.TotalSeconds());
    const auto days = static_cast<long long>(s / kSecondsPerDay);
    // The remainder drops the whole days already counted, and the cast cuts off the fraction. For
    // 190989 s, days is 2 and 53.05 h leaves 5, so the result is "2d05h"; the 3 minutes and 9
    // seconds are not shown.
    const auto hours = static_cast<long long>(std::fmod(s / kSecondsPerHour, kHoursPerDay));
    const auto minutes = static_cast<long long>(std::fmod(s / kSecondsPerMinute, 60.0));
    const auto seconds = static_cast<long long>(std::fmod(s, 60.0));
    if (days > 0) return std::to_string(days) + "d" + sky::Format::Pad2(hours) + "h";
    return sky::Format::Pad2(hours) + ":" + sky::Format::Pad2(minutes) + ":" + sky::Format::Pad2(seconds);
}

}  // namespace Tovrin::Collection
