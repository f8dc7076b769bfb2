#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/collection/ObjectPool.h"
#include "game/waves/Type12.h"
#include "game/waves/Type28.h"
#include "game/waves/Type4.h"
#include "game/waves/Type49.h"
#include "game/waves/Type5.h"
#include "game/waves/Type6.h"
#include "game/waves/Type7.h"
#include "tests/support/FormationFixture.h"

namespace {

using V = sky::Vec3;
using Tovrin::Collection::ObjectPool;

constexpr double kFrame = 1.0 / 60.0;

class FormationLoopsTest : public skytest::FormationTest {
protected:
    // Starts loop formation `id` on a wave of these group sizes and this extra wave time.
    LV1_W1_ALL* StartLoop(int id, const std::vector<int>& sizes, float extraTime = 0.0f, float aspect = 1.0f) {
        auto* formation = Formation<LV1_W1_ALL>(id);
        EXPECT_NE(formation, nullptr) << "formation " << id << " is in the scene";
        if (formation == nullptr) return nullptr;
        formation->tyle = aspect;
        Spawn(id, sizes, 0, extraTime);
        formation->SetTime(0.7f, 0, 5);
        formation->RunIMethorInGame();
        return formation;
    }

    // Steps until `seconds` after the start (counted from StartLoop).
    void StepTo(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame)) - m_frames;
        if (frames > 0) Step(frames);
        m_frames += std::max(0, frames);
    }
    void Restart() { m_frames = 0; }

    int m_frames = 0;
};

// Where a stream body starts each lap, and where it is just before the lap ends, on a 1:1 screen.
struct LapCase {
    int id;
    std::vector<int> sizes;
    float extraTime;
    int group;
    int index;
    double delay;   // when the body leaves
    double lap;     // seconds per lap
    V start;        // where it is put, and where every lap starts again
    V lastPoint;    // the path's last point (the start again for a closed path)
};

TEST_F(FormationLoopsTest, EachStreamLapsInItsTimeAndStartsOverFromWhereItWasPut) {
    const LapCase cases[] = {
        {4, {14}, 0.0f, 0, 2, 0.6, 10.0, {-4.5f, 3.0f, 0.0f}, {-4.5f, -2.0f, 0.0f}},
        {4, {14}, 2.0f, 0, 7, 0.6, 12.0, {-5.5f, 2.5f, 0.0f}, {-5.5f, -2.5f, 0.0f}},  // the lower stream
        {5, {16}, 3.0f, 0, 4, 0.6, 8.0, {-4.5f, 3.5f, 0.0f}, {-4.5f, 3.5f, 0.0f}},    // no wave time
        {6, {8, 8}, 0.0f, 1, 3, 0.9, 7.0, {-6.0f, 4.0f, 0.0f}, {-4.0f, -6.0f, 0.0f}},
        {6, {8, 8}, 1.0f, 0, 3, 1.9, 8.0, {6.0f, 4.0f, 0.0f}, {4.0f, -6.0f, 0.0f}},    // a second later
        {7, {10}, 0.0f, 0, 9, 1.35, 10.0, {3.5f, 4.0f, 0.0f}, {-3.5f, -6.0f, 0.0f}},
        {7, {10}, 4.0f, 0, 0, 0.0, 14.0, {3.5f, 4.0f, 0.0f}, {-3.5f, -6.0f, 0.0f}},
        {12, {10, 10}, 0.0f, 0, 5, 0.75, 6.0, {3.5f, 5.0f, 0.0f}, {-2.8f, -7.0f, 0.0f}},
        {12, {10, 10}, 0.0f, 1, 5, 0.75, 6.0, {-3.5f, 5.0f, 0.0f}, {2.8f, -7.0f, 0.0f}},
        {28, {35}, 0.0f, 0, 10, 2.0, 8.0, {0.3737f, 0.6927f, 0.0f}, {0.3737f, 0.6927f, 0.0f}},
        {28, {35}, 2.0f, 0, 0, 0.0, 10.0, {0.3737f, 0.6927f, 0.0f}, {0.3737f, 0.6927f, 0.0f}},
    };
    for (const LapCase& c : cases) {
        SCOPED_TRACE("formation " + std::to_string(c.id) + " body " + std::to_string(c.group) + "." +
                     std::to_string(c.index) + " wave time " + std::to_string(c.extraTime));
        StartLoop(c.id, c.sizes, c.extraTime);
        Restart();
        Done_DestroyByContact* body = Group(c.group).at(static_cast<size_t>(c.index));
        // A closed spiral's body waits where the spawner put it until its turn.
        StepTo(c.delay + 0.05);
        ExpectNear(At(body), c.start, "just left", 0.4f);
        StepTo(c.delay + 0.5 * c.lap);
        EXPECT_GT((At(body) - c.start).Length(), 0.5f) << "half way round it is elsewhere";
        for (int lap = 1; lap <= 2; ++lap) {
            StepTo(c.delay + lap * c.lap - 2 * kFrame);
            ExpectNear(At(body), c.lastPoint, "the end of lap " + std::to_string(lap), 0.3f);
            StepTo(c.delay + lap * c.lap + kFrame);
            ExpectNear(At(body), c.start, "the start of lap " + std::to_string(lap + 1), 0.3f);
        }
        EndWave(c.id);
    }
}

