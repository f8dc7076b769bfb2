#pragma once

#include "engine/core/DateTime.h"

namespace Tovrin::Collection {

// The game clock that every wall-clock rule reads, and the calendar-day rollover. The clock is
// the tamper-resistant one (moving the device clock does not move it) unless the developer switch
// "HackTime" makes it follow the device clock.
class TimeSystem {
public:
    static constexpr const char* KEY_HACKTIME = "HackTime";
    static constexpr const char* KEY_LAST_DAY_LOGIN = "LastDayLogin";
    static constexpr const char* KEY_LAST_YEAR_LOGIN = "LastYearLogin";

    // Local date-time of the game clock.
    static sky::DateTime Now();

    // True when the year of Now differs from the last day check, or else its day of the year.
    // Absent keys read as today, so a fresh install finds no new day.
    static bool IsPassDay();
    // Stores today (by Now) as the last day check.
    static void UpdateLastLogin();
    // Moves the last day check back (one day, and one year), so the next check finds a new day.
    static void BackOneDay();

    // Written without a flush.
    static bool AllowHack();
    static void SetAllowHack(bool allow);

private:
    // Absent keys read as the day and year of `now`.
    static int LastDayLogin(const sky::DateTime& now);
    static int LastYearLogin(const sky::DateTime& now);
    static void SetLastDayLogin(int day);
    static void SetLastYearLogin(int year);
};

}  // namespace Tovrin::Collection
