#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/WaitTween.h"
#include "tests/support/EngineFixture.h"

using namespace sky;

namespace {

constexpr float kTol = 1e-4f;
constexpr int kFramesPerSecond = 60;

class TweenTest : public skytest::EngineTest {
protected:
    GameObject* NewObject(const char* name = "mover", Vec3 at = {}) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        return g;
    }
    static float X(GameObject* g) { return g->transform()->position().x; }
    static float Y(GameObject* g) { return g->transform()->position().y; }
};

// ---- eases ----------------------------------------------------------------------------------------

struct EaseCase {
    Ease ease;
    float atHalf;  // the closed form of the curve at 0.5
};

const EaseCase kEaseCases[] = {
    {Ease::Linear, 0.5f},
    {Ease::InSine, 1.0f - std::cos(Mathf::kPi / 4.0f)},
    {Ease::OutSine, std::sin(Mathf::kPi / 4.0f)},
    {Ease::InOutSine, 0.5f},
    {Ease::InQuad, 0.25f},
    {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},
    {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},
    {Ease::InQuart, 0.0625f},
    {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},
    {Ease::InQuint, 0.03125f},
    {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},
    {Ease::InExpo, 0.03125f},
    {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},
    {Ease::InCirc, 1.0f - std::sqrt(0.75f)},
    {Ease::OutCirc, std::sqrt(0.75f)},
    {Ease::InOutCirc, 0.5f},
    {Ease::InBack, 2.70158f * 0.125f - 1.70158f * 0.25f},
    {Ease::OutBack, 1.0f + 2.70158f * -0.125f + 1.70158f * 0.25f},
    {Ease::InOutBack, 0.5f},
    {Ease::InElastic, -0.015625f},
    {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f},
    {Ease::InBounce, 1.0f - 0.765625f},
    {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

TEST(EaseTable, EveryEaseIsCoveredOnce) { EXPECT_EQ(std::size(kEaseCases), static_cast<size_t>(Eases::kCount)); }

TEST(EaseTable, EachEaseStartsAtZeroPassesItsMidValueAndEndsAtOne) {
    for (const EaseCase& c : kEaseCases) {
        SCOPED_TRACE(Eases::Name(c.ease));
        EXPECT_NEAR(Eases::Evaluate(c.ease, 0.0f), 0.0f, kTol);
        EXPECT_NEAR(Eases::Evaluate(c.ease, 0.5f), c.atHalf, kTol);
        EXPECT_NEAR(Eases::Evaluate(c.ease, 1.0f), 1.0f, kTol);
    }
}

TEST(EaseTable, DefaultEaseIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

// The same table through real tweens, at the frames where the delay ends, half-way and the end.
TEST_F(TweenTest, EachEaseDrivesATweenAtItsBoundaryFrames) {
    for (const EaseCase& c : kEaseCases) {
        SCOPED_TRACE(Eases::Name(c.ease));
        GameObject* g = NewObject();
        Tween t = Tweens::MoveX(g->transform(), 10.0f, 1.0f).SetEase(c.ease).SetDelay(1.0f);
        Step(kFramesPerSecond);
        EXPECT_TRUE(t.IsStarted());
        EXPECT_NEAR(X(g), 0.0f, kTol);
        Step(kFramesPerSecond / 2);
        EXPECT_NEAR(X(g), 10.0f * c.atHalf, 1e-3f);
        Step(kFramesPerSecond / 2);
        EXPECT_NEAR(X(g), 10.0f, kTol);
        EXPECT_FALSE(t.IsActive());
        GameObject::Destroy(g);
        Step();
    }
}

TEST_F(TweenTest, ATweenWithoutAnEaseUsesTheDefault) {
    GameObject* g = NewObject();
    Tweens::MoveX(g->transform(), 1.0f, 1.0f);
    Step(kFramesPerSecond / 2);
    EXPECT_NEAR(X(g), Eases::Evaluate(kDefaultEase, 0.5f), kTol);
}

// ---- loops ------------------------------------------------------------------------------------------

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;      // -1 forever
    int legsToSee;  // legs stepped through in the test
};

const LoopCase kLoopCases[] = {
    {"restart three legs", LoopType::Restart, 3, 3},
    {"yoyo four legs", LoopType::Yoyo, 4, 4},
    {"yoyo forever", LoopType::Yoyo, -1, 5},
    {"restart forever", LoopType::Restart, -1, 5},
};

TEST_F(TweenTest, LoopLegsEndOnTheirFrameWithTheRightValue) {
    constexpr int kLegFrames = 30;  // 0.5 s
    for (const LoopCase& c : kLoopCases) {
        SCOPED_TRACE(c.name);
        GameObject* g = NewObject();
        int steps = 0;
        int completes = 0;
        Tween t = Tweens::MoveX(g->transform(), 10.0f, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
        for (int leg = 1; leg <= c.legsToSee; ++leg) {
            Step(kLegFrames / 2);
            EXPECT_NEAR(X(g), 5.0f, kTol) << "mid leg " << leg;
            Step(kLegFrames / 2);
            bool backAtStart = c.type == LoopType::Yoyo && leg % 2 == 0;
            EXPECT_NEAR(X(g), backAtStart ? 0.0f : 10.0f, kTol) << "end of leg " << leg;
            EXPECT_EQ(steps, leg);
            if (t.IsActive()) {
                EXPECT_EQ(t.CompletedLoops(), leg);
            }
        }
        EXPECT_EQ(completes, c.loops < 0 ? 0 : 1);
        EXPECT_EQ(t.IsActive(), c.loops < 0);
        t.Kill();
        GameObject::Destroy(g);
        Step();
    }
}

TEST_F(TweenTest, YoyoLegsEaseEachWayOnTheirOwn) {
    GameObject* g = NewObject();
    Tweens::MoveX(g->transform(), 10.0f, 0.5f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    Step(15);
    EXPECT_NEAR(X(g), 10.0f * Eases::Evaluate(Ease::OutQuad, 0.5f), kTol);
    Step(30);
    EXPECT_NEAR(X(g), 10.0f - 10.0f * Eases::Evaluate(Ease::OutQuad, 0.5f), kTol) << "the way back starts fast too";
}

TEST_F(TweenTest, RestartLapsBeginAgainFromTheCapturedStart) {
    GameObject* g = NewObject("m", {2, 0, 0});
    Tweens::MoveX(g->transform(), 4.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2);
    Step(kFramesPerSecond + 1);
    EXPECT_NEAR(X(g), 2.0f + 2.0f / 60.0f, kTol);
}

// ---- delay and lazy start --------------------------------------------------------------------------

TEST_F(TweenTest, ADelayedTweenReadsItsStartWhenTheDelayEnds) {
    GameObject* g = NewObject();
    Tweens::MoveX(g->transform(), 5.0f, 0.5f);
    Tween later = Tweens::MoveX(g->transform(), 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(1.0f);
    Step(45);
    EXPECT_NEAR(X(g), 5.0f, kTol) << "the delayed tween must not write during its delay";
    EXPECT_FALSE(later.IsStarted());
    Step(15);
    EXPECT_TRUE(later.IsStarted());
    EXPECT_NEAR(X(g), 5.0f, kTol);
    Step(30);
    EXPECT_NEAR(X(g), 7.5f, kTol) << "started from 5, where the first move ended, not from 0";
}

TEST_F(TweenTest, AYMoveFromAGivenStartIgnoresThePosition) {
    GameObject* g = NewObject("m", {1, 7, 0});
    Tweens::MoveYFrom(g->transform(), -2.0f, 2.0f, 1.0f).SetEase(Ease::Linear);
    Step(30);
    EXPECT_NEAR(Y(g), 0.0f, kTol);
    EXPECT_NEAR(X(g), 1.0f, kTol);
}

TEST_F(TweenTest, OnStartFiresAfterTheDelay) {
    GameObject* g = NewObject();
    long long startedAt = -1;
    Tweens::MoveX(g->transform(), 1.0f, 1.0f).SetDelay(0.5f).OnStart([&] { startedAt = Time::frameCount(); });
    Step(29);
    EXPECT_EQ(startedAt, -1);
    Step(1);
    EXPECT_EQ(startedAt, 30);
}

// ---- ids, pause, kill ------------------------------------------------------------------------------

TEST_F(TweenTest, KillByIdReachesTweensStillInTheirDelay) {
    GameObject* a = NewObject("a");
    GameObject* b = NewObject("b");
    GameObject* other = NewObject("other");
    int kills = 0;
    int starts = 0;
    Tweens::MoveX(a->transform(), 3.0f, 1.0f).SetDelay(1.0f).SetId("BossMove").OnKill([&] { ++kills; }).OnStart([&] {
        ++starts;
    });
    Tweens::MoveX(b->transform(), 3.0f, 1.0f).SetDelay(2.0f).SetId("BossMove").OnKill([&] { ++kills; });
    Tween kept = Tweens::MoveX(other->transform(), 3.0f, 1.0f).SetDelay(1.0f).SetId("Other");
    Step(30);
    EXPECT_EQ(Tweens::Kill("BossMove"), 2);
    EXPECT_EQ(kills, 2);
    Step(180);
    EXPECT_NEAR(X(a), 0.0f, kTol);
    EXPECT_NEAR(X(b), 0.0f, kTol);
    EXPECT_NEAR(X(other), 3.0f, kTol);
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(kept.IsActive());
}

TEST_F(TweenTest, APausedTweensDelayDoesNotAdvance) {
    GameObject* g = NewObject();
    Tween t = Tweens::MoveX(g->transform(), 1.0f, 1.0f).SetDelay(1.0f).SetId("BossMove");
    EXPECT_EQ(Tweens::Pause("BossMove"), 1);
    Step(120);
    EXPECT_FALSE(t.IsStarted());
    EXPECT_EQ(Tweens::Play("BossMove"), 1);
    Step(59);
    EXPECT_FALSE(t.IsStarted());
    Step(1);
    EXPECT_TRUE(t.IsStarted());
}

TEST_F(TweenTest, PausingMidwayHoldsTheValue) {
    GameObject* g = NewObject();
    Tween t = Tweens::MoveX(g->transform(), 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(30);
    t.Pause();
    Step(60);
    EXPECT_NEAR(X(g), 0.5f, kTol);
    t.Play();
    Step(30);
    EXPECT_NEAR(X(g), 1.0f, kTol);
}

TEST_F(TweenTest, AStaleHandleDoesNotTouchTheTweenThatReusedItsRecord) {
    GameObject* g = NewObject();
    Tween old = Tweens::MoveX(g->transform(), 1.0f, 0.1f);
    Step(10);
    ASSERT_FALSE(old.IsActive());
    Tween fresh = Tweens::MoveY(g->transform(), 1.0f, 1.0f);
    EXPECT_EQ(fresh.index(), old.index()) << "the pool should reuse the record";
    old.Kill();
    old.SetDelay(5.0f);
    old.Complete();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FLOAT_EQ(fresh.Delay(), 0.0f);
}

// ---- completion ------------------------------------------------------------------------------------

struct CompleteCase {
    const char* name;
    int loops;
    LoopType type;
    bool completeByHand;
};

const CompleteCase kCompleteCases[] = {
    {"plain", 1, LoopType::Restart, false},
    {"three restart legs", 3, LoopType::Restart, false},
    {"two yoyo legs", 2, LoopType::Yoyo, false},
    {"completed by hand", 1, LoopType::Restart, true},
    {"endless completed by hand", -1, LoopType::Yoyo, true},
};

TEST_F(TweenTest, CompletionCallbacksFireExactlyOnce) {
    for (const CompleteCase& c : kCompleteCases) {
        SCOPED_TRACE(c.name);
        GameObject* g = NewObject();
        int completes = 0;
        int kills = 0;
        Tween t = Tweens::MoveX(g->transform(), 2.0f, 0.5f)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completes; })
                      .OnKill([&] { ++kills; });
        Step(10);
        if (c.completeByHand) {
            t.Complete();
            EXPECT_EQ(completes, 1) << "Complete fires OnComplete at once";
            EXPECT_NEAR(X(g), 2.0f, kTol);
            t.Complete();
        }
        Step(200);
        t.Complete();
        t.Kill();
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(kills, 0) << "killing a finished tween is a no-op";
        GameObject::Destroy(g);
        Step();
    }
}

TEST_F(TweenTest, OnCompleteRunsAfterTheFinalValueIsWritten) {
    GameObject* g = NewObject();
    float seen = -1.0f;
    Tweens::MoveX(g->transform(), 3.0f, 0.25f).OnComplete([&] { seen = X(g); });
    Step(15);
    EXPECT_NEAR(seen, 3.0f, kTol);
}

// ---- callbacks and order ---------------------------------------------------------------------------

TEST_F(TweenTest, ATweenCreatedInACallbackFirstUpdatesInTheNextStep) {
    GameObject* g = NewObject();
    Tween second;
    Tweens::MoveX(g->transform(), 1.0f, 0.5f).OnComplete([&] {
        second = Tweens::MoveY(g->transform(), 6.0f, 1.0f).SetEase(Ease::Linear);
    });
    Step(30);
    ASSERT_TRUE(second.IsActive());
    EXPECT_FALSE(second.IsStarted());
    EXPECT_NEAR(Y(g), 0.0f, kTol);
    Step(1);
    EXPECT_NEAR(Y(g), 0.1f, kTol);
}

TEST_F(TweenTest, ACallbackMayKillAnotherTweenWhoseCallbacksAreStillQueued) {
    GameObject* g = NewObject();
    int secondUpdates = 0;
    Tween second;
    Tweens::MoveX(g->transform(), 1.0f, 1.0f).OnUpdate([&] { second.Kill(); });
    second = Tweens::MoveY(g->transform(), 1.0f, 1.0f).OnUpdate([&] { ++secondUpdates; });
    Step(3);
    EXPECT_EQ(secondUpdates, 0);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, CallbacksRunInCreationOrder) {
    GameObject* g = NewObject();
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) {
        float d = 0.5f - 0.1f * static_cast<float>(i % 2);  // finishing frames differ
        Tweens::MoveX(g->transform(), 1.0f, d).SetDelay(0.5f - d).OnComplete([&order, i] { order.push_back(i); });
    }
    Step(30);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(TweenTest, TheLaterCreatedTweenWinsOnOneProperty) {
    GameObject* g = NewObject();
    Tweens::MoveX(g->transform(), -5.0f, 1.0f);
    Tweens::MoveX(g->transform(), 5.0f, 1.0f).SetEase(Ease::Linear).SetFrom(0.0f);
    Step(30);
    EXPECT_NEAR(X(g), 2.5f, kTol);
}

// ---- sequences -------------------------------------------------------------------------------------

TEST_F(TweenTest, ASequenceWithAnIntervalAndACallbackPlaysItsTimeline) {
    GameObject* g = NewObject();
    long long calledAt = -1;
    int completes = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::MoveX(g->transform(), 1.0f, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { calledAt = Time::frameCount(); })
        .Append(Tweens::MoveX(g->transform(), 3.0f, 0.5f).SetEase(Ease::Linear));
    s.OnComplete([&] { ++completes; });
    EXPECT_NEAR(s.TimelineDuration(), 1.5f, kTol);
    Step(30);
    EXPECT_NEAR(X(g), 1.0f, kTol);
    Step(15);
    EXPECT_NEAR(X(g), 1.0f, kTol) << "the interval holds";
    Step(15);
    EXPECT_EQ(calledAt, 60);
    Step(15);
    EXPECT_NEAR(X(g), 2.0f, kTol) << "the second move starts where the first ended";
    Step(15);
    EXPECT_NEAR(X(g), 3.0f, kTol);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s.IsActive());
    Step(60);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, JoinedTweensPlayTogether) {
    GameObject* g = NewObject();
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::MoveX(g->transform(), 2.0f, 1.0f).SetEase(Ease::Linear))
        .Join(Tweens::MoveY(g->transform(), 4.0f, 1.0f).SetEase(Ease::Linear));
    Step(30);
    EXPECT_NEAR(X(g), 1.0f, kTol);
    EXPECT_NEAR(Y(g), 2.0f, kTol);
}

TEST_F(TweenTest, KillingASequenceKillsItsChildren) {
    GameObject* g = NewObject();
    Tween child = Tweens::MoveX(g->transform(), 2.0f, 1.0f);
    Tween later = Tweens::MoveY(g->transform(), 2.0f, 1.0f);
    Sequence s = Tweens::NewSequence();
    s.Append(child).Append(later);
    Step(10);
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_FALSE(later.IsActive());
    float x = X(g);
    Step(60);
    EXPECT_FLOAT_EQ(X(g), x);
}

// ---- paths -----------------------------------------------------------------------------------------

TEST_F(TweenTest, AClosedCatmullRomPathPassesThroughItsWaypointsAtConstantSpeed) {
    GameObject* g = NewObject("m", {0, 0, 0});
    std::vector<Vec3> points = {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    PathOptions opts;
    opts.type = PathType::CatmullRom;
    opts.closed = true;
    opts.resolution = 10;
    Tween t = Tweens::Path(g->transform(), points, 2.0f, opts).SetEase(Ease::Linear);
    std::vector<Vec3> trace;
    for (int i = 0; i < 120; ++i) {
        Step();
        trace.push_back(g->transform()->position());
    }
    EXPECT_FALSE(t.IsActive());
    float maxStep = 0.0f;
    float minStep = 1e9f;
    for (size_t i = 1; i < trace.size(); ++i) {
        float d = Vec3::Distance(trace[i - 1], trace[i]);
        maxStep = std::max(maxStep, d);
        minStep = std::min(minStep, d);
    }
    EXPECT_LT(maxStep / minStep, 1.2f) << "speed along the path should be constant";
    std::vector<Vec3> mustVisit = points;
    mustVisit.push_back({0, 0, 0});  // the start, prepended, and where a closed path ends
    for (const Vec3& p : mustVisit) {
        float nearest = 1e9f;
        for (const Vec3& q : trace) nearest = std::min(nearest, Vec3::Distance(p, q));
        EXPECT_LT(nearest, maxStep * 0.5f + 1e-4f) << "waypoint " << p.x << "," << p.y;
    }
    EXPECT_NEAR(Vec3::Distance(trace.back(), {0, 0, 0}), 0.0f, kTol);
}

TEST_F(TweenTest, ACoarseCatmullRomPathStillFollowsTheCurve) {
    // Resolution only measures the curve: with one sample per segment the mover must still bend.
    std::vector<Vec3> points = {{2, 2, 0}, {4, 0, 0}};
    PathOptions opts;
    opts.type = PathType::CatmullRom;
    opts.resolution = 1;
    const std::vector<Vec3> all = {{0, 0, 0}, {2, 2, 0}, {4, 0, 0}};  // with the start put in front
    GameObject* g = NewObject();
    Tweens::Path(g->transform(), points, 1.0f, opts).SetEase(Ease::Linear);
    Step(15);
    Vec3 onCurve = g->transform()->position();
    Vec3 chordMid = Vec3::Lerp(all[0], all[1], 0.5f);
    EXPECT_GT(Vec3::Distance(onCurve, chordMid), 0.01f) << "a straight chord is not a Catmull-Rom curve";
    float nearest = 1e9f;
    for (int i = 0; i <= 200; ++i) {
        float u = static_cast<float>(i) / 200.0f;
        nearest = std::min(nearest, Vec3::Distance(onCurve, TweenPath::CatmullRom(all[0], all[0], all[1], all[2], u)));
    }
    EXPECT_LT(nearest, 0.02f) << "the mover is on the first segment's curve";
    Step(45);
    EXPECT_NEAR(Vec3::Distance(g->transform()->position(), {4, 0, 0}), 0.0f, kTol);
}

TEST_F(TweenTest, ALinearPathStartsFromThePositionWhenItsDelayEnds) {
    GameObject* g = NewObject("m", {0, 0, 0});
    Tween p = Tweens::Path(g->transform(), {{4, 0, 0}}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Tweens::MoveY(g->transform(), 2.0f, 0.25f);
    Step(30);
    EXPECT_TRUE(p.IsStarted());
    Step(30);
    Vec3 pos = g->transform()->position();
    EXPECT_NEAR(pos.x, 2.0f, kTol) << "half-way from (0, 2), where the y-move left it, to (4, 0)";
    EXPECT_NEAR(pos.y, 1.0f, kTol);
}

TEST_F(TweenTest, ALocalPathMovesInTheParentsSpace) {
    GameObject* parent = NewObject("parent", {10, 0, 0});
    GameObject* child = GameObject::Create("child", parent->transform());
    Tweens::LocalPath(child->transform(), {{0, 3, 0}}, 0.5f);
    Step(30);
    EXPECT_NEAR(child->transform()->position().x, 10.0f, kTol);
    EXPECT_NEAR(child->transform()->position().y, 3.0f, kTol);
}

// ---- time base -------------------------------------------------------------------------------------

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesWait) {
    GameObject* scaled = NewObject("scaled");
    GameObject* unscaled = NewObject("unscaled");
    Tween s = Tweens::MoveX(scaled->transform(), 1.0f, 1.0f);
    Tween u = Tweens::MoveX(unscaled->transform(), 1.0f, 1.0f).SetUnscaled();
    Time::SetTimeScale(0.0f);
    Step(60);
    EXPECT_NEAR(X(scaled), 0.0f, kTol);
    EXPECT_NEAR(X(unscaled), 1.0f, kTol);
    EXPECT_FALSE(u.IsActive());
    Time::SetTimeScale(0.5f);
    Step(60);
    EXPECT_TRUE(s.IsActive());
    Step(60);
    EXPECT_FALSE(s.IsActive());
    EXPECT_NEAR(X(scaled), 1.0f, kTol);
}

TEST_F(TweenTest, SpeedBasedDurationComesFromTheDistance) {
    GameObject* g = NewObject();
    Tween t = Tweens::MoveX(g->transform(), 10.0f, 5.0f).SetSpeedBased().SetEase(Ease::Linear);
    Step(1);
    EXPECT_NEAR(t.Duration(), 2.0f, kTol);
    Step(118);
    EXPECT_TRUE(t.IsActive());
    Step(1);
    EXPECT_FALSE(t.IsActive());
}

// ---- targets ---------------------------------------------------------------------------------------

TEST_F(TweenTest, ADestroyedTargetKillsTheTweenQuietly) {
    GameObject* g = NewObject();
    int starts = 0, updates = 0, completes = 0, kills = 0;
    float written = 0.0f;
    Tween generic = Tweens::To([] { return 0.0f; }, [&](float v) { written = v; }, 1.0f, 1.0f).SetTarget(g);
    Tween t = Tweens::MoveX(g->transform(), 1.0f, 1.0f)
                  .OnStart([&] { ++starts; })
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    Step(10);
    int updatesBefore = updates;
    float writtenBefore = written;
    GameObject::Destroy(g);
    Step(1);  // the destroy commits at the end of this frame
    Step(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(generic.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(updates, updatesBefore + 1) << "only the frame before the commit still wrote";
    EXPECT_GT(written, writtenBefore);
    float finalWrite = written;
    Step(60);
    EXPECT_EQ(written, finalWrite);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, CompletingATweenWhoseTargetIsGoneKillsItWithoutTouchingTheTarget) {
    struct Case {
        const char* name;
        bool transformTween;
        bool byId;
    };
    const Case cases[] = {
        {"value tween, by handle", false, false},
        {"value tween, by id", false, true},
        {"transform tween, by handle", true, false},
        {"transform tween, by id", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = NewObject();
        int reads = 0, writes = 0, completes = 0, kills = 0;
        Tween t = c.transformTween ? Tweens::MoveX(g->transform(), 1.0f, 1.0f)
                                   : Tweens::To([&reads] { return static_cast<float>(++reads); },
                                                [&writes](float) { ++writes; }, 5.0f, 1.0f)
                                         .SetTarget(g)
                                         .SetDelay(0.5f);  // not started yet: its start value is still unread
        t.SetId("finale").OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        Step(2);
        GameObject::Destroy(g);
        Step(1);  // the destroy commits at the end of this frame; the tween has not seen it yet
        if (c.byId) {
            EXPECT_EQ(Tweens::Complete("finale"), 1);
        } else {
            t.Complete();
        }
        EXPECT_EQ(reads, 0);
        EXPECT_EQ(writes, 0);
        EXPECT_EQ(completes, 0) << "a tween of a destroyed target is killed, not completed";
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(t.IsActive());
        Step(2);
        EXPECT_EQ(kills, 1);
    }
}

// A health-bar-like component that a tween drives through a raw pointer, as handed-written
// setters often do.
class Meter : public Behaviour {
public:
    float value = 0.0f;
    void SetValue(float v) { value = v; }
};

TEST_F(TweenTest, DestroyingOnlyTheTargetComponentKillsItsTween) {
    GameObject* g = NewObject();
    auto* meter = g->AddComponent<Meter>();
    int kills = 0;
    Tween t = Tweens::To([meter] { return meter->value; }, [meter](float v) { meter->SetValue(v); }, 1.0f, 1.0f)
                  .SetTarget(meter)
                  .OnKill([&kills] { ++kills; });
    Step(10);
    EXPECT_GT(meter->value, 0.0f);
    GameObject::Destroy(meter);
    Step(1);  // the component goes at the end of this frame, its object stays
    Step(5);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(g->activeInHierarchy());
    EXPECT_EQ(Tweens::KillTweensOf(g), 0);
}

TEST_F(TweenTest, OwnerBoundValueTweensNeverCallIntoADeadOwner) {
    struct Case {
        const char* name;
        std::function<void(Engine&, Meter&)> end;
        int lateCalls;  // a destroy commits at the end of the frame, so that frame still writes
    };
    const Case cases[] = {
        {"the owner component is destroyed", [](Engine&, Meter& m) { GameObject::Destroy(&m); }, 1},
        {"the owner's object is destroyed", [](Engine&, Meter& m) { GameObject::Destroy(m.gameObject()); }, 1},
        {"the owner's pooled object is recycled", [](Engine& e, Meter& m) { e.ResetForReuse(*m.gameObject()); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = NewObject();
        auto* meter = g->AddComponent<Meter>();
        int calls = 0, kills = 0;
        Tween t = Tweens::To(
                      meter,
                      [&calls](Meter& m) {
                          ++calls;
                          return m.value;
                      },
                      [&calls](Meter& m, float v) {
                          ++calls;
                          m.SetValue(v);
                      },
                      2.0f, 1.0f)
                      .OnKill([&kills] { ++kills; });
        Step(30);
        EXPECT_NEAR(meter->value, Eases::Evaluate(kDefaultEase, 0.5f) * 2.0f, kTol);
        const int before = calls;
        Ref<GameObject> object(g);
        c.end(*engine, *meter);
        Step(3);
        EXPECT_EQ(calls, before + c.lateCalls);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(kills, 1);
        GameObject::Destroy(object.get());
        Step();
    }
    // Every value type, and the owner's KillTweensOf.
    auto* meter = NewObject()->AddComponent<Meter>();
    int whole = 0;
    Color tint;
    Vec2 at;
    Tweens::To(meter, [](Meter&) { return 0; }, [&whole](Meter&, int v) { whole = v; }, 10, 0.5f);
    Tweens::To(meter, [](Meter&) { return Color(0, 0, 0, 0); }, [&tint](Meter&, Color v) { tint = v; }, Color(1, 1, 1, 1), 0.5f);
    Tween moving = Tweens::To(meter, [](Meter&) { return Vec2(); }, [&at](Meter&, Vec2 v) { at = v; }, Vec2(4, 2), 0.5f);
    Step(30);
    EXPECT_EQ(whole, 10);
    EXPECT_NEAR(tint.a, 1.0f, kTol);
    EXPECT_NEAR(at.x, 4.0f, kTol);
    EXPECT_FALSE(Tweens::To(static_cast<Meter*>(nullptr), [](Meter&) { return 0.0f; }, [](Meter&, float) {}, 1.0f, 1.0f).IsActive());
    EXPECT_TRUE(LogContains("null owner"));
    moving = Tweens::To(meter, [](Meter&) { return 0.0f; }, [](Meter&, float) {}, 1.0f, 1.0f);
    EXPECT_EQ(Tweens::KillTweensOf(meter), 1);
}

TEST_F(TweenTest, PausingATweenInsideASequenceIsRefusedNotFaked) {
    GameObject* g = NewObject();
    Tween sway = Tweens::MoveX(g->transform(), 2.0f, 1.0f).SetEase(Ease::Linear).SetId("BossMove");
    Sequence seq = Tweens::NewSequence().Append(sway);
    Step(30);
    const float x = X(g);
    EXPECT_EQ(Tweens::Pause("BossMove"), 0) << "nothing was paused, so nothing is reported";
    sway.Pause();
    EXPECT_TRUE(sway.IsPlaying());
    EXPECT_TRUE(LogContains("inside a sequence"));
    Step(6);
    EXPECT_GT(X(g), x) << "the child moves with its sequence";
    seq.Pause();
    const float held = X(g);
    Step(6);
    EXPECT_EQ(X(g), held) << "pausing the sequence holds it";
    // A free-standing tween with the same id still pauses.
    GameObject* other = NewObject("other");
    Tween alone = Tweens::MoveX(other->transform(), 2.0f, 1.0f).SetId("BossMove");
    EXPECT_EQ(Tweens::Pause("BossMove"), 1);
    EXPECT_FALSE(alone.IsPlaying());
}

TEST_F(TweenTest, TweensKeepRunningOnInactiveTargets) {
    GameObject* g = NewObject();
    Tweens::MoveX(g->transform(), 1.0f, 0.5f);
    g->SetActive(false);
    Step(30);
    EXPECT_NEAR(X(g), 1.0f, kTol);
}

TEST_F(TweenTest, KillTweensOfFindsTheTargetAndOptionallyItsChildren) {
    GameObject* parent = NewObject("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    Tween onParent = Tweens::MoveX(parent->transform(), 1.0f, 1.0f);
    Tween onChild = Tweens::LocalMoveY(child->transform(), 1.0f, 1.0f);
    // Counting finds the same tweens and leaves them running.
    EXPECT_EQ(Tweens::CountTweensOf(parent), 1);
    EXPECT_EQ(Tweens::CountTweensOf(parent, true), 2);
    EXPECT_TRUE(onParent.IsActive());
    EXPECT_EQ(Tweens::KillTweensOf(parent), 1);
    EXPECT_FALSE(onParent.IsActive());
    EXPECT_TRUE(onChild.IsActive());
    Tween again = Tweens::MoveX(parent->transform(), 1.0f, 1.0f);
    EXPECT_EQ(Tweens::KillTweensOf(parent, true), 2);
    EXPECT_FALSE(onChild.IsActive());
    EXPECT_FALSE(again.IsActive());
    EXPECT_EQ(Tweens::CountTweensOf(parent, true), 0);
}

TEST_F(TweenTest, RecyclingAnObjectKillsTheTweensOfItsSubtree) {
    GameObject* body = NewObject("body");
    GameObject* part = GameObject::Create("part", body->transform());
    Tween lap = Tweens::LocalRotateBy(part->transform(), {0, 0, 360}, 1.0f).SetLoops(-1);
    Tween bystander = Tweens::MoveX(NewObject("other")->transform(), 1.0f, 1.0f);
    Step(5);
    engine->ResetForReuse(*body);
    EXPECT_FALSE(lap.IsActive());
    EXPECT_TRUE(bystander.IsActive());
}

TEST_F(TweenTest, KillAllStopsEverythingWithoutCompleting) {
    GameObject* g = NewObject();
    int completes = 0;
    Tweens::MoveX(g->transform(), 1.0f, 1.0f).OnComplete([&] { ++completes; });
    Tweens::MoveY(g->transform(), 1.0f, 1.0f).SetDelay(3.0f).OnComplete([&] { ++completes; });
    Step(5);
    EXPECT_EQ(Tweens::KillAll(), 2);
    Step(300);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// ---- kinds -----------------------------------------------------------------------------------------

TEST_F(TweenTest, RotateTakesTheShortestArc) {
    GameObject* g = NewObject();
    g->transform()->SetEulerAngles({0, 0, 350});
    Tweens::Rotate(g->transform(), {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    Step(30);
    float z = g->transform()->eulerAngles().z;
    EXPECT_NEAR(Mathf::DeltaAngle(z, 0.0f), 0.0f, 1e-3f);
}

TEST_F(TweenTest, LocalRotateByTurnsBeyond360) {
    GameObject* g = NewObject();
    Tweens::LocalRotateBy(g->transform(), {0, 0, -720}, 2.0f).SetEase(Ease::Linear);
    Step(15);  // a quarter turn back
    EXPECT_NEAR(g->transform()->localEulerAngles().z, 270.0f, 1e-2f);
    Step(75);  // one full turn and a half
    EXPECT_NEAR(g->transform()->localEulerAngles().z, 180.0f, 1e-2f);
}

TEST_F(TweenTest, JumpHopsOverTheLineAndLandsOnTarget) {
    GameObject* g = NewObject();
    Tweens::Jump(g->transform(), {4, 0, 0}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    Step(30);
    EXPECT_NEAR(X(g), 2.0f, kTol);
    EXPECT_NEAR(Y(g), 2.0f, kTol);
    Step(30);
    EXPECT_NEAR(X(g), 4.0f, kTol);
    EXPECT_NEAR(Y(g), 0.0f, kTol);
}

TEST_F(TweenTest, AShakeStaysWithinItsStrengthAndComesBackToRest) {
    GameObject* g = NewObject("cam", {1, 2, 0});
    Tweens::ShakePosition(g->transform(), 1.0f, 0.3f, 100, 10.0f, true).SetUnscaled();
    Time::SetTimeScale(0.0f);
    bool moved = false;
    for (int i = 0; i < 60; ++i) {
        Step();
        Vec3 off = g->transform()->position() - Vec3(1, 2, 0);
        EXPECT_LE(off.Length(), 0.3f + 1e-4f);
        moved = moved || off.Length() > 0.01f;
    }
    EXPECT_TRUE(moved);
    EXPECT_NEAR(Vec3::Distance(g->transform()->position(), {1, 2, 0}), 0.0f, kTol);
}

TEST_F(TweenTest, ARunawayVibratoStillShakesWithinItsStrength) {
    GameObject* g = NewObject("cam", {0, 0, 0});
    Tween shake = Tweens::ShakePosition(g->transform(), 2.0f, 0.3f, std::numeric_limits<int>::max(), 90.0f, false);
    for (int i = 0; i < 120; ++i) {
        Step();
        EXPECT_LE(g->transform()->position().Length(), 0.3f + 1e-4f);
    }
    EXPECT_FALSE(shake.IsActive());
    EXPECT_NEAR(g->transform()->position().Length(), 0.0f, kTol);
}

std::vector<Vec3> ShakeTrace(uint64_t seed) {
    EngineConfig cfg;
    cfg.seed = seed;
    Engine e(cfg);
    GameObject* g = GameObject::Create("cam");
    Tweens::ShakePosition(g->transform(), 0.5f, 0.3f, 30, 90.0f, true);
    std::vector<Vec3> trace;
    for (int i = 0; i < 30; ++i) {
        e.Step();
        trace.push_back(g->transform()->position());
    }
    return trace;
}

TEST(TweenShake, AShakeIsTheSameForTheSameRunSeed) {
    std::vector<Vec3> a = ShakeTrace(7);
    std::vector<Vec3> b = ShakeTrace(7);
    std::vector<Vec3> c = ShakeTrace(8);
    ASSERT_EQ(a.size(), b.size());
    bool differs = false;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
        differs = differs || a[i].x != c[i].x;
    }
    EXPECT_TRUE(differs) << "another seed shakes another way";
}

TEST_F(TweenTest, GenericTweensDriveIntsAndColours) {
    int coins = 0;
    Color tint = Color::White();
    Tweens::To([&] { return coins; }, [&](int v) { coins = v; }, 100, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return tint; }, [&](Color c) { tint = c; }, Color::Clear(), 1.0f)
        .SetEase(Ease::Linear)
        .SetFrom(Color(1, 1, 1, 0.5f));
    Step(30);
    EXPECT_EQ(coins, 50);
    EXPECT_NEAR(tint.a, 0.25f, kTol);
    Step(30);
    EXPECT_EQ(coins, 100);
    EXPECT_NEAR(tint.r, 0.0f, kTol);
}

TEST_F(TweenTest, ASetterTweenWithANonFiniteEndNeverWrites) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float start;
        float end;
        bool complete;
    } cases[] = {
        {"NaN target", 1.0f, nan, false},
        {"infinite target", 1.0f, inf, false},
        {"the getter reads NaN", nan, 2.0f, false},
        {"completed at once with a NaN target", 1.0f, nan, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        float value = 7.0f;
        int writes = 0, kills = 0, completes = 0;
        Tween t = Tweens::To([&] { return c.start; },
                             [&](float v) {
                                 value = v;
                                 ++writes;
                             },
                             c.end, 0.5f)
                      .OnKill([&] { ++kills; })
                      .OnComplete([&] { ++completes; });
        if (c.complete) t.Complete();
        Step(40);
        EXPECT_EQ(writes, 0);
        EXPECT_EQ(value, 7.0f);
        EXPECT_EQ(kills, 1);
        EXPECT_EQ(completes, 0);
        EXPECT_FALSE(t.IsActive());
        EXPECT_TRUE(LogContains("non-finite"));
    }
}

TEST_F(TweenTest, ASteadyStateReusesRecords) {
    GameObject* g = NewObject();
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 20; ++i) Tweens::MoveX(g->transform(), static_cast<float>(i), 0.1f);
        Step(10);
    }
    EXPECT_EQ(TweenManager::Get().PoolSize(), 20u);
}

// ---- routines --------------------------------------------------------------------------------------

class Awaiter : public Behaviour {
public:
    long long resumedAt = -1;
    Tween tween;
    Routine WaitFor() {
        co_await WaitTween(tween);
        resumedAt = Time::frameCount();
    }
};

TEST_F(TweenTest, ARoutineAwaitingATweenResumesAfterItCompletesOrIsKilled) {
    GameObject* g = NewObject();
    auto* a = g->AddComponent<Awaiter>();
    a->tween = Tweens::MoveX(g->transform(), 1.0f, 0.5f);
    a->StartRoutine(a->WaitFor());
    Step(30);
    EXPECT_EQ(a->resumedAt, -1) << "the tween completes in the tween pass, after the routine pass";
    Step(1);
    EXPECT_EQ(a->resumedAt, 31);

    auto* b = g->AddComponent<Awaiter>();
    b->tween = Tweens::MoveY(g->transform(), 1.0f, 5.0f);
    b->StartRoutine(b->WaitFor());
    Step(3);
    b->tween.Kill();
    Step(1);
    EXPECT_EQ(b->resumedAt, Time::frameCount());

    auto* c = g->AddComponent<Awaiter>();
    c->StartRoutine(c->WaitFor());  // a null handle is stale
    EXPECT_EQ(c->resumedAt, -1);
    Step(1);
    EXPECT_EQ(c->resumedAt, Time::frameCount());
}

}  // namespace
