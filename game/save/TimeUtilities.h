#pragma once

#include <string>

#include "engine/core/TimeSpan.h"
#include "game/save/TimeType.h"

namespace Tovrin::Collection {

// Time-unit conversion and the display form of a remaining time.
class TimeUtilities {
public:
    // Days of the current year by the device's UTC date (365 or 366), summed month by month.
    static int DayOnYear();

    // 1 s = 1000 ms, 1 min = 60 s, 1 h = 60 min, 1 day = 24 h, 1 month = 30 days; a year is
    // 12 months against months, and DayOnYear() days against days and smaller units. -1 for a
    // unit outside TimeType.
    static double ConvertTimeType(double time, TimeType currentType, TimeType targetType);

    // "2d05h" while a whole day is left, else "05:03:09". A negative span shows as zero.
    static std::string CovertToDHMS(sky::TimeSpan timeSpan);
};

}  // namespace Tovrin::Collection