TEST_F(FormationLoopsTest, TheHoneycombRingsTurnALapForthAndALapBackEndingEachInTheirOwnSlots) {
    auto* formation = dynamic_cast<Type49*>(StartLoop(49, {24}));
    ASSERT_NE(formation, nullptr);
    Restart();
    const Type49::Honeycomb h = Type49::HoneycombOf(formation->Center_circle, 0.8f, 6);
    const std::vector<Done_DestroyByContact*> bodies = Group(0);
    ASSERT_EQ(bodies.size(), 24u);
    auto slot = [&](size_t i) {
        if (i < 6) return h.inner[i];
        if (i < 12) return h.middle[i - 6];
        return h.outer[i - 12];
    };
    StepTo(0.05);
    ExpectNear(At(bodies[0]), {0.0f, 7.0f, 0.0f}, "they drop from above", 0.3f);
    StepTo(2.0);
    for (size_t i = 0; i < bodies.size(); ++i) ExpectNear(At(bodies[i]), slot(i), "slot " + std::to_string(i));
    // Turns end back in each body's slot; a quarter into the way back mirrors three quarters out.
    std::vector<V> outward;
    StepTo(2.01 + 7.5);
    for (Done_DestroyByContact* b : bodies) outward.push_back(At(b));
    StepTo(2.01 + 10.0);
    for (size_t i = 0; i < bodies.size(); ++i) ExpectNear(At(bodies[i]), slot(i), "after one lap", 0.1f);
    StepTo(2.01 + 12.5);
    for (size_t i = 0; i < bodies.size(); ++i) ExpectNear(At(bodies[i]), outward[i], "on the way back", 0.1f);
    StepTo(2.01 + 20.0);
    for (size_t i = 0; i < bodies.size(); ++i) ExpectNear(At(bodies[i]), slot(i), "back where it began", 0.1f);
    // The outer ring is twelve cells in order of angle at sqrt(7) r.
    for (size_t m = 0; m < h.outer.size(); ++m) {
        const V d = h.outer[m] - formation->Center_circle;
        EXPECT_NEAR(d.Length(), 2.6457512f * 0.8f, 1e-4f);
        if (m > 0) {
            const V e = h.outer[m - 1] - formation->Center_circle;
            EXPECT_GT(std::atan2(d.y, d.x) - std::atan2(e.y, e.x) + (m == 7 ? 6.2831853f : 0.0f), 0.0f) << m;
        }
    }
    EndWave(49);
}

// A body recycled mid-loop, or before its turn, takes its loop with it: no tween keeps running on
// it, and when the pool hands it to the next wave nothing of this wave moves it.
TEST_F(FormationLoopsTest, ABodyRecycledMidLoopLeavesNoTweenRunningAndItsNextUseAlone) {
    struct RecycleCase {
        int id;
        std::vector<int> sizes;
        int group;
        int index;
        double at;
        bool looping;  // its loop has been made (else it is recycled before its turn)
    };
    const RecycleCase cases[] = {
        {4, {14}, 0, 8, 4.0, true},    {5, {16}, 0, 3, 3.0, true},    {6, {8, 8}, 0, 2, 0.5, false},
        {6, {8, 8}, 1, 2, 3.0, true},  {7, {10}, 0, 4, 5.0, true},    {12, {10, 10}, 1, 9, 2.0, true},
        {28, {35}, 0, 34, 1.0, false}, {28, {35}, 0, 3, 4.0, true},   {49, {24}, 0, 15, 1.0, true},
        {49, {24}, 0, 3, 6.0, true},
    };
    for (const RecycleCase& c : cases) {
        SCOPED_TRACE("formation " + std::to_string(c.id) + " body " + std::to_string(c.group) + "." +
                     std::to_string(c.index) + " at " + std::to_string(c.at) + " s");
        StartLoop(c.id, c.sizes);
        Restart();
        StepTo(c.at);
        Done_DestroyByContact* body = Group(c.group).at(static_cast<size_t>(c.index));
        sky::GameObject* object = body->gameObject();
        const int before = sky::Tweens::ActiveCount();
        ObjectPool::Recycle(object);
        Step(1);
        EXPECT_EQ(sky::Tweens::KillTweensOf(object, true), 0) << "no tween is left on the recycled body";
        if (c.looping) {
            EXPECT_LT(sky::Tweens::ActiveCount(), before) << "its loop ended with it";
        }
        // Handed out again, it stays where the next use puts it.
        object->SetActive(true);
        object->transform()->SetPosition({1.0f, -1.0f, 0.0f});
        StepTo(c.at + 3.0);
        ExpectNear(object->transform()->position(), {1.0f, -1.0f, 0.0f}, "the next use");
        object->SetActive(false);
        EndWave(c.id);
    }
}

