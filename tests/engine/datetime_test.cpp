/*
 * Checks calendar dates and time spans counted in ticks of 100 nanoseconds: building them from
 * parts, arithmetic, text, the packed 64-bit form, and conversion between local and universal
 * time. Many tests walk a table of cases and compare fields or ticks with numbers written out by
 * hand. Tests whose result depends on the zone call UseZone before they convert, because a
 * conversion reads the zone in force at that moment. Input that cannot be a date must give a fixed
 * fallback or false, and several tests also look for the log line in the output that the fixture
 * captures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

using sky::DateTime;
using sky::DateTimeKind;
using sky::TimeSpan;

// Zone rules written out in POSIX form, so the tests need no zone database.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
// POSIX offsets count westward, so -1 means one hour ahead of UTC. M3.5.0 is the last Sunday of
// March, at 02:00 when no time is given, and the /3 puts the October change at 03:00.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* kTokyo = "JST-9";
constexpr const char* kUtc = "UTC0";

class DateTimeTest : public skytest::EngineTest {
protected:
    // Goes through a static call, so it can be repeated within a test without touching m_zone; the
    // round-trip test switches through four zones this way.
    static void UseZone(const char* zone) { skytest::ScopedTimeZone::Use(zone); }

private:
    // A member and not a local, so that it spans the whole test body. GoogleTest builds a new
    // fixture object for each test.
    skytest::ScopedTimeZone m_zone;
};

TEST_F(DateTimeTest, FieldsComeBackFromTheirParts) {
    struct Case {
        int y, mo, d, h, mi, s;
    };
    // The rows take in both ends of the calendar, the seconds on either side of the 1970 epoch,
    // leap days, and 1 March 2100, which follows 28 February because 2100 is not a leap year.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0},         {1969, 12, 31, 23, 59, 59}, {1970, 1, 1, 0, 0, 0},
        {2000, 2, 29, 12, 30, 45},  {2024, 2, 29, 0, 0, 1},     {2100, 3, 1, 6, 7, 8},
        {9999, 12, 31, 23, 59, 59},
    };
    for (const Case& c : cases) {
        DateTime t = DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
    }
}

TEST_F(DateTimeTest, TicksCountFromYearOne) {
    // 737,424 days lie between 1 January of year 1 and 1 January 2020, and a day has
    // 864,000,000,000 ticks; the product is this number.
    EXPECT_EQ(DateTime::FromParts(2020, 1, 1).ticks(), 637134336000000000);
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1).ticks(), DateTime::kUnixEpochTicks);
    EXPECT_EQ(DateTime::MinValue().ticks(), 0);
    EXPECT_EQ(DateTime::MinValue().Year(), 1);
    // A second is 10,000,000 ticks and MaxValue is the last tick of its second, so taking off
    // 9,999,999 lands exactly on 23:59:59.
    EXPECT_EQ(DateTime::MaxValue().AddTicks(-9999999), DateTime::FromParts(9999, 12, 31, 23, 59, 59));
    EXPECT_EQ(DateTime::FromParts(2024, 1, 1).DayOfWeek(), 1);  // a Monday
    // Weekdays count from Sunday as 0, so the day before Monday 1 January 2024 gives 0 and not 7.
    EXPECT_EQ(DateTime::FromParts(2023, 12, 31).DayOfWeek(), 0);
}

TEST_F(DateTimeTest, ImpossibleDatesAreRefused) {
    struct Case {
        int y, mo, d, h, mi, s;
    };
    // Each row has a single part out of range. 1900 has no 29 February because it divides by 100
    // but not by 400, hour 24 is not taken as the next midnight, and years run from 1 to 9999.
    const Case cases[] = {
        {2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},
        {2024, 4, 31, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // MinValue doubles as the refusal result, so the value alone does not tell a refused date
        // from a real 1 January of year 1; the log line checked after the loop does.
        EXPECT_EQ(DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s), DateTime::MinValue())
            << c.y << "-" << c.mo;
    }
    EXPECT_TRUE(LogContains("is not a date"));
}

TEST_F(DateTimeTest, DayOfYearAndDaysInYearFollowTheLeapRules) {
    struct Case {
        int y, mo, d;
        int dayOfYear;
        int daysInYear;
    };
    // 1 March shows the leap rule best: 31 + 28 + 1 = 60 in 2023 and 1900, but 31 + 29 + 1 = 61 in
    // 2024 and 2000.
    const Case cases[] = {
        {2023, 1, 1, 1, 365},     {2023, 3, 1, 60, 365}, {2024, 3, 1, 61, 366}, {2024, 12, 31, 366, 366},
        {2023, 12, 31, 365, 365}, {1900, 3, 1, 60, 365}, {2000, 3, 1, 61, 366}, {2100, 12, 31, 365, 365},
    };
    for (const Case& c : cases) {
        // Built at 13:00 so that a time of day past noon is seen not to push the day count up.
        DateTime t = DateTime::FromParts(c.y, c.mo, c.d, 13, 0, 0);
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t.DaysInYear(), c.daysInYear) << c.y;
    }
}

TEST_F(DateTimeTest, AddingCrossesMonthAndYearEnds) {
    struct Case {
        DateTime start;
        double days;
        DateTime expected;
    };
    // Days are a double: 0.5 moves midnight to 12:00, and a negative count goes back over the year
    // end. 366 days from 1 January 2024 reach 1 January 2025 because 2024 is a leap year.
    const Case cases[] = {
        {DateTime::FromParts(2023, 12, 31, 23, 0, 0), 1, DateTime::FromParts(2024, 1, 1, 23, 0, 0)},
        {DateTime::FromParts(2024, 2, 28), 1, DateTime::FromParts(2024, 2, 29)},
        {DateTime::FromParts(2023, 2, 28), 1, DateTime::FromParts(2023, 3, 1)},
        {DateTime::FromParts(2024, 1, 1), -1, DateTime::FromParts(2023, 12, 31)},
        {DateTime::FromParts(2024, 1, 1), 366, DateTime::FromParts(2025, 1, 1)},
        {DateTime::FromParts(2024, 1, 1), 0.5, DateTime::FromParts(2024, 1, 1, 12, 0, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.start.AddDays(c.days), c.expected) << c.start.ToString();

    DateTime t = DateTime::FromParts(2024, 12, 31, 23, 59, 59, DateTimeKind::Utc);
    // The expected value has no kind while the sum is Utc, so equality here rests on the ticks
    // alone; the kind needs its own check below.
    EXPECT_EQ(t.AddSeconds(1), DateTime::FromParts(2025, 1, 1, 0, 0, 0));
    EXPECT_EQ(t.AddHours(25), DateTime::FromParts(2025, 1, 2, 0, 59, 59));
    EXPECT_EQ(t.AddSeconds(1).kind(), DateTimeKind::Utc) << "adding keeps the kind";
}

TEST_F(DateTimeTest, AddingPastTheCalendarClampsAndLogs) {
    // A sum past either end stops at that end and does not wrap round, so adding to MaxValue can
    // never give an early date.
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_TRUE(LogContains("outside the calendar"));
}

TEST_F(DateTimeTest, SubtractingGivesATimeSpan) {
    DateTime a = DateTime::FromParts(2024, 3, 2, 3, 4, 5);
    DateTime b = DateTime::FromParts(2024, 3, 1);
    TimeSpan span = a - b;
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 3);
    EXPECT_EQ(span.Minutes(), 4);
    EXPECT_EQ(span.Seconds(), 5);
    // One day, 3 hours, 4 minutes and 5 seconds: 86,400 + 10,800 + 240 + 5 = 97,445 seconds. The
    // part getters give what is left after the larger units, the totals give the whole span.
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 97445.0);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 97445.0 / 3600.0);
    TimeSpan back = b - a;
    // Negative spans split toward zero, so each part carries the sign: -97,445 seconds is -1 day
    // and -3 hours, not -2 days and +20 hours.
    EXPECT_EQ(back.Days(), -1);
    EXPECT_EQ(back.Hours(), -3);
    EXPECT_DOUBLE_EQ(back.TotalSeconds(), -97445.0);
    EXPECT_LT(b, a);
    EXPECT_EQ(b + span, a);
    EXPECT_EQ(a.Date(), DateTime::FromParts(2024, 3, 2));
    EXPECT_EQ(a.TimeOfDay().TotalSeconds(), 3 * 3600 + 4 * 60 + 5);
}

TEST_F(DateTimeTest, BinaryFormPutsTheKindInTheTopTwoBits) {
    // The zone must be set before ToBinary runs on the local value, since the packed number holds
    // universal ticks worked out from the zone.
    UseZone(kNewYork);
    DateTime utc = DateTime::FromParts(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    DateTime unspecified = DateTime::FromParts(2020, 1, 1);
    DateTime local = DateTime::FromParts(2020, 1, 1, 0, 0, 0, DateTimeKind::Local);
    // The kind Utc sets bit 62: 4611686018427387904 + 637134336000000000 gives this number.
    // Unspecified sets neither bit, so its packed form is the bare tick count.
    EXPECT_EQ(utc.ToBinary(), 5248820354427387904);
    EXPECT_EQ(unspecified.ToBinary(), 637134336000000000);
    // Local midnight in New York is 05:00 UTC; stored as those UTC ticks with the local flag.
    EXPECT_EQ(local.ToBinary(), -8586237520854775808LL);
    EXPECT_LT(local.ToBinary(), 0) << "a stored local date reads as a negative number";
}

TEST_F(DateTimeTest, BinaryFormRoundTripsEveryKindInSeveralZones) {
    const DateTimeKind kinds[] = {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local};
    // None of these moments falls into an hour that a zone change skips or repeats, where a local
    // time would not name exactly one instant. The last one is two hours after Berlin's spring
    // change, and the third carries a fraction of a second and passes into 2025 when New York time
    // becomes UTC.
    const DateTime moments[] = {
        DateTime::FromParts(2024, 7, 1, 12, 30, 15),  // summer time where there is one
        DateTime::FromParts(2024, 1, 15, 23, 59, 59),
        DateTime::FromParts(2024, 12, 31, 23, 0, 0).AddTicks(1234567),
        DateTime::FromParts(1999, 3, 28, 4, 0, 0),
    };
    for (const char* zone : {kNewYork, kBerlin, kTokyo, kUtc}) {
        UseZone(zone);
        for (DateTimeKind kind : kinds) {
            for (const DateTime& m : moments) {
                DateTime value = DateTime::SpecifyKind(m, kind);
                DateTime back = DateTime::FromBinary(value.ToBinary());
                // Ticks and kind are compared apart, because a lost kind would not show in a
                // comparison of ticks.
                EXPECT_EQ(back.ticks(), value.ticks()) << zone << " " << value.ToString();
                EXPECT_EQ(back.kind(), kind) << zone << " " << value.ToString();
            }
        }
    }
}

TEST_F(DateTimeTest, StoredLocalTimeKeepsTheInstantWhenTheZoneChanges) {
    UseZone(kNewYork);
    DateTime local = DateTime::FromParts(2024, 1, 10, 9, 0, 0, DateTimeKind::Local);
    // Taken before the zone changes; the same call made later would read 09:00 by Tokyo's rules
    // and give another instant.
    DateTime instant = local.ToUniversalTime();
    int64_t stored = local.ToBinary();
    UseZone(kTokyo);
    // Unpacking turns the stored universal ticks into the zone of the reader: 09:00 in New York is
    // 14:00 UTC, and nine hours more make 23:00.
    DateTime read = DateTime::FromBinary(stored);
    EXPECT_EQ(read.kind(), DateTimeKind::Local);
    EXPECT_EQ(read.ToUniversalTime(), instant);
    EXPECT_EQ(read.Hour(), 23) << "09:00 in New York is 23:00 in Tokyo";
}

TEST_F(DateTimeTest, LocalAndUniversalFollowTheZoneRulesOfTheDay) {
    UseZone(kNewYork);
    struct Case {
        DateTime utc;
        int localHour;
    };
    const Case cases[] = {
        {DateTime::FromParts(2024, 1, 1, 12, 0, 0, DateTimeKind::Utc), 7},  // standard time
        {DateTime::FromParts(2024, 7, 1, 12, 0, 0, DateTimeKind::Utc), 8},  // summer time
        {DateTime::FromParts(2024, 1, 1, 2, 0, 0, DateTimeKind::Utc), 21},  // the day before locally
    };
    for (const Case& c : cases) {
        DateTime local = c.utc.ToLocalTime();
        EXPECT_EQ(local.kind(), DateTimeKind::Local);
        EXPECT_EQ(local.Hour(), c.localHour) << c.utc.ToString();
        EXPECT_EQ(local.ToUniversalTime(), c.utc);
        EXPECT_EQ(local.ToUniversalTime().kind(), DateTimeKind::Utc);
    }
    // 02:00 UTC less five hours is 21:00 on 31 December, so the date has to move along with the
    // hour.
    EXPECT_EQ(DateTime::FromParts(2024, 1, 1, 2, 0, 0, DateTimeKind::Utc).ToLocalTime().Day(), 31);
}

TEST_F(DateTimeTest, UnspecifiedIsUtcGoingLocalAndLocalGoingUniversal) {
    UseZone(kBerlin);
    // A value without a kind is read as the opposite of the target: going local, 12:00 counts as
    // UTC and becomes 13:00; going universal, it counts as Berlin time and becomes 11:00.
    DateTime plain = DateTime::FromParts(2024, 1, 1, 12, 0, 0);
    EXPECT_EQ(plain.ToLocalTime().Hour(), 13);
    EXPECT_EQ(plain.ToUniversalTime().Hour(), 11);
}

TEST_F(DateTimeTest, TextFormIsInvariantMonthDayYear) {
    struct Case {
        DateTime value;
        const char* text;
    };
    const Case cases[] = {
        {DateTime::FromParts(2024, 3, 7, 5, 6, 9), "03/07/2024 05:06:09"},
        {DateTime::FromParts(1, 1, 1), "01/01/0001 00:00:00"},
        {DateTime::FromParts(2023, 12, 31, 23, 59, 59), "12/31/2023 23:59:59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToString(), c.text);
        DateTime parsed;
        // ASSERT ends the test here on failure, because the checks below read a value that only a
        // successful parse fills in.
        ASSERT_TRUE(DateTime::TryParse(c.text, parsed)) << c.text;
        EXPECT_EQ(parsed, c.value);
        EXPECT_EQ(parsed.kind(), DateTimeKind::Unspecified);
    }
}

TEST_F(DateTimeTest, ParsingReportsTextThatIsNotTheForm) {
    // The form has fixed widths and separators, so a missing leading zero, a trailing space or a T
    // in the middle is refused just like a day that does not exist.
    const char* bad[] = {
        "",
        "3/7/2024 05:06:09",  // one-digit fields
        "03/07/2024 5:06:09",
        "2024-03-07 05:06:09",
        "13/01/2024 00:00:00",
        "02/30/2024 00:00:00",
        "02/29/2023 00:00:00",
        "01/01/2024 24:00:00",
        "01/01/2024 23:60:00",
        "01/01/0000 00:00:00",
        "01/01/2024 00:00:00 ",
        "01/01/2024T00:00:00",
        "0a/01/2024 00:00:00",
    };
    // A date that none of the bad texts spells, so any write to the output by a failed parse shows
    // up.
    DateTime sentinel = DateTime::FromParts(2001, 2, 3);
    for (const char* text : bad) {
        DateTime out = sentinel;
        EXPECT_FALSE(DateTime::TryParse(text, out)) << text;
        EXPECT_EQ(out, sentinel) << "a failed parse leaves the output alone: " << text;
    }
}

TEST_F(DateTimeTest, BinaryValuesOutsideTheCalendarAreRefused) {
    DateTime out = DateTime::FromParts(2001, 2, 3);
    // The first value has both kind bits clear and is one tick too large. The second has the top
    // bits 01, the Utc kind, and all 62 tick bits set, so the range check must look at the ticks
    // after the kind is taken off.
    const int64_t bad[] = {
        DateTime::kMaxTicks + 1,
        static_cast<int64_t>(0x7FFF'FFFF'FFFF'FFFFull),  // UTC flag with ticks past the end
    };
    for (int64_t data : bad) {
        EXPECT_FALSE(DateTime::TryFromBinary(data, out)) << data;
        EXPECT_EQ(DateTime::FromBinary(data), DateTime::MinValue());
    }
    EXPECT_TRUE(LogContains("is not a stored date"));
}

TEST_F(DateTimeTest, MillisecondsSince1970ReadTheFieldsAsUtc) {
    const char* zones[] = {kNewYork, kTokyo};
    for (const char* zone : zones) {
        UseZone(zone);
        for (DateTimeKind kind : {DateTimeKind::Local, DateTimeKind::Utc, DateTimeKind::Unspecified}) {
            // 1577836800 seconds separate 1970 from the start of 2020, and the 1.5 seconds added
            // make 1577836801500. Neither kind nor zone may shift it, since the fields are read as
            // they stand.
            DateTime t = DateTime::FromParts(2020, 1, 1, 0, 0, 1, kind).AddMilliseconds(500);
            EXPECT_EQ(t.MillisecondsSince1970(), 1577836801500) << zone;
        }
    }
}

TEST_F(DateTimeTest, DeviceClockGivesUtcAndLocalOfOneInstant) {
    UseZone(kBerlin);
    DateTime utc = DateTime::DeviceUtcNow();
    DateTime local = DateTime::DeviceNow();
    EXPECT_EQ(utc.kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.kind(), DateTimeKind::Local);
    // The clock is read twice, so the two instants need not be equal. Duration drops the sign, and
    // the one-minute margin covers the time between the reads.
    EXPECT_LT((local.ToUniversalTime() - utc).Duration(), TimeSpan::FromMinutes(1));
    EXPECT_GE(utc.Year(), 2024);
}

TEST(TimeSpan, PartsAndTotals) {
    struct Case {
        TimeSpan span;
        int days, hours, minutes, seconds, ms;
        double totalSeconds;
    };
    // 90061.25 seconds is 86,400 + 3,600 + 60 + 1.25, one of each unit plus 250 ms. In the
    // negative row -25.5 hours splits into -1 day, -1 hour and -30 minutes.
    const Case cases[] = {
        {TimeSpan::FromSeconds(90061.25), 1, 1, 1, 1, 250, 90061.25},
        {TimeSpan::FromHours(-25.5), -1, -1, -30, 0, 0, -91800.0},
        {TimeSpan::FromMinutes(0.5), 0, 0, 0, 30, 0, 30.0},
        {TimeSpan::FromDays(2), 2, 0, 0, 0, 0, 172800.0},
        {TimeSpan::FromMilliseconds(1), 0, 0, 0, 0, 1, 0.001},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.span.Days(), c.days);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
        EXPECT_EQ(c.span.Milliseconds(), c.ms);
        EXPECT_DOUBLE_EQ(c.span.TotalSeconds(), c.totalSeconds);
    }
}

TEST(TimeSpan, BadInputDoesNotOverflow) {
    // NaN becomes zero, while amounts too large for 64 bits stop at the nearest limit.
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());
    EXPECT_EQ(TimeSpan::FromDays(1e300).ticks(), INT64_MAX);
    EXPECT_EQ(TimeSpan::FromDays(-1e300).ticks(), INT64_MIN);
    EXPECT_EQ((TimeSpan(INT64_MAX) + TimeSpan(1)).ticks(), INT64_MAX);
    EXPECT_EQ((TimeSpan(INT64_MIN) - TimeSpan(1)).ticks(), INT64_MIN);
    // The negative of INT64_MIN is one more than INT64_MAX can hold, so negation has to stop at
    // the limit as well.
    EXPECT_EQ((-TimeSpan(INT64_MIN)).ticks(), INT64_MAX);
}

}  // namespace
