/*
 * Queues synthetic touches, mouse, key and text events, advances the engine one step at a time,
 * and checks what the polling side of Input then reports. Injected events take effect at the next
 * Step(), so each test injects, steps, then reads. Some checks go through a behaviour that samples
 * Input in Update, others query Input directly after the step, where its state still stands. The
 * later tests cover hiding input from the game, releasing everything at once, and recording a
 * track to replay in a second engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"

namespace {

using sky::Input;
using sky::TouchPhase;
using sky::Vec2;
using Action = sky::Input::TouchAction;

// Records what Update sees, the way game code reads input.
class TouchReader : public sky::Behaviour {
public:
    void Update() override {
        // A fresh Frame each time, so a step with no touch stores count 0 and a default touch
        // instead of leftovers from the step before.
        Frame f;
        f.count = Input::touchCount();
        // The count check matters because GetTouch with an index out of range logs a message,
        // which would pollute the log that other checks search.
        if (f.count > 0) f.touch = Input::GetTouch(0);
        frames.push_back(f);
    }
    struct Frame {
        int count = 0;
        sky::Touch touch;
    };
    // One entry per Update in step order: back() is the latest step, and an index can be matched
    // against another run.
    std::vector<Frame> frames;
};

class InputTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        reader = sky::GameObject::Create("reader")->AddComponent<TouchReader>();
        // Clearing after this warm-up step makes frames[0] belong to the first step the test
        // itself takes.
        Step();  // Start
        reader->frames.clear();
    }
    TouchReader* reader = nullptr;
};

TEST_F(InputTest, DragAcrossFramesGoesThroughEveryPhase) {
    struct StepScript {
        const char* what;
        std::vector<std::pair<Action, Vec2>> events;
        int count;
        TouchPhase phase;
        Vec2 position;
        Vec2 delta;
    };
    // Rows build on each other, since one finger stays down throughout. Delta is the net change
    // since the previous step: the two moves go from {110, 230} to {120, 260}, giving {10, 30},
    // however many events lie between. Phase follows the same net change, so {120, 260} to {121,
    // 260} and back counts as Stationary.
    const StepScript script[] = {
        {"finger down", {{Action::Down, {100, 200}}}, 1, TouchPhase::Began, {100, 200}, {0, 0}},
        {"moved", {{Action::Move, {110, 230}}}, 1, TouchPhase::Moved, {110, 230}, {10, 30}},
        {"two moves in one step add up", {{Action::Move, {115, 240}}, {Action::Move, {120, 260}}}, 1, TouchPhase::Moved, {120, 260}, {10, 30}},
        {"held still", {}, 1, TouchPhase::Stationary, {120, 260}, {0, 0}},
        {"away and back within one step reads stationary", {{Action::Move, {121, 260}}, {Action::Move, {120, 260}}}, 1, TouchPhase::Stationary, {120, 260}, {0, 0}},
        {"lifted", {{Action::Up, {125, 270}}}, 1, TouchPhase::Ended, {125, 270}, {5, 10}},
        {"gone the step after", {}, 0, TouchPhase::Began, {0, 0}, {0, 0}},
    };
    for (const StepScript& s : script) {
        for (const auto& [action, pos] : s.events) Input::InjectTouch(3, pos, action);
        Step();
        ASSERT_FALSE(reader->frames.empty());
        const TouchReader::Frame& f = reader->frames.back();
        EXPECT_EQ(f.count, s.count) << s.what;
        // With no touch left, the row's phase and position are only fillers and must not be
        // compared.
        if (s.count == 0) continue;
        EXPECT_EQ(f.touch.fingerId, 3) << s.what;
        EXPECT_EQ(f.touch.phase, s.phase) << s.what;
        EXPECT_EQ(f.touch.position, s.position) << s.what;
        EXPECT_EQ(f.touch.deltaPosition, s.delta) << s.what;
    }
}

TEST_F(InputTest, TapWithinOneStepStillBeginsThenEnds) {
    Input::InjectTouch(1, {50, 60}, Action::Down);
    // Down and Up are both queued before a single step. Began is reported first and the Up is
    // carried over to the following step, so a game polling once per step can't miss a quick tap.
    Input::InjectTouch(1, {52, 61}, Action::Up);
    Step();
    ASSERT_EQ(reader->frames.back().count, 1);
    EXPECT_EQ(reader->frames.back().touch.phase, TouchPhase::Began);
    Step();
    ASSERT_EQ(reader->frames.back().count, 1);
    EXPECT_EQ(reader->frames.back().touch.phase, TouchPhase::Ended);
    EXPECT_EQ(reader->frames.back().touch.position, (Vec2{52, 61}));
    Step();
    EXPECT_EQ(reader->frames.back().count, 0);
}

TEST_F(InputTest, TouchZeroIsTheOldestAndCancelIsReported) {
    Input::InjectTouch(7, {10, 10}, Action::Down);
    Step();
    // The second finger has the lower id on purpose: order follows arrival, so 7 stays at index 0
    // and 2 comes after it.
    Input::InjectTouch(2, {500, 500}, Action::Down);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    Input::InjectTouch(7, {10, 10}, Action::Cancel);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // A cancelled touch remains listed for one step, as an ended one does. After that the
    // remaining finger moves up from index 1 to index 0.
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "out of range gives a default touch";
    EXPECT_TRUE(LogContains("no such touch"));
}

TEST_F(InputTest, LeftMouseActsAsTouchZeroWithoutRealTouches) {
    Input::InjectMouseButton(sky::MouseButton::Left, true, {300, 400});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::InjectMouseMove({320, 400});
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::mousePosition(), (Vec2{320, 400}));
    Input::InjectMouseButton(sky::MouseButton::Left, false, {320, 400});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    // A real finger present: the mouse is only a mouse.
    Input::InjectTouch(4, {1, 1}, Action::Down);
    Step();
    // The press would make a second touch if the mouse were still emulating one; the count staying
    // at 1 shows that finger 4 suppresses it.
    Input::InjectMouseButton(sky::MouseButton::Left, true, {300, 400});
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
}

TEST_F(InputTest, KeysGoDownStayHeldAndComeUp) {
    Input::InjectKey(sky::KeyCode::W, true);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(sky::KeyCode::W));
    EXPECT_TRUE(Input::GetKey(sky::KeyCode::W));
    EXPECT_FALSE(Input::GetKeyDown(sky::KeyCode::A));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(sky::KeyCode::W)) << "down only in its own step";
    EXPECT_TRUE(Input::GetKey(sky::KeyCode::W));
    Input::InjectKey(sky::KeyCode::W, false);
    // Pressed and released before the step, so the key-down edge must be reported even though the
    // key is already up again.
    Input::InjectKey(sky::KeyCode::Alpha7, true);
    Input::InjectKey(sky::KeyCode::Alpha7, false);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(sky::KeyCode::W));
    EXPECT_FALSE(Input::GetKey(sky::KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(sky::KeyCode::Alpha7)) << "a press inside one step is not lost";
}

TEST_F(InputTest, CaptureHidesInputFromTheGameWithoutLosingState) {
    Input::InjectTouch(1, {10, 10}, Action::Down);
    Input::InjectKey(sky::KeyCode::P, true);
    Input::SetCaptured(true, true);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKeyDown(sky::KeyCode::P));
    // Lifting the capture shows the touch and key at once, with no further step, so events were
    // still processed while hidden.
    Input::SetCaptured(false, false);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetKey(sky::KeyCode::P));
}

TEST_F(InputTest, HoldsHideEverythingUntilTheLastLetsGoButTheHolderStillSeesPresses) {
    // Holds are counted: after two AddHold calls, the first release leaves input hidden and the
    // second reveals it.
    Input::AddHold();
    Input::AddHold();
    Input::InjectTouch(1, {10, 20}, Action::Down);
    Input::InjectKey(sky::KeyCode::P, true);
    Input::InjectText("x");
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKeyDown(sky::KeyCode::P));
    EXPECT_TRUE(Input::inputString().empty());
    EXPECT_FALSE(Input::pointerCaptured()) << "a hold is not the UI's capture";
    sky::Vec2 at;
    // Reads beneath the hold, so whoever holds input can still notice a press and where it landed.
    ASSERT_TRUE(Input::RawPointerDown(at));
    EXPECT_EQ(at.x, 10.0f);
    EXPECT_EQ(at.y, 20.0f);
    Step();
    EXPECT_FALSE(Input::RawPointerDown(at)) << "only the step the finger went down";
    Input::ReleaseHold();
    EXPECT_TRUE(Input::held());
    EXPECT_EQ(Input::touchCount(), 0);
    Input::ReleaseHold();
    EXPECT_FALSE(Input::held());
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetKey(sky::KeyCode::P));
    // One release too many is logged and leaves held() false.
    Input::ReleaseHold();
    EXPECT_TRUE(LogContains("without a hold"));
    EXPECT_FALSE(Input::held());
}

TEST_F(InputTest, ReleaseAllLeavesNothingStuckDown) {
    Input::InjectTouch(1, {10, 10}, Action::Down);
    Input::InjectMouseButton(sky::MouseButton::Right, true, {5, 5});
    Input::InjectKey(sky::KeyCode::LeftArrow, true);
    Step();
    // The release shows up through the normal phases: the next step reports Canceled and the up
    // edges, and the one after that reports nothing held.
    Input::Get().ReleaseAll();
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(sky::MouseButton::Right));
    EXPECT_TRUE(Input::GetKeyUp(sky::KeyCode::LeftArrow));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(sky::MouseButton::Right));
    EXPECT_FALSE(Input::GetKey(sky::KeyCode::LeftArrow));
}

TEST_F(InputTest, TypedTextLastsOneStep) {
    Input::InjectText("Ab");
    // A two-byte UTF-8 character, which must be appended intact to the text already queued for
    // this step.
    Input::InjectText("\xc3\xa9");
    Step();
    EXPECT_EQ(Input::inputString(), "Ab\xc3\xa9");
    Step();
    EXPECT_EQ(Input::inputString(), "");
    Input::InjectText("x");
    // Capture is set after the text was queued but before the step, and still hides it.
    Input::SetCaptured(false, true);
    Step();
    EXPECT_EQ(Input::inputString(), "") << "the debug GUI took the keyboard";
}

TEST_F(InputTest, EventsWaitForTheNextInputPhase) {
    Input::InjectTouch(1, {10, 10}, Action::Down);
    EXPECT_EQ(Input::touchCount(), 0) << "nothing changes mid-step";
    Input::InjectTouch(1, {10, 10}, Action::Move);
    // The NaN position is refused at injection, which is why the log can be checked before
    // stepping.
    Input::InjectTouch(1, {std::numeric_limits<float>::quiet_NaN(), 0}, Action::Move);
    EXPECT_TRUE(LogContains("non-finite"));
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, RecordedTrackReplaysTheSameTouchesInAFreshRun) {
    Input::StartRecording();
    Input::InjectTouch(2, {100, 100}, Action::Down);
    Step();
    // An idle step inside the recording, so the replay has to reproduce timing as well as events.
    // Five steps are recorded in all, with four events: down, move, key and up.
    Step();
    Input::InjectTouch(2, {150, 180}, Action::Move);
    Input::InjectKey(sky::KeyCode::S, true);
    Step();
    Input::InjectTouch(2, {150, 180}, Action::Up);
    Step();
    Step();
    sky::InputTrack track = Input::StopRecording();
    ASSERT_EQ(track.events.size(), 4u);
    // Copied, because the engine behind reader is destroyed before the comparison.
    std::vector<TouchReader::Frame> live = reader->frames;

    // The process id keeps test processes running at the same time from sharing a file.
    std::string path = (std::filesystem::temp_directory_path() / ("sky_track_" + std::to_string(::getpid()) + ".json")).string();
    ASSERT_TRUE(track.Save(path));
    sky::InputTrack loaded;
    ASSERT_TRUE(sky::InputTrack::Load(path, loaded));
    std::filesystem::remove(path);

    // GameObject::Create and Input take no engine argument, so the old engine goes before the new
    // one is built.
    engine.reset();
    sky::Engine fresh(sky::EngineConfig{});
    auto* again = sky::GameObject::Create("reader")->AddComponent<TouchReader>();
    fresh.Step();
    again->frames.clear();
    // Playback starts after the warm-up step and the clear, so the track's first step lines up
    // with live[0].
    Input::PlayTrack(loaded);
    fresh.StepFrames(5);
    ASSERT_EQ(again->frames.size(), live.size());
    for (size_t i = 0; i < live.size(); ++i) {
        EXPECT_EQ(again->frames[i].count, live[i].count) << "step " << i;
        EXPECT_EQ(again->frames[i].touch.phase, live[i].touch.phase) << "step " << i;
        EXPECT_EQ(again->frames[i].touch.position, live[i].touch.position) << "step " << i;
    }
    EXPECT_FALSE(Input::isReplaying()) << "the track ran out";
}

TEST_F(InputTest, MalformedTrackFailsToLoadWithoutTouchingTheTarget) {
    std::string path = (std::filesystem::temp_directory_path() / ("sky_badtrack_" + std::to_string(::getpid()) + ".json")).string();
    // Valid JSON cut off mid-value. The temporary stream closes at the end of this statement, so
    // the text is on disk before Load opens it.
    std::ofstream(path) << "{\"version\":1,\"events\":[{\"step\":";
    sky::InputTrack target;
    // One placeholder event, so a load that cleared or partly filled the target would change the
    // size.
    target.events.push_back({});
    EXPECT_FALSE(sky::InputTrack::Load(path, target));
    EXPECT_EQ(target.events.size(), 1u);
    std::filesystem::remove(path);
    // The file is gone now, so this covers a missing path as well as a malformed one.
    EXPECT_FALSE(sky::InputTrack::Load(path, target));
}

}  // namespace
