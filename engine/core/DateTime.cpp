/*
 * Converts between a tick count and calendar fields, local and UTC time, a packed 64-bit form and
 * text. Dates pass through a day count relative to 1970-01-01, shifted by kDaysToUnixEpoch to
 * count from year 1, while the time of day comes from dividing the ticks directly. Local
 * conversions ask the system zone rules for the offset at an instant, so their results depend on
 * the zone in force. The constructor and AddTicks clamp to the calendar, whereas the Try functions
 * return false for input they refuse and leave the output alone.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"

namespace sky {
namespace {

// The largest tick count is about 3.16e18 and 62 bits hold up to about 4.61e18, so a valid count
// never reaches the two kind bits.
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr uint64_t kLocalMask = 0x8000'0000'0000'0000ull;
constexpr uint64_t kUtcFlag = 0x4000'0000'0000'0000ull;
// A local value whose UTC ticks fall before year 1 (a moment after midnight of 0001-01-01 east of
// Greenwich) is kept wrapped below this ceiling, as the 62 bits cannot hold a sign.
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000ll;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kDaysToUnixEpoch = 719'162;

// Rounds down where C++ division rounds toward zero, which matters for instants before 1970. One
// tick before the epoch, -1 / 10,000,000 gives 0 with a remainder, and the differing signs turn it
// into second -1.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-date algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps it out of the month arithmetic.
    y -= m <= 2 ? 1 : 0;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    // Days since 1 March: 1 March gives 2 / 5 = 0, and 1 January gives 1532 / 5 = 306.
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year becomes 1969, so era is 4, yoe 369, doy 306 and doe 135080; 584388 +
    // 135080 - 719468 is 0.
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, with the same March-based years and 400-year eras of 146097 days.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // The leap days are taken out before dividing by 365, or the last days of long cycles would
    // spill into the next year. Day 0 has doe 135080, and (135080 - 92 + 3 - 0) / 365 gives year
    // 369 of its era.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

int64_t ClampTicks(int64_t ticks) {
    if (ticks < 0) return 0;
    if (ticks > DateTime::kMaxTicks) return DateTime::kMaxTicks;
    return ticks;
}

// Offset of local wall time from UTC at a UTC instant, by the system zone rules.
int64_t OffsetAtUtc(int64_t utcTicks) {
    // The clamp matters for stored local values, whose UTC ticks can be slightly negative. Outside
    // the calendar the offset of the nearest end is used.
    std::time_t t = static_cast<std::time_t>(
        FloorDiv(ClampTicks(utcTicks) - DateTime::kUnixEpochTicks, TimeSpan::kTicksPerSecond));
    std::tm fields{};
    // If the system cannot convert the time, local time is treated as UTC.
    if (localtime_r(&t, &fields) == nullptr) return 0;
    return static_cast<int64_t>(fields.tm_gmtoff) * TimeSpan::kTicksPerSecond;
}

// Offset at a local wall time: guess with the offset at the same ticks read as UTC, then correct
// with the offset at the guessed instant. Around a clock change this picks one of the two readings
// (or, in the skipped hour, the offset after the change).
int64_t OffsetAtLocal(int64_t localTicks) {
    // The second lookup matters near a clock change. If the offset goes from +1 to +2 hours at
    // 01:00 UTC, local 01:30 first guesses +2, which points to 23:30 UTC the day before, where the
    // offset is +1, so the result is 00:30 UTC.
    int64_t guess = OffsetAtUtc(localTicks);
    return OffsetAtUtc(localTicks - guess);
}

// The caller must make sure that at + count lies within the text. Signs and spaces are refused,
// and out is written only when all the characters are digits.
bool ReadDigits(std::string_view text, size_t at, size_t count, int& out) {
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : m_ticks(ticks), m_kind(kind) {
    if (ticks < 0 || ticks > kMaxTicks) {
        Log::Warningf("DateTime: ticks %lld outside the calendar; clamped", static_cast<long long>(ticks));
        m_ticks = ClampTicks(ticks);
    }
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && IsLeapYear(year)) return 29;
    return kDays[month - 1];
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             DateTimeKind kind) {
    // The month is tested before DaysInMonth is asked, and a second of 60 is refused, so leap
    // seconds cannot be expressed.
    bool valid = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                 day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
                 second >= 0 && second < 60;
    if (!valid) {
        Log::Warningf("DateTime: %04d-%02d-%02d %02d:%02d:%02d is not a date; using the minimum date", year,
                      month, day, hour, minute, second);
        return DateTime(0, kind);
    }
    // 1970-01-01 gives 0 + 719162 days, which times the ticks of a day is exactly kUnixEpochTicks.
    int64_t days = DaysFromCivil(year, month, day) + kDaysToUnixEpoch;
    int64_t ticks = days * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
                    minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond;
    return DateTime(ticks, kind);
}

DateTime DateTime::DeviceUtcNow() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::kTicksPerSecond>>;
    auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(kUnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime DateTime::DeviceNow() { return DeviceUtcNow().ToLocalTime(); }

DateTime::Civil DateTime::Fields() const {
    Civil c{};
    // The constructor keeps ticks from being negative, so plain division and remainder are enough
    // here and in the time-of-day getters. The date is worked out anew on each call.
    CivilFromDays(m_ticks / TimeSpan::kTicksPerDay - kDaysToUnixEpoch, c.year, c.month, c.day);
    return c;
}

int DateTime::Year() const { return Fields().year; }
int DateTime::Month() const { return Fields().month; }
int DateTime::Day() const { return Fields().day; }
int DateTime::Hour() const { return static_cast<int>((m_ticks / TimeSpan::kTicksPerHour) % 24); }
int DateTime::Minute() const { return static_cast<int>((m_ticks / TimeSpan::kTicksPerMinute) % 60); }
int DateTime::Second() const { return static_cast<int>((m_ticks / TimeSpan::kTicksPerSecond) % 60); }
int DateTime::Millisecond() const {
    return static_cast<int>((m_ticks / TimeSpan::kTicksPerMillisecond) % 1000);
}

int DateTime::DayOfYear() const {
    int year = Year();
    int64_t firstOfYear = DaysFromCivil(year, 1, 1) + kDaysToUnixEpoch;
    return static_cast<int>(m_ticks / TimeSpan::kTicksPerDay - firstOfYear + 1);
}

// Day 0 gives 1, Monday. 1970-01-01 is day 719162, and 719163 % 7 is 4, a Thursday.
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((m_ticks / TimeSpan::kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime(m_ticks - m_ticks % TimeSpan::kTicksPerDay, m_kind); }

DateTime DateTime::AddTicks(int64_t ticks) const {
    int64_t sum = 0;
    // Ticks start at zero or above, so only a positive addend can overflow or pass the maximum and
    // only a negative one can fall below zero. The sign of the addend therefore tells which end to
    // clamp to.
    if (__builtin_add_overflow(m_ticks, ticks, &sum) || sum < 0 || sum > kMaxTicks) {
        Log::Warning("DateTime: result outside the calendar; clamped");
        return DateTime(ticks > 0 ? kMaxTicks : 0, m_kind);
    }
    return DateTime(sum, m_kind);
}

DateTime DateTime::ToLocalTime() const {
    if (m_kind == DateTimeKind::Local) return *this;
    // Clamped before construction, so a shift past either end of the calendar is not logged.
    return DateTime(ClampTicks(m_ticks + OffsetAtUtc(m_ticks)), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (m_kind == DateTimeKind::Utc) return *this;
    return DateTime(ClampTicks(m_ticks - OffsetAtLocal(m_ticks)), DateTimeKind::Utc);
}

int64_t DateTime::ToBinary() const {
    switch (m_kind) {
        case DateTimeKind::Utc:
            return static_cast<int64_t>(static_cast<uint64_t>(m_ticks) | kUtcFlag);
        case DateTimeKind::Local: {
            int64_t utc = m_ticks - OffsetAtLocal(m_ticks);
            // With an offset of +1 hour, 00:30 on the first day has UTC ticks of -18,000,000,000
            // and is stored as the ceiling minus that amount. TryFromBinary takes the last day
            // below the ceiling as such a wrapped value, which cannot be mistaken for a real date
            // because kMaxTicks lies far lower.
            if (utc < 0) utc += kTicksCeiling;
            return static_cast<int64_t>(static_cast<uint64_t>(utc) | kLocalMask);
        }
        case DateTimeKind::Unspecified:
            break;
    }
    return m_ticks;
}

bool DateTime::TryFromBinary(int64_t data, DateTime& out) {
    uint64_t bits = static_cast<uint64_t>(data);
    auto ticks = static_cast<int64_t>(bits & kTicksMask);
    if ((bits & kLocalMask) != 0) {
        // Both 10 and 11 (local, in the repeated hour of a clock change) mean local time.
        if (ticks > kTicksCeiling - TimeSpan::kTicksPerDay) ticks -= kTicksCeiling;
        if (ticks < -TimeSpan::kTicksPerDay || ticks > kMaxTicks) return false;
        out = DateTime(ClampTicks(ticks + OffsetAtUtc(ticks)), DateTimeKind::Local);
        return true;
    }
    if (ticks > kMaxTicks) return false;
    // With both top bits clear the value is the bare tick count, so 0 reads back as the
    // Unspecified minimum date.
    out = DateTime(ticks, (bits & kUtcFlag) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    return true;
}

DateTime DateTime::FromBinary(int64_t data) {
    DateTime value;
    if (!TryFromBinary(data, value)) {
        Log::Warningf("DateTime: %lld is not a stored date; using the minimum date",
                      static_cast<long long>(data));
        return MinValue();
    }
    return value;
}

std::string DateTime::ToString() const {
    Civil c = Fields();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, Hour(), Minute(),
                  Second());
    return buf;
}

bool DateTime::TryParse(std::string_view text, DateTime& out) {
    // MM/dd/yyyy HH:mm:ss
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return false;
    }
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    // The length check above keeps all these positions inside the text.
    if (!ReadDigits(text, 0, 2, month) || !ReadDigits(text, 3, 2, day) || !ReadDigits(text, 6, 4, year) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) ||
        !ReadDigits(text, 17, 2, second)) {
        return false;
    }
    // Checked here so that FromParts never logs and substitutes the minimum date for bad text.
    // Four digits cannot exceed year 9999, so only year 0 needs refusing.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59) {
        return false;
    }
    out = FromParts(year, month, day, hour, minute, second);
    return true;
}

int64_t DateTime::MillisecondsSince1970() const {
    // Negative before 1970, with a partial millisecond dropped toward zero.
    return (m_ticks - kUnixEpochTicks) / TimeSpan::kTicksPerMillisecond;
}

void DateTime::ReloadTimeZone() { tzset(); }

}  // namespace sky
