/*
 * Checks unit conversion, the length of the current year and the countdown text of TimeUtilities.
 * The device clock is fixed to a chosen year first, because the length of a year unit depends on
 * it. The conversion and display tests run tables of inputs and expected results.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/platform/Device.h"
#include "game/save/TimeUtilities.h"
#include "tests/support/EngineFixture.h"

namespace {

using sky::TimeSpan;
using Tovrin::Collection::TimeType;
using Tovrin::Collection::TimeUtilities;

class TimeUtilitiesTest : public skytest::EngineTest {
protected:
    // Replaces the device clock with one that stands still at noon UTC on 1 June, far enough from
    // New Year that no time zone shifts the year. The lambda captures the value by copy because it
    // is called after this method has returned.
    void SetDeviceYear(int year) {
        const int64_t micros = (sky::DateTime::FromParts(year, 6, 1, 12, 0, 0, sky::DateTimeKind::Utc).ticks() -
                                sky::DateTime::kUnixEpochTicks) /
                               10;
        sky::Device::Get().SetDeviceClock([micros] { return micros; });
    }
};

struct ConvertCase {
    double time;
    TimeType from;
    TimeType to;
    double expected;
};

TEST_F(TimeUtilitiesTest, ConvertTimeTypeTable) {
    // The rows that turn a year into days or hours need a year of 365 days.
    SetDeviceYear(2026);
    // A month counts as 30 days, 30 * 86400 = 2592000 seconds, yet a year is exactly 12 months
    // rather than 365 / 30. Ninety minutes are 90 / 1440 = 0.0625 of a day.
    const ConvertCase cases[] = {
        {2, TimeType::Hour, TimeType::Second, 7200},
        {90, TimeType::Minute, TimeType::Day, 0.0625},
        {1, TimeType::Month, TimeType::Second, 2592000},
        {1, TimeType::Year, TimeType::Day, 365},
        {1, TimeType::Year, TimeType::Month, 12},
        {6, TimeType::Month, TimeType::Year, 0.5},
        {1500, TimeType::MiniSecond, TimeType::Second, 1.5},
        {1, TimeType::Day, TimeType::MiniSecond, 86400000},
        {3, TimeType::Second, TimeType::Second, 3},
        {730, TimeType::Day, TimeType::Year, 2},
        {60, TimeType::Day, TimeType::Month, 2},
        {1, TimeType::Year, TimeType::Hour, 365 * 24},
    };
    for (const ConvertCase& c : cases) {
        EXPECT_DOUBLE_EQ(TimeUtilities::ConvertTimeType(c.time, c.from, c.to), c.expected)
            << c.time << " of unit " << static_cast<int>(c.from) << " to unit " << static_cast<int>(c.to);
    }
    // A number outside the units gives -1 on either side of the conversion, here 7 as the source
    // and -1 as the target.
    EXPECT_EQ(TimeUtilities::ConvertTimeType(1, static_cast<TimeType>(7), TimeType::Second), -1.0);
    EXPECT_EQ(TimeUtilities::ConvertTimeType(1, TimeType::Second, static_cast<TimeType>(-1)), -1.0);
}

TEST_F(TimeUtilitiesTest, AYearIsTheDaysOfTheCurrentUtcYear) {
    // 2028 is a leap year, so the same conversion gives 366 where 2026 gave 365.
    SetDeviceYear(2028);
    EXPECT_EQ(TimeUtilities::DayOnYear(), 366);
    EXPECT_DOUBLE_EQ(TimeUtilities::ConvertTimeType(1, TimeType::Year, TimeType::Day), 366);
    SetDeviceYear(2027);
    EXPECT_EQ(TimeUtilities::DayOnYear(), 365);
}

struct DisplayCase {
    double seconds;
    const char* expected;
};

TEST_F(TimeUtilitiesTest, CovertToDHMSTable) {
    // Below one day the text is hours, minutes and seconds, so 7199 s is 1 h 59 min 59 s. From
    // 86400 s on it is days and two-digit hours, and the minutes are dropped: 2 days 5 h 59 min
    // reads 2d05h.
    const DisplayCase cases[] = {
        {7199, "01:59:59"},     {5 * 3600 + 3 * 60 + 9, "05:03:09"},
        {86399, "23:59:59"},    {86399.999, "23:59:59"},  // fractions are cut, never rounded up
        {86400, "1d00h"},                                 // exactly one day is shown in days
        {29 * 3600, "1d05h"},   {2 * 86400 + 5 * 3600 + 59 * 60, "2d05h"},
        {12 * 86400, "12d00h"}, {0, "00:00:00"},
        {-5, "00:00:00"},  // an overdue countdown never shows a minus sign
    };
    for (const DisplayCase& c : cases) {
        EXPECT_EQ(TimeUtilities::CovertToDHMS(TimeSpan::FromSeconds(c.seconds)), c.expected) << c.seconds << " s";
    }
}

}  // namespace
