#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/player/PlayerController.h"
#include "game/waves/Type23.h"
#include "game/waves/Type24.h"
#include "game/waves/Type25.h"
#include "game/waves/Type26.h"
#include "game/waves/Type27.h"
#include "game/waves/Type44.h"
#include "tests/support/FormationFixture.h"

namespace {

using skytest::FormationTest;
using V = sky::Vec3;

// Where child k of group 0 ends, before the screen factor.
using CellFn = std::function<V(int k)>;

// Seven columns of five, x 2.4 down to -2.4; the even runs fill their column from the bottom, the
// odd ones from the top.
V Block23(int k) {
    const int r = k / 5;
    const float i = static_cast<float>(k % 5);
    return {2.4f - 0.8f * static_cast<float>(r), r % 2 == 0 ? 0.8f * i : 3.2f - 0.8f * i, 0.0f};
}

// The picture with holes, column by column in run order.
V Holes44(int k) {
    struct Column {
        float x;
        std::vector<float> rows;
    };
    static const std::vector<Column> kColumns = {
        {2.4f, {-0.8f, 1.6f, 2.4f}},        {1.6f, {3.2f, 2.4f, 1.6f, 0.8f, 0.0f}}, {0.8f, {-0.8f, 0.8f, 1.6f, 2.4f}},
        {0.0f, {3.2f, 2.4f, 1.6f, 0.8f}},   {-0.8f, {-0.8f, 0.8f, 1.6f, 2.4f}},     {-1.6f, {3.2f, 2.4f, 1.6f, 0.8f, 0.0f}},
        {-2.4f, {-0.8f, 1.6f, 2.4f}},
    };
    for (const Column& column : kColumns) {
        if (k < static_cast<int>(column.rows.size())) return {column.x, column.rows[static_cast<size_t>(k)], 0.0f};
        k -= static_cast<int>(column.rows.size());
    }
    return {};
}

// Runs 0, 1, 2 fill the right-hand columns from the left entry, runs 5, 4, 3 the left-hand ones.
V Crossing24(int k) {
    constexpr float kX[] = {2.25f, 1.35f, 0.45f, -0.45f, -1.35f, -2.25f};
    return {kX[k / 5], 0.9f * static_cast<float>(k % 5), 0.0f};
}

// Five rows, the first run lowest; each row's bodies in the order centre, left, right, far left,
// far right.
V Rows25(int k) {
    constexpr float kX[] = {0.0f, -0.9f, 0.9f, -1.8f, 1.8f};
    return {kX[k % 5], 0.8f * static_cast<float>(k / 5 + 1), 0.0f};
}

V Block26(int k) {
    constexpr float kX[] = {1.8f, -1.8f, 0.0f, -0.9f, 0.9f};
    return {kX[k / 5], 4.0f - 0.8f * static_cast<float>(k % 5), 0.0f};
}

V Block27(int k) {
    constexpr float kX[] = {-0.9f, 1.8f, 0.0f, -1.8f, 0.9f};
    return {kX[k / 5], 3.2f - 0.8f * static_cast<float>(k % 5), 0.0f};
}

struct Case {
    const char* name;
    int id;
    int count;
    double complete;  // seconds from the start until the picture stands
    int last;         // a body that reaches its cell only then
    CellFn cell;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"formation 23: the seventh run leaves at 1.2 s, its fifth body lands at 3.52 s", 23, 35, 3.52, 34, Block23},
        {"formation 44: runs of 3 to 5 after a 0.1 s wait, the last lands at 3.46 s", 44, 28, 3.46, 27, Holes44},
        {"formation 24: three crossing pairs 0.2 s apart, in at 2.4 s", 24, 30, 2.4, 14, Crossing24},
        {"formation 25: a row a second, the top row's outer bodies spread last, at 5.25 s", 25, 25, 5.25, 24, Rows25},
        {"formation 26: the last loop round the bottom ends at 12.4 s", 26, 25, 12.4, 24, Block26},
        {"formation 27: five loops four seconds apart, the block stands at 21.4 s", 27, 25, 21.4, 24, Block27},
    };
    return cases;
}

