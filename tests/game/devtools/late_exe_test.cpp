/*
 * Tests the delayed and conditional calls that an Executer makes on behalf of a script. A call is
 * scheduled with a callback or the name of a public method, frames are stepped, and the script's
 * list of recorded calls shows what ran and in which order. Delays follow scaled game time, and
 * waiting calls end when the script is disabled or destroyed. The last test runs the RUN demo and
 * counts its log lines instead.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/collection/RVDebug.h"
#include "game/devtools/LateExe.h"
#include "game/devtools/RUN.h"
#include "tests/support/EngineFixture.h"

namespace {

using LateExe::Executer;
using LateExe::Params;

// A script with two public methods of the same name (the first listed wins) and one more.
class Script : public sky::Behaviour, public LateExe::IPublicMethods {
public:
    // The callbacks hold a plain pointer to the script, so they must not be run after it is gone.
    // The first Add needs an int as its first parameter: at() throws on an empty list, and
    // any_cast throws on another type.
    void PublicMethods(std::vector<std::pair<std::string, LateExe::Callback>>& out) override {
        out.emplace_back("Add", [this](const Params& p) { calls.push_back("Add " + std::to_string(std::any_cast<int>(p.at(0)))); });
        out.emplace_back("Add", [this](const Params&) { calls.push_back("second Add"); });
        out.emplace_back("Ping", [this](const Params&) { calls.push_back("Ping"); });
    }
    std::vector<std::string> calls;
};

class LateExeTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        script = sky::GameObject::Create("Script")->AddComponent<Script>();
    }
    // Adding 0.5 rounds to the nearest whole frame, so 0.25 s becomes 15 frames.
    void StepSeconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }
    LateExe::Callback Record(std::string name) {
        // The name is copied into the callback, which runs long after Record has returned.
        return [this, name](const Params&) { script->calls.push_back(name); };
    }
    Script* script = nullptr;
};

TEST_F(LateExeTest, DelayedCallsRunOnceInTheOrderTheirDelaysEnd) {
    Executer exe(script);
    // Scheduled out of order on purpose. The two calls of one second also show that equal delays
    // run in the order they were scheduled.
    exe.DelayExecute(1.0f, Record("one second"), {});
    exe.DelayExecute(0.5f, Record("half a second"), {});
    exe.DelayExecute(1.0f, Record("one second, later scheduled"), {});
    exe.DelayExecute(0.0f, Record("no delay"), {});
    StepSeconds(0.25);
    EXPECT_EQ(script->calls, std::vector<std::string>({"no delay"}));
    StepSeconds(2.0);
    EXPECT_EQ(script->calls,
              std::vector<std::string>({"no delay", "half a second", "one second", "one second, later scheduled"}));
}

TEST_F(LateExeTest, ACallbackGetsTheParameterListAndANamedMethodIsFoundAmongThePublicOnes) {
    Executer exe(script);
    Params seen;
    exe.DelayExecute(0.1f, [&seen](const Params& p) { seen = p; }, {3, std::string("x")});
    // Scheduling by name returns an optional, which is empty when the script lists no such method.
    // A condition that already holds doesn't change that, as the last of these checks shows.
    EXPECT_TRUE(exe.DelayExecute(0.1f, "Add", {5}).has_value());
    EXPECT_FALSE(exe.DelayExecute(0.1f, "Remove", {}).has_value()) << "no public method by that name";
    EXPECT_FALSE(exe.ConditionExecute([] { return true; }, "Remove", {}).has_value());
    StepSeconds(0.5);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(seen[0]), 3);
    EXPECT_EQ(std::any_cast<std::string>(seen[1]), "x");
    EXPECT_EQ(script->calls, std::vector<std::string>({"Add 5"})) << "the first method listed by the name";
}

TEST_F(LateExeTest, AtTimeScaleZeroADelayedCallWaitsForTimeToMove) {
    Executer exe(script);
    sky::Time::SetTimeScale(0.0f);
    exe.DelayExecute(2.0f, Record("late"), {});
    // Five seconds of frames add no scaled time, so the full 2 s are still to come: 1.5 s is too
    // early and 2.5 s is enough.
    StepSeconds(5.0);
    EXPECT_TRUE(script->calls.empty());
    sky::Time::SetTimeScale(1.0f);
    StepSeconds(1.5);
    EXPECT_TRUE(script->calls.empty());
    StepSeconds(1.0);
    EXPECT_EQ(script->calls, std::vector<std::string>({"late"}));
}

TEST_F(LateExeTest, AConditionalCallRunsOnTheFirstFrameItsConditionHolds) {
    Executer exe(script);
    int frame = 0;
    exe.ConditionExecute([&frame] { return frame >= 3; }, Record("ready"), {});
    exe.ConditionExecute([] { return true; }, Record("at once"), {});
    EXPECT_EQ(script->calls, std::vector<std::string>({"at once"})) << "a condition that holds calls at once";
    // The counter goes up after Step(), so these three frames see 0, 1 and 2. The Step() after the
    // loop is the first to see 3.
    for (; frame < 3; ++frame) Step();
    EXPECT_EQ(script->calls.size(), 1u);
    Step();
    EXPECT_EQ(script->calls, std::vector<std::string>({"at once", "ready"}));
    Step(5);
    EXPECT_EQ(script->calls.size(), 2u) << "once only";
    // The condition never holds in this test; what counts is that Ping was found and scheduled.
    EXPECT_TRUE(exe.ConditionExecute([&frame] { return frame > 100; }, "Ping", {}).has_value());
}

TEST_F(LateExeTest, StoppingBeforeTheCallPreventsItAndAfterwardsChangesNothing) {
    Executer exe(script);
    LateExe::InvokeId early = exe.DelayExecute(1.0f, Record("stopped"), {});
    LateExe::InvokeId done = exe.DelayExecute(0.2f, Record("made"), {});
    LateExe::InvokeId other = exe.DelayExecute(1.0f, Record("kept"), {});
    EXPECT_TRUE(early.IsWaiting());
    exe.StopExecute(early);
    EXPECT_FALSE(early.IsWaiting());
    StepSeconds(0.5);
    // This call was made at 0.2 s, so stopping it, even twice, has nothing to cancel and must not
    // disturb the one still waiting.
    exe.StopExecute(done);
    exe.StopExecute(done);
    StepSeconds(1.0);
    EXPECT_EQ(script->calls, std::vector<std::string>({"made", "kept"}));
    EXPECT_FALSE(other.IsWaiting());
}

TEST_F(LateExeTest, CallsEndWithTheirScriptAndNeedOne) {
    Executer exe(script);
    bool called = false;
    exe.DelayExecute(0.5f, [&called](const Params&) { called = true; }, {});
    // Disabling ends the waiting call, so stepping past its 0.5 s must not run it.
    script->SetEnabled(false);
    StepSeconds(1.0);
    EXPECT_FALSE(called) << "a disabled script ends its waiting calls";

    // Without a script nothing can be scheduled: the callback form returns an id that isn't
    // waiting, the named form an empty optional.
    Executer none(nullptr);
    EXPECT_FALSE(none.DelayExecute(0.1f, [&called](const Params&) { called = true; }, {}).IsWaiting());
    EXPECT_FALSE(none.DelayExecute(0.1f, "Ping", {}).has_value());
    StepSeconds(0.5);
    EXPECT_FALSE(called);

    script->SetEnabled(true);
    exe.DelayExecute(0.5f, [&called](const Params&) { called = true; }, {});
    sky::GameObject::Destroy(script->gameObject());
    StepSeconds(1.0);
    EXPECT_FALSE(called) << "a destroyed script ends them too";
    // The Executer outlives its script here and has to notice that it is gone instead of
    // scheduling on it.
    EXPECT_FALSE(exe.DelayExecute(0.1f, Record("gone"), {}).IsWaiting());
}

TEST_F(LateExeTest, TheDemoRunsItsTwoCallbacksOnlySinceItsMethodsAreNotPublic) {
    // The log is opened before RUN is added, so that its lines are captured at Info level.
    RVDebug::Show();
    sky::Log::SetMinLevel(sky::LogLevel::Info);
    RUN* run = sky::GameObject::Create("RUN")->AddComponent<RUN>();
    EXPECT_FALSE(run->AnyNamedCallScheduled());
    StepSeconds(1.5);
    EXPECT_FALSE(LogContains("after 2 seconds"));
    // This brings the total to 2.5 s, past the two-second delay.
    StepSeconds(1.0);
    int plain = 0;
    int withParams = 0;
    for (const std::string& line : logLines) {
        // The longer text contains the shorter one, so it is tested first; the other way round,
        // the line with parameters would count as plain.
        if (line.find("after 2 seconds + params") != std::string::npos) ++withParams;
        else if (line.find("after 2 seconds") != std::string::npos) ++plain;
    }
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(withParams, 1);
    EXPECT_FALSE(LogContains("after2seconds"));
    sky::Log::SetMinLevel(sky::LogLevel::Warning);
}

}  // namespace
