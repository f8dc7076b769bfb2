#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/TimeSpan.h"

namespace sky {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date and time of day: 100 ns ticks since 0001-01-01 00:00 of the proleptic Gregorian
// calendar, up to the end of 9999-12-31, with a kind that says whether the fields are local wall
// time, UTC, or not said. Values are plain data; nothing here throws. Out-of-range results are
// logged and clamped to the ends of the range.
class DateTime {
public:
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

    // An impossible date (month 13, 30 February, hour 24 ...) is logged and gives MinValue.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified);
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(kMaxTicks); }
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.m_ticks, kind); }

    // The system clock, with no protection against the player moving it.
    static DateTime DeviceUtcNow();
    static DateTime DeviceNow();

    int64_t ticks() const { return m_ticks; }
    DateTimeKind kind() const { return m_kind; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfYear() const;  // 1 to 366
    int DaysInYear() const { return IsLeapYear(Year()) ? 366 : 365; }
    int DayOfWeek() const;  // 0 = Sunday
    DateTime Date() const;  // midnight of the same day, same kind
    TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::kTicksPerDay); }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

    DateTime AddTicks(int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.ticks()); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }

    // Local wall time of this instant. A Utc or Unspecified value is taken as UTC; a Local one is
    // returned as it is.
    DateTime ToLocalTime() const;
    // UTC of this instant. A Local or Unspecified value is taken as local wall time.
    DateTime ToUniversalTime() const;

    // The signed 64-bit form kept in the saves: the ticks in the low 62 bits, the kind in the top
    // two (Utc 01, Local 10). A Local value is stored as its UTC ticks with the local flag, so its
    // decimal text is negative, and comes back through the time-zone rules of the reading day.
    int64_t ToBinary() const;
    // False (and `out` untouched) when the ticks lie outside the calendar.
    static bool TryFromBinary(int64_t data, DateTime& out);
    // Logs and gives MinValue for a value TryFromBinary refuses.
    static DateTime FromBinary(int64_t data);

    // Invariant "MM/dd/yyyy HH:mm:ss" (24-hour clock, two digits each, four-digit year).
    std::string ToString() const;
    // Exactly that form; the result is Unspecified. False (and `out` untouched) otherwise.
    static bool TryParse(std::string_view text, DateTime& out);

    // Milliseconds from 1970-01-01 00:00 to this value's own fields, read as if they were UTC
    // whatever the kind (telemetry stamps local wall time this way).
    int64_t MillisecondsSince1970() const;

    // Re-reads the TZ environment variable; the zone rules are otherwise read once per process.
    static void ReloadTimeZone();

    // Compares instants by ticks alone, as the kinds are only labels.
    bool operator==(const DateTime& other) const { return m_ticks == other.m_ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return m_ticks <=> other.m_ticks; }

    TimeSpan operator-(const DateTime& other) const { return TimeSpan(m_ticks - other.m_ticks); }
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }

private:
    struct Civil {
        int year;
        int month;
        int day;
    };
    Civil Fields() const;

    int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

}  // namespace sky
