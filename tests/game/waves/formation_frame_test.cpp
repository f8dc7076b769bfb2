/*
 * Checks the shared frame of the formations, LV1_W1_ALL, apart from a particular formation's own
 * flight. The first test flies a real wave through a small probe, whose run goes from Split to
 * FlyPair to HandOver, and compares body positions at known times. The others call the static
 * helpers directly and compare the results with worked values. The probe reads its flight and runs
 * when it is run, so a test fills these in and spawns the wave before calling RunIMethorInGame.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/FormationFixture.h"

namespace {

using skytest::FormationTest;
using V = sky::Vec3;

// A formation made only of the frame: it splits group 0 and flies the runs in one pair flight.
class PairProbe : public LV1_W1_ALL {
public:
    using LV1_W1_ALL::Split;
    PairFlight flight;
    std::vector<int> runs;
    float extraTime = 0.0f;

    // Needs at least two entries in runs, since groups[0] and groups[1] are read unchecked. Split
    // gives back one run per size, empty ones included, so two sizes are enough even for a small
    // wave.
    void RunIMethorInGame() override {
        const std::vector<Bodies> groups = Split(GroupBodies(0), runs);
        FlyPair(groups[0], groups[1], flight, extraTime);
        HandOver(9.0f);
    }
    // Guarded reads of groups and spawn lists that do not exist.
    size_t MissingGroupBodies() const { return GroupBodies(7).size() + GroupBodies(-1).size() + SpawnedBodies(9).size(); }
};

class FormationFrameTest : public FormationTest {
protected:
    PairProbe* Probe() {
        sky::GameObject* object = sky::GameObject::Create("PairProbe", Runner()->transform());
        auto* probe = object->AddComponent<PairProbe>();
        probe->Bind(Spawner());
        return probe;
    }
};

TEST_F(FormationFrameTest, APairFlightEntersFromBothSidesAndSettlesEachBodyInItsCell) {
    for (float aspect : {1.0f, 0.82f}) {
        SCOPED_TRACE("screen factor " + std::to_string(aspect));
        PairProbe* probe = Probe();
        probe->tyle = aspect;
        probe->runs = {3, 3};
        probe->flight = {{{-4.7695f, -2.3457f, 90.0f}, {-0.9116f, -3.2894f, 90.0f}, {1.5f, -1.8489f, 90.0f},
                          {0.0f, 0.916f, 90.0f}},
                         4.0f, 0.2f, 1.5f, -2.45f, 2.45f, {2.1f, 1.4f, -0.7f}};
        Spawn(45, {8});
        probe->SetTime(0.7f, 0, 5);
        probe->RunIMethorInGame();
        const std::vector<Done_DestroyByContact*> bodies = Group(0);
        ExpectNear(At(bodies[0]), V{-4.7695f, -2.3457f, 0.0f} * aspect, "group A starts on the left");
        ExpectNear(At(bodies[3]), V{4.7695f, -2.3457f, 0.0f} * aspect, "group B on the mirror point");
        // The third body of a run leaves two gaps of 0.2 s late, hence 0.4; then come 4 s of
        // flight, 1.5 s into the cell and 0.1 s to spare.
        StepSeconds(0.4 + 4.0 + 1.5 + 0.1);
        for (int i = 0; i < 3; ++i) {
            ExpectNear(At(bodies[static_cast<size_t>(i)]), V{-2.45f, probe->flight.rows[i], 0.0f} * aspect,
                       "A " + std::to_string(i));
            // The first run took bodies 0 to 2, so B's body i is number i + 3. With factor 0.82
            // its first cell is about (2.01, 1.72).
            ExpectNear(At(bodies[static_cast<size_t>(i + 3)]), V{2.45f, probe->flight.rows[i], 0.0f} * aspect,
                       "B " + std::to_string(i));
        }
        // The two left over after the runs are not flown.
        ExpectNear(At(bodies[6]), Spawner()->groupenemy[0]->position(), "beyond the runs");
        EXPECT_EQ(probe->MissingGroupBodies(), 0u);
        probe->Stop();
        Spawner()->Stop();
        sky::GameObject::Destroy(probe->gameObject());
        Step(2);
    }
}

TEST_F(FormationFrameTest, RunsOfAGroupHoldWhatIsThereAndNeverRunPastTheEnd) {
    Spawn(45, {8});
    const std::vector<Done_DestroyByContact*> spawned = Group(0);
    const LV1_W1_ALL::Bodies all(spawned.begin(), spawned.end());
    struct Case {
        std::vector<int> sizes;
        std::vector<size_t> expected;
    };
    // Eight bodies are there. Sizes 3, 3, 4 leave two for the last run; 2, 2 leave four bodies in
    // no run; 10, 1 give eight to the first run and none to the second.
    for (const Case& c : {Case{{3, 3, 4}, {3, 3, 2}}, Case{{2, 2}, {2, 2}}, Case{{10, 1}, {8, 0}}}) {
        const std::vector<LV1_W1_ALL::Bodies> runs = PairProbe::Split(all, c.sizes);
        ASSERT_EQ(runs.size(), c.expected.size());
        for (size_t r = 0; r < runs.size(); ++r) EXPECT_EQ(runs[r].size(), c.expected[r]) << "run " << r;
    }
    const std::vector<LV1_W1_ALL::Bodies> runs = PairProbe::Split(all, {3, 3});
    EXPECT_EQ(runs[1][0].get(), all[3].get()) << "runs follow the child order";
}

TEST_F(FormationFrameTest, CentredRowsAreCentredForEvenCountsToo) {
    struct Case {
        int n;
        std::vector<float> cells;
    };
    // Cell j of n lies at (j - (n - 1) / 2) x 0.7, so the first of four is at -1.5 x 0.7 = -1.05.
    for (const Case& c : {Case{1, {0.0f}}, Case{3, {-0.7f, 0.0f, 0.7f}}, Case{4, {-1.05f, -0.35f, 0.35f, 1.05f}}}) {
        for (int j = 0; j < c.n; ++j) EXPECT_NEAR(LV1_W1_ALL::CentredRow(j, c.n, 0.7f), c.cells[static_cast<size_t>(j)], 1e-5f);
    }
}

TEST_F(FormationFrameTest, TallScreensLiftOnlyTargetsBelowTheOldHeight) {
    struct Case {
        float oldY;
        float newY;
        int wave;
        float expected;
    };
    // A target at or above the old height stays, as 4 does over 3. Waves 18 and 29 go half a unit
    // above the old height, 3 to 3.5; wave 0 ends level with it, and -4.5 + 0.5 is again the old
    // -4.
    for (const Case& c : {Case{3, 2, 18, 3.5f}, Case{3, 4, 18, 4}, Case{3, 2, 29, 3.5f}, Case{3, 2, 0, 3},
                          Case{-4, -4.5f, 0, -4.5f + 0.5f}}) {
        V v{0.0f, c.newY, 0.0f};
        LV1_W1_ALL::FixPosYForIpad(c.oldY, v, c.wave);
        EXPECT_FLOAT_EQ(v.y, c.expected) << c.oldY << " " << c.newY << " wave " << c.wave;
    }
}

TEST_F(FormationFrameTest, DiveCirclesAndTheirLoopOrder) {
    // Five around a centre: four on a circle of 2 / 2.5 and the centre last.
    const std::vector<V> five = LV1_W1_ALL::CircleOf(5, 2.0f, true);
    ASSERT_EQ(five.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(five[static_cast<size_t>(i)].Length(), 0.8f, 1e-5f);
    EXPECT_NEAR(five[4].Length(), 0.0f, 1e-6f);
    EXPECT_NEAR(std::atan2(five[0].y, five[0].x), 2.0f, 1e-5f) << "the first point at 2 radians";
    EXPECT_EQ(LV1_W1_ALL::CircleOf(4, 2.0f, true).size(), 4u);
    EXPECT_TRUE(LV1_W1_ALL::CircleOf(0, 2.0f, true).empty());
    const std::vector<V> order = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    const std::vector<V> rotated = LV1_W1_ALL::Rotated(order, 1);
    EXPECT_EQ(rotated[0].x, 1.0f);
    EXPECT_EQ(rotated[3].x, 0.0f);
    EXPECT_EQ(LV1_W1_ALL::Rotated(order, 9).size(), 4u) << "a rotation past the end keeps every point";
    const std::array<int, 5> twelve = LV1_W1_ALL::FiveGroupSizes(12);
    // 12 / 5 gives two to a group, and the last group takes the rest, 12 - 4 x 2 = 4.
    EXPECT_EQ(twelve, (std::array<int, 5>{2, 2, 2, 2, 4}));
}

TEST_F(FormationFrameTest, ElectricLinksRunToTheNearestBodyOnTheRightOfTheSameRowWithinReach) {
    const std::vector<V> cells = {{-1, 2, 0}, {1, 2, 0}, {0, 2, 0}, {4.5f, 2, 0}, {0.2f, 2.7f, 0}, {6.5f, 2.7f, 0}};
    const std::vector<int> partners = LV1_W1_ALL::ElectricPartners(cells, 0.35f);
    // Body 0 links to body 2 at x 0, not to body 1 further right. Body 1 reaches body 3 over 3.5,
    // while bodies 4 and 5, 6.3 apart, stay unlinked.
    const std::vector<int> expected = {2, 3, 1, -1, -1, -1};
    EXPECT_EQ(partners, expected);
}

}  // namespace