TEST_F(FormationLoopsTest, GroupSplitsTakeWhatTheGroupsHold) {
    // Seven bodies make one stream; an eighth flies the lower stream alone, leaving at 0.6 s.
    StartLoop(4, {7});
    Restart();
    StepTo(0.5);
    for (Done_DestroyByContact* b : Group(0)) EXPECT_LT(At(b).y, 3.1f);
    EndWave(4);
    StartLoop(4, {8});
    Restart();
    Done_DestroyByContact* eighth = Group(0).at(7);
    StepTo(0.55);
    ExpectNear(At(eighth), {-5.5f, 2.5f, 0.0f}, "waits at the lower start");
    StepTo(1.5);
    EXPECT_GT(At(eighth).x, -4.0f) << "and is on its way";
    EndWave(4);

    // A larger group 1 flies whole in formation 6; formation 12's group 1 flies only as many as
    // group 0 has, and fewer when it has fewer.
    struct FlyCase {
        int id;
        std::vector<int> sizes;
        int flownInGroup1;
    };
    for (const FlyCase& c : {FlyCase{6, {3, 8}, 8}, FlyCase{12, {5, 8}, 5}, FlyCase{12, {6, 3}, 3}}) {
        SCOPED_TRACE("formation " + std::to_string(c.id));
        StartLoop(c.id, c.sizes);
        const std::vector<Done_DestroyByContact*> g1 = Group(1);
        std::vector<V> spawned;
        for (Done_DestroyByContact* b : g1) spawned.push_back(At(b));
        Step(150);
        for (size_t i = 0; i < g1.size(); ++i) {
            const bool moved = (At(g1[i]) - spawned[i]).Length() > 0.1f;
            EXPECT_EQ(moved, static_cast<int>(i) < c.flownInGroup1) << "group 1 body " << i;
        }
        EndWave(c.id);
    }

    // A short honeycomb fills the inner ring first and leaves the rest of the rings empty.
    auto* honeycomb = dynamic_cast<Type49*>(StartLoop(49, {10}));
    ASSERT_NE(honeycomb, nullptr);
    const Type49::Honeycomb h = Type49::HoneycombOf(honeycomb->Center_circle, 0.8f, 6);
    Step(120);
    const std::vector<Done_DestroyByContact*> bodies = Group(0);
    ASSERT_EQ(bodies.size(), 10u);
    ExpectNear(At(bodies[5]), h.inner[5], "the inner ring is full");
    ExpectNear(At(bodies[9]), h.middle[3], "the middle ring takes the rest");
    EndWave(49);
}

TEST_F(FormationLoopsTest, TheSpiralLiftsOnTallScreensAndEveryStartBuildsTheSamePaths) {
    // Two waves of one id on a screen of factor 0.8 fly the same path.
    for (int id : {5, 7, 12}) {
        SCOPED_TRACE("formation " + std::to_string(id));
        std::vector<V> first;
        for (int wave = 0; wave < 2; ++wave) {
            StartLoop(id, id == 12 ? std::vector<int>{4, 4} : std::vector<int>{4}, 0.0f, 0.8f);
            Step(100);
            Done_DestroyByContact* b = Group(0).at(0);
            if (wave == 0) {
                first.push_back(At(b));
            } else {
                ExpectNear(At(b), first[0], "the second wave");
            }
            EndWave(id);
        }
    }
    auto* spiral = Formation<Type28>(28);
    ASSERT_NE(spiral, nullptr);
    spiral->tyle = 0.8f;
    const std::vector<V> path = spiral->Spiral();
    ASSERT_EQ(path.size(), Type28::kSpiral.size());
    for (size_t i = 0; i < path.size(); ++i) {
        const float y = Type28::kSpiral[i].y;
        // A point the factor pulls down is lifted back by what it lost; points below the middle keep
        // the factor.
        EXPECT_NEAR(path[i].y, y > 0.0f ? y : 0.8f * y, 1e-4f) << i;
        EXPECT_NEAR(path[i].x, 0.8f * Type28::kSpiral[i].x, 1e-4f) << i;
    }
}

TEST_F(FormationLoopsTest, StoppingAStreamLeavesItsLoopsFlyingAndAStoppedSpiralLetsNoMoreGo) {
    StartLoop(7, {10});
    Step(120);
    Done_DestroyByContact* body = Group(0).at(0);
    Formation<LV1_W1_ALL>(7)->Stop();
    const V before = At(body);
    Step(30);
    EXPECT_GT((At(body) - before).Length(), 0.3f) << "the loop flies on until the body is gone";
    EndWave(7);

    StartLoop(28, {35});
    Step(60);  // five have left
    std::vector<V> waiting;
    const std::vector<Done_DestroyByContact*> bodies = Group(0);
    for (Done_DestroyByContact* b : bodies) waiting.push_back(At(b));
    Formation<LV1_W1_ALL>(28)->Stop();
    Step(120);
    for (size_t i = 8; i < bodies.size(); ++i) ExpectNear(At(bodies[i]), waiting[i], "body " + std::to_string(i));
    EXPECT_GT((At(bodies[0]) - waiting[0]).Length(), 0.3f) << "those already out keep winding";
    EndWave(28);
}

}  // namespace
