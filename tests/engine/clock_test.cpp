/*
 * Checks that SecureClock gives a steady game time whatever happens to the device's clock, both
 * within one run and across restarts. Device time is either scripted to follow the engine's steps
 * or taken from the real wall clock. The clock starts from device time or a stored anchor, then
 * advances with the engine, and a Date header received over https can re-anchor it. The tests put
 * the device clock and any stored anchor in place before first asking for SecureClock, since its
 * starting value comes from them. Restart tests pass the anchor from one engine to the next
 * through a preference file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/platform/Device.h"
#include "engine/platform/SecureClock.h"
#include "tests/support/EngineFixture.h"

using namespace sky;

namespace {

constexpr int64_t kSecond = 1000000;
constexpr int64_t kDay = 86400 * kSecond;
// 2026-03-10 08:00:00 UTC
constexpr int64_t kStartMicros = 1773129600LL * kSecond;

// The scripted device time is the start plus the engine's elapsed real time in microseconds, so it
// moves only as the engine's time does. The start is captured by value because the lambda is
// called long after this function has returned.
void SetDeviceStart(int64_t startMicros) {
    Device::Get().SetDeviceClock([startMicros] { return startMicros + static_cast<int64_t>(Time::realtimeSinceStartup() * 1e6); });
}

class ClockTest : public skytest::EngineTest {};

TEST_F(ClockTest, DeviceClockChangesDuringARunDoNotMoveTheGameClock) {
    SetDeviceStart(kStartMicros);
    SecureClock& clock = SecureClock::Get();
    EXPECT_EQ(clock.UtcMicros(), kStartMicros);
    struct Move {
        double deviceSeconds;
        // The four moves add 1, 2, 0.5 and 10 s of play, so the game clock ends 13.5 s after the
        // start although the device has jumped by days.
        int frames;
    } moves[] = {{+86400.0, 60}, {-3 * 86400.0, 120}, {+30.0, 30}, {-7200.0, 600}};
    int64_t expected = kStartMicros;
    for (const auto& m : moves) {
        SCOPED_TRACE(m.deviceSeconds);
        int64_t deviceBefore = Device::Get().DeviceUtcMicros();
        Device::Get().MoveDeviceClock(m.deviceSeconds);
        Step(m.frames);
        // Multiplying before dividing keeps the sum in whole microseconds: 30 frames give 500000.
        // The tolerance of 2 in the checks absorbs rounding in the floating-point times.
        expected += static_cast<int64_t>(m.frames) * kSecond / 60;
        EXPECT_NEAR(static_cast<double>(clock.UtcMicros()), static_cast<double>(expected), 2.0);
        // The device clock must show both the jump and the time played. For the first move that is
        // 86400 + 1 = 86401 s.
        EXPECT_NEAR(static_cast<double>(Device::Get().DeviceUtcMicros() - deviceBefore),
                    m.deviceSeconds * 1e6 + m.frames * 1e6 / 60, 2.0);
    }
    // A device clock set back in the middle of a run does not raise this flag; it reports a start
    // that lies behind the stored anchor.
    EXPECT_FALSE(clock.movedBackDetected());
    EXPECT_EQ(clock.UtcNow().kind(), DateTimeKind::Utc);
    EXPECT_EQ(clock.UtcNow().Year(), 2026);
    EXPECT_EQ(clock.Now().kind(), DateTimeKind::Local);
}

TEST_F(ClockTest, WholeDayAdvanceForRolloverTests) {
    SetDeviceStart(kStartMicros);
    SecureClock& clock = SecureClock::Get();
    DateTime before = clock.UtcNow();
    clock.Advance(86400.0 * 2);
    DateTime after = clock.UtcNow();
    EXPECT_DOUBLE_EQ((after - before).TotalSeconds(), 2 * 86400.0);
    // Adding 2 to the day number works only because the start date, the 10th, is far from the end
    // of its month.
    EXPECT_EQ(after.Day(), before.Day() + 2);
    // NaN and infinity must leave the clock untouched. No frame is stepped in between, so the time
    // can be compared for exact equality.
    clock.Advance(std::nan(""));
    clock.Advance(HUGE_VAL);
    EXPECT_EQ(clock.UtcNow(), after);
    EXPECT_TRUE(LogContains("refused"));
}

TEST_F(ClockTest, HttpsDateHeaderReanchorsAndPlainHttpIsIgnored) {
    SetDeviceStart(kStartMicros);
    SecureClock& clock = SecureClock::Get();
    ScriptedTransport& t = *Http::Get().Scripted();
    t.Answer({"http://plain.example/*", 200, "x", {{"Date", "Wed, 01 Jul 2026 12:00:00 GMT"}}, 0});
    t.Answer({"https://time.example/*", 200, "x", {{"Date", "Wed, 01 Jul 2026 12:00:00 GMT"}}, 0});
    Http::Get().Send(HttpRequest::Get("http://plain.example/now"), nullptr, nullptr);
    Step(1);
    EXPECT_FALSE(clock.networkAnchored());
    // The header's date is 113 days ahead of the start, so accepting it from plain http would
    // break this bound at once.
    EXPECT_LT(clock.UtcMicros(), kStartMicros + kDay);

    Http::Get().Send(HttpRequest::Get("https://time.example/now"), nullptr, nullptr);
    Step(1);
    ASSERT_TRUE(clock.networkAnchored());
    const int64_t networkNow = 1782907200LL * kSecond;  // 2026-07-01 12:00:00 UTC
    // Equality is exact because no frame has passed since the step that delivered the answer.
    EXPECT_EQ(clock.UtcMicros(), networkNow);
    Step(60);
    EXPECT_NEAR(static_cast<double>(clock.UtcMicros()), static_cast<double>(networkNow + kSecond), 2.0);
    // Drift is device time minus clock time. From 10 March 08:00 to 1 July 12:00 is 113 days and 4
    // hours, so it is about -113.2 days.
    EXPECT_GT(clock.DeviceDriftSeconds(), -120.0 * 86400.0);
    EXPECT_LT(clock.DeviceDriftSeconds(), -100.0 * 86400.0);
}

TEST_F(ClockTest, DamagedStoredAnchorIsIgnoredAndTheDeviceClockFollowed) {
    // The stored anchor is three numbers separated by spaces, the first being the secure time in
    // microseconds and the last the network flag. 9000000000000000000 still fits in 64 bits, so it
    // has to be refused by range and not by parsing.
    struct Case {
        const char* name;
        const char* stored;
    } cases[] = {
        {"beyond every date the clock can hold", "9000000000000000000 1773129600000000 1"},
        {"too long for 64 bits", "99999999999999999999999 1773129600000000 0"},
        {"before the game existed", "-5 1773129600000000 0"},
        {"not numbers", "soon later 1"},
        {"trailing rubbish", "1900000000000000 1773129600000000 1 x"},
        {"network flag out of range", "1900000000000000 1773129600000000 7"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old engine is torn down before its successor is built, as assigning directly would
        // have both alive at once. The log is cleared after that, or a "malformed" line from an
        // earlier case would satisfy this one.
        engine.reset();
        logLines.clear();
        engine = std::make_unique<Engine>(EngineConfig{});
        SetDeviceStart(kStartMicros);
        Device::Get().SetSide(SecureClock::kAnchorKey, c.stored);
        SecureClock& clock = SecureClock::Get();
        EXPECT_FALSE(clock.movedBackDetected());
        EXPECT_EQ(clock.UtcMicros(), kStartMicros);
        EXPECT_TRUE(LogContains("malformed"));
        // The secure time 1900000000 s falls in 2030, so a year of 2026 shows that no part of a
        // damaged anchor was used.
        EXPECT_EQ(clock.UtcNow().Year(), 2026);
    }
}

TEST_F(ClockTest, AWellFormedAnchorAheadOfTheDeviceStillHoldsTheClock) {
    Device::Get().SetSide(SecureClock::kAnchorKey, "1900000000000000 1773129600000000 1");
    SetDeviceStart(kStartMicros);
    SecureClock& clock = SecureClock::Get();
    EXPECT_TRUE(clock.movedBackDetected());
    // The anchor lies in 2030 and the device in 2026. The clock starts from the later of the two
    // and reports the device as moved back.
    EXPECT_EQ(clock.UtcMicros(), 1900000000000000LL);
}

// Two runs over the same preference file, as a player restarting the game would.
class ClockAcrossRunsTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char dir[] = "/tmp/sky_clock_XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
        m_path = m_dir + "/prefs.db";
        m_sink = Log::AddSink([this](LogLevel, std::string_view line) { m_lines.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be removed before the fixture and its
        // m_lines are destroyed.
        Log::RemoveSink(m_sink);
        std::remove(m_path.c_str());
        std::remove((m_path + "-journal").c_str());
        std::remove((m_path + "-wal").c_str());
        std::remove((m_path + "-shm").c_str());
        // rmdir removes only an empty directory, which is why the store and its possible companion
        // files go first.
        rmdir(m_dir.c_str());
    }

    // One run: opens the store, starts the clock with the device clock at `deviceStart`, plays
    // `frames` steps, quits (the app saves at quit). Returns what the clock read at start.
    struct RunResult {
        int64_t startUtc;
        int64_t endUtc;
        bool movedBack;
        int64_t storedUtc;  // the secure time the run left in the store
    };
    RunResult Run(int64_t deviceStart, int frames) {
        auto store = PrefStore::Open(m_path);
        PrefStore::SetCurrent(store.get());
        RunResult r{};
        {
            // The inner block ends the engine before the stored time is read below, so that value
            // includes whatever is written at shutdown. The store is declared outside and outlives
            // the engine.
            Engine engine(EngineConfig{});
            SetDeviceStart(deviceStart);
            SecureClock& clock = SecureClock::Get();
            r.startUtc = clock.UtcMicros();
            r.movedBack = clock.movedBackDetected();
            engine.StepFrames(frames);
            r.endUtc = clock.UtcMicros();
        }
        // strtoll stops at the first space, so it picks the secure time out of the three-part
        // anchor.
        r.storedUtc = std::strtoll(store->GetSide(SecureClock::kAnchorKey).c_str(), nullptr, 10);
        EXPECT_TRUE(store->Save());
        // The current store is a raw pointer, so it is cleared before the local owner deletes the
        // store on return.
        PrefStore::SetCurrent(nullptr);
        return r;
    }

    // The same, on the device's own wall clock, headless (virtual time) or not.
    RunResult RunOnTheWallClock(bool headless, int frames) {
        auto store = PrefStore::Open(m_path);
        PrefStore::SetCurrent(store.get());
        RunResult r{};
        {
            EngineConfig config;
            // No scripted device clock is installed here, so start times differ from one execution
            // to the next and callers compare them with each other instead of with constants.
            config.headless = headless;
            Engine engine(config);
            SecureClock& clock = SecureClock::Get();
            r.startUtc = clock.UtcMicros();
            r.movedBack = clock.movedBackDetected();
            engine.StepFrames(frames);
            r.endUtc = clock.UtcMicros();
        }
        r.storedUtc = std::strtoll(store->GetSide(SecureClock::kAnchorKey).c_str(), nullptr, 10);
        EXPECT_TRUE(store->Save());
        PrefStore::SetCurrent(nullptr);
        return r;
    }

    bool LogHas(const std::string& needle) const {
        for (const auto& l : m_lines) {
            if (l.find(needle) != std::string::npos) return true;
        }
        return false;
    }

    std::string m_dir, m_path;
    std::vector<std::string> m_lines;
    int m_sink = 0;
};

TEST_F(ClockAcrossRunsTest, ClockMovedBackBetweenRunsIsDetectedAndIgnored) {
    RunResult first = Run(kStartMicros, 600);
    EXPECT_FALSE(first.movedBack);
    EXPECT_EQ(first.startUtc, kStartMicros);

    // The second run starts two days before the first, while the stored anchor is about ten
    // seconds after the first start. The clock must go on from the anchor.
    RunResult second = Run(kStartMicros - 2 * kDay, 60);
    EXPECT_TRUE(second.movedBack);
    EXPECT_TRUE(LogHas("moved back"));
    EXPECT_GE(second.startUtc, first.storedUtc);  // never earlier than the last secure time
    EXPECT_GT(first.storedUtc, first.startUtc);
}

TEST_F(ClockAcrossRunsTest, ClockMovedForwardBetweenRunsIsFollowed) {
    RunResult first = Run(kStartMicros, 60);
    RunResult second = Run(kStartMicros + kDay, 60);
    EXPECT_FALSE(second.movedBack);
    // A device time later than the anchor is taken exactly as it is, with the whole extra day
    // included.
    EXPECT_EQ(second.startUtc, kStartMicros + kDay);
    EXPECT_GT(second.startUtc, first.endUtc);
    EXPECT_FALSE(LogHas("moved back"));
}

TEST_F(ClockAcrossRunsTest, AnchorSurvivesADataReset) {
    Run(kStartMicros + 10 * kDay, 60);
    {
        auto store = PrefStore::Open(m_path);
        // DeleteAll clears the ordinary preferences but must leave the side value holding the
        // anchor. Without it the next run would accept a device clock ten days behind as normal.
        store->DeleteAll();
        EXPECT_TRUE(store->Save());
    }
    RunResult after = Run(kStartMicros, 60);
    EXPECT_TRUE(after.movedBack);
    EXPECT_GE(after.startUtc, kStartMicros + 10 * kDay);
}

TEST_F(ClockAcrossRunsTest, AHeadlessRunLeavesTheStoredTimeWhereRealTimeWouldHaveIt) {
    RunResult played = RunOnTheWallClock(false, 0);
    // A headless run over the same data: ten virtual minutes, played in well under a real one.
    RunResult headless = RunOnTheWallClock(true, 10 * 60 * 60);
    EXPECT_GE(headless.endUtc - headless.startUtc, 600 * kSecond) << "the clock itself ran on virtual time";
    EXPECT_LT(headless.storedUtc, played.storedUtc + 60 * kSecond) << "it stored what real time gives";
    // Only the last run matters for the log check. Had the headless run stored its virtual time,
    // this start would find an anchor nearly ten minutes ahead of the device and report it as
    // moved back.
    m_lines.clear();
    RunResult real = RunOnTheWallClock(false, 0);
    EXPECT_FALSE(real.movedBack) << "the stored time must not be ahead of the device";
    EXPECT_FALSE(LogHas("moved back"));
}

}  // namespace
