/*
 * Checks when TimeSystem counts a login as belonging to another day, and which clock decides it.
 * The tests set the secure game clock or the device clock, store a login with UpdateLastLogin,
 * move a clock and then ask IsPassDay or Now. The stored login is two integer preferences, the day
 * of the year and the year, so the table test deletes both before each row.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/DateTime.h"
#include "engine/core/PrefStore.h"
#include "engine/platform/Device.h"
#include "engine/platform/SecureClock.h"
#include "game/save/APrefs.h"
#include "game/save/TimeSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

using sky::DateTime;
using sky::DateTimeKind;
using Tovrin::Collection::APrefs;
using Tovrin::Collection::TimeSystem;

// Ticks are tenths of a microsecond here: the ticks of the Unix epoch are taken off first, and
// dividing the rest by 10 gives microseconds since 1970.
int64_t MicrosOf(int year, int month, int day, int hour) {
    return (DateTime::FromParts(year, month, day, hour, 0, 0, DateTimeKind::Utc).ticks() - DateTime::kUnixEpochTicks) /
           10;
}

class TimeSystemTest : public skytest::EngineTest {
protected:
    // Moves the game clock (the tamper-resistant one) to noon UTC of a day.
    static void SetGameDay(int year, int month, int day) {
        // Noon leaves twelve hours on both sides of the date, so the six-hour advance in the table
        // ends at 18:00 of the same day.
        sky::SecureClock::Get().SetUtcMicros(MicrosOf(year, month, day, 12));
    }

    // Pins the local zone to UTC, so the local dates TimeSystem works with equal the UTC dates
    // given to SetGameDay, whatever machine runs the test.
    skytest::ScopedTimeZone zone{"UTC"};
};

struct PassDayCase {
    const char* name;
    std::function<void()> arrange;
    bool expected;
};

TEST_F(TimeSystemTest, IsPassDayTable) {
    const PassDayCase cases[] = {
        {"fresh install: absent keys read as today", [] { SetGameDay(2026, 3, 10); }, false},
        {"same day, later hour",
         [] {
             SetGameDay(2026, 3, 10);
             TimeSystem::UpdateLastLogin();
             sky::SecureClock::Get().Advance(6 * 3600.0);
         },
         false},
        {"next day",
         [] {
             SetGameDay(2026, 3, 10);
             TimeSystem::UpdateLastLogin();
             sky::SecureClock::Get().Advance(86400.0);
         },
         true},
        {"same day of the year in another year",
         [] {
             // Both dates are day 1 of their year, so a comparison of the day alone would miss the
             // change; the stored year has to be compared too.
             SetGameDay(2025, 1, 1);
             TimeSystem::UpdateLastLogin();
             SetGameDay(2026, 1, 1);
         },
         true},
        {"a day earlier counts as well",
         [] {
             SetGameDay(2026, 3, 10);
             TimeSystem::UpdateLastLogin();
             SetGameDay(2026, 3, 9);
         },
         true},
        {"back one day",
         [] {
             SetGameDay(2026, 3, 10);
             TimeSystem::UpdateLastLogin();
             TimeSystem::BackOneDay();
         },
         true},
        {"update after back one day",
         [] {
             SetGameDay(2026, 3, 10);
             // Runs while both keys are absent. The update after it overwrites whatever it stored,
             // so the login is today's again.
             TimeSystem::BackOneDay();
             TimeSystem::UpdateLastLogin();
         },
         false},
    };
    for (const PassDayCase& c : cases) {
        // The rows share one preference store; without the deletes a row would start from the
        // login left by the row before it.
        APrefs::DeleteKey(TimeSystem::KEY_LAST_DAY_LOGIN);
        APrefs::DeleteKey(TimeSystem::KEY_LAST_YEAR_LOGIN);
        c.arrange();
        EXPECT_EQ(TimeSystem::IsPassDay(), c.expected) << c.name;
    }
}

TEST_F(TimeSystemTest, UpdateLastLoginStoresDayOfYearAndYearWithoutFlush) {
    SetGameDay(2026, 2, 3);
    // Saving first clears the unsaved mark, so the mark checked below comes from UpdateLastLogin.
    ASSERT_TRUE(sky::PrefStore::Current().Save());
    TimeSystem::UpdateLastLogin();
    // 3 February is day 31 + 3 = 34 of the year.
    EXPECT_EQ(APrefs::GetInt("LastDayLogin"), 34);
    EXPECT_EQ(APrefs::GetInt("LastYearLogin"), 2026);
    EXPECT_TRUE(sky::PrefStore::Current().HasUnsavedChanges());
    // Lowers both stored numbers by one, 34 to 33 and 2026 to 2025, instead of working out the
    // previous calendar date.
    TimeSystem::BackOneDay();
    EXPECT_EQ(APrefs::GetInt("LastDayLogin"), 33);
    EXPECT_EQ(APrefs::GetInt("LastYearLogin"), 2025);
}

TEST_F(TimeSystemTest, MovingTheDeviceClockDoesNotMoveTheGameClock) {
    SetGameDay(2026, 3, 10);
    TimeSystem::UpdateLastLogin();
    const DateTime before = TimeSystem::Now();
    sky::Device::Get().MoveDeviceClock(-86400.0);
    EXPECT_EQ(TimeSystem::Now(), before);
    EXPECT_FALSE(TimeSystem::IsPassDay());
}

TEST_F(TimeSystemTest, WithAllowHackTheGameClockFollowsTheDeviceClock) {
    EXPECT_FALSE(TimeSystem::AllowHack()) << "off on a fresh install";
    TimeSystem::SetAllowHack(true);
    EXPECT_EQ(APrefs::GetInt("HackTime"), 1);
    EXPECT_EQ(TimeSystem::Now(), sky::Device::Get().Now());
    TimeSystem::UpdateLastLogin();
    // The login was stored from the device clock while the switch was on, so a day back on that
    // clock makes the stored date differ.
    sky::Device::Get().MoveDeviceClock(-86400.0);
    EXPECT_TRUE(TimeSystem::IsPassDay()) << "moving the device clock a day back counts as a new day";
    TimeSystem::SetAllowHack(false);
    EXPECT_EQ(TimeSystem::Now(), sky::SecureClock::Get().Now());
}

TEST_F(TimeSystemTest, NowIsLocalTime) {
    SetGameDay(2026, 3, 10);
    EXPECT_EQ(TimeSystem::Now().kind(), DateTimeKind::Local);
}

}  // namespace