constexpr float kAspects[] = {1.0f, 0.82f};

class ColumnBuildTest : public FormationTest {
protected:
    // Nothing here dives at the fighter; it is put away so no body runs into it.
    void SetUp() override {
        FormationTest::SetUp();
        if (auto* player = Game::Core::PlayerController::Instance()) player->gameObject()->SetActive(false);
        Step(2);
    }

    ColumnBuild* StartAny(int id, const std::vector<int>& sizes, float aspect = 1.0f, int option = 5) {
        switch (id) {
            case 23: return Start<Type23>(id, sizes, aspect, option);
            case 24: return Start<Type24>(id, sizes, aspect, option);
            case 25: return Start<Type25>(id, sizes, aspect, option);
            case 26: return Start<Type26>(id, sizes, aspect, option);
            case 27: return Start<Type27>(id, sizes, aspect, option);
            case 44: return Start<Type44>(id, sizes, aspect, option);
            default: ADD_FAILURE() << "no formation " << id; return nullptr;
        }
    }

    // Spawns with the wave's own extra flight time, gun kind and dives, then starts formation `id`.
    ColumnBuild* StartWave(int id, int count, float extraTime, int bulletChase = 0, bool dives = false,
                           int option = 5) {
        auto* formation = Formation<ColumnBuild>(id);
        EXPECT_NE(formation, nullptr);
        if (formation == nullptr) return nullptr;
        Spawner()->isfindPlayer = dives;
        Spawn(id, {count}, bulletChase, extraTime);
        formation->SetTime(0.7f, 0, option);
        formation->RunIMethorInGame();
        Spawner()->isfindPlayer = false;
        return formation;
    }

    static float Distance(V a, V b) { return std::hypot(a.x - b.x, a.y - b.y); }
    // Out of play as when it is shot down: off the wave's list and back to the pool.
    static void Kill(Done_DestroyByContact* body) {
        body->Huy();
        EXPECT_FALSE(body->gameObject()->activeSelf());
    }
};

TEST_F(ColumnBuildTest, EachPictureStandsInItsCellsJustAtItsCompletionTimeOnEveryScreen) {
    for (const Case& c : Cases()) {
        for (float aspect : kAspects) {
            SCOPED_TRACE(std::string(c.name) + ", screen factor " + std::to_string(aspect));
            ASSERT_NE(StartAny(c.id, {c.count}, aspect), nullptr);
            const std::vector<Done_DestroyByContact*> bodies = Group(0);
            ASSERT_EQ(static_cast<int>(bodies.size()), c.count);
            StepSeconds(c.complete - 0.2);
            EXPECT_GT(Distance(At(bodies[static_cast<size_t>(c.last)]), c.cell(c.last) * aspect), 0.02f)
                << "body " << c.last << " is still on its way";
            StepSeconds(0.25);
            for (int k = 0; k < c.count; ++k) {
                ExpectNear(At(bodies[static_cast<size_t>(k)]), c.cell(k) * aspect, "body " + std::to_string(k));
            }
            EndWave(c.id);
        }
    }
}

