/*
 * Decides whether a new calendar day has begun by comparing the game clock with a day and year
 * kept in APrefs. IsPassDay only reads that pair, so it keeps answering true until UpdateLastLogin
 * stores the current one.
 */
#include "game/save/TimeSystem.h"

#include "engine/platform/Device.h"
#include "engine/platform/SecureClock.h"
#include "game/save/APrefs.h"

namespace Tovrin::Collection {

sky::DateTime TimeSystem::Now() {
    if (AllowHack()) return sky::Device::Get().Now();
    return sky::SecureClock::Get().Now();
}

bool TimeSystem::IsPassDay() {
    const sky::DateTime now = Now();
    // A plain inequality, so a clock that moved backwards also counts as a new day. The year goes
    // first because the same day number comes round again a year later.
    if (now.Year() != LastYearLogin(now)) return true;
    return now.DayOfYear() != LastDayLogin(now);
}

void TimeSystem::UpdateLastLogin() {
    // One reading serves both values, so a midnight between the two writes can't mix dates.
    const sky::DateTime now = Now();
    SetLastDayLogin(now.DayOfYear());
    SetLastYearLogin(now.Year());
}

void TimeSystem::BackOneDay() {
    const sky::DateTime now = Now();
    SetLastDayLogin(now.DayOfYear() - 1);
    SetLastYearLogin(now.Year() - 1);
}

bool TimeSystem::AllowHack() { return APrefs::GetBool(KEY_HACKTIME, false); }

void TimeSystem::SetAllowHack(bool allow) { APrefs::SetBool(KEY_HACKTIME, allow, false); }

int TimeSystem::LastDayLogin(const sky::DateTime& now) { return APrefs::GetInt(KEY_LAST_DAY_LOGIN, now.DayOfYear()); }

int TimeSystem::LastYearLogin(const sky::DateTime& now) { return APrefs::GetInt(KEY_LAST_YEAR_LOGIN, now.Year()); }

void TimeSystem::SetLastDayLogin(int day) { APrefs::SetInt(KEY_LAST_DAY_LOGIN, day, false); }

void TimeSystem::SetLastYearLogin(int year) { APrefs::SetInt(KEY_LAST_YEAR_LOGIN, year, false); }

}  // namespace Tovrin::Collection
