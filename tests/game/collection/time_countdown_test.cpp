/*
 * Checks a countdown whose end time is stored in the preferences, from creation through expiry,
 * deletion and a restart of the engine. Enabling the component reads the stored end and either
 * resumes counting with a start event or raises the end event. While it counts, frames refresh the
 * label, and the frame in which time runs out raises the end event once and removes the key.
 * Screen wires up the component and counts the events, and the tests move time by stepping frames
 * or by advancing the secure clock. Enabling with nothing stored already counts as an end, so
 * several tests reset the counters after Create().
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/platform/SecureClock.h"
#include "engine/ui/Text.h"
#include "game/save/APrefs.h"
#include "game/save/TimeCountdown.h"
#include "game/save/TimeSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using sky::DateTime;
using Tovrin::Collection::APrefs;
using Tovrin::Collection::TimeCountdown;
using Tovrin::Collection::TimeSystem;
using Tovrin::Collection::TimeType;

constexpr int64_t kJune2026Micros = 1780315200LL * 1000000LL;  // 2026-06-01 12:00 UTC

// A countdown on a screen: an object for the text, and counters of the raised events.
struct Screen {
    TimeCountdown* countdown = nullptr;
    sky::GameObject* text = nullptr;
    sky::Text* label = nullptr;
    int starts = 0;
    int ends = 0;

    explicit Screen(const std::string& key, TimeType type, float time) {
        sky::GameObject* owner = sky::GameObject::Create("sale");
        text = sky::GameObject::Create("txtCountdown", owner->transform());
        label = text->AddComponent<sky::Text>();
        // The owner stays inactive until the key, label and listeners are set, because enabling
        // reads the key and may raise an event at once.
        owner->SetActive(false);
        countdown = owner->AddComponent<TimeCountdown>();
        countdown->Setting(key, type, time);
        countdown->txtCountdown = label;
        // The listeners capture this Screen, so it must stay at the address where it was built.
        countdown->onStart.AddListener([this] { ++starts; });
        countdown->onEnd.AddListener([this] { ++ends; });
        owner->SetActive(true);
    }
};

class TimeCountdownTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sky::SecureClock::Get().SetUtcMicros(kJune2026Micros);
    }
};

TEST_F(TimeCountdownTest, CreateStoresTheEndAndShowsTheTimeLeft) {
    Screen screen("Sale", TimeType::Hour, 2);
    EXPECT_EQ(screen.ends, 1) << "enabled with no countdown stored: found ended";
    EXPECT_FALSE(screen.text->activeSelf());

    // Read just before Create() with no frame between, so the stored end lies exactly 2 * 3600 =
    // 7200 seconds later.
    const DateTime now = TimeSystem::Now();
    screen.countdown->Create();
    EXPECT_EQ(screen.countdown->THIS_KEY(), "Countdown_Sale");
    ASSERT_TRUE(screen.countdown->IsExist());
    EXPECT_DOUBLE_EQ((APrefs::GetDateTime("Countdown_Sale") - now).TotalSeconds(), 7200.0);
    EXPECT_TRUE(screen.countdown->isCounting);
    EXPECT_EQ(screen.starts, 1);
    EXPECT_TRUE(screen.text->activeSelf());

    Step(60);
    EXPECT_EQ(screen.label->text(), "01:59:59");
}

TEST_F(TimeCountdownTest, ADayAndMoreShowsDaysAndHours) {
    // 29 hours are 1 day and 5 hours. The 30 spare seconds keep the hour from dropping to 4 after
    // the first frame.
    Screen screen("Wheel", TimeType::Second, 29 * 3600 + 30);
    screen.countdown->Create();
    Step();
    EXPECT_EQ(screen.label->text(), "1d05h");
}

TEST_F(TimeCountdownTest, CreateFlushesSoAKillKeepsTheCountdown) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("foundation_countdown_" + std::to_string(::getpid()) + ".db"))
            .string();
    std::filesystem::remove(path);
    {
        std::unique_ptr<sky::PrefStore> store = sky::PrefStore::Open(path);
        // The store must be current before the Screen is built, since its constructor already
        // enables the countdown.
        sky::PrefStore::SetCurrent(store.get());
        Screen screen("Sale", TimeType::Minute, 30);
        screen.countdown->Create();
        // A second store on the same file sees only what was written to disk, as a new process
        // would after a kill.
        std::unique_ptr<sky::PrefStore> afterKill = sky::PrefStore::Open(path);
        EXPECT_TRUE(afterKill->HasKey("Countdown_Sale")) << "the end reached the disk before anything else saved";
        // The current store is held as a raw pointer, so it is cleared before the block destroys
        // the store.
        sky::PrefStore::SetCurrent(nullptr);
    }
    std::filesystem::remove(path);
    // SQLite keeps these two files beside a database in WAL mode, and removing the database alone
    // can leave them behind.
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
}

TEST_F(TimeCountdownTest, ExpiryWhileDisabledRaisesOnlyTheEndEventAtTheNextEnable) {
    Screen screen("Sale", TimeType::Second, 10);
    screen.countdown->Create();
    // Building the Screen raised one end and Create() one start; both are cleared so that only
    // later events count.
    screen.starts = 0;
    screen.ends = 0;
    screen.countdown->SetEnabled(false);
    EXPECT_FALSE(screen.countdown->isCounting);
    EXPECT_EQ(screen.starts + screen.ends, 0) << "disabling raises nothing";
    EXPECT_TRUE(screen.countdown->IsExist()) << "the stored end stays while disabled";

    sky::SecureClock::Get().Advance(20.0);
    Step();
    screen.countdown->SetEnabled(true);
    EXPECT_EQ(screen.ends, 1);
    EXPECT_EQ(screen.starts, 0);
    EXPECT_FALSE(screen.countdown->IsExist()) << "an ended countdown forgets its key";
    EXPECT_FALSE(screen.text->activeSelf());
}

TEST_F(TimeCountdownTest, ACountdownEndsInTheFrameItRunsOut) {
    Screen screen("Sale", TimeType::Second, 2);
    screen.countdown->Create();
    screen.ends = 0;
    // At 60 frames a second, 115 frames are about 1.92 s, which leaves under a second of the two;
    // ten more give about 2.08 s and pass the end.
    Step(115);
    EXPECT_TRUE(screen.countdown->isCounting);
    EXPECT_EQ(screen.label->text(), "00:00:00") << "under a second left";
    EXPECT_EQ(screen.ends, 0);
    Step(10);
    EXPECT_EQ(screen.ends, 1);
    EXPECT_FALSE(screen.countdown->isCounting);
    EXPECT_FALSE(screen.countdown->IsExist());
    EXPECT_EQ(screen.label->text(), "00:00:00");
    Step(10);
    EXPECT_EQ(screen.ends, 1) << "raised once";
}

TEST_F(TimeCountdownTest, AnEmptyKeyCreatesNothingAndDeleteForgets) {
    Screen unnamed("", TimeType::Hour, 1);
    unnamed.countdown->Create();
    // The prefix alone must not become a stored key.
    EXPECT_FALSE(APrefs::HasKey("Countdown_"));
    EXPECT_FALSE(unnamed.countdown->isCounting);

    Screen screen("Pass", TimeType::Day, 1);
    screen.countdown->Create();
    screen.ends = 0;
    screen.countdown->Delete();
    EXPECT_FALSE(screen.countdown->IsExist());
    EXPECT_EQ(screen.ends, 1);
}

TEST_F(TimeCountdownTest, AnUnreadableStoredEndReadsAsOver) {
    // Stored before the Screen is built, so that its first enable meets a text that is no date.
    APrefs::SetString("Countdown_Sale", "soon");
    Screen screen("Sale", TimeType::Hour, 1);
    EXPECT_FALSE(screen.countdown->IsExist());
    EXPECT_EQ(screen.ends, 1);
    EXPECT_TRUE(LogContains("Countdown_Sale"));
}

TEST(TimeCountdownRestartTest, ACountdownSurvivesARestartOfTheGameClock) {
    // Declared outside both blocks so that it outlives the first engine and carries the stored end
    // to the second.
    std::unique_ptr<sky::PrefStore> store = sky::PrefStore::OpenInMemory();
    sky::PrefStore::SetCurrent(store.get());
    {
        sky::Engine first;
        sky::SecureClock::Get().SetUtcMicros(kJune2026Micros);
        Screen screen("Sale", TimeType::Hour, 2);
        screen.countdown->Create();
        first.StepFrames(30);
    }
    {
        sky::Engine second;
        // No Create() and no new clock setting here: the stored end alone starts the counting.
        // About 31 frames have passed by the label check, some half a second, so two hours show as
        // 01:59:59.
        Screen screen("Sale", TimeType::Hour, 2);
        EXPECT_TRUE(screen.countdown->isCounting) << "found running after the restart";
        EXPECT_EQ(screen.starts, 1);
        second.StepFrames(1);
        EXPECT_EQ(screen.label->text(), "01:59:59");
        // Under two hours are left, so advancing the full 7200 seconds passes the end and the next
        // frame raises it.
        sky::SecureClock::Get().Advance(7200.0);
        second.StepFrames(1);
        EXPECT_EQ(screen.ends, 1);
        EXPECT_FALSE(APrefs::HasKey("Countdown_Sale"));
    }
    sky::PrefStore::SetCurrent(nullptr);
}

}  // namespace
