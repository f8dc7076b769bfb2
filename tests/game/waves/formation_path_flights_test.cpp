#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/player/PlayerController.h"
#include "game/waves/Type13.h"
#include "game/waves/Type14.h"
#include "game/waves/Type15.h"
#include "game/waves/Type16.h"
#include "game/waves/Type18.h"
#include "game/waves/Type19.h"
#include "game/waves/Type20.h"
#include "game/waves/Type21.h"
#include "game/waves/Type22.h"
#include "game/waves/Type41.h"
#include "game/waves/Type42.h"
#include "tests/support/FormationFixture.h"

namespace {

using skytest::FormationTest;
using V = sky::Vec3;

constexpr V kParked{7.0f, 7.0f, 7.0f};

// Where body i of group g (of n) ends on a screen of factor s.
using CellFn = std::function<V(int g, int i, int n, float s)>;

// Six columns in pairs one apart, rows one apart from 4 down.
V Columns13(int g, int i, int, float s) {
    constexpr float kX[3][2] = {{-2.5f, -1.5f}, {-0.5f, 0.5f}, {1.5f, 2.5f}};
    return V{kX[g][i % 2], 4.0f - static_cast<float>(i / 2), 0.0f} * s;
}

// Group 0 fills the right half column by column from x 2.45 inward, top down; group 1 the left
// half, its mirror through (0, 1.4).
V Block14(int g, int i, int, float s) {
    const float x = 2.45f - 0.7f * static_cast<float>(i / 5);
    const float y = 2.8f - 0.7f * static_cast<float>(i % 5);
    return (g == 0 ? V{x, y, 0.0f} : V{-x, 2.8f - y, 0.0f}) * s;
}

// Group 0 crosses into the left half, group 1 into the right one; rows 3.5 down to 0.7.
V Block15(int g, int i, int, float s) {
    const float x = -2.45f + 0.7f * static_cast<float>(i / 5);
    const float y = 3.5f - 0.7f * static_cast<float>(i % 5);
    return V{g == 0 ? x : -x, y, 0.0f} * s;
}

// Two 2 x 5 side blocks, rows 3 down to -1, and two centre columns filled from -1 upward.
V Blocks16(int g, int i, int, float s) {
    if (g >= 2) return V{g == 2 ? -0.5f : 0.5f, static_cast<float>(i) - 1.0f, 0.0f} * s;
    const float x = static_cast<float>(i / 5) - 2.5f;
    return V{g == 0 ? x : -x, 3.0f - static_cast<float>(i % 5), 0.0f} * s;
}

// Rows of six: column j div 6 from x -2.0, row j mod 6 from y -1.2, 0.8 apart.
V Grid18(int, int j, int, float s) {
    return V{-2.0f + 0.8f * static_cast<float>(j / 6), -1.2f + 0.8f * static_cast<float>(j % 6), 0.0f} * s;
}

// Outer and middle columns run down from 4, the inner ones (group 4) up from 0.8.
V Columns19(int g, int i, int, float s) {
    constexpr float kX[4] = {-2.4f, 2.4f, -1.6f, 1.6f};
    if (g == 4) return V{i < 5 ? 0.8f : -0.8f, 0.8f + 0.8f * static_cast<float>(i % 5), 0.0f} * s;
    return V{kX[g], 4.0f - 0.8f * static_cast<float>(i), 0.0f} * s;
}

// Each half crosses to the far side; the topmost start point takes the lowest row.
V Block20(int g, int i, int, float s) {
    constexpr float kX[4] = {2.45f, 1.75f, 1.05f, 0.35f};
    return V{i < 5 ? kX[g] : -kX[g], 0.7f + 0.7f * static_cast<float>(i % 5), 0.0f} * s;
}

// The side columns follow the screen, the centre columns and every height do not; a twelfth
// centre body is never flown.
V Columns21(int g, int i, int, float s) {
    constexpr float kX[4] = {-2.4f, -1.6f, 2.4f, 1.6f};
    if (g < 4) return V{kX[g] * s, 4.0f - 0.8f * static_cast<float>(i), 0.0f};
    if (i >= 10) return kParked;
    return V{i < 5 ? 0.8f : -0.8f, 4.0f - 0.8f * static_cast<float>(i % 5), 0.0f};
}

V Grid22(int g, int i, int, float s) {
    return V{static_cast<float>(g - 2) * s, 4.0f - 0.8f * static_cast<float>(i), 0.0f};
}

V Lozenge41(int g, int i, int, float s) {
    return (g == 0 ? Type41::kViri1[static_cast<size_t>(i)] : Type41::kViri2[static_cast<size_t>(i)]) * s;
}

// The blocks and the cluster stand where they are drawn on every screen; the top row follows it.
V Picture42(int g, int i, int, float s) {
    const V block = Type42::kViri1[static_cast<size_t>(std::min(i, 5))];
    switch (g) {
        case 0: return block;
        case 1: return V{-block.x, block.y, 0.0f};
        case 2: return Type42::kVitri3[static_cast<size_t>(i)];
        default: return V{0.7f * static_cast<float>(i) - 1.4f, 2.8f, 0.0f} * s;
    }
}

struct Case {
    const char* name;
    int id;
    std::vector<int> sizes;
    double settle;  // seconds from the start until the last body stands in its cell
    CellFn cell;
};

const std::vector<Case>& SettleCases() {
    static const std::vector<Case> cases = {
        {"formation 13: the tenth body of each list climbs last and stands at 8.35 s", 13, {10, 10, 10}, 8.35,
         Columns13},
        {"formation 13 with four a list: the climbs end at 7.45 s", 13, {4, 4, 4}, 7.45, Columns13},
        {"formation 14: the last bodies leave at 2 s and the block stands at 4 s", 14, {20, 20}, 4.0, Block14},
        {"formation 15: the fourth column leaves at 1.5 s and the block stands at 4.5 s", 15, {20, 20}, 4.5, Block15},
        {"formation 16: the last block body arrives at 11.35 s, the centre columns by 11 s", 16, {10, 10, 5, 5},
         11.35, Blocks16},
        {"formation 18 with forty: body 39 steps into its cell last, at 15.1 s", 18, {40}, 15.1, Grid18},
        {"formation 18 with thirty: the grid stands at 13 s", 18, {30}, 13.0, Grid18},
        {"formation 19: outer columns by 6.6 s, inner by 8.6 s, middle by 10.6 s", 19, {5, 5, 5, 5, 10}, 10.6,
         Columns19},
        {"formation 20: one pair of columns every 1.5 s, the last in at 6.5 s", 20, {10, 10, 10, 10}, 6.5, Block20},
        {"formation 21: sides by 7.1 s, centre by 8.6 s, an eleventh centre body stays parked", 21, {5, 5, 5, 5, 11},
         8.6, Columns21},
        {"formation 22: one column every 2 s, the last settles at 12.6 s", 22, {5, 5, 5, 5, 5}, 12.6, Grid22},
        {"formation 41: both groups at once, the eighteenth of group 1 last at 7.85 s", 41, {12, 18}, 7.85,
         Lozenge41},
        {"formation 42: blocks, cluster, and the row's outer bodies last at 7.5 s", 42, {6, 6, 11, 5}, 7.5,
         Picture42},
    };
    return cases;
}

constexpr float kAspects[] = {1.0f, 0.82f, 1.33f};

class FormationPathFlightsTest : public FormationTest {
protected:
    // No dive here aims at the fighter, so it is put away altogether.
    void SetUp() override {
        FormationTest::SetUp();
        if (auto* player = Game::Core::PlayerController::Instance()) player->gameObject()->SetActive(false);
        Step(2);
    }