TEST_F(ColumnBuildTest, TheColumnFlightsArcFromTheLeftEdgeAndTheirFirstBodiesTakeTheColumnEnds) {
    struct FirstCell {
        const char* what;
        int id;
        int count;
        int k;
        V start;
        V cell;
    };
    const FirstCell cases[] = {
        {"formation 23, first run (upwards): starts high, lands at the bottom", 23, 35, 0, {-3.2f, 3.2f, 0}, {2.4f, 0, 0}},
        {"formation 23, second run (downwards): starts low, lands at the top", 23, 35, 5, {-3.2f, 0.8f, 0}, {1.6f, 3.2f, 0}},
        {"formation 44, outer column: its first body below the lowest row", 44, 28, 0, {-3.2f, 2.4f, 0}, {2.4f, -0.8f, 0}},
        {"formation 44, second-inner column: likewise", 44, 28, 8, {-3.2f, 2.4f, 0}, {0.8f, -0.8f, 0}},
        {"formation 44, centre column: from the top at 3.2", 44, 28, 12, {-3.2f, 0.8f, 0}, {0.0f, 3.2f, 0}},
        {"formation 44, the inner column next to it: down to 0", 44, 28, 7, {-3.2f, 4.0f, 0}, {1.6f, 0.0f, 0}},
    };
    for (const FirstCell& c : cases) {
        SCOPED_TRACE(c.what);
        const V park = c.id == 44 ? V{-8.0f, 0.0f, 0.0f} : V{7.0f, 7.0f, 7.0f};
        StartAny(c.id, {c.count});
        Done_DestroyByContact* body = Group(0)[static_cast<size_t>(c.k)];
        // Every run waits out of sight until its turn, then its first body leaves the left edge.
        Step(1);
        int frames = 1;
        while (Distance(At(body), park) < 1.0e-3f && frames < 120) {
            Step(1);
            ++frames;
        }
        EXPECT_GT(frames, c.k == 0 && c.id == 23 ? 0 : 1) << "parked first";
        ExpectNear(At(body), c.start, "on the left edge", 0.1f);
        StepSeconds(3.5);
        ExpectNear(At(body), c.cell, "in its cell");
        EndWave(c.id);
    }
}

TEST_F(ColumnBuildTest, TheWaveTimeLengthensTheFlightsThatTakeIt) {
    struct Timing {
        const char* what;
        int id;
        double extraTime;
        int k;
        double before;  // not in its cell yet
        double after;   // in it
    };
    const Timing cases[] = {
        // Each drop 1.5 s, the inner slide 1.25 s and the outer one 1.5 s: a row stands 3.25 s after
        // it begins.
        {"formation 25, first row's far left body", 25, 1.0, 3, 3.0, 3.3},
        {"formation 25, first row's centre body slides for 1.25 s from 1.5 s", 25, 1.0, 1, 2.5, 2.8},
        // The straight run ignores the wave time; the looping runs do not.
        {"formation 26, the straight third run stands at 5.8 s", 26, 3.0, 14, 5.55, 5.85},
        {"formation 26, the first loop's last body only at 8.4 s", 26, 3.0, 4, 8.15, 8.45},
        {"formation 24, a crossing flight of 2 + 1 s", 24, 1.0, 0, 2.75, 3.05},
        {"formation 27, the first loop of 5 + 2 s", 27, 2.0, 4, 7.15, 7.45},
    };
    const CellFn cells[] = {Rows25, Rows25, Block26, Block26, Crossing24, Block27};
    for (size_t n = 0; n < std::size(cases); ++n) {
        const Timing& c = cases[n];
        SCOPED_TRACE(c.what);
        const int count = c.id == 24 ? 30 : 25;
        ColumnBuild* formation = StartWave(c.id, count, static_cast<float>(c.extraTime));
        ASSERT_NE(formation, nullptr);
        EXPECT_FLOAT_EQ(formation->FlightTime(), static_cast<float>(c.extraTime));
        Done_DestroyByContact* body = Group(0)[static_cast<size_t>(c.k)];
        StepSeconds(c.before);
        EXPECT_GT(Distance(At(body), cells[n](c.k)), 0.02f) << "still on its way at " << c.before << " s";
        StepSeconds(c.after - c.before);
        ExpectNear(At(body), cells[n](c.k), "in its cell at " + std::to_string(c.after) + " s");
        EndWave(c.id);
    }
}

