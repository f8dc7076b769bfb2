#pragma once

namespace Tovrin::Collection {

// The unit of a duration.
enum class TimeType {
    MiniSecond = 0,  // milliseconds
    Second = 1,
    Minute = 2,
    Hour = 3,
    Day = 4,
    Month = 5,
    Year = 6,
};

}  // namespace Tovrin::Collection
