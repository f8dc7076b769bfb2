/*
 * Flies wave formations in simulated time and checks where their bodies come to rest. Most of the
 * expectations sit in a table that pairs a formation id and group sizes with a settling time and a
 * function giving the cell of body i of group g. The table test starts each row at three screen
 * factors, steps the clock, and compares the bodies with those cells multiplied by the factor.
 * Formations whose places do not scale that way, or that get shot or surplus bodies, have tests of
 * their own. Within a loop, a wave has to be ended before the next one starts, since they share
 * one fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/waves/Type1.h"
#include "game/waves/Type10.h"
#include "game/waves/Type11.h"
#include "game/waves/Type17.h"
#include "game/waves/Type3.h"
#include "game/waves/Type30.h"
#include "game/waves/Type31.h"
#include "game/waves/Type32.h"
#include "game/waves/Type35.h"
#include "game/waves/Type39.h"
#include "game/waves/Type40.h"
#include "game/waves/Type8.h"
#include "game/waves/Type9.h"
#include "tests/support/FormationFixture.h"

namespace {

using skytest::FormationTest;
using V = sky::Vec3;

// Where body i of group g of n ends, before the screen factor.
using CellFn = std::function<V(int g, int i, int n)>;

// One table row: sizes holds one body count per group, and sizes[g] is handed to cell as n, so a
// layout that depends on the group's size follows the row's numbers. The cell is given for factor
// 1; the test does the scaling.
struct Case {
    const char* name;
    int id;
    std::vector<int> sizes;
    double settle;  // seconds until the last body is in its cell
    CellFn cell;
};

// Columns listed top down, from the layouts the formations are drawn to.
V Column(float x, float top, int k) { return {x, top - 0.7f * static_cast<float>(k), 0.0f}; }

// Rows from the top: groups 0, 1, 3, 2, 4; groups 1 and 2 enter from the left.
V RowsOf1(int g, int i, int n) {
    constexpr float kRowY[] = {3.2f, 2.4f, 0.8f, 1.6f, 0.0f};
    constexpr float kSide[] = {1.0f, -1.0f, -1.0f, 1.0f, 1.0f};
    // Centres n bodies on x 0 and mirrors the groups with side -1. With n = 5, body 0 of group 0
    // gets (0 - 2) * 0.7 = -1.4 and body 0 of group 1 gets +1.4. With n = 4 the middle is 1.5, so
    // the cells fall at 0.35 and 1.05 either side; the division must stay in floating point for
    // that.
    return V{(static_cast<float>(i) - (n - 1) / 2.0f) * 0.7f * kSide[g], kRowY[g], 0.0f};
}

// Group 0 ends at x 2.1: y 1.4, 2.1; x 1.4: y 0 to 2.1; x 0.7: y -0.7 to 2.8; group 2 is its half turn
// about (0, 0.7); group 1 is the centre column from 2.8 down.
V Stairs8(int g, int i, int) {
    // Read together with kY by body index, so the order of the entries is the order in which
    // bodies take cells. Groups 0 and 2 may hold at most 12 bodies here; a larger group would read
    // past the arrays.
    constexpr float kC[] = {2.1f, 2.1f, 1.4f, 1.4f, 1.4f, 1.4f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f};
    constexpr float kY[] = {1.4f, 2.1f, 0.0f, 0.7f, 1.4f, 2.1f, -0.7f, 0.0f, 0.7f, 1.4f, 2.1f, 2.8f};
    if (g == 1) return V{0.0f, 0.7f * (4 - i), 0.0f};
    if (g == 0) return V{kC[i], kY[i], 0.0f};
    // A half turn about (0, 0.7) maps (x, y) to (-x, 1.4 - y): body 0 of group 0 is at (2.1, 1.4),
    // so body 0 of group 2 belongs at (-2.1, 0).
    return V{-kC[i], 1.4f - kY[i], 0.0f};
}

// Group 0 in the outer columns (+-2.1), group 2 in the inner ones (+-0.7).
V Columns17(int g, int i, int) {
    // The factor 3 - g gives 2.1 for group 0, 1.4 for group 1 and 0.7 for group 2. The first six
    // bodies of a group take its left column, the next six its right one.
    const float x = (i < 6 ? -0.7f : 0.7f) * static_cast<float>(3 - g);
    return V{x, 3.2f - 0.8f * (i % 6), 0.0f};
}

// The pyramid comes from the formation's own table, so for group 0 this checks that the bodies
// reach that table's cells, not that the table is right. The ring is worked out independently.
V PyramidAndRing35(int g, int i, int) {
    if (g == 0) return Type35::kPyramidCells[i];
    // The angle step is fixed and does not depend on the group size: 18 bodies go about once round
    // (18 * 0.349 is roughly 6.28), while 12 bodies leave an open arc that stops at body 11, near
    // 3.84 radians.
    const float a = 0.34903097f * i;
    return V{2.2f * std::cos(a), 1.3f + 2.2f * std::sin(a), 0.0f};
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"formation 1: five centred rows, the first body farthest from its side", 1, {5, 5, 5, 5, 5}, 11.7,
         RowsOf1},
        {"formation 1 with even rows: cells half a step off the centre line", 1, {4, 4, 2, 6, 3}, 11.5,
         RowsOf1},
        {"formation 3: inverted triangle, group 1 on the left", 3, {15, 12}, 2.2,
         [](int g, int i, int n) {
             if (g == 1) {
                 if (i < 5) return Column(-0.7f, 2.8f, i);
                 if (i < 9) return Column(-1.4f, 2.8f, i - 5);
                 // The outer column's top depends on n so that its last body always ends at y 1.4.
                 // With n = 12 it starts at 0.7 * 4 = 2.8 and bodies 9, 10 and 11 take 2.8, 2.1
                 // and 1.4.
                 return Column(-2.1f, 0.7f * (n - 8), i - 9);
             }
             if (i < 6) return Column(0.0f, 2.8f, i);
             if (i < 11) return Column(0.7f, 2.8f, i - 6);
             if (i < 15) return Column(1.4f, 2.8f, i - 11);
             return Column(2.1f, 0.7f * (n - 14), i - 15);
         }},
        {"formation 3 with few bodies fills the inner columns", 3, {4, 3}, 2.2,
         [](int g, int i, int) { return g == 1 ? Column(-0.7f, 2.8f, i) : Column(0.0f, 2.8f, i); }},
        {"formation 8: centre column and two point-mirrored staircases", 8, {12, 7, 12}, 2.2,
         Stairs8},
        {"formation 8 with short groups places what it has", 8, {5, 3, 5}, 2.2,
         Stairs8},
        {"formation 10: flat-topped triangle, outer columns take the rest", 10, {13, 20}, 2.2,
         [](int g, int i, int n) {
             if (g == 0) {
                 if (i < 6) return V{-0.7f, 0.7f * i, 0.0f};
                 if (i < 10) return V{-1.4f, 0.7f * (i - 4), 0.0f};
                 // Here the columns are counted upwards and share the top at 3.5. The last body, i
                 // = n - 1, gets 0.7 * 5 = 3.5 for any n; with n = 13, body 10 starts the column
                 // at 0.7 * 3 = 2.1.
                 return V{-2.1f, 0.7f * (i + 6 - n), 0.0f};
             }
             if (i < 8) return V{0.0f, 0.7f * (i - 2), 0.0f};
             if (i < 14) return V{0.7f, 0.7f * (i - 8), 0.0f};
             if (i < 18) return V{1.4f, 0.7f * (i - 12), 0.0f};
             return V{2.1f, 0.7f * (i + 6 - n), 0.0f};
         }},
        {"formation 17: six columns of six out of one burst point", 17, {12, 12, 12}, 3.0,
         Columns17},
        {"formation 17 with a short outer group", 17, {5, 12, 9}, 3.0,
         Columns17},
        {"formation 40: columns 0.8 apart, outer corners in the centre column", 40, {12, 12, 12}, 3.0,
         [](int g, int i, int) {
             // These four would be the ends of group 0's two columns, at y 3.2 and -0.8. They fill
             // the centre column instead, which no group's x reaches: the columns stand at 2.4,
             // 1.6 and 0.8 either side.
             if (g == 0 && (i == 0 || i == 5 || i == 6 || i == 11)) {
                 const float y = i == 0 ? 2.4f : (i == 5 ? 1.6f : (i == 6 ? 0.8f : 0.0f));
                 return V{0.0f, y, 0.0f};
             }
             const float x = (i < 6 ? -0.8f : 0.8f) * static_cast<float>(3 - g);
             return V{x, 3.2f - 0.8f * (i % 6), 0.0f};
         }},
        {"formation 30 with five: two at height 2 and a centred row above", 30, {5}, 1.2,
         [](int, int i, int) {
             constexpr V kCells[] = {{-1, 2, 0}, {1, 2, 0}, {-2, 3, 0}, {0, 3, 0}, {2, 3, 0}};
             return kCells[i];
         }},
        {"formation 30 with four: the upper row is centred", 30, {4}, 1.2,
         [](int, int i, int) {
             constexpr V kCells[] = {{-1, 2, 0}, {1, 2, 0}, {-1, 3, 0}, {1, 3, 0}};
             return kCells[i];
         }},
        {"formation 31: the dot picture", 31, {43}, 2.2, [](int, int i, int) { return Type31::kPicture[i]; }},
        {"formation 32 with fewer bodies than dots", 32, {30}, 2.2,
         [](int, int i, int) { return Type32::kPicture[i]; }},
        {"formation 35: pyramid and ring around (0, 1.3)", 35, {15, 18}, 2.2,
         PyramidAndRing35},
        {"formation 35 with a part pyramid and a part ring", 35, {10, 12}, 2.2,
         PyramidAndRing35},
        {"formation 39: grid with four in a sixth row", 39, {35}, 4.8,
         [](int, int i, int) {
             // Bodies 17, 28, 31 and 34 leave their grid cells empty and form a row one step below
             // the fifth, at 3.2 - 0.7 * 5 = -0.3. Body 17, for instance, would otherwise stand at
             // (0, 1.8).
             if (i == 17) return V{-0.7f, -0.3f, 0.0f};
             if (i == 28) return V{1.4f, -0.3f, 0.0f};
             if (i == 31) return V{0.7f, -0.3f, 0.0f};
             if (i == 34) return V{-1.4f, -0.3f, 0.0f};
             return V{(3 - i % 7) * 0.7f, 3.2f - 0.7f * (i / 7), 0.0f};
         }},
    };
    return cases;
}

// Factor 1 shows the cells as listed; the other two catch a formation that forgets the factor or
// applies it to one axis only. At 0.82 the cell (2.1, 2.8) becomes (1.722, 2.296).
constexpr float kAspects[] = {1.0f, 0.82f, 1.33f};

class FormationCellsTest : public FormationTest {
public:
    template <class T>
    void Run(int id, const std::vector<int>& sizes, float aspect) {
        Start<T>(id, sizes, aspect);
    }

    // The wave runner starts a formation a second after the spawner: enemies shot down (or grown in
    // number) in that second must not leave the grids' others parked at their spawn place above the
    // screen, where the wave could never end.
    template <class T>
    void GridTakesWhatItHas(int id, int spawned, int shotBeforeStart) {
        SCOPED_TRACE("formation " + std::to_string(id) + ": " + std::to_string(spawned) + " spawned, " +
                     std::to_string(shotBeforeStart) + " shot before the start");
        T* formation = Formation<T>(id);
        ASSERT_NE(formation, nullptr);
        formation->tyle = 1.0f;
        Spawn(id, {spawned});
        // Taken before any body is shot, so that the indices below keep meaning the spawn order
        // whatever the group's own list does later.
        const std::vector<Done_DestroyByContact*> all = Group(0);
        ASSERT_EQ(all.size(), static_cast<size_t>(spawned));
        // Shoots bodies 1, 4, 7 and so on, which leaves gaps inside the order instead of cutting
        // off its end. The skip condition in the checking loop must pick the same indices.
        for (int k = 0; k < shotBeforeStart; ++k) all[static_cast<size_t>(3 * k + 1)]->Huy();
        StepSeconds(1.0);
        formation->SetTime(0.7f, 0, 5);
        formation->RunIMethorInGame();
        StepSeconds(5.0);
        int left = 0;
        for (int k = 0; k < spawned; ++k) {
            if (k % 3 == 1 && k / 3 < shotBeforeStart) continue;
            const sky::Vec3 p = At(all[static_cast<size_t>(k)]);
            // Cells are taken in order by the bodies still there.
            ExpectNear(p, formation->GridCell(left), "body " + std::to_string(k));
            // GridCell is the formation's own answer, so these limits check separately that the
            // cells it gives lie on the screen.
            EXPECT_LT(std::fabs(p.x), 2.5f) << "on screen";
            EXPECT_LT(std::fabs(p.y), 5.0f) << "on screen";
            // Counts survivors, not spawn indices: with bodies 1 and 4 shot, body 5 is the fourth
            // one left and must be in cell 3.
            ++left;
        }
        EndWave(id);
    }
};

TEST_F(FormationCellsTest, EachFormationEndsInItsCellsOnEveryScreen) {
    for (const Case& c : Cases()) {
        for (float aspect : kAspects) {
            SCOPED_TRACE(std::string(c.name) + ", screen factor " + std::to_string(aspect));
            // Turns the id into the type the template needs. A new id in the table needs a branch
            // here, or the default ends the whole test with a failure.
            switch (c.id) {
                case 1: Run<Type1>(c.id, c.sizes, aspect); break;
                case 3: Run<Type3>(c.id, c.sizes, aspect); break;
                case 8: Run<Type8>(c.id, c.sizes, aspect); break;
                case 10: Run<Type10>(c.id, c.sizes, aspect); break;
                case 17: Run<Type17>(c.id, c.sizes, aspect); break;
                case 30: Run<Type30>(c.id, c.sizes, aspect); break;
                case 31: Run<Type31>(c.id, c.sizes, aspect); break;
                case 32: Run<Type32>(c.id, c.sizes, aspect); break;
                case 35: Run<Type35>(c.id, c.sizes, aspect); break;
                case 39: Run<Type39>(c.id, c.sizes, aspect); break;
                case 40: Run<Type40>(c.id, c.sizes, aspect); break;
                default: FAIL() << "no formation " << c.id;
            }
            StepSeconds(c.settle);
            for (size_t g = 0; g < c.sizes.size(); ++g) {
                const std::vector<Done_DestroyByContact*> bodies = Group(static_cast<int>(g));
                // Stops the test on a wrong count, because the cells are looked up by body index
                // and a group of another size would be compared with the wrong ones, or run past a
                // layout's array.
                ASSERT_EQ(bodies.size(), static_cast<size_t>(c.sizes[g]));
                for (size_t i = 0; i < bodies.size(); ++i) {
                    const V expected = c.cell(static_cast<int>(g), static_cast<int>(i), c.sizes[g]) * aspect;
                    ExpectNear(At(bodies[i]), expected, "group " + std::to_string(g) + " body " + std::to_string(i));
                }
            }
            EndWave(c.id);
        }
    }
}

TEST_F(FormationCellsTest, Formation1DepartsGroupByGroupAndTheLastBodyArrivesAtElevenPointSixSeconds) {
    Start<Type1>(1, {5, 5, 5, 5, 5});
    // Group 2 leaves last, at 8 s; its fifth body 0.6 s later, for a 3 s flight.
    StepSeconds(11.0);
    EXPECT_GT(std::fabs(At(Group(2)[4]).x + 1.4f), 0.05f) << "still on its way at 11 s";
    // Brings the clock to 11.65 s, just past the 8 + 0.6 + 3 = 11.6 s at which the flight ends.
    StepSeconds(0.65);
    ExpectNear(At(Group(2)[4]), {-1.4f, 0.8f, 0.0f}, "in its cell after 11.6 s");
    EndWave(1);
    // Group 3 leaves at once and is on its way after 1 s; group 0 still waits off screen.
    Start<Type1>(1, {5, 5, 5, 5, 5});
    StepSeconds(1.0);
    // The waiting place is at x 6.5, so anything below 6.4 shows that the body has set off.
    EXPECT_LT(At(Group(3)[0]).x, 6.4f);
    ExpectNear(At(Group(0)[0]), {6.5f, -1.2f, 0.0f}, "group 0 waits 6 s");
}

TEST_F(FormationCellsTest, GridFormationsPlaceEveryEnemyTheyHaveWhateverTheCount) {
    struct Count {
        int spawned;
        int shot;
    };
    // Covers 33 survivors of 35, a full grid of 35, two more than five rows of seven, and a short
    // wave that also loses a body.
    for (const Count& c : {Count{35, 2}, Count{35, 0}, Count{37, 0}, Count{20, 1}}) {
        GridTakesWhatItHas<Type11>(11, c.spawned, c.shot);
        GridTakesWhatItHas<Type39>(39, c.spawned, c.shot);
    }
}

TEST_F(FormationCellsTest, Formation11LiftsItsGridByPointEightOverTheScreenFactor) {
    for (float aspect : kAspects) {
        Start<Type11>(11, {35}, aspect);
        StepSeconds(4.8);
        const std::vector<Done_DestroyByContact*> bodies = Group(0);
        for (size_t i = 0; i < bodies.size(); ++i) {
            const float c = static_cast<float>(i % 7);
            const float r = static_cast<float>(i / 7);
            // The lift is divided by the factor while the grid is multiplied by it, so this cannot
            // be a table row, where the whole cell is multiplied. For the top row, factor 1 gives
            // 2.24 + 0.8 = 3.04 and factor 0.82 gives about 1.837 + 0.976 = 2.81.
            ExpectNear(At(bodies[i]), {(3 - c) * 0.7f * aspect, (3.2f - r) * 0.7f * aspect + 0.8f / aspect, 0.0f},
                       "body " + std::to_string(i));
        }
        EndWave(11);
    }
}

TEST_F(FormationCellsTest, Formation9ScattersOnWholeRowsInsideItsBandScaledTwiceAcross) {
    for (float aspect : kAspects) {
        Start<Type9>(9, {30}, aspect);
        StepSeconds(2.2);
        for (Done_DestroyByContact* body : Group(0)) {
            const V p = At(body);
            // Across, the factor counts twice: the half width is 2.5 at factor 1 but about 1.68 at
            // 0.82. The height takes it once, so dividing y by it must give back a whole row from
            // -1 to 3. Only these bounds are checked, not a cell for each body.
            EXPECT_LE(std::fabs(p.x), 2.5f * aspect * aspect + 1e-3f);
            const float row = p.y / aspect;
            EXPECT_NEAR(row, std::round(row), 1e-3f) << "a whole-unit row";
            EXPECT_GE(std::round(row), -1.0f);
            EXPECT_LE(std::round(row), 3.0f);
        }
        EndWave(9);
    }
}

TEST_F(FormationCellsTest, TooManyBodiesForAFormationLeaveTheExtraOnesInPlace) {
    // Formation 8 takes 12 of group 0; a 13th stays on its group.
    Start<Type8>(8, {13, 7, 12});
    StepSeconds(2.2);
    // Body 12 has no entry in Stairs8, so this case is checked by hand against the position of the
    // group's own object. The twelfth body is checked as well, to show that the surplus one does
    // not disturb the last real cell.
    ExpectNear(At(Group(0)[12]), Spawner()->groupenemy[0]->position(), "the extra body is not flown");
    ExpectNear(At(Group(0)[11]), {0.7f, 2.8f, 0.0f}, "the twelfth is in its cell");
}

}  // namespace