TEST_F(ColumnBuildTest, TheIdleMovementTakesOverAfterEachFormationsOwnWait) {
    struct Handover {
        int id;
        int count;
        float delay1;
    };
    for (const Handover& h : {Handover{23, 35, 4.0f}, Handover{44, 28, 8.0f}, Handover{24, 30, 3.0f},
                              Handover{25, 25, 6.0f}, Handover{26, 25, 14.0f}, Handover{27, 25, 24.0f}}) {
        SCOPED_TRACE("formation " + std::to_string(h.id));
        ColumnBuild* formation = StartAny(h.id, {h.count}, 1.0f, 0);
        EXPECT_FLOAT_EQ(formation->delay1, h.delay1);
        StepSeconds(h.delay1 - 0.1);
        EXPECT_FALSE(formation->isMove) << "the picture holds still until then";
        StepSeconds(0.2);
        EXPECT_TRUE(formation->isMove) << "the sway has begun";
        EndWave(h.id);
    }
}

TEST_F(ColumnBuildTest, Formation24KeepsItsColumnsWhenTheWaveDivesOrShootsAtTheFighter) {
    struct Guns {
        int bulletChase;
        bool dives;
        bool sways;
    };
    for (const Guns& g : {Guns{0, false, true}, Guns{0, true, false}, Guns{1, false, false}, Guns{2, false, false}}) {
        SCOPED_TRACE("guns " + std::to_string(g.bulletChase) + (g.dives ? ", diving" : ""));
        ColumnBuild* formation = StartWave(24, 30, 0.0f, g.bulletChase, g.dives, 0);
        StepSeconds(4.5);
        EXPECT_EQ(formation->isMove, g.sways);
        EXPECT_EQ(formation->isRunUpdate, g.sways);
        if (!g.sways) ExpectNear(At(Group(0)[29]), Crossing24(29), "the columns stay where they formed");
        EndWave(24);
    }
}

// A row spreads when its lead bodies have dropped; a lead that is shot down on its way lets the
// step go on at once instead of holding the rest of the row in the middle.
TEST_F(ColumnBuildTest, ARowWhoseLeadBodyIsShotDownSpreadsAtOnce) {
    struct Chain {
        const char* what;
        int killed;    // child of the first row shot down at 0.1 s
        int moved;     // a body whose slide that brings forward
        double check;  // when it is in its cell already (it would not be otherwise)
    };
    const Chain cases[] = {
        {"the centre lead: the inner slide starts at 0.1 s instead of 0.5 s", 1, 2, 0.4},
        {"the outer lead: the outer slide starts as the inner one does, at 0.5 s", 3, 4, 1.05},
        {"both leads: both slides at 0.1 s", -1, 4, 0.65},
    };
    for (const Chain& c : cases) {
        SCOPED_TRACE(c.what);
        StartAny(25, {25});
        const std::vector<Done_DestroyByContact*> bodies = Group(0);
        StepSeconds(0.1);
        if (c.killed >= 0) {
            Kill(bodies[static_cast<size_t>(c.killed)]);
        } else {
            Kill(bodies[1]);
            Kill(bodies[3]);
        }
        StepSeconds(c.check - 0.1);
        EXPECT_NEAR(At(bodies[static_cast<size_t>(c.moved)]).x, Rows25(c.moved).x, 0.02f) << "slid in already";
        StepSeconds(5.5 - c.check);
        for (int k = 0; k < 5; ++k) {
            if (k == c.killed || (c.killed < 0 && (k == 1 || k == 3))) continue;
            ExpectNear(At(bodies[static_cast<size_t>(k)]), Rows25(k), "first row body " + std::to_string(k));
        }
        ExpectNear(At(bodies[24]), Rows25(24), "the later rows are not held up");
        EndWave(25);
    }
    // Without a loss the outer body is still sliding at 1.05 s.
    StartAny(25, {25});
    StepSeconds(1.05);
    EXPECT_GT(std::fabs(At(Group(0)[4]).x - 1.8f), 0.02f);
    EndWave(25);
}

