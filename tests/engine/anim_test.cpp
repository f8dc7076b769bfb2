/*
 * Plays skeleton animations frame by frame and checks what comes out: poses, events, completions,
 * queue hand-overs, skins, world positions and drawn pixels. The fixture parses one small rig,
 * NewSkeleton puts it on a fresh object, and Step advances the engine by frames of 1/60 second, so
 * an expected frame number is a key time multiplied by 60. Handlers live as long as their
 * connection objects, which is why tests keep those in locals even when they don't use them again.
 * Later tests load the chicken, fighter and boss rigs through the engine's loader.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineFixture.h"

using namespace sky;

namespace {

// Slack for positions, angles and times that are summed up in floats over many frames.
constexpr float kTol = 1e-4f;

// A two-bone arm: the arm bone sits at (1, 0), the hand one unit further along the arm.
const char* const kRig = R"({
  "skeleton": {"name": "rig"},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1},
    {"name": "hand", "parent": "arm", "x": 1}
  ],
  "slots": [{"name": "arm", "bone": "arm", "attachment": "arm"}],
  "skins": {
    "default": {"arm": {"arm": {"width": 1, "height": 0.2}, "arm_up": {"sprite": "Sprites/arm_up"}}},
    "red": {"arm": {"arm": {"sprite": "Sprites/arm_red"}}}
  },
  "events": {"shot": {"int": 3, "string": "egg"}},
  "animations": {
    "swing": {"duration": 1.0,
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
      "events": [{"time": 0.5, "name": "shot", "float": 0.5}]},
    "wave": {"duration": 0.5, "loop": true,
      "events": [{"time": 0, "name": "tick"}, {"time": 0.25, "name": "shot"}]},
    "idle": {"duration": 2.0},
    "hop": {"duration": 0.25,
      "bones": {"root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.25, "x": 0, "y": 1}]}}},
    "blink": {"duration": 0.2, "slots": {"arm": {"attachment": [{"time": 0.1, "name": "arm_up"}]}}},
    "steps": {"duration": 1.0,
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": "stepped"}, {"time": 0.5, "angle": 90}]}}}
  }
})";

class AnimTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rig = SkeletonData::Parse(kRig, "rig");
        // A fatal failure during set-up keeps the test body from running, so no test has to deal
        // with a null rig.
        ASSERT_NE(rig, nullptr);
    }

    // The returned pointer holds until the object is destroyed. Tests that loop over cases destroy
    // the object themselves, so that one case doesn't play on into the next.
    SkeletonAnimation* NewSkeleton(Vec3 at = {}) {
        GameObject* g = GameObject::Create("skeleton");
        g->transform()->SetPosition(at);
        auto* s = g->AddComponent<SkeletonAnimation>();
        s->SetSkeletonData(rig);
        return s;
    }

    // Parsed afresh for each test and shared by the skeletons made within it.
    std::shared_ptr<SkeletonData> rig;
};

// Compares x and y and leaves z out; the bone follower test checks depth on its own. The text
// tells which stage of a test went wrong.
void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
}

// ---- track ends -----------------------------------------------------------------------------------

struct EndCase {
    const char* name;
    bool loop;
    int frames;
    // Completion callbacks due within those frames. A loop reports one per lap, so 120 frames of
    // the one-second swing give 2.
    int completions;
    float armDegrees;  // expected arm rotation after `frames`
    // What IsComplete must say at the end. A looping entry stays incomplete, even on a lap
    // boundary.
    bool complete;
};

// Swing turns the arm 90 degrees in 60 frames, or 1.5 degrees a frame. After 59 frames it stands
// at 88.5; after 90 looped frames it is 30 frames into the second lap, at 45. The cases at 59 and
// 60 pin the end to its exact frame.
const EndCase kEndCases[] = {
    {"a one-shot holds its last pose", false, 90, 1, 90.0f, true},
    {"a one-shot ends on its frame", false, 60, 1, 90.0f, true},
    {"a one-shot before its end", false, 59, 0, 90.0f * 59.0f / 60.0f, false},
    {"a loop laps and goes on", true, 90, 1, 45.0f, false},
    {"a loop on a lap boundary restarts", true, 120, 2, 0.0f, false},
};

TEST_F(AnimTest, LoopingAndOneShotEntriesEndTheirOwnWay) {
    for (const EndCase& c : kEndCases) {
        SCOPED_TRACE(c.name);
        SkeletonAnimation* s = NewSkeleton();
        int completions = 0;
        AnimationConnection conn = s->OnComplete([&](const AnimationCompletion& done) {
            EXPECT_EQ(done.animation, "swing");
            ++completions;
        });
        ASSERT_TRUE(s->SetAnimation(0, "swing", c.loop));
        Step(c.frames);
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(s->IsComplete(0), c.complete);
        EXPECT_EQ(s->CurrentAnimationName(0), "swing");
        Vec2 hand = s->BoneSkeletonPosition("hand");
        // The hand is one unit from the arm's joint at (1, 0), so a turn by a degrees puts it at
        // (1 + cos a, sin a): (2, 0) for 0 degrees and (1, 1) for 90.
        EXPECT_NEAR(hand.x, 1.0f + Mathf::CosDeg(c.armDegrees), 1e-3f);
        EXPECT_NEAR(hand.y, Mathf::SinDeg(c.armDegrees), 1e-3f);
        GameObject::Destroy(s->gameObject());
        // One more frame lets the destruction take effect before the next case starts.
        Step();
    }
}

// On track 0 a one-shot holds its last pose; on track 1 it must leave the track empty, so that the
// animation below shows alone again.
TEST_F(AnimTest, AOneShotOnTrackOneStopsApplyingAtItsEnd) {
    SkeletonAnimation* s = NewSkeleton();
    s->SetAnimation(0, "idle", true);
    s->SetAnimation(1, "hop", false);
    Step(10);
    EXPECT_GT(s->BoneSkeletonPosition("root").y, 0.0f);
    // Hop lasts 0.25 s, or 15 frames, so these five bring it to its end. The root's height is
    // checked one frame later, after a pass without the overlay.
    Step(5);
    EXPECT_EQ(s->CurrentAnimationName(1), "");
    EXPECT_EQ(s->CurrentAnimationName(0), "idle");
    Step(1);
    EXPECT_NEAR(s->BoneSkeletonPosition("root").y, 0.0f, kTol) << "the overlay no longer applies";
}

TEST_F(AnimTest, SteppedKeysHoldUntilTheNextKey) {
    SkeletonAnimation* s = NewSkeleton();
    s->SetAnimation(0, "steps", false);
    // Frame 29 comes just before the key at 0.5 s. Linear interpolation would have the arm at 87
    // degrees by then, so a reading of 0 shows that the stepped curve holds; frame 30 lands on the
    // key.
    Step(29);
    EXPECT_NEAR(s->BoneWorldRotation("arm"), 0.0f, kTol);
    Step(1);
    EXPECT_NEAR(s->BoneWorldRotation("arm"), 90.0f, kTol);
}

// ---- events ---------------------------------------------------------------------------------------

TEST_F(AnimTest, EventsFireOncePerPassOfTheirKeyTime) {
    SkeletonAnimation* s = NewSkeleton();
    std::vector<long long> ticks, shots;
    AnimationConnection a = s->OnEvent("tick", [&](const AnimationEvent&) { ticks.push_back(Time::frameCount()); });
    AnimationConnection b = s->OnEvent("shot", [&](const AnimationEvent& e) {
        // Wave's own shot key carries no payload, so the 3 and the string come from the event's
        // definition in the rig.
        EXPECT_EQ(e.intValue, 3);
        EXPECT_EQ(e.stringValue, "egg");
        shots.push_back(Time::frameCount());
    });
    s->SetAnimation(0, "wave", true);
    // Wave lasts 30 frames. Its key at 0 fires on the first pass and again as laps end on frames
    // 30 and 60; the key at 0.25 s falls on frame 15 and comes round 30 frames later.
    Step(60);
    EXPECT_EQ(ticks, (std::vector<long long>{1, 30, 60})) << "the key at 0 fires on the first pass and every lap";
    EXPECT_EQ(shots, (std::vector<long long>{15, 45}));
}

TEST_F(AnimTest, AOneShotsEventFiresOnceWithItsPayload) {
    SkeletonAnimation* s = NewSkeleton();
    std::vector<AnimationEvent> seen;
    AnimationConnection c = s->OnAnyEvent([&](const AnimationEvent& e) { seen.push_back(e); });
    s->SetAnimation(0, "swing", false);
    // Swing's key at 0.5 s is due on frame 30, so 29 frames must bring nothing and one more
    // exactly one event.
    Step(29);
    EXPECT_TRUE(seen.empty());
    Step(1);
    ASSERT_EQ(seen.size(), 1u);
    // Runs far past the end of swing: holding the last pose must not fire the key again.
    Step(200);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "shot");
    EXPECT_FLOAT_EQ(seen[0].floatValue, 0.5f);
    EXPECT_EQ(seen[0].intValue, 3) << "the event's default payload fills what the key leaves out";
    EXPECT_EQ(seen[0].animation, "swing");
}

TEST_F(AnimTest, AFastTimeScaleStillFiresEachKeyOncePerLap) {
    SkeletonAnimation* s = NewSkeleton();
    int ticks = 0, shots = 0, laps = 0;
    AnimationConnection a = s->OnEvent("tick", [&](const AnimationEvent&) { ++ticks; });
    AnimationConnection b = s->OnEvent("shot", [&](const AnimationEvent&) { ++shots; });
    AnimationConnection c = s->OnComplete([&](const AnimationCompletion&) { ++laps; });
    // A frame now covers 30/60 = 0.5 s, the whole of wave, so each step jumps over the key at 0.25
    // s and must still report it.
    s->SetTimeScale(30.0f);  // one lap per frame
    s->SetAnimation(0, "wave", true);
    Step(4);
    EXPECT_EQ(laps, 4);
    EXPECT_EQ(shots, 4);
    // Four frames cover 2.0 s with both ends counted, hence one more tick than laps. The shot lies
    // inside a lap, so it has no such extra.
    EXPECT_EQ(ticks, 5) << "lap starts at 0, 0.5, 1.0, 1.5 and 2.0";
}

TEST_F(AnimTest, HandlersRunAfterThePassAndMaySetAnimations) {
    SkeletonAnimation* s = NewSkeleton();
    // The handler replaces the entry whose event is being delivered. That works because delivery
    // waits until the pass over the tracks is done.
    AnimationConnection c = s->OnEvent("shot", [&](const AnimationEvent&) { s->SetAnimation(0, "hop", false); });
    s->SetAnimation(0, "swing", false);
    Step(30);
    EXPECT_EQ(s->CurrentAnimationName(0), "hop");
    // Hop began on frame 30 and needs 15 frames to lift the root to y = 1.
    Step(15);
    EXPECT_NEAR(s->BoneSkeletonPosition("root").y, 1.0f, kTol);
}

TEST_F(AnimTest, ADisconnectedOrDroppedHandlerHearsNothing) {
    SkeletonAnimation* s = NewSkeleton();
    int heard = 0;
    AnimationConnection kept = s->OnEvent("tick", [&](const AnimationEvent&) { ++heard; });
    {
        // This connection ends with the inner block and takes its handler along. Adding 100 makes
        // a stray call stand out from the kept handler's 1.
        AnimationConnection dropped = s->OnEvent("tick", [&](const AnimationEvent&) { heard += 100; });
    }
    s->SetAnimation(0, "wave", true);
    Step(1);
    EXPECT_EQ(heard, 1);
    kept.Disconnect();
    EXPECT_FALSE(kept.IsConnected());
    // Wave would tick twice more in this time, on its frames 30 and 60, so an unchanged count
    // shows that the handler is gone.
    Step(60);
    EXPECT_EQ(heard, 1);
}

TEST_F(AnimTest, RecyclingAnObjectDropsTheHandlersOfItsSkeletons) {
    GameObject* body = GameObject::Create("pooled");
    // The skeleton sits on a child of the recycled object, so the reset has to reach down the
    // hierarchy and not just clear the object it is given.
    GameObject* look = GameObject::Create("look", body->transform());
    auto* s = look->AddComponent<SkeletonAnimation>();
    s->SetSkeletonData(rig);
    int heard = 0;
    AnimationConnection c = s->OnEvent("tick", [&](const AnimationEvent&) { ++heard; });
    engine->ResetForReuse(*body);
    EXPECT_EQ(s->HandlerCount(), 0u);
    EXPECT_FALSE(c.IsConnected());
    // The key at 0 fires on the first frame, which makes one step enough to expose a handler that
    // survived the reset.
    s->SetAnimation(0, "wave", true);
    Step(1);
    EXPECT_EQ(heard, 0);
}

TEST_F(AnimTest, AConnectionOutlivingItsSkeletonIsHarmless) {
    SkeletonAnimation* s = NewSkeleton();
    // The connection stays in scope longer than its skeleton and must notice the loss by itself.
    // Disconnect, and the destructor after it, then find nothing left to undo.
    AnimationConnection c = s->OnEvent("tick", [](const AnimationEvent&) {});
    GameObject::Destroy(s->gameObject());
    Step();
    EXPECT_FALSE(c.IsConnected());
    c.Disconnect();
}

// ---- queues ---------------------------------------------------------------------------------------

struct QueueCase {
    const char* name;
    const char* first;
    bool firstLoop;
    // Seconds handed to AddAnimation. Above zero they count from the start of the previous entry,
    // zero waits for its end or its lap's end, and below zero they count back from that end.
    float delay;
    int switchFrame;  // first frame on which the queued entry is current
};

// Idle started at 0, so a delay of 0.5 s is due on frame 30, well before its two-second lap ends.
// Hop ends on frame 15, and 0.1 s earlier is 0.15 s, frame 9. Wave's first lap ends on frame 30.
const QueueCase kQueueCases[] = {
    {"a positive delay counts from the previous start", "idle", true, 0.5f, 30},
    {"delay zero waits for a one-shot to end", "hop", false, 0.0f, 15},
    {"a negative delay starts before the end", "hop", false, -0.1f, 9},
    {"delay zero after a loop waits for its first lap", "wave", true, 0.0f, 30},
};

TEST_F(AnimTest, AQueuedAnimationFollowsByTheDelayRules) {
    for (const QueueCase& c : kQueueCases) {
        SCOPED_TRACE(c.name);
        SkeletonAnimation* s = NewSkeleton();
        s->SetAnimation(0, c.first, c.firstLoop);
        s->AddAnimation(0, "swing", false, c.delay);
        // Stops one frame short of the switch, so that a hand-over too early fails as surely as
        // one too late.
        Step(c.switchFrame - 1);
        EXPECT_EQ(s->CurrentAnimationName(0), c.first);
        Step(1);
        EXPECT_EQ(s->CurrentAnimationName(0), "swing");
        // At most one frame may have passed on the follower's clock; time spent waiting in the
        // queue must not count.
        EXPECT_LT(s->TrackTime(0), 1.0f / 60.0f + kTol) << "the follower starts at the hand-over";
        GameObject::Destroy(s->gameObject());
        Step();
    }
}

TEST_F(AnimTest, QueuingOnAnEmptyTrackWaitsForTheDelay) {
    SkeletonAnimation* s = NewSkeleton();
    s->AddAnimation(0, "swing", false, 0.5f);
    // With no entry before it, the delay of 0.5 s runs from the call. Until frame 30 the track
    // reads as empty.
    Step(29);
    EXPECT_EQ(s->CurrentAnimationName(0), "");
    Step(1);
    EXPECT_EQ(s->CurrentAnimationName(0), "swing");
}

TEST_F(AnimTest, AChainOfQueuedEntriesPlaysInOrder) {
    SkeletonAnimation* s = NewSkeleton();
    s->SetAnimation(0, "hop", false);
    s->AddAnimation(0, "blink", false, 0.0f);
    s->AddAnimation(0, "wave", true, 0.0f);
    std::vector<std::string> seen;
    // Hop takes 15 frames and blink 12, so wave starts near frame 27 and 40 frames take in all
    // three. A name is recorded when it changes, so an empty gap between two entries would show up
    // in the list as well.
    for (int i = 0; i < 40; ++i) {
        Step();
        if (seen.empty() || seen.back() != s->CurrentAnimationName(0)) seen.push_back(s->CurrentAnimationName(0));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"hop", "blink", "wave"}));
}

TEST_F(AnimTest, SetAnimationDropsTheQueue) {
    SkeletonAnimation* s = NewSkeleton();
    s->SetAnimation(0, "hop", false);
    s->AddAnimation(0, "wave", true, 0.0f);
    s->SetAnimation(0, "idle", true);
    // Goes well past frame 15, where hop would have ended and handed over to wave.
    Step(60);
    EXPECT_EQ(s->CurrentAnimationName(0), "idle");
}

// ---- lengths, names, data -------------------------------------------------------------------------

TEST_F(AnimTest, AnAnimationsLengthIsZeroWhenItIsMissing) {
    SkeletonAnimation* s = NewSkeleton();
    EXPECT_FLOAT_EQ(s->AnimationDuration("swing"), 1.0f);
    // An unknown name reads as length 0, and trying to play it returns false and leaves the track
    // empty.
    EXPECT_FLOAT_EQ(s->AnimationDuration("idle2"), 0.0f);
    EXPECT_FALSE(s->SetAnimation(0, "idle2", true));
    EXPECT_EQ(s->CurrentAnimationName(0), "");
}

TEST_F(AnimTest, SwappingTheDataClearsAndReinitialisesInOneCall) {
    SkeletonAnimation* s = NewSkeleton();
    s->SetAnimation(0, "swing", false);
    // Leaves swing half done, so the swap meets a live entry and a turned arm. The new data has
    // neither that animation nor that bone.
    Step(30);
    auto other = SkeletonData::Parse(R"({"bones": [{"name": "root"}], "animations": {"spin": {"duration": 1}}})", "other");
    ASSERT_TRUE(s->SetSkeletonData(other));
    EXPECT_EQ(s->CurrentAnimationName(0), "");
    EXPECT_TRUE(s->HasAnimation("spin"));
    EXPECT_FALSE(s->HasBone("arm"));
}

TEST_F(AnimTest, MalformedSkeletonDataIsRefusedAndLogged) {
    EXPECT_EQ(SkeletonData::Parse("{", "broken"), nullptr);
    // Bone b names a parent that isn't in the list, and the whole skeleton is refused for it. The
    // name given to Parse turns up in the log, which tells which data was at fault.
    EXPECT_EQ(SkeletonData::Parse(R"({"bones": [{"name": "a"}, {"name": "b", "parent": "zz"}]})", "orphan"), nullptr);
    EXPECT_TRUE(LogContains("orphan"));
    EXPECT_EQ(SkeletonData::Load("no_such_skeleton"), nullptr);
    EXPECT_TRUE(LogContains("no_such_skeleton"));
}

TEST_F(AnimTest, OutOfRangeNumbersFallBackInsteadOfOverflowing) {
    // These numbers are legal JSON but too big for the fields they fill: a float ends near 3.4e38
    // and a 32-bit int near 2.1e9, and converting beyond that range is undefined in C++. Each bad
    // value falls back alone, so its neighbour, the 45-degree rotation, is kept.
    auto data = SkeletonData::Parse(R"({
        "bones": [{"name": "root", "x": 1e300, "rotation": 45}],
        "events": {"shot": {"int": 1e20, "float": -1e60}},
        "animations": {"a": {"duration": 1e39, "events": [{"name": "shot", "time": 0.5, "int": -3e12}],
                             "bones": {"root": {"rotate": [{"time": 1e200, "angle": 10}]}}}}
    })", "huge");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->bones()[0].position.x, 0.0f);
    EXPECT_EQ(data->bones()[0].rotation, 45.0f);
    EXPECT_EQ(data->events()[0].intValue, 0);
    EXPECT_EQ(data->events()[0].floatValue, 0.0f);
    const AnimationData* a = data->FindAnimation("a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->events.size(), 1u);
    EXPECT_EQ(a->events[0].intValue, 0);
    ASSERT_EQ(a->bones.size(), 1u);
    EXPECT_EQ(a->bones[0].rotate[0].time, 0.0f);
    // The duration of 1e39 is dropped as well and the length comes from the keys instead. The
    // rotate key fell back to time 0, which leaves the event at 0.5 s as the latest.
    EXPECT_TRUE(std::isfinite(a->duration));
    EXPECT_EQ(a->duration, 0.5f);  // the last key that survived
    EXPECT_TRUE(LogContains("out of range"));
}

// ---- skins and attachments ------------------------------------------------------------------------

std::vector<std::string> Sprites(const SkeletonComponent& s) {
    // Gathers the sprite names in the order the attachments are visited, so a test can compare the
    // whole visible look at once.
    std::vector<std::string> out;
    s.ForEachAttachment([&](const PosedAttachment& a) { out.push_back(a.sprite); });
    return out;
}

TEST_F(AnimTest, ASkinChangesTheLookAtOnce) {
    SkeletonAnimation* s = NewSkeleton();
    // The default skin's arm names no sprite, so the attachment's own name stands in for it. The
    // red skin supplies a sprite for that same attachment.
    EXPECT_EQ(Sprites(*s), (std::vector<std::string>{"arm"}));
    EXPECT_TRUE(s->SetSkin("red"));
    EXPECT_EQ(Sprites(*s), (std::vector<std::string>{"Sprites/arm_red"}));
    // A refused skin name must leave the current one in place.
    EXPECT_FALSE(s->SetSkin("green"));
    EXPECT_EQ(s->skinName(), "red");
}

TEST_F(AnimTest, TheInitialSkinIsAppliedByInitialize) {
    SkeletonAnimation* s = NewSkeleton();
    // This stores the name and no more; the skin on show stays the default until Initialize
    // applies it.
    s->SetInitialSkinName("red");
    EXPECT_EQ(s->skinName(), "default");
    s->Initialize();
    EXPECT_EQ(s->skinName(), "red");
    EXPECT_EQ(s->initialSkinName(), "red");
}

TEST_F(AnimTest, AttachmentSwitchesStickUntilSlotsGoBackToSetup) {
    SkeletonAnimation* s = NewSkeleton();
    s->SetAnimation(0, "blink", false);
    // Blink's attachment key at 0.1 s falls on frame 6, so after five frames the setup attachment
    // must still show.
    Step(5);
    EXPECT_EQ(Sprites(*s), (std::vector<std::string>{"arm"}));
    Step(1);
    EXPECT_EQ(Sprites(*s), (std::vector<std::string>{"Sprites/arm_up"}));
    s->SetAnimation(0, "idle", true);
    // Idle has no attachment keys, so nothing in it puts the slot back. A caller who wants the old
    // look must reset the slots.
    Step(1);
    EXPECT_EQ(Sprites(*s), (std::vector<std::string>{"Sprites/arm_up"}));
    s->SetSlotsToSetupPose();
    EXPECT_EQ(Sprites(*s), (std::vector<std::string>{"arm"}));
}

TEST_F(AnimTest, PosedAttachmentsCarryWorldCornersAndTint) {
    SkeletonAnimation* s = NewSkeleton({10, 0, 0});
    s->SetColor(Color(1, 0, 0, 0.5f));
    std::vector<PosedAttachment> posed;
    s->ForEachAttachment([&](const PosedAttachment& a) { posed.push_back(a); });
    ASSERT_EQ(posed.size(), 1u);
    // The arm bone is 1 unit right of an object at x = 10, hence 11. The attachment is 1 wide and
    // 0.2 high, so corner 0 lies half a width to the left, at 10.5, and corner 2 half a height up,
    // at 0.1.
    EXPECT_NEAR(posed[0].position.x, 11.0f, kTol);
    EXPECT_NEAR(posed[0].corners[0].x, 10.5f, kTol);
    EXPECT_NEAR(posed[0].corners[2].y, 0.1f, kTol);
    EXPECT_FLOAT_EQ(posed[0].color.a, 0.5f);
}

TEST_F(AnimTest, ASkeletonRendererDrawsTheAttachmentsWherePosed) {
    Renderer::Get().UseSoftwareBackend();
    Camera::CreateMain(9.6f);  // 100 pixels per unit on the 1080 x 1920 screen
    SkeletonAnimation* s = NewSkeleton({0, 0, 0});
    auto* r = s->gameObject()->AddComponent<SkeletonRenderer>();
    s->SetColor(Color::Red());
    Rect bounds;
    ASSERT_TRUE(r->GetWorldBounds(bounds));
    // The arm is 1 wide and centred on x = 1, so it spans 0.5 to 1.5.
    EXPECT_NEAR(bounds.x, 0.5f, kTol);
    EXPECT_NEAR(bounds.width, 1.0f, kTol);
    Step();
    Color onArm, offArm;
    // The screen's middle is (540, 960), so 100 pixels to the right is the world point (1, 0), the
    // centre of the arm, and 100 to the left is (-1, 0). The step before lets a frame be drawn to
    // read from.
    ASSERT_TRUE(Renderer::Get().ReadPixel(540 + 100, 960, onArm));
    ASSERT_TRUE(Renderer::Get().ReadPixel(540 - 100, 960, offArm));
    EXPECT_GT(onArm.r, 0.9f);
    EXPECT_LT(onArm.g, 0.1f);
    EXPECT_LT(offArm.r, 0.5f) << "nothing drawn left of the object";
    EXPECT_FALSE(LogContains("SpriteLibrary")) << "art still to come is drawn as a placeholder, quietly";
}

// ---- bones ----------------------------------------------------------------------------------------

struct FlipCase {
    const char* name;
    bool flip;
    float scale;
    Vec3 expectedHand;
};

// At rest the hand is 2 units from the root. From x = 10 that gives 12, mirrored 10 - 2 = 8, and
// mirrored at scale 2 it gives 10 - 4 = 6.
const FlipCase kFlipCases[] = {
    {"plain", false, 1.0f, {12, 5, 0}},
    {"flipped mirrors about the object", true, 1.0f, {8, 5, 0}},
    {"flipped and scaled", true, 2.0f, {6, 5, 0}},
};

TEST_F(AnimTest, BoneWorldPositionFollowsFlipAndScale) {
    for (const FlipCase& c : kFlipCases) {
        SCOPED_TRACE(c.name);
        SkeletonAnimation* s = NewSkeleton({10, 5, 0});
        s->SetFlipX(c.flip);
        s->SetScale(c.scale);
        // Flip and scale must show in bone queries before the next pass, since a script may read a
        // bone right after setting them.
        ExpectNear(s->BoneWorldPosition("hand"), c.expectedHand, "at once");
        Step();
        ExpectNear(s->BoneWorldPosition("hand"), c.expectedHand, "after a pass");
        // The way back has to undo offset, flip and scale together, so the hand's world point must
        // return to its place in skeleton space in each case.
        Vec2 back = s->WorldToSkeleton(s->BoneWorldPosition("hand"));
        Vec2 inSkeleton = s->BoneSkeletonPosition("hand");
        EXPECT_NEAR(back.x, inSkeleton.x, kTol);
        EXPECT_NEAR(back.y, inSkeleton.y, kTol);
        GameObject::Destroy(s->gameObject());
        Step();
    }
}

TEST_F(AnimTest, AFlippedSwingTurnsTheOtherWay) {
    SkeletonAnimation* s = NewSkeleton();
    s->SetFlipX(true);
    s->SetAnimation(0, "swing", false);
    Step(60);
    // In skeleton space the finished swing has the hand at (1, 1), and mirroring x makes that (-1,
    // 1).
    ExpectNear(s->BoneWorldPosition("hand"), {-1, 1, 0}, "the arm points up from x = -1");
}

TEST_F(AnimTest, AScriptSetBonePositionOverridesTheAnimationForOnePass) {
    SkeletonAnimation* s = NewSkeleton();
    s->SetAnimation(0, "swing", false);
    Step(60);
    // The arm is at 90 degrees by now, so the hand is one unit above it: at (3, 1) with the arm
    // moved to x = 3. The override lasts through one pass, so a script that wants to hold a bone
    // must set it again before each pass.
    s->SetBoneLocalPosition("arm", {3, 0});
    ExpectNear(s->BoneWorldPosition("hand"), {3, 1, 0}, "at once");
    Step();
    ExpectNear(s->BoneWorldPosition("hand"), {3, 1, 0}, "over the animation in the next pass");
    Step();
    ExpectNear(s->BoneWorldPosition("hand"), {1, 1, 0}, "back to the animation when not set again");
}

TEST_F(AnimTest, AFoundBoneTracksTheSkeletonUntilItsDataChanges) {
    SkeletonAnimation* s = NewSkeleton({0, 2, 0});
    SkeletonBone hand = s->FindBone("hand");
    ASSERT_TRUE(hand.IsValid());
    s->SetAnimation(0, "swing", false);
    Step(60);
    // The object's y of 2 plus the raised hand's 1 gives 3. The handle was taken before the swing,
    // so it must read the live pose and not a stored one.
    ExpectNear(hand.worldPosition(), {1, 3, 0}, "the kept handle reads the current pose");
    // A data swap ends the handle's validity, so code that keeps one has to check IsValid before
    // using it again.
    s->SetSkeletonData(SkeletonData::Parse(R"({"bones": [{"name": "root"}]})", "bare"));
    EXPECT_FALSE(hand.IsValid());
    EXPECT_FALSE(s->FindBone("nope").IsValid());
}

TEST_F(AnimTest, AMissingBoneReadsAsTheObjectAndIsLoggedOnce) {
    SkeletonAnimation* s = NewSkeleton({4, 4, 0});
    ExpectNear(s->BoneWorldPosition("gun"), {4, 4, 0}, "fallback");
    // Asks a second time: a caller that does this each frame must not flood the log.
    s->BoneWorldPosition("gun");
    int lines = 0;
    // Counts the matching lines, since LogContains can't tell one from two.
    for (const auto& l : logLines) lines += l.find("no bone \"gun\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(AnimTest, ABoneFollowerSitsOnItsBoneEveryPass) {
    SkeletonAnimation* s = NewSkeleton({2, 0, 0});
    GameObject* anchor = GameObject::Create("anchor");
    // The depth of 7 differs from the skeleton's 0, so a follower that copied the whole position
    // would be caught.
    anchor->transform()->SetPosition({0, 0, 7});
    auto* f = anchor->AddComponent<BoneFollower>();
    f->SetTarget(s, "hand");
    s->SetAnimation(0, "swing", false);
    Step(60);
    Vec3 p = anchor->transform()->position();
    ExpectNear(p, {3, 1, 0}, "on the hand");
    EXPECT_FLOAT_EQ(p.z, 7.0f) << "keeps its own depth";
}

// ---- time -----------------------------------------------------------------------------------------

TEST_F(AnimTest, TimeScaleZeroFreezesWorldSkeletonsButNotUnscaledGraphics) {
    SkeletonAnimation* world = NewSkeleton();
    GameObject* ui = GameObject::Create("ui");
    auto* graphic = ui->AddComponent<SkeletonGraphic>();
    graphic->SetSkeletonData(rig);
    graphic->SetUnscaledTime(true);
    world->SetAnimation(0, "swing", false);
    graphic->SetAnimation(0, "swing", false);
    // Both skeletons have started by now. In 30 frames the graphic, on unscaled time, reaches
    // 30/60 = 0.5 s while the other stays at 0.
    Time::SetTimeScale(0.0f);
    Step(30);
    EXPECT_NEAR(world->TrackTime(0), 0.0f, kTol);
    EXPECT_NEAR(graphic->TrackTime(0), 0.5f, kTol);
}

TEST_F(AnimTest, APerComponentTimeScaleSpeedsPlayback) {
    SkeletonAnimation* s = NewSkeleton();
    s->SetTimeScale(2.0f);
    s->SetAnimation(0, "swing", false);
    // At double speed 30 frames make 1.0 s, exactly the length of swing.
    Step(30);
    EXPECT_TRUE(s->IsComplete(0));
}

// ---- shipped skeletons ----------------------------------------------------------------------------

TEST_F(AnimTest, TheShippedSkeletonsLoadWithTheAnimationsTheGameNames) {
    struct Shipped {
        const char* name;
        std::vector<std::string> animations;
        std::vector<std::string> skins;
    };
    // Animations and skins are looked up by string, so the compiler can't notice a rename in the
    // data; this table does.
    const Shipped shipped[] = {
        {"chicken", {"idle", "attack", "dies"}, {"blue", "yellow", "green", "purple", "red"}},
        {"fighter",
         {"Fighter_Idle", "Fighter_Tilt_R", "Fighter_R", "Fighter_StopTilt_R", "Fighter_Tilt_L", "Fighter_L",
          "Fighter_StopTilt_L", "Fighter_To_Transform", "Transform_Idle", "Transform_Tilt_R", "Transform_R",
          "Transform_StopTilt_R", "Transform_Tilt_L", "Transform_L", "Transform_StopTilt_L", "Transform_To_Fighter",
          "Transform_Pow", "Transform_PowIdle"},
         {"Skin1", "Skin2"}},
        {"boss", {"idle", "open_mouth", "mouth_open_idle", "close_mouth", "attack", "dies"}, {}},
    };
    for (const Shipped& s : shipped) {
        SCOPED_TRACE(s.name);
        auto data = SkeletonData::Load(s.name);
        ASSERT_NE(data, nullptr);
        // Compares the pointers: a second load must hand out the same data and not parse it again.
        EXPECT_EQ(SkeletonData::Load(s.name), data) << "cached";
        for (const auto& a : s.animations) EXPECT_NE(data->FindAnimation(a), nullptr) << a;
        for (const auto& k : s.skins) EXPECT_NE(data->FindSkin(k), nullptr) << k;
    }
    // A rig can load and still have had a bad value replaced, as the out-of-range test shows, so
    // the log is checked too.
    EXPECT_FALSE(LogContains("skeleton Anim/"));
}

TEST_F(AnimTest, TheChickenFlapsAndCallsIdleEveryLap) {
    GameObject* g = GameObject::Create("chick");
    auto* s = g->AddComponent<SkeletonAnimation>("chicken", "blue");
    ASSERT_TRUE(s->IsValid());
    int idles = 0;
    AnimationConnection c = s->OnEvent("idle", [&](const AnimationEvent&) { ++idles; });
    s->SetAnimation(0, "idle", true);
    // Both start beyond any real angle, so the first frame sets them.
    float lowest = 1e9f, highest = -1e9f;
    // Two laps of 36 frames take the wing through its full range. The test looks at the spread and
    // not at single poses, which leaves the exact angles free to change.
    for (int i = 0; i < 72; ++i) {
        Step();
        float r = s->BoneWorldRotation("wing_l");
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_GT(highest - lowest, 30.0f) << "the wing flaps";
    EXPECT_EQ(idles, 3) << "laps start at frames 1, 36 and 72";
    bool blueBody = false;
    s->ForEachAttachment([&](const PosedAttachment& a) { blueBody |= a.sprite == "Sprites/Enemy/chicken_body_blue"; });
    EXPECT_TRUE(blueBody);
}

TEST_F(AnimTest, TheFighterBanksBothWaysAndTheBossOpensItsMouth) {
    GameObject* f = GameObject::Create("fighter");
    auto* fighter = f->AddComponent<SkeletonAnimation>("fighter", "Skin1");
    fighter->SetAnimation(0, "Fighter_Tilt_L", false);
    fighter->AddAnimation(0, "Fighter_L", true, 0.0f);
    // Long enough for the one-shot tilt to end and the queued banked loop to take over.
    Step(20);
    EXPECT_EQ(fighter->CurrentAnimationName(0), "Fighter_L");
    EXPECT_GT(fighter->BoneWorldRotation("body"), 10.0f);
    fighter->SetAnimation(0, "Fighter_R", true);
    // One frame is enough to go from above 10 degrees to below -10, so SetAnimation must change
    // the pose directly and not blend it slowly.
    Step(1);
    EXPECT_LT(fighter->BoneWorldRotation("body"), -10.0f);

    GameObject* b = GameObject::Create("boss");
    auto* boss = b->AddComponent<SkeletonAnimation>("boss");
    int actions = 0;
    AnimationConnection c = boss->OnEvent("eB_Action", [&](const AnimationEvent& e) {
        EXPECT_EQ(e.stringValue, "mouth");
        ++actions;
    });
    // Taken before the mouth moves, so the drop is measured from the rig's own rest height and not
    // from a fixed number.
    float closedY = boss->BoneWorldPosition("mouth").y;
    boss->SetAnimation(0, "open_mouth", false);
    Step(24);
    EXPECT_EQ(actions, 1);
    EXPECT_LT(boss->BoneWorldPosition("mouth").y, closedY - 0.2f);
    bool open = false;
    boss->ForEachAttachment([&](const PosedAttachment& a) { open |= a.attachment == "jaw_open"; });
    EXPECT_TRUE(open);
}

// Slot colour keys and particle colour keys are different records; a program that animates rigs
// and emits particles holds both (one name for both once corrupted the rigs' colour timelines).
TEST(SkeletonDataKeys, SlotColourKeysAndParticleColourKeysAreDistinctRecords) {
    std::vector<SlotColorKey> slotKeys{{0.5f, Color{1, 0, 0, 1}, CurveType::Stepped}};
    std::vector<sky::ColorKey> particleKeys{{0.25f, Color{0, 1, 0, 1}}};
    // Each push_back copies a record through vector code made for its type. If two different
    // records had one name across the program, the linker could keep a single copy of that code
    // and move one of them at the wrong size.
    slotKeys.push_back(slotKeys.front());
    particleKeys.push_back(particleKeys.front());
    EXPECT_EQ(slotKeys.back().curve, CurveType::Stepped);
    EXPECT_FLOAT_EQ(particleKeys.back().time, 0.25f);
}

}  // namespace
