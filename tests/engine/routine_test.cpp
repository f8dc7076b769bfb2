/*
 * Tests routines written as coroutines, and delayed calls made by name, as the engine's steps
 * drive them. The behaviours defined here note a frame number or a text whenever one of their
 * parts runs; a test starts or schedules something, runs a known number of steps and compares the
 * notes. This fixes the frame on which each wait resumes, what stopping, disabling, deactivating
 * and destroying do to pending work, and the order in which delayed calls fire. The expected
 * frames rest on 60 steps a second and a frame count of 0 at the start of a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace sky;

namespace {

// A behaviour whose routines note the frame at which each of their steps ran.
class Runner : public Behaviour {
public:
    std::vector<long long> frames;
    std::vector<std::string> notes;
    bool flag = false;
    int destructed = 0;

    void Mark() { frames.push_back(Time::frameCount()); }

    // A routine runs up to its first wait inside the starting call, so the first mark is the start
    // frame and the second the frame on which the wait ended.
    Routine WaitScaled(double s) {
        Mark();
        co_await WaitSeconds(s);
        Mark();
    }
    Routine WaitReal(double s) {
        Mark();
        co_await WaitRealSeconds(s);
        Mark();
    }
    Routine Frames(int n) {
        co_await WaitFrames(n);
        Mark();
    }
    Routine Until() {
        // The lambda captures only this, which has no destructor, so it may be written directly
        // inside the co_await.
        co_await WaitUntil([this] { return flag; });
        Mark();
    }
    Routine While() {
        co_await WaitWhile([this] { return flag; });
        Mark();
    }
    Routine NoWait() {
        Mark();
        co_return;
    }
    Routine EndOfFrameTwice() {
        co_await EndOfFrame();
        notes.push_back("eof" + std::to_string(Time::frameCount()));
        co_await EndOfFrame();
        notes.push_back("eof" + std::to_string(Time::frameCount()));
    }
    Routine Child() {
        notes.push_back("child-start");
        co_await WaitFrames(2);
        notes.push_back("child-end");
    }
    Routine Parent() {
        notes.push_back("parent-start");
        co_await Child();
        notes.push_back("parent-after-child");
    }
    // Counts how often a routine's locals are destroyed. The destructor also runs when a routine
    // is stopped in the middle of a wait, because its coroutine frame is then destroyed.
    struct Guard {
        Runner* r;
        ~Guard() { ++r->destructed; }
    };
    Routine DeactivateThenAwaitChild() {
        // Switches the owner off from inside its own running routine, so the child is awaited when
        // routines may no longer run.
        gameObject()->SetActive(false);
        co_await Child();
        notes.push_back("parent-after-child");
    }
    // The condition switches its own object off, then goes on reading its captures and the
    // routine's locals: both must still be there.
    Routine UntilThatDeactivatesItsObject() {
        Guard g{this};
        int local = 7;
        const int a = 1, b = 2, c = 3;  // enough captures to live outside std::function's buffer
        // local is captured by reference and so read from the routine's own frame, which must
        // outlast the call. The sum 7 + 1 + 2 + 3 is the 13 that the test looks for.
        co_await WaitUntil([this, &local, a, b, c] {
            gameObject()->SetActive(false);
            notes.push_back("tested " + std::to_string(local + a + b + c));
            return true;
        });
        Mark();
    }
    // A load held at 0.9, waited for through a bound shared_ptr (the form that cannot be freed
    // twice), then a bound string.
    Routine WaitForHeldLoad(std::shared_ptr<LoadOperation> op) {
        co_await WaitUntil(op, [](const std::shared_ptr<LoadOperation>& o) { return o->progress() >= 0.9f; });
        notes.push_back("held at " + std::to_string(Time::frameCount()));
        // Until this call the load stays held, so the scene name awaited next could not change.
        op->SetAllowSceneActivation(true);
        co_await WaitWhile(std::string("Arena"), [](const std::string& n) { return SceneManager::Get().ActiveSceneName() != n; });
        notes.push_back("in " + SceneManager::Get().ActiveSceneName());
    }
    // Never finishes by itself, so the guard's count rises only when something outside ends the
    // routine.
    Routine Forever() {
        Guard g{this};
        for (;;) {
            co_await NextFrame();
            Mark();
        }
    }
};

class RoutineTest : public skytest::EngineTest {
protected:
    Runner* Make() { return GameObject::Create("runner")->AddComponent<Runner>(); }
};

TEST_F(RoutineTest, AwaitablesResumeOnTheirFrame) {
    struct Case {
        const char* name;
        std::function<Routine(Runner&)> start;
        int stepsToRun;
        std::vector<long long> expected;  // frames at which Mark() ran
    };
    const std::vector<Case> cases = {
        {"WaitSeconds(1) takes 60 steps", [](Runner& r) { return r.WaitScaled(1.0); }, 70, {0, 60}},
        {"WaitSeconds(0) resumes in the next step", [](Runner& r) { return r.WaitScaled(0.0); }, 5, {0, 1}},
        {"WaitSeconds(0.25) takes 15 steps", [](Runner& r) { return r.WaitScaled(0.25); }, 30, {0, 15}},
        {"WaitFrames(3)", [](Runner& r) { return r.Frames(3); }, 10, {3}},
        {"a routine with no wait finishes inside the call", [](Runner& r) { return r.NoWait(); }, 0, {0}},
    };
    for (const auto& c : cases) {
        Runner* r = Make();
        // The cases share one engine and its frame count keeps rising, so marks are compared
        // relative to each case's start.
        long long start = Time::frameCount();
        r->StartRoutine(c.start(*r));
        Step(c.stepsToRun);
        std::vector<long long> relative;
        for (long long f : r->frames) relative.push_back(f - start);
        EXPECT_EQ(relative, c.expected) << c.name;
        GameObject::Destroy(r->gameObject());
        Step();
    }
}

TEST_F(RoutineTest, RealSecondsRunWhileTimeScaleIsZeroAndScaledOnesHold) {
    Runner* r = Make();
    Time::SetTimeScale(0.0f);
    r->StartRoutine(r->WaitReal(0.5));
    Runner* s = Make();
    s->StartRoutine(s->WaitScaled(0.5));
    Step(40);
    // Half a second is 30 steps, and the real-time wait counts them although game time stands
    // still.
    EXPECT_EQ(r->frames, (std::vector<long long>{0, 30}));
    EXPECT_EQ(s->frames, (std::vector<long long>{0})) << "scaled waits freeze at time scale 0";
    Time::SetTimeScale(1.0f);
    Step(30);
    // The 40 steps at time scale 0 add nothing to the wait; the 30 that follow complete it, giving
    // frame 70.
    EXPECT_EQ(s->frames, (std::vector<long long>{0, 70}));
}

TEST_F(RoutineTest, ConditionsAreFirstTestedInTheNextStep) {
    Runner* r = Make();
    r->flag = true;
    r->StartRoutine(r->Until());
    EXPECT_TRUE(r->frames.empty()) << "not inside the starting call";
    Step();
    EXPECT_EQ(r->frames, (std::vector<long long>{1}));
    Runner* w = Make();
    w->flag = true;
    w->StartRoutine(w->While());
    Step(3);
    EXPECT_TRUE(w->frames.empty());
    w->flag = false;
    Step();
    // This runner started at frame 1. The set flag holds it through frames 2 to 4, and frame 5 is
    // the first test after it was cleared.
    EXPECT_EQ(w->frames, (std::vector<long long>{5}));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameStepThenTheNext) {
    Runner* r = Make();
    Step();
    r->StartRoutine(r->EndOfFrameTwice());  // started between steps: frame 1 has ended
    Step(2);
    // The first wait ends with frame 2, the next one to finish; the second wait then needs another
    // whole frame.
    EXPECT_EQ(r->notes, (std::vector<std::string>{"eof2", "eof3"}));
}

TEST_F(RoutineTest, AwaitingAChildRoutineAndStoppingTheParentStopsTheChild) {
    Runner* r = Make();
    r->StartRoutine("family", r->Parent());
    Step(3);
    EXPECT_EQ(r->notes, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-after-child"}));
    r->notes.clear();
    r->StartRoutine("family", r->Parent());
    Step();
    r->StopRoutine("family");
    // The child waits two frames and the parent was stopped after one. Five more steps would give
    // "child-end" ample time to appear if the child had lived on.
    Step(5);
    EXPECT_EQ(r->notes, (std::vector<std::string>{"parent-start", "child-start"}));
    EXPECT_EQ(r->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, DisablingOrDeactivatingStopsRoutinesAndRunsTheirDestructors) {
    Runner* r = Make();
    r->StartRoutine(r->Forever());
    Step(2);
    r->SetEnabled(false);
    // There is no step in between: the routine is destroyed inside SetEnabled itself. Enabling the
    // object does not bring it back, so a new one is started below.
    EXPECT_EQ(r->destructed, 1);
    r->SetEnabled(true);
    r->StartRoutine(r->Forever());
    r->gameObject()->SetActive(false);
    EXPECT_EQ(r->destructed, 2);
    size_t marks = r->frames.size();
    Step(3);
    EXPECT_EQ(r->frames.size(), marks);
    EXPECT_FALSE(r->StartRoutine(r->Forever())) << "an inactive object cannot start routines";
    EXPECT_TRUE(LogContains("StartRoutine refused"));
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    Runner* r = Make();
    // The handle is asked again after its owner is gone, so the answer must not depend on the
    // runner still existing.
    RoutineHandle h = r->StartRoutine(r->Forever());
    EXPECT_TRUE(h.IsRunning());
    GameObject::Destroy(r->gameObject());
    Step();
    EXPECT_FALSE(h.IsRunning());
}

// A lambda written inside co_await with a capture that has a destructor is destroyed twice by
// our compiler; such a condition must not compile, while the safe forms do.
TEST_F(RoutineTest, OnlyConditionsThatCannotBeFreedTwiceCompile) {
    auto shared = std::make_shared<int>(1);
    std::string text = "loading";
    Ref<GameObject> handle;
    int count = 0;
    auto capturesShared = [shared] { return *shared > 0; };
    auto capturesString = [text] { return !text.empty(); };
    // A Ref held by value and a reference to an int leave nothing to destroy, which is why this
    // lambda is accepted as a temporary below.
    auto capturesHandles = [handle, &count] { return !handle && count == 0; };
    using Shared = decltype(capturesShared);
    using String = decltype(capturesString);
    using Handles = decltype(capturesHandles);
    // As written inside the co_await expression (a temporary): refused.
    static_assert(!std::is_constructible_v<WaitUntil, Shared&&>);
    static_assert(!std::is_constructible_v<WaitWhile, String&&>);
    // A std::function has a destructor whatever it holds, so a temporary one is refused as well.
    static_assert(!std::is_constructible_v<WaitUntil, std::function<bool()>&&>);
    // Captures without destructors, named lambdas and bound values: accepted.
    static_assert(std::is_constructible_v<WaitUntil, Handles&&>);
    // An lvalue reference stands for a named lambda: the wait takes a copy, and the original is
    // destroyed separately in its own scope.
    static_assert(std::is_constructible_v<WaitWhile, Shared&>);
    static_assert(std::is_constructible_v<WaitUntil, std::function<bool()>&>);
    // The bound form keeps the value in the wait and hands it to the condition as an argument, so
    // the condition needs no capture.
    static_assert(std::is_constructible_v<WaitUntil, std::shared_ptr<int>, bool (*)(const std::shared_ptr<int>&)>);

    WaitUntil named(capturesShared);
    WaitWhile bound(text, [](const std::string& t) { return t == "loading"; });
    EXPECT_TRUE(named.predicate());
    EXPECT_TRUE(bound.predicate());
    EXPECT_TRUE(WaitUntil(capturesHandles).predicate());
    EXPECT_EQ(shared.use_count(), 3) << "the test's, the named lambda's and the wait's copies";
}

TEST_F(RoutineTest, AWaitBoundToALoadOperationHoldsItUntilActivation) {
    engine->scenes().RegisterScene("Arena", 2, [] { GameObject::Create("floor"); });
    Runner* r = Make();
    // Keeps the runner, and with it the routine, alive across the scene change that the routine is
    // waiting for.
    DontDestroyOnLoad(r->gameObject());
    std::shared_ptr<LoadOperation> op = engine->scenes().LoadSceneAsync("Arena", false);
    r->StartRoutine(r->WaitForHeldLoad(op));
    op.reset();  // the routine's wait keeps the operation alive on its own
    Step(6);
    EXPECT_EQ(r->notes, (std::vector<std::string>{"held at 2", "in Arena"}));
    EXPECT_EQ(r->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, AConditionThatDeactivatesItsOwnObjectFinishesBeforeTheRoutineStops) {
    Runner* r = Make();
    // The condition returns true, which would normally resume the routine, but by then its owner
    // is inactive and the routine has been stopped.
    r->StartRoutine(r->UntilThatDeactivatesItsObject());
    Step(3);
    EXPECT_EQ(r->notes, (std::vector<std::string>{"tested 13"}));
    EXPECT_TRUE(r->frames.empty()) << "a stopped routine does not resume";
    EXPECT_EQ(r->destructed, 1) << "its locals were destroyed once, after the condition returned";
    EXPECT_EQ(r->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, AChildAwaitedAfterTheOwnerWentInactiveNeverRuns) {
    Runner* r = Make();
    r->StartRoutine(r->DeactivateThenAwaitChild());
    Step(4);
    EXPECT_TRUE(r->notes.empty()) << "neither the child nor the rest of the parent runs on an inactive owner";
    EXPECT_EQ(r->RunningRoutineCount(), 0);
    // The count over the whole engine shows that the child was not left registered after its
    // parent ended.
    EXPECT_EQ(engine->routines().Count(), 0u);
}

// Delayed calls.
class Caller : public Behaviour {
public:
    std::vector<std::string> fired;
    // Invoke finds a method by the name registered here, so a name without a DefineMethod, such as
    // "Missing" in the test below, is only logged.
    Caller() {
        DefineMethod("EndPow", [this] { fired.push_back("EndPow@" + std::to_string(Time::frameCount())); });
        DefineMethod("BackHome", [this] { fired.push_back("BackHome@" + std::to_string(Time::frameCount())); });
    }
};

TEST_F(RoutineTest, DelayedCallsFireInDueOrderAndSurviveDeactivationButNotDestruction) {
    Caller* c = GameObject::Create("c")->AddComponent<Caller>();
    // The later call is scheduled first, so the result shows that due time decides the order: 0.25
    // s is frame 15 and 0.5 s is frame 30.
    c->Invoke("BackHome", 0.5);
    c->Invoke("EndPow", 0.25);
    EXPECT_TRUE(c->IsInvoking("EndPow"));
    // Pending calls keep running on an inactive object, while routines would be stopped here.
    c->gameObject()->SetActive(false);
    Step(40);
    EXPECT_EQ(c->fired, (std::vector<std::string>{"EndPow@15", "BackHome@30"}));
    EXPECT_FALSE(c->IsInvoking());

    c->Invoke("EndPow", 1.0);
    c->CancelInvoke("EndPow");
    c->Invoke("Missing", 1.0);
    EXPECT_TRUE(LogContains("no method 'Missing'"));
    // Still pending when its owner is destroyed, so the empty list at the end covers this call
    // along with the cancelled and the unknown one.
    c->Invoke("BackHome", 0.1);
    GameObject::Destroy(c->gameObject());
    Step(20);
    EXPECT_EQ(engine->invokes().Count(), 0u);
}

// A pooled body's delayed calls, as game code writes them.
class Timed : public Behaviour {
public:
    std::vector<std::string> fired;
    // Runs inside the first call, which lets a case act on the second one while both are due in
    // the same pass.
    std::function<void()> onFirst;
    Timed() {
        DefineMethod("First", [this] {
            fired.push_back("First");
            if (onFirst) onFirst();
        });
        // The use number shows which life of the object the call ran in: 0 at first, 1 after one
        // ResetForReuse.
        DefineMethod("Second", [this] { fired.push_back("Second@" + std::to_string(gameObject()->UseNumber())); });
    }
};

TEST_F(RoutineTest, AnEarlierDelayedCallOfThePassCanStopALaterOne) {
    struct Case {
        const char* name;
        std::function<void(Timed&, Engine&)> first;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"nothing in between", [](Timed&, Engine&) {}, {"First", "Second@0"}},
        {"CancelInvoke(name)", [](Timed& t, Engine&) { t.CancelInvoke("Second"); }, {"First"}},
        {"CancelInvoke()", [](Timed& t, Engine&) { t.CancelInvoke(); }, {"First"}},
        {"the body is recycled: the call was for the old use",
         [](Timed& t, Engine& e) { e.ResetForReuse(*t.gameObject()); }, {"First"}},
        {"rescheduled for the new use after a recycle",
         [](Timed& t, Engine& e) {
             // The order matters: the reset drops the calls of the old use, so the new one has to
             // be scheduled after it. It then fires once, as "Second@1", and the old call does
             // not.
             e.ResetForReuse(*t.gameObject());
             t.Invoke("Second", 0.0);
         },
         {"First", "Second@1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* t = GameObject::Create("body")->AddComponent<Timed>();
        // The hook refers to this pass's case and body, and the body is destroyed before the loop
        // moves on.
        t->onFirst = [&c, t, this] { c.first(*t, *engine); };
        t->Invoke("First", 0.1);
        t->Invoke("Second", 0.1);  // due together; ties fire in scheduling order
        // 0.1 s is 6 steps, so 8 leave room for both calls and for one scheduled with no delay
        // during the pass.
        Step(8);
        EXPECT_EQ(t->fired, c.expected);
        GameObject::Destroy(t->gameObject());
        Step();
    }
}

}  // namespace