TEST_F(ColumnBuildTest, AWaveOfAnotherSizeFliesWhatItHasAndLeavesTheRestWhereItWasSpawned) {
    struct Size {
        int id;
        int count;
        double settle;
    };
    const Size cases[] = {{23, 12, 4.0}, {23, 38, 4.0}, {44, 7, 4.0}, {44, 30, 4.0}, {24, 13, 3.0},
                          {25, 13, 6.0}, {25, 27, 6.0}, {26, 6, 13.0}, {27, 3, 6.0}, {26, 0, 1.0}};
    const CellFn cells[] = {Block23, Block23, Holes44, Holes44, Crossing24, Rows25, Rows25, Block26, Block27, Block26};
    const int pictures[] = {35, 35, 28, 28, 30, 25, 25, 25, 25, 25};
    for (size_t n = 0; n < std::size(cases); ++n) {
        const Size& c = cases[n];
        SCOPED_TRACE("formation " + std::to_string(c.id) + " with " + std::to_string(c.count));
        ColumnBuild* formation = StartAny(c.id, {c.count});
        ASSERT_NE(formation, nullptr);
        size_t taken = 0;
        for (const auto& run : formation->Runs()) taken += run.size();
        EXPECT_EQ(static_cast<int>(taken), std::min(c.count, pictures[n]));
        const V home = Spawner()->groupenemy[0]->position();
        StepSeconds(c.settle);
        const std::vector<Done_DestroyByContact*> bodies = Group(0);
        for (int k = 0; k < c.count; ++k) {
            const V expected = k < pictures[n] ? cells[n](k) : home;
            ExpectNear(At(bodies[static_cast<size_t>(k)]), expected, "body " + std::to_string(k));
        }
        EndWave(c.id);
    }
}

// The pool hands the bodies of an ended wave to the next one; the steps still ahead of the old
// wave must not move them.
TEST_F(ColumnBuildTest, AWaveEndingMidRoutineLeavesTheNextWavesBodiesAlone) {
    struct Ending {
        int id;
        int count;
        double endAt;
        double aheadUntil;
    };
    for (const Ending& e : {Ending{23, 35, 0.3, 4.0}, Ending{44, 28, 0.05, 4.0}, Ending{24, 30, 0.1, 3.0},
                            Ending{25, 25, 0.6, 6.0}, Ending{25, 25, 2.2, 6.0}, Ending{26, 25, 1.5, 13.0},
                            Ending{27, 25, 4.5, 22.0}}) {
        SCOPED_TRACE("formation " + std::to_string(e.id) + " ended at " + std::to_string(e.endAt) + " s");
        StartAny(e.id, {e.count});
        StepSeconds(e.endAt);
        EndWave(e.id);
        // The next wave waits on its groups for a formation of its own.
        Spawn(1, {e.count});
        const std::vector<Done_DestroyByContact*> next = Group(0);
        std::vector<V> spawnedAt;
        for (Done_DestroyByContact* body : next) spawnedAt.push_back(At(body));
        StepSeconds(e.aheadUntil - e.endAt);
        for (size_t i = 0; i < next.size(); ++i) ExpectNear(At(next[i]), spawnedAt[i], "next wave body " + std::to_string(i));
        Spawner()->Stop();
        Step(2);
    }
}

TEST_F(ColumnBuildTest, ABodyShotDownBeforeItsRunFliesIsSkippedAndTheRestStillLand) {
    for (int id : {23, 26}) {
        SCOPED_TRACE("formation " + std::to_string(id));
        StartAny(id, {id == 23 ? 35 : 25});
        const std::vector<Done_DestroyByContact*> bodies = Group(0);
        // Body 12 belongs to the third run, still parked.
        Kill(bodies[12]);
        StepSeconds(id == 23 ? 3.6 : 12.5);
        const CellFn cell = id == 23 ? CellFn(Block23) : CellFn(Block26);
        for (int k : {10, 11, 13, 14, 24}) ExpectNear(At(bodies[static_cast<size_t>(k)]), cell(k), "body " + std::to_string(k));
        EndWave(id);
    }
}

}  // namespace
