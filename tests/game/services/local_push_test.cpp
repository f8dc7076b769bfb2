/*
 * Checks how LocalPush turns a reminder request into a scheduled notification: the first firing
 * time, the interval, the repeat count and the texts. The fixture pins the game clock, calls the
 * component and reads back what reached the simulated notification service, so results do not
 * depend on the day the tests run. The setup object keeps its request between calls, which is why
 * some tests schedule several times on one instance. Refusals are judged by the return value
 * together with what the log or the schedule then shows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "engine/platform/SecureClock.h"
#include "engine/sdk/LocalNotificationSetup.h"
#include "engine/sdk/SimLocalNotifications.h"
#include "game/services/LocalPush.h"
#include "tests/game/save/save_fixture.h"

namespace {

using Game::Services::LocalPush;

// Kept in 64 bits because multiples leave the 32-bit range: 30 * kDayMs is 2,592,000,000.
constexpr int64_t kDayMs = 86400LL * 1000;

class LocalPushTest : public savetest::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        push = LocalPush::Create(nullptr);
        // Some of the lines read here are informational.
        sky::Log::SetMinLevel(sky::LogLevel::Info);
    }
    void TearDown() override {
        // Put back before the base teardown, so the extra Info lines do not carry over into later
        // tests.
        sky::Log::SetMinLevel(sky::LogLevel::Warning);
        SaveTest::TearDown();
    }

    // Pins the game clock (UTC zone, so local time reads the same) to a second of a day.
    static void At(int year, int month, int day, int hour, int minute, int second) {
        // DateTime ticks are 100 ns long, so the distance from the Unix epoch is divided by 10 to
        // give microseconds.
        const sky::DateTime when = sky::DateTime::FromParts(year, month, day, hour, minute, second, sky::DateTimeKind::Utc);
        sky::SecureClock::Get().SetUtcMicros((when.ticks() - sky::DateTime::kUnixEpochTicks) / 10);
    }
    // Returns the first entry with this id, or null if there is none. The pointer refers to an
    // element of the service's own list, so fetch it again after another scheduling call.
    static const sky::NotificationRequest* Scheduled(int id) {
        for (const auto& r : sky::SimLocalNotifications::Get().scheduled()) {
            if (r.id == id) return &r;
        }
        return nullptr;
    }
    static std::string FirstFire(int id) {
        const sky::NotificationRequest* r = Scheduled(id);
        // "none" stands both for an id that is not scheduled and for a request without a first
        // firing time, so a mismatch prints readable text instead of dereferencing null.
        return r != nullptr && r->firstFire ? r->firstFire->ToString() : std::string("none");
    }
    // Gives direct access to the request the component fills in. It needs the setup object to be
    // alive, so it cannot be used once a test has destroyed that object.
    sky::NotificationRequest& SetupRequest() {
        return push->AndroidLocalPushObj.get()->GetComponent<sky::LocalNotificationSetup>()->request;
    }

    LocalPush* push = nullptr;
};

// The first firing time is the pinned time plus one calendar day, while the 7200 s argument sets
// only the interval. The dates make the day carry into the month and year: 31 January gives 1
// February, and 28 February gives the 29th in 2028 but 1 March in 2026.
TEST_F(LocalPushTest, TheRepeatingReminderStartsOneCalendarDayOnAtTheSameTime) {
    struct Case {
        const char* name;
        int y, mo, d;
        const char* firstFire;
    } cases[] = {
        {"middle of a month", 2026, 3, 7, "03/08/2026 21:15:30"},
        {"last day of a month", 2026, 1, 31, "02/01/2026 21:15:30"},
        {"last day of February", 2026, 2, 28, "03/01/2026 21:15:30"},
        {"a leap February", 2028, 2, 28, "02/29/2028 21:15:30"},
        {"31 December", 2026, 12, 31, "01/01/2027 21:15:30"},
    };
    // A new id per case keeps an earlier case's entry from being found in place of the current
    // one.
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        At(c.y, c.mo, c.d, 21, 15, 30);
        ASSERT_TRUE(push->ScheduleLocalNoti_Repeat(id, "Skyburst", "Your hangar misses you", 7200.0f, 3));
        const sky::NotificationRequest* r = Scheduled(id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(FirstFire(id), c.firstFire);
        EXPECT_EQ(r->IntervalMs(), 7200LL * 1000);
        EXPECT_EQ(r->repeatCount, 3);
        EXPECT_EQ(r->title, "Skyburst");
        EXPECT_EQ(r->text, "Your hangar misses you");
        ++id;
    }
    EXPECT_FALSE(push->AndroidLocalPushObj.get()->activeSelf()) << "the setup object is switched on only for a moment";
}

// The clock stands at second 12 of the given minute. At 19:59:12 hour 20 is still ahead and fires
// the same day; at 20:00:12 it has begun and moves to the next day. The same rule sends hour 0,
// asked for at 00:05:12 on 30 April, to 1 May.
TEST_F(LocalPushTest, TheDailyReminderStartsTodayWhileItsHourIsAheadElseTomorrow) {
    struct Case {
        const char* name;
        int y, mo, d, h, mi;
        int hour;
        const char* firstFire;
    } cases[] = {
        {"a minute before", 2026, 3, 7, 19, 59, 20, "03/07/2026 20:00:00"},
        {"on the hour", 2026, 3, 7, 20, 0, 20, "03/08/2026 20:00:00"},
        {"after the hour", 2026, 3, 7, 22, 40, 20, "03/08/2026 20:00:00"},
        {"after the hour on 31 December", 2026, 12, 31, 23, 30, 20, "01/01/2027 20:00:00"},
        {"midnight hour, just after midnight", 2026, 4, 30, 0, 5, 0, "05/01/2026 00:00:00"},
        {"last hour of the day", 2026, 4, 30, 22, 59, 23, "04/30/2026 23:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        At(c.y, c.mo, c.d, c.h, c.mi, 12);
        // The cases share id 9 and Scheduled returns the first match, so an older entry found
        // ahead of the new one would fail the check.
        ASSERT_TRUE(push->ScheduleLocalNoti_hourInDay(9, "Skyburst", "Daily gift waiting", c.hour));
        EXPECT_EQ(FirstFire(9), c.firstFire);
        EXPECT_EQ(Scheduled(9)->IntervalMs(), kDayMs);
        EXPECT_EQ(Scheduled(9)->repeatCount, LocalPush::kDailyRepeats);
        EXPECT_TRUE(LogContains("push"));
    }
}

TEST_F(LocalPushTest, AnHourOutsideTheDayIsRefusedAndNothingIsScheduled) {
    // The values just outside either end, -1 and 24, fix the limits of the accepted range; the
    // others lie far beyond them.
    for (int hour : {-1, 24, 100, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(hour);
        logLines.clear();
        EXPECT_FALSE(push->ScheduleLocalNoti_hourInDay(4, "Skyburst", "Daily gift waiting", hour));
        EXPECT_TRUE(LogContains("must be 0 to 23"));
    }
    EXPECT_TRUE(sky::SimLocalNotifications::Get().scheduled().empty());
}

// The leftovers add up to 3 d 5 h 7 min 11 s, or 277,631 s. If they leaked into the first call,
// its interval would be 281,231 s instead of 3600 s.
TEST_F(LocalPushTest, EachCallBuildsItsDelayAfreshWhateverTheSetupObjectHeld) {
    // Delay parts left on the setup object by the scene or an earlier schedule.
    SetupRequest().delayDays = 3;
    SetupRequest().delayHours = 5;
    SetupRequest().delayMinutes = 7;
    SetupRequest().delaySeconds = 11;
    ASSERT_TRUE(push->ScheduleLocalNoti_Repeat(1, "Skyburst", "Come back", 3600.0f, 2));
    EXPECT_EQ(Scheduled(1)->IntervalMs(), 3600LL * 1000);
    ASSERT_TRUE(push->ScheduleLocalNoti_hourInDay(2, "Skyburst", "Daily", 20));
    EXPECT_EQ(Scheduled(2)->IntervalMs(), kDayMs);
    // The daily reminder's day of delay does not stay behind for the next repeating one.
    ASSERT_TRUE(push->ScheduleLocalNoti_Repeat(3, "Skyburst", "Come back", 90.5f, 1));
    EXPECT_EQ(Scheduled(3)->IntervalMs(), 90LL * 1000) << "the seconds are truncated";
}

// 30 days is 2,592,000,000 ms, too much for signed 32-bit milliseconds. 3.0e9 is exactly
// representable as a float, so its result can be compared exactly. NaN, infinity and 1.0e30 have
// no 64-bit count of seconds and must be refused.
TEST_F(LocalPushTest, LongIntervalsKeepTheirLengthAndUnusableOnesAreRefused) {
    struct Case {
        float seconds;
        bool ok;
        int64_t intervalMs;
    } cases[] = {
        {86400.0f, true, kDayMs},
        {30.0f * 86400.0f, true, 30 * kDayMs},
        {3.0e9f, true, 3'000'000'000'000LL},  // beyond what 32-bit seconds hold
        {std::nanf(""), false, 0},
        {std::numeric_limits<float>::infinity(), false, 0},
        {1.0e30f, false, 0},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(push->ScheduleLocalNoti_Repeat(id, "Skyburst", "Come back", c.seconds, 1), c.ok);
        const sky::NotificationRequest* r = Scheduled(id);
        // Ties the schedule to the return value: a refused interval must leave no entry, and an
        // accepted one must leave an entry to measure.
        ASSERT_EQ(r != nullptr, c.ok);
        if (r != nullptr) {
            EXPECT_EQ(r->IntervalMs(), c.intervalMs);
        }
        ++id;
    }
}

TEST_F(LocalPushTest, NegativeValuesAreRejectedByTheNotificationService) {
    struct Case {
        const char* name;
        int id;
        float seconds;
        int count;
    } cases[] = {
        {"negative id", -3, 60.0f, 1},
        {"negative interval", 5, -60.0f, 1},
        {"negative count", 6, 60.0f, -1},
    };
    // Each case has one negative argument and valid others, so that argument alone must cause the
    // refusal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        EXPECT_FALSE(push->ScheduleLocalNoti_Repeat(c.id, "Skyburst", "Come back", c.seconds, c.count));
        EXPECT_TRUE(LogContains(" Integer values must be positive numbers"));
    }
    EXPECT_TRUE(sky::SimLocalNotifications::Get().scheduled().empty());
}

TEST_F(LocalPushTest, TheDefaultTextsAreLocalisedAndAMissingSetupObjectSchedulesNothing) {
    EXPECT_EQ(push->Title, "Skyburst");
    EXPECT_EQ(push->Message, "Have a nice day");
    EXPECT_EQ(push->timeToLocalPush, 86400.0f);
    ASSERT_TRUE(sky::Localization::Get().SetLanguage("vi"));
    // A second component is created after the language switch, since the first one already holds
    // its English texts.
    LocalPush* vi = LocalPush::Create(nullptr);
    EXPECT_EQ(vi->Message, "Chúc bạn một ngày tốt lành");
    // A caller passing the component's own fields, as the game would.
    ASSERT_TRUE(vi->ScheduleLocalNoti_Repeat(8, vi->Title, vi->Message, vi->timeToLocalPush, 5));
    EXPECT_EQ(Scheduled(8)->text, "Chúc bạn một ngày tốt lành");
    EXPECT_EQ(Scheduled(8)->IntervalMs(), kDayMs);

    sky::GameObject::Destroy(push->AndroidLocalPushObj.get());
    // The step lets the destruction take effect, so both calls below meet a setup object that is
    // gone.
    Step();
    logLines.clear();
    EXPECT_FALSE(push->ScheduleLocalNoti_Repeat(9, "Skyburst", "Come back", 60.0f, 1));
    EXPECT_FALSE(push->ScheduleLocalNoti_hourInDay(10, "Skyburst", "Come back", 8));
    EXPECT_TRUE(LogContains("no notification setup object"));
    EXPECT_EQ(Scheduled(9), nullptr);
}

}  // namespace
