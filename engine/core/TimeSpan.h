#pragma once

#include <compare>
#include <cstdint>
#include <limits>

namespace sky {

// A signed span of time in 100 ns ticks, the unit of DateTime.
class TimeSpan {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : m_ticks(ticks) {}

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    // Rounded to the nearest tick. NaN reads as zero and ±∞ (or a span beyond the tick range) as
    // the largest span of that sign; both are logged.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr int64_t ticks() const { return m_ticks; }

    // The parts of the span, each truncated toward zero and carrying the span's sign.
    int Days() const { return static_cast<int>(m_ticks / kTicksPerDay); }
    int Hours() const { return static_cast<int>((m_ticks / kTicksPerHour) % 24); }
    int Minutes() const { return static_cast<int>((m_ticks / kTicksPerMinute) % 60); }
    int Seconds() const { return static_cast<int>((m_ticks / kTicksPerSecond) % 60); }
    int Milliseconds() const { return static_cast<int>((m_ticks / kTicksPerMillisecond) % 1000); }

    double TotalDays() const { return static_cast<double>(m_ticks) / kTicksPerDay; }
    double TotalHours() const { return static_cast<double>(m_ticks) / kTicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(m_ticks) / kTicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(m_ticks) / kTicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(m_ticks) / kTicksPerMillisecond; }

    // Arithmetic saturates at the ends of the tick range instead of wrapping.
    constexpr TimeSpan Duration() const { return m_ticks < 0 ? -*this : *this; }
    constexpr TimeSpan operator-() const {
        return TimeSpan(m_ticks == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max()
                                                                       : -m_ticks);
    }
    constexpr TimeSpan operator+(TimeSpan other) const {
        int64_t sum = 0;
        if (__builtin_add_overflow(m_ticks, other.m_ticks, &sum)) return Saturated(other.m_ticks > 0);
        return TimeSpan(sum);
    }
    constexpr TimeSpan operator-(TimeSpan other) const {
        int64_t difference = 0;
        if (__builtin_sub_overflow(m_ticks, other.m_ticks, &difference)) return Saturated(other.m_ticks < 0);
        return TimeSpan(difference);
    }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    static constexpr TimeSpan Saturated(bool positive) {
        return TimeSpan(positive ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min());
    }
    static TimeSpan FromUnits(double value, int64_t ticksPerUnit);

    int64_t m_ticks = 0;
};

}  // namespace sky