    LV1_W1_ALL* StartAny(int id, const std::vector<int>& sizes, float aspect = 1.0f) {
        switch (id) {
            case 13: return Start<Type13>(id, sizes, aspect);
            case 14: return Start<Type14>(id, sizes, aspect);
            case 15: return Start<Type15>(id, sizes, aspect);
            case 16: return Start<Type16>(id, sizes, aspect);
            case 18: return Start<Type18>(id, sizes, aspect);
            case 19: return Start<Type19>(id, sizes, aspect);
            case 20: return Start<Type20>(id, sizes, aspect);
            case 21: return Start<Type21>(id, sizes, aspect);
            case 22: return Start<Type22>(id, sizes, aspect);
            case 41: return Start<Type41>(id, sizes, aspect);
            case 42: return Start<Type42>(id, sizes, aspect);
            default: ADD_FAILURE() << "no formation " << id; return nullptr;
        }
    }

    // How far the body farthest from its cell still is.
    static float FarthestFromCell(const Case& c, float aspect) {
        float farthest = 0.0f;
        for (size_t g = 0; g < c.sizes.size(); ++g) {
            const std::vector<Done_DestroyByContact*> bodies = Group(static_cast<int>(g));
            for (size_t i = 0; i < bodies.size(); ++i) {
                const V d = At(bodies[i]) - c.cell(static_cast<int>(g), static_cast<int>(i), c.sizes[g], aspect);
                farthest = std::max(farthest, std::hypot(d.x, d.y));
            }
        }
        return farthest;
    }
};

TEST_F(FormationPathFlightsTest, EachFormationStandsInItsCellsJustAtItsSettleTimeOnEveryScreen) {
    for (const Case& c : SettleCases()) {
        for (float aspect : kAspects) {
            SCOPED_TRACE(std::string(c.name) + ", screen factor " + std::to_string(aspect));
            ASSERT_NE(StartAny(c.id, c.sizes, aspect), nullptr);
            StepSeconds(c.settle - 0.2);
            EXPECT_GT(FarthestFromCell(c, aspect), 1.0e-3f) << "a body is still on its way 0.2 s before";
            StepSeconds(0.25);
            for (size_t g = 0; g < c.sizes.size(); ++g) {
                const std::vector<Done_DestroyByContact*> bodies = Group(static_cast<int>(g));
                ASSERT_EQ(bodies.size(), static_cast<size_t>(c.sizes[g]));
                for (size_t i = 0; i < bodies.size(); ++i) {
                    ExpectNear(At(bodies[i]), c.cell(static_cast<int>(g), static_cast<int>(i), c.sizes[g], aspect),
                               "group " + std::to_string(g) + " body " + std::to_string(i));
                }
            }
            EndWave(c.id);
        }
    }
}

TEST_F(FormationPathFlightsTest, Formation13BodiesClimbToTheirRowsThreeQuartersOfASecondAfterTheirPaths) {
    Start<Type13>(13, {10, 10, 10});
    // Body 4's path ends at 5.6 s near the bottom; its climb starts at 6.35 s and takes 1.25 s.
    StepSeconds(6.3);
    const float low = At(Group(1)[4]).y;
    EXPECT_NEAR(low, -2.0f, 0.05f) << "waits at the end of its zigzag";
    StepSeconds(0.65);
    EXPECT_GT(At(Group(1)[4]).y, low + 0.5f) << "on its way up";
    EndWave(13);
}

TEST_F(FormationPathFlightsTest, Formation15SharesEachStartPointAmongItsFourColumns) {
    Start<Type15>(15, {20, 20});
    const std::vector<Done_DestroyByContact*> bodies = Group(0);
    for (int i = 0; i < 4; ++i) ExpectNear(At(bodies[static_cast<size_t>(5 * i)]), {3.5f, 0.7f, 0.0f}, "column 0 waits");
    StepSeconds(1.45);
    ExpectNear(At(bodies[15]), {3.5f, 0.7f, 0.0f}, "the fourth column has not left at 1.45 s");
    EXPECT_LT(At(bodies[0]).x, 1.0f) << "the first is well on its way";
    EndWave(15);
}

TEST_F(FormationPathFlightsTest, Formation16CentreColumnsWaitAboveTheFieldUntilSevenSeconds) {
    Start<Type16>(16, {10, 10, 5, 5});
    StepSeconds(6.9);
    ExpectNear(At(Group(2)[0]), {-0.5f, 7.0f, 0.0f}, "group 2 waits above the field");
    ExpectNear(At(Group(3)[4]), {0.5f, 7.0f, 0.0f}, "group 3 too");
    StepSeconds(1.0);
    EXPECT_LT(At(Group(2)[0]).y, 6.0f) << "dropping";
    EndWave(16);
}

TEST_F(FormationPathFlightsTest, Formation41StartsAtTheScaledFirstPointAndFliesTheLoopAsDrawn) {
    Start<Type41>(41, {12, 18}, 0.8f);
    ExpectNear(At(Group(0)[0]), {-0.64f, 6.72f, 0.0f}, "waits at the first point on this screen");
    // The loop runs through its drawn points: at 0.8 the scaled start lies below the drawn one, so
    // the first leg climbs to (-0.8, 8.4) before it falls.
    StepSeconds(0.1);
    EXPECT_GT(At(Group(0)[0]).y, 6.72f);
    EndWave(41);
}

// Where a move into the cell starts before the path has ended, the move, created after the path,
// is what the body follows for the rest of the path.
TEST_F(FormationPathFlightsTest, AStepIntoTheCellThatOverlapsThePathWinsOverIt) {
    Start<Type18>(18, {40});
    Done_DestroyByContact* body = Group(0)[5];
    // Body 5 (column 0, row 5): its path ends at 8.75 s in the centre, its step starts at 8.3 s.
    StepSeconds(8.3 + 2.0 / 60.0);
    const V from = At(body);
    StepSeconds(0.2);
    const V now = At(body);
    const V cell{-2.0f, 2.8f, 0.0f};
    const V along = cell - from;
    const V moved = now - from;
    const float cross = along.x * moved.y - along.y * moved.x;
    const auto distance = [&cell](V p) { return std::hypot(cell.x - p.x, cell.y - p.y); };
    EXPECT_LT(distance(now), 0.5f * distance(from)) << "closing on its cell, not following the path into the centre";
    EXPECT_NEAR(cross / std::hypot(along.x, along.y), 0.0f, 0.05f) << "on the straight line to its cell";
    StepSeconds(0.5);
    ExpectNear(At(body), cell, "in its cell after the path has ended");
    EndWave(18);

    // Formation 42's row: the fan-out, created after the drop, takes the body over mid-drop.
    Start<Type42>(42, {6, 6, 11, 5});
    // The row drops at 6.2 s; the outer body fans out from 6.5 s while the drop runs to 7.2 s.
    StepSeconds(6.2 + 0.3 + 0.3);
    Done_DestroyByContact* outer = Group(3)[0];
    EXPECT_LT(At(outer).x, -0.3f) << "fanning out while still dropping";
    StepSeconds(0.75);
    ExpectNear(At(outer), {-1.4f, 2.8f, 0.0f}, "the outer body ends in its cell");
    EndWave(42);
}

TEST_F(FormationPathFlightsTest, Formation42MiddleRowBodyArrivesFirst) {
    Start<Type42>(42, {6, 6, 11, 5});
    StepSeconds(7.25);
    ExpectNear(At(Group(3)[2]), {0.0f, 2.8f, 0.0f}, "the middle body stands at 7.2 s");
    EXPECT_GT(std::fabs(At(Group(3)[0]).x + 1.4f), 1.0e-3f) << "the outermost one is still moving";
    EndWave(42);
}

TEST_F(FormationPathFlightsTest, StartedTwiceInOneSceneTheFormationsFlyTheSamePaths) {
    for (int id : {13, 42}) {
        SCOPED_TRACE("formation " + std::to_string(id));
        const std::vector<int> sizes = id == 13 ? std::vector<int>{10, 10, 10} : std::vector<int>{6, 6, 11, 5};
        std::vector<V> runs[2];
        for (auto& run : runs) {
            StartAny(id, sizes);
            StepSeconds(3.0);
            for (size_t g = 0; g < sizes.size(); ++g) {
                for (Done_DestroyByContact* body : Group(static_cast<int>(g))) run.push_back(At(body));
            }
            EndWave(id);
        }
        ASSERT_EQ(runs[0].size(), runs[1].size());
        for (size_t i = 0; i < runs[0].size(); ++i) ExpectNear(runs[1][i], runs[0][i], "body " + std::to_string(i));
    }
}

// A wave that ends while a later stage still waits: the stage ends with the formation, so it
// neither moves the next wave's bodies nor shows a recycled one.
TEST_F(FormationPathFlightsTest, AWaveEndingMidStageLeavesTheNextWaveAndTheRecycledBodiesAlone) {
    struct StageCase {
        int id;
        std::vector<int> sizes;
        double endAt;
        double stagesOverAt;
    };
    const StageCase cases[] = {
        {16, {10, 10, 5, 5}, 3.0, 12.0},       // the centre drop at 7 s
        {19, {5, 5, 5, 5, 10}, 2.0, 11.0},     // the second pair at 4 s, the drop at 6 s
        {19, {5, 5, 5, 5, 10}, 5.0, 11.0},     // between the second pair and the drop
        {20, {10, 10, 10, 10}, 1.0, 7.0},      // groups 1 to 3 at 1.5, 3 and 4.5 s
        {21, {5, 5, 5, 5, 10}, 1.0, 9.0},      // the centre group at 2 s
        {22, {5, 5, 5, 5, 5}, 3.0, 13.0},      // columns 2 to 4 at 4, 6 and 8 s
        {42, {6, 6, 11, 5}, 0.1, 8.0},         // every flight still ahead
        {42, {6, 6, 11, 5}, 2.5, 8.0},         // the cluster spreading, the row ahead
    };
    for (const StageCase& c : cases) {
        SCOPED_TRACE("formation " + std::to_string(c.id) + " ended at " + std::to_string(c.endAt) + " s");
        StartAny(c.id, c.sizes);
        std::vector<sky::Ref<sky::GameObject>> ended;
        for (size_t g = 0; g < c.sizes.size(); ++g) {
            for (Done_DestroyByContact* body : Group(static_cast<int>(g))) ended.emplace_back(body->gameObject());
        }
        StepSeconds(c.endAt);
        EndWave(c.id);
        // The next wave waits on its groups for a formation of its own.
        Spawn(1, c.sizes);
        std::vector<Done_DestroyByContact*> next;
        std::vector<V> spawnedAt;
        for (size_t g = 0; g < c.sizes.size(); ++g) {
            for (Done_DestroyByContact* body : Group(static_cast<int>(g))) {
                next.push_back(body);
                spawnedAt.push_back(At(body));
            }
        }
        StepSeconds(c.stagesOverAt - c.endAt);
        for (size_t i = 0; i < next.size(); ++i) ExpectNear(At(next[i]), spawnedAt[i], "next wave body " + std::to_string(i));
        for (const sky::Ref<sky::GameObject>& object : ended) {
            sky::GameObject* o = object.get();
            if (o == nullptr || std::find_if(next.begin(), next.end(), [o](Done_DestroyByContact* b) {
                                    return b->gameObject() == o;
                                }) != next.end()) {
                continue;
            }
            EXPECT_FALSE(o->activeSelf()) << "a recycled body was shown again";
        }
        Spawner()->Stop();
        Step(2);
    }
}

// More bodies than a formation has slots, or fewer than it indexes: the slots bound what is
// taken, the groups bound what is read, and the bodies left over stay where they were.
TEST_F(FormationPathFlightsTest, GroupsLargerOrSmallerThanTheSlotsFlyWhatFitsAndLeaveTheRest) {
    enum class Rest { Spawned, Parked, Cell };
    struct Probe {
        int g;
        int i;
        Rest rest;
        V cell = {};
    };
    struct BoundCase {
        int id;
        std::vector<int> sizes;
        double settle;
        std::vector<Probe> probes;
    };
    const BoundCase cases[] = {
        {13, {45, 3, 50}, 15.0, {{0, 39, Rest::Cell, {-1.5f, -15.0f, 0.0f}}, {0, 44, Rest::Spawned}, {1, 2, Rest::Cell,
                                                                                                    {-0.5f, 3.0f, 0.0f}},
                                 {2, 40, Rest::Spawned}}},
        {14, {35, 4}, 4.5, {{0, 19, Rest::Cell, {0.35f, 0.0f, 0.0f}}, {0, 25, Rest::Cell, {-3.85f, 2.8f, 0.0f}},
                            {0, 34, Rest::Spawned}, {1, 3, Rest::Cell, {-2.45f, 2.1f, 0.0f}}}},
        {15, {32, 7}, 5.0, {{0, 19, Rest::Cell, {-0.35f, 0.7f, 0.0f}}, {0, 31, Rest::Spawned},
                            {1, 6, Rest::Cell, {1.75f, 2.8f, 0.0f}}}},
        {16, {25, 3, 0, 0}, 12.0, {{0, 9, Rest::Cell, {-1.5f, -1.0f, 0.0f}}, {0, 12, Rest::Spawned},
                                   {0, 24, Rest::Spawned}, {1, 2, Rest::Cell, {2.5f, 1.0f, 0.0f}}}},
        {18, {45}, 15.5, {{0, 39, Rest::Cell, {2.8f, 1.2f, 0.0f}}, {0, 40, Rest::Spawned}, {0, 44, Rest::Spawned}}},
        {19, {7, 2, 7, 0, 12}, 11.0, {{0, 4, Rest::Cell, {-2.4f, 0.8f, 0.0f}}, {0, 6, Rest::Spawned},
                                      {1, 1, Rest::Cell, {2.4f, 3.2f, 0.0f}}, {2, 6, Rest::Parked},
                                      {4, 9, Rest::Cell, {-0.8f, 4.0f, 0.0f}}, {4, 11, Rest::Parked}}},
        {20, {12, 3, 0, 11}, 7.0, {{0, 9, Rest::Cell, {-2.45f, 3.5f, 0.0f}}, {0, 11, Rest::Spawned},
                                   {1, 2, Rest::Cell, {1.75f, 2.1f, 0.0f}}, {3, 10, Rest::Spawned}}},
        {21, {6, 0, 3, 6, 14}, 9.0, {{0, 5, Rest::Cell, {-2.4f, 0.0f, 0.0f}}, {2, 2, Rest::Cell, {2.4f, 2.4f, 0.0f}},
                                     {4, 9, Rest::Cell, {-0.8f, 0.8f, 0.0f}}, {4, 13, Rest::Parked}}},
        {22, {7, 0, 2, 6, 1}, 13.0, {{0, 4, Rest::Cell, {-2.0f, 0.8f, 0.0f}}, {0, 6, Rest::Spawned},
                                     {3, 5, Rest::Spawned}, {4, 0, Rest::Cell, {2.0f, 4.0f, 0.0f}}}},
        {41, {5, 20}, 8.0, {{0, 4, Rest::Cell, {-1.6f, 1.6f, 0.0f}}, {1, 17, Rest::Cell, {0.8f, -0.8f, 0.0f}},
                            {1, 19, Rest::Spawned}}},
        {42, {8, 2, 13, 7}, 8.0, {{0, 5, Rest::Cell, {-1.4f, 0.7f, 0.0f}}, {0, 7, Rest::Parked},
                                  {1, 1, Rest::Cell, {1.4f, 2.1f, 0.0f}}, {2, 12, Rest::Parked},
                                  {3, 4, Rest::Cell, {1.4f, 2.8f, 0.0f}}, {3, 6, Rest::Parked}}},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE("formation " + std::to_string(c.id));
        StartAny(c.id, c.sizes);
        std::vector<V> groupAt;
        for (size_t g = 0; g < c.sizes.size(); ++g) groupAt.push_back(Spawner()->groupenemy[g]->position());
        StepSeconds(c.settle);
        for (const Probe& p : c.probes) {
            const std::vector<Done_DestroyByContact*> bodies = Group(p.g);
            ASSERT_LT(static_cast<size_t>(p.i), bodies.size());
            const V expected = p.rest == Rest::Spawned ? groupAt[static_cast<size_t>(p.g)]
                               : p.rest == Rest::Parked ? kParked
                                                        : p.cell;
            ExpectNear(At(bodies[static_cast<size_t>(p.i)]), expected,
                       "group " + std::to_string(p.g) + " body " + std::to_string(p.i));
        }
        EndWave(c.id);
    }
}

}  // namespace
