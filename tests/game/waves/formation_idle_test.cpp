/*
 * Follows waves past their entry flight, into the idle movements chosen by the option number: 0
 * sways the whole formation, 1 dives in five groups, 2 dives in circles, 3 draws the arrow, 4
 * drops rows, and 5 leaves the groups still. Tests start a formation, step to a moment on its
 * timetable and read the group objects, the bodies or the formation's flags. Groups are moved as
 * parents, so some checks look at the group's position and others at its children. The last two
 * tests end a wave midway and check that nothing of it touches the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/player/PlayerController.h"
#include "game/waves/Type17.h"
#include "game/waves/Type30.h"
#include "game/waves/Type31.h"
#include "game/waves/Type35.h"
#include "tests/support/FormationFixture.h"

namespace {

using skytest::FormationTest;
using V = sky::Vec3;

class FormationIdleTest : public FormationTest {
protected:
    static sky::Transform* GroupObject(int g) { return Spawner()->groupenemy[static_cast<size_t>(g)].get(); }
    // Counts by parenting, which is what the regrouping of the dives changes.
    static int ChildCount(int g) { return GroupObject(g)->childCount(); }
    static V PlayerAt() {
        auto* player = Game::Core::PlayerController::Instance();
        // Without a fighter this is the origin.
        return player != nullptr ? player->transform()->position() : V{};
    }
    // Every body of the wave, wherever the regrouping put it.
    static std::vector<Done_DestroyByContact*> AllBodies() {
        std::vector<Done_DestroyByContact*> all;
        for (size_t g = 0; g < Spawner()->ListAllColor.size(); ++g) {
            for (Done_DestroyByContact* b : Group(static_cast<int>(g))) all.push_back(b);
        }
        return all;
    }
};

// A boss script that counts its starts.
class CountingBossScript : public sky::Behaviour, public IMethorInGame {
public:
    // Stop does nothing, so the count survives the end of a fight and shows a second start as 2.
    void RunIMethorInGame() override { ++runs; }
    void Stop() override {}
    int runs = 0;
};

TEST_F(FormationIdleTest, WithoutAnIdleMovementTheGroupsStayAndTheLinksStillJoinEachBodyToItsRightNeighbour) {
    // Formation 30 with five: (-1, 2), (1, 2) and (-2, 3), (0, 3), (2, 3).
    Start<Type30>(30, {5}, 1.0f, 5, 1);
    StepSeconds(4.9);
    const std::vector<Done_DestroyByContact*> bodies = Group(0);
    for (Done_DestroyByContact* b : bodies) EXPECT_EQ(b->partner.get(), nullptr) << "links wait delay1 + 2 s";
    StepSeconds(0.2);
    // Bodies 0 and 1 form the lower row and 2 to 4 the upper one. The right-hand end of a row has
    // no neighbour to its right, hence null for 1 and 4.
    const Done_DestroyByContact* expected[] = {bodies[1], nullptr, bodies[3], bodies[4], nullptr};
    for (size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_EQ(bodies[i]->partner.get(), expected[i]) << "body " << i;
    }
    ExpectNear(GroupObject(0)->position(), Spawner()->positionOfGroupEachEnemy[0], "no sway: group 0 stays home");
    EndWave(30);
    // The list was taken while the wave ran, so the same bodies can still be asked after its end.
    for (Done_DestroyByContact* b : bodies) EXPECT_EQ(b->partner.get(), nullptr) << "links end with the wave";
}

TEST_F(FormationIdleTest, TheSwayStartsAfterDelay1HeadingLeftWithAmplitudePointFourTimesTheScreenFactor) {
    struct Case {
        float aspect;
        float timeRun;
        float pace;  // what a record's 0 becomes
    };
    // The middle case gives a pace of 0, which has to act as 0.7; the other two keep the pace they
    // are given.
    for (const Case& c : {Case{1.0f, 0.7f, 0.7f}, Case{0.82f, 0.0f, 0.7f}, Case{1.33f, 1.5f, 1.5f}}) {
        SCOPED_TRACE("screen factor " + std::to_string(c.aspect) + ", pace " + std::to_string(c.timeRun));
        Start<Type30>(30, {5}, c.aspect, 0, 0, c.timeRun);
        sky::Transform* main = Spawner()->Parent_of_group_enemy.get();
        const float home = main->position().x;
        StepSeconds(3.0);
        EXPECT_NEAR(main->position().x, home, 1e-3f) << "still before delay1";
        StepSeconds(0.1);
        EXPECT_LT(main->position().x, home) << "heading left";
        // A quarter period later it is at the far left.
        StepSeconds(c.pace * std::numbers::pi_v<float> / 2.0f - 0.1);
        // The path is a sine, home - 0.4 x factor x sin(t / pace), at its lowest when t = pace x
        // pi / 2. For pace 0.7 that is 1.1 s, of which 0.1 s was already stepped.
        EXPECT_NEAR(main->position().x, home - 0.4f * c.aspect, 0.02f);
        EndWave(30);
        EXPECT_NEAR(main->position().x, 0.0f, 1e-4f) << "the stop puts the formation back";
    }
}

TEST_F(FormationIdleTest, TheFiveGroupDiveRegroupsIntoFiveAndEachGroupDivesAtTheFighter) {
    struct Case {
        int count;
        std::vector<int> groups;
    };
    // Four groups get count / 5 and the last takes the rest: 12 gives 2, 2, 2, 2 and 4, while 3 /
    // 5 is 0 and leaves the three bodies in group 4.
    for (const Case& c : {Case{12, {2, 2, 2, 2, 4}}, Case{3, {0, 0, 0, 0, 3}}}) {
        SCOPED_TRACE(std::to_string(c.count) + " enemies");
        Type31* formation = Start<Type31>(31, {c.count}, 1.0f, 1, 0, 0.0f);
        StepSeconds(4.05);
        for (int g = 0; g < 5; ++g) EXPECT_EQ(ChildCount(g), c.groups[static_cast<size_t>(g)]) << "group " << g;
        if (c.count == 12) {
            // Group 0 starts diving 1.5 s later, in 3 s (the record's 0), at the fighter plus half its circle point.
            StepSeconds(1.5 + 3.1);
            // The factor 2 x 0.5 is 1, so the group ends about (-0.42, 0.91) from the fighter.
            const V offset = V{std::cos(2.0f), std::sin(2.0f), 0.0f} * (2.0f * 0.5f);
            ExpectNear(GroupObject(0)->position(), PlayerAt() + offset, "group 0 over the fighter", 0.05f);
            EXPECT_FLOAT_EQ(formation->timerun, 3.0f);
        }
        EndWave(31);
    }
}

TEST_F(FormationIdleTest, TheCircleDiveKeepsAThirdInGroup0AndCirclesBothGroups) {
    Start<Type31>(31, {8}, 1.0f, 2, 0, 0.0f);
    StepSeconds(4.05);
    // 8 / 3 is 2 in whole numbers, so two stay and six go to group 1.
    EXPECT_EQ(ChildCount(0), 2);
    EXPECT_EQ(ChildCount(1), 6);
    StepSeconds(1.95);
    // Radius (n / 4) / 2.5: 0 for two, 0.4 for six.
    for (sky::Transform* child : GroupObject(0)->Children()) EXPECT_NEAR(child->localPosition().Length(), 0.0f, 0.02f);
    // The division by 4 is in whole numbers as well: 6 / 4 is 1 and 1 / 2.5 is 0.4, whereas 2 / 4
    // is 0 and puts both bodies of group 0 on the centre.
    for (sky::Transform* child : GroupObject(1)->Children()) EXPECT_NEAR(child->localPosition().Length(), 0.4f, 0.02f);
    StepSeconds(2.7);
    ExpectNear(GroupObject(1)->position(), PlayerAt(), "group 1 dives at the fighter in 2.5 s", 0.05f);
    EndWave(31);

    // Three would split into one and two by the same division, but this few are kept together in
    // group 0 and do not dive.
    Start<Type31>(31, {3}, 1.0f, 2);
    StepSeconds(8.0);
    EXPECT_EQ(ChildCount(0), 3) << "three enemies only gather";
    EXPECT_EQ(ChildCount(1), 0);
    ExpectNear(GroupObject(0)->position(), {0.0f, 1.0f, 0.0f}, "and stay put");
}

TEST_F(FormationIdleTest, TheArrowTakesThreeEnemiesOverTheFighterDropsThemAndBringsThemBack) {
    Start<Type31>(31, {2}, 1.0f, 3);
    StepSeconds(4.1);
    // Taken once the arrow would be forming, then compared 6 s later, the length of one full round
    // of forming, dropping and returning.
    const std::vector<V> still = {At(Group(0)[0]), At(Group(0)[1])};
    StepSeconds(6.0);
    ExpectNear(At(Group(0)[0]), still[0], "two enemies make no arrow");
    ExpectNear(At(Group(0)[1]), still[1], "two enemies make no arrow");
    EndWave(31);

    // The record's 0 paces the arrow with 4 s: 1 s to form, 4 s to drop, 1 s back.
    Start<Type31>(31, {6}, 1.0f, 3, 0, 0.0f);
    // The homes are noted at 2.5 s, well before the first arrow starts to form at 4 s.
    StepSeconds(2.5);
    std::vector<V> homes;
    for (Done_DestroyByContact* b : Group(0)) homes.push_back(At(b));
    // Formed over the fighter just before the drop begins.
    StepSeconds(4.0 - 2.5 + 0.97);
    int inArrow = 0;
    // If no body is found in the arrow this stays huge, and the check on minX fails as well.
    float minX = 1e9f;
    for (Done_DestroyByContact* b : Group(0)) {
        const float y = At(b).y;
        // The arrow's places are at heights 3 and 2. An exact count of three also means that no
        // other body stands at those heights at this moment.
        if (std::fabs(y - 3.0f) < 0.05f || std::fabs(y - 2.0f) < 0.05f) {
            ++inArrow;
            minX = std::min(minX, At(b).x);
        }
    }
    EXPECT_EQ(inArrow, 3) << "three enemies form the arrow";
    EXPECT_NEAR(minX, PlayerAt().x - 0.7f, 0.05f);
    // Back in their places as the next arrow is about to be drawn.
    StepSeconds(4.0 + 1.0);
    // One round takes 1 + 4 + 1 = 6 s from 4 s on, so the next arrow is due at 10 s; this reads
    // the places at 9.97 s.
    const std::vector<Done_DestroyByContact*> bodies = Group(0);
    for (size_t i = 0; i < bodies.size(); ++i) ExpectNear(At(bodies[i]), homes[i], "back home " + std::to_string(i), 0.05f);
}

TEST_F(FormationIdleTest, TheRowDropTakesRowsInTurnAndAnEmptyRowStillTakesItsTurn) {
    for (int count : {10, 3}) {
        SCOPED_TRACE(std::to_string(count) + " enemies");
        Start<Type31>(31, {count}, 1.0f, 4, 0, 0.0f);
        std::vector<int> order;
        int inDrop = -1;
        // 1800 frames are 30 s at 60 frames a second, long enough for five rows and the return to
        // the first.
        for (int frame = 0; frame < 60 * 30; ++frame) {
            Step();
            int low = -1;
            for (int g = 0; g < 5; ++g) {
                if (GroupObject(g)->position().y < -5.0f) low = g;
            }
            // A row stays low for many frames but is noted once, on the frame it gets there,
            // because inDrop holds the row seen low in the frame before.
            if (low >= 0 && low != inDrop) order.push_back(low);
            inDrop = low;
        }
        const std::vector<int> expected = {0, 1, 2, 3, 4, 0};
        // This must come before the resize. Growing a list of 0, 1, 2, 3, 4 would fill in a 0 at
        // the end and so match the expected sixth turn without its having happened.
        ASSERT_GE(order.size(), expected.size());
        order.resize(expected.size());
        EXPECT_EQ(order, expected);
        EXPECT_FLOAT_EQ(Formation<Type31>(31)->timerun, 2.5f) << "the record's 0 drops in 2.5 s";
        EndWave(31);
    }
}

TEST_F(FormationIdleTest, ARecordPaceOfZeroBecomesEachMovementsOwnPace) {
    struct Case {
        int option;
        float pace;
        double after;
    };
    // The time is how long to wait before reading the pace: 1 s for the sway and the arrow, 7 s
    // for the dives and the row drop.
    for (const Case& c : {Case{0, 0.7f, 1.0}, Case{1, 3.0f, 7.0}, Case{2, 2.5f, 7.0}, Case{3, 4.0f, 1.0},
                          Case{4, 2.5f, 7.0}}) {
        Type31* formation = Start<Type31>(31, {12}, 1.0f, c.option, 0, 0.0f);
        StepSeconds(c.after);
        EXPECT_FLOAT_EQ(formation->timerun, c.pace) << "option " << c.option;
        EndWave(31);
    }
}

TEST_F(FormationIdleTest, StoppingClearsTheLoopFlagsAndTheGroupMovesAndPutsTheGroupsBack) {
    Type31* formation = Start<Type31>(31, {10}, 1.0f, 4);
    StepSeconds(6.0);
    // Stops the formation alone, with the wave still in the field, so that what the groups do
    // afterwards can be watched.
    formation->Stop();
    EXPECT_FALSE(formation->isRunUpdate);
    EXPECT_FALSE(formation->isOption3);
    EXPECT_FALSE(formation->isArrow);
    for (bool flag : formation->isFind) EXPECT_FALSE(flag);
    EXPECT_EQ(formation->newOption, 0) << "a later start without a record sways";
    std::vector<V> groups;
    for (int g = 0; g < 5; ++g) groups.push_back(GroupObject(g)->position());
    StepSeconds(5.0);
    for (int g = 0; g < 5; ++g) ExpectNear(GroupObject(g)->position(), groups[static_cast<size_t>(g)], "group held");
}

TEST_F(FormationIdleTest, Formation30StartsEachBossOnceWhenItsOwnFlightEnds) {
    // Set up by hand instead of through Start, because the scripts must be attached after the
    // bodies are spawned and before the formation runs.
    Type30* formation = Formation<Type30>(30);
    formation->tyle = 1.0f;
    Spawn(30, {2});
    std::vector<CountingBossScript*> scripts;
    for (Done_DestroyByContact* body : Group(0)) {
        auto* script = body->gameObject()->AddComponent<CountingBossScript>();
        body->ID_BOSS = 7;
        // The index has to agree with ID_BOSS, so that the arrival starts this script.
        body->bossScripts[7] = script;
        scripts.push_back(script);
    }
    formation->RunIMethorInGame();
    StepSeconds(0.9);
    EXPECT_EQ(scripts[0]->runs + scripts[1]->runs, 0) << "no fight before arrival";
    StepSeconds(0.2);
    ExpectNear(At(Group(0)[0]), {-1.0f, 2.0f, 0.0f}, "first boss");
    ExpectNear(At(Group(0)[1]), {1.0f, 2.0f, 0.0f}, "second boss");
    // Two more seconds would show a second start, which is why the counts must still be exactly 1.
    StepSeconds(2.0);
    EXPECT_EQ(scripts[0]->runs, 1);
    EXPECT_EQ(scripts[1]->runs, 1);
}

TEST_F(FormationIdleTest, TheRingTurnsOnlyWithTheSwayAndHoldsStillWhilePaused) {
    Type35* formation = Start<Type35>(35, {15, 18}, 1.0f, 0);
    StepSeconds(2.9);
    EXPECT_FALSE(formation->IsTurning());
    StepSeconds(1.1);
    ASSERT_TRUE(formation->IsTurning());
    // Reads the centre anew at each call, so the sway shifts body and centre together and drops
    // out of the angle.
    auto angleOf = [&](Done_DestroyByContact* b) {
        const V d = At(b) - formation->RingCentre();
        return std::atan2(d.y, d.x);
    };
    // The sway moves the whole formation; angles are read about the moving centre's own group.
    Done_DestroyByContact* first = Group(1)[0];
    const float before = angleOf(first);
    Step(60);
    // Angles grow counter-clockwise, so before minus after is positive for a clockwise turn: 60
    // frames x 0.5 degrees = 30.
    const float turned = before - angleOf(first);
    EXPECT_NEAR(turned * 180.0f / std::numbers::pi_v<float>, 30.0f, 1.5f) << "half a degree a frame, clockwise";
    // The time scale is global and has to go back to 1 before the wave is ended and the next one
    // started. Step still runs frames meanwhile, but with no game time passing.
    sky::Time::SetTimeScale(0.0f);
    const V paused = At(first);
    Step(30);
    ExpectNear(At(first), paused, "a paused game holds the ring");
    sky::Time::SetTimeScale(1.0f);
    EndWave(35);
    EXPECT_FALSE(formation->IsTurning());

    Start<Type35>(35, {15, 18}, 1.0f, 4);
    StepSeconds(4.0);
    EXPECT_FALSE(Formation<Type35>(35)->IsTurning()) << "other idle movements leave the ring";
}

TEST_F(FormationIdleTest, AWaveThatEndsMidStageLeavesTheNextWavesBodiesUntouched) {
    struct Case {
        const char* name;
        bool stopFormation;
    };
    for (const Case& c : {Case{"stopped by the runner", true}, Case{"left running", false}}) {
        SCOPED_TRACE(c.name);
        Start<Type17>(17, {12, 12, 12});
        StepSeconds(0.1);
        // Shot down between the first pass and the second: two passes are still to come.
        for (Done_DestroyByContact* b : AllBodies()) b->TakeDamage(1.0e7f);
        Step(2);
        // In the second case the formation outlives its wave, so its remaining passes come due
        // while the next wave is in the field.
        if (c.stopFormation) Formation<Type17>(17)->Stop();
        Spawner()->Stop();
        Step(2);
        // The next wave takes the same pooled bodies; nothing flies it.
        Spawn(31, {12, 12, 12});
        std::vector<V> spawned;
        for (Done_DestroyByContact* b : AllBodies()) spawned.push_back(At(b));
        // Gives the passes left over from formation 17 time to come due; a body they still moved
        // would no longer be where it was spawned.
        StepSeconds(3.0);
        const std::vector<Done_DestroyByContact*> next = AllBodies();
        for (size_t i = 0; i < next.size(); ++i) ExpectNear(At(next[i]), spawned[i], "next wave body " + std::to_string(i));
        Spawner()->Stop();
        Step(2);
        // The first case stops the formation a second time here, which it has to bear.
        Formation<Type17>(17)->Stop();
    }
}

TEST_F(FormationIdleTest, AnIdleMovementStoppedWithItsWaveLeavesTheNextWaveAndItsGroupsAlone) {
    for (int option = 0; option <= 4; ++option) {
        SCOPED_TRACE("option " + std::to_string(option));
        Start<Type31>(31, {10}, 1.0f, option, 1);
        // By 7 s the movements are under way and the links, asked for with the last argument, have
        // had time to start.
        StepSeconds(7.0);
        EndWave(31);
        // Spawned but not started, so no formation flies these bodies and a change of place or a
        // link could come only from the wave before.
        Spawn(30, {10});
        std::vector<V> spawned;
        for (Done_DestroyByContact* b : AllBodies()) spawned.push_back(At(b));
        StepSeconds(8.0);
        const std::vector<Done_DestroyByContact*> next = AllBodies();
        for (size_t i = 0; i < next.size(); ++i) {
            ExpectNear(At(next[i]), spawned[i], "next wave body " + std::to_string(i));
            EXPECT_EQ(next[i]->partner.get(), nullptr) << "no link from the last wave's start";
        }
        Spawner()->Stop();
        Step(2);
    }
}

}  // namespace
