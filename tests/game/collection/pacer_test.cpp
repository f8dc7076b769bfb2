/*
 * Drives OptimizeGame and a sky::FramePacer through engine frames on a fake clock, so frame timing
 * is exact and no test waits in real time. The fixture hands the pacer over as a raw pointer and
 * keeps ownership. Frame() adds work time to the clock and steps the engine; the wait inside that
 * step moves the same clock on to the next deadline. The timing tests then compare the clock with
 * the grid, where slot n ends at base + n / 60 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/FramePacer.h"
#include "engine/core/GameObject.h"
#include "engine/platform/FrameRate.h"
#include "game/collection/OptimizeGame.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr double kSlot = 1.0 / 60.0;

// A real-time source that never sleeps: each read moves it a tenth of a millisecond (so a spin
// ends), a sleep moves it by the time asked, and the test adds the work time of each frame.
struct FakeClock {
    double now = 100.0;
    int sleeps = 0;
    double Read() { return now += 0.0001; }
    void Sleep(double seconds) {
        ++sleeps;
        now += seconds;
    }
};

class PacerTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        pacer =
            std::make_unique<sky::FramePacer>([this] { return clock.Read(); }, [this](double s) { clock.Sleep(s); });
        OptimizeGame::UsePacer(pacer.get());
        component = sky::GameObject::Create("pacer")->AddComponent<OptimizeGame>();
    }
    // One frame that takes `work` seconds of real time before the pacer's wait.
    void Frame(double work) {
        clock.now += work;
        Step();
    }
    FakeClock clock;
    std::unique_ptr<sky::FramePacer> pacer;
    OptimizeGame* component = nullptr;
};

TEST_F(PacerTest, FirstFrameTurnsVSyncOffAndSetsTheRate) {
    // Both switches start on, so the false values read below must come from the frame and not from
    // a default. The rate is the lower of 60 and 30.
    pacer->SetVSync(true);
    sky::FrameRate::SetVSync(true);
    component->MaxRate = 60;
    component->TargetFrameRate = 30.0f;
    Step();
    EXPECT_FALSE(pacer->vsync());
    EXPECT_EQ(pacer->targetFrameRate(), 30);
    EXPECT_FALSE(sky::FrameRate::vsync()) << "the run loop's switch as well";
    EXPECT_EQ(sky::FrameRate::targetFrameRate(), 30);
}

TEST_F(PacerTest, FramesEndOnTheGridOfTheTargetRate) {
    // The first frame fixes the base, so frame n of the loop ends n slots later, for example n = 3
    // at base + 50 ms.
    Frame(0.002);
    const double base = pacer->base();
    for (int n = 1; n <= 120; ++n) {
        Frame(0.004);
        const double deadline = base + n * kSlot;
        EXPECT_GE(clock.now, deadline) << "frame " << n << " ended early";
        EXPECT_LT(clock.now, deadline + 0.001) << "frame " << n << " drifted off the grid";
        // The tolerance is far below the clock's 0.1 ms step, so the component has to report the
        // scheduled time, not the reading that ended the wait.
        EXPECT_NEAR(component->currentFrameTime, deadline, 1e-9);
    }
    EXPECT_EQ(pacer->lagEvents(), 0);
}

TEST_F(PacerTest, AShortOverrunSkipsTheMissedSlotsAndStaysOnTheOriginalGrid) {
    Frame(0.001);
    const double base = pacer->base();
    Frame(0.001);
    // Slot 1 ended 16.7 ms after the base; 40 ms more gives about 56.7 ms, past slot 3 at 50 ms
    // and short of slot 4 at 66.7 ms.
    Frame(0.040);  // about two and a half slots: within the catch-up allowance
    EXPECT_EQ(pacer->slotIndex(), 3) << "the late frame takes the slot it ended in, without waiting";
    Frame(0.001);
    EXPECT_EQ(pacer->lagEvents(), 0) << "a short overrun keeps the old schedule";
    EXPECT_GE(clock.now, base + 4 * kSlot);
    EXPECT_LT(clock.now, base + 4 * kSlot + 0.001) << "the next frame ends on the original grid";
}

TEST_F(PacerTest, AFiveSecondStallReBasesInsteadOfRunningUncapped) {
    Frame(0.002);
    Frame(0.002);
    clock.now += 5.0;  // the window was hidden
    Step();
    EXPECT_EQ(pacer->lagEvents(), 1);
    const double rebased = pacer->base();
    EXPECT_NEAR(rebased, clock.now, 0.001) << "the schedule starts again from now";
    for (int n = 1; n <= 10; ++n) {
        // One sleep in each frame shows the pacer waiting again; a schedule still 300 slots behind
        // would have no deadline ahead to sleep for.
        const int sleepsBefore = clock.sleeps;
        Frame(0.002);
        EXPECT_EQ(clock.sleeps, sleepsBefore + 1) << "frame " << n << " after the stall ran uncapped";
        EXPECT_GE(clock.now, rebased + n * kSlot);
        EXPECT_LT(clock.now, rebased + n * kSlot + 0.001);
    }
    EXPECT_TRUE(LogContains("lagged"));
}

struct RateCase {
    int maxRate;
    float target;
    int expected;
    const char* why;
};

const RateCase kRates[] = {
    {60, 60.0f, 60, "defaults keep 60"},        {60, 30.0f, 30, "the pacer's own rate is lower"},
    {30, 60.0f, 30, "the engine cap is lower"}, {60, 0.0f, 60, "a rate that is not positive falls back to the cap"},
    {60, NAN, 60, "NaN falls back to the cap"}, {0, 45.0f, 45, "a cap that is not positive falls back to 60"},
};

TEST_F(PacerTest, PacedRateTakesTheLowerPositiveRate) {
    for (const RateCase& c : kRates) {
        // PacedRate() is called directly after the fields change, so no frame is needed between
        // cases.
        component->MaxRate = c.maxRate;
        component->TargetFrameRate = c.target;
        EXPECT_EQ(component->PacedRate(), c.expected) << c.why;
    }
}

TEST_F(PacerTest, WithoutAHandedPacerTheWaitsAreLeftToTheRunLoop) {
    OptimizeGame::UsePacer(nullptr);
    sky::FrameRate::SetVSync(true);
    // The rate fields keep their defaults here, which give the 60 expected below.
    Step(5);
    EXPECT_EQ(clock.sleeps, 0);
    EXPECT_EQ(pacer->slotIndex(), 0) << "the component does not wait a second time";
    EXPECT_FALSE(sky::FrameRate::vsync());
    EXPECT_EQ(sky::FrameRate::targetFrameRate(), 60);
}

TEST(PacerFreshEngineTest, EachEngineStartsWithoutAHandedPacer) {
    sky::Engine engine;
    EXPECT_EQ(OptimizeGame::Pacer(), nullptr);
}

}  // namespace
