/*
 * Checks the geometry helpers that build rings and paths, then plays two bosses, MiniBoss5 and
 * MiniBoss6, against a clock and compares their counters and bullet positions with fixed times.
 * The path tests call the helpers directly and need no running game. The boss tests use the shared
 * fixture: Start creates a boss, At runs the game on to a time in seconds since the start, and the
 * test then reads the boss's public state. Times within a test must therefore rise, and the checks
 * sit just before and just after an event to pin down when it happens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/bullet/Shot.h"
#include "engine/core/Transform.h"
#include "game/bosses/FormationPaths.h"
#include "game/bosses/InfoBulletBossRender.h"
#include "game/bosses/MiniBoss5.h"
#include "game/bosses/MiniBoss6.h"
#include "game/waves/MoveInLine.h"
#include "tests/game/bosses/MiniBossFixture.h"

namespace {

using SawBombBossTest = skytest::MiniBossTest;

// --- The formation paths ----------------------------------------------------------------------

std::vector<int> Indices(const std::vector<sky::Vec3>& path, const std::vector<sky::Vec3>& ring) {
    // Turns a path into the ring indices it visits, so that a whole route can be compared as a
    // list of integers. A path point that matches no ring point becomes -1, which makes the
    // comparison fail visibly instead of dropping the point.
    std::vector<int> out;
    for (const sky::Vec3& p : path) {
        int found = -1;
        for (size_t i = 0; i < ring.size(); ++i) {
            if (sky::Vec3::Distance(p, ring[i]) < 1e-4f) found = static_cast<int>(i);
        }
        out.push_back(found);
    }
    return out;
}

TEST(FormationPaths, RingsStartBelowTheCentreAndRunCounterClockwise) {
    const std::vector<sky::Vec3> pentagon = Bosses::RingPoints(5, 2.0f);
    ASSERT_EQ(pentagon.size(), 5u);
    EXPECT_NEAR(pentagon[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(pentagon[0].y, -2.0f, 1e-5f);
    EXPECT_GT(pentagon[1].x, 0.0f) << "the next point lies to the right, counter-clockwise";
    for (const sky::Vec3& p : pentagon) EXPECT_NEAR(p.Length(), 2.0f, 1e-5f);

    // Each case pairs a path with the order of pentagon points it must visit. A lap does not
    // repeat its starting point: one lap from 3 ends on 2, and two laps from 1 give ten entries
    // ending on 0.
    struct Case {
        const char* what;
        std::vector<sky::Vec3> path;
        std::vector<int> points;
    };
    const Case cases[] = {
        {"one lap from 3", Bosses::Way2(3, pentagon), {3, 4, 0, 1, 2}},
        {"two laps from 1", Bosses::X2Way2(1, pentagon), {1, 2, 3, 4, 0, 1, 2, 3, 4, 0}},
        {"back to 0 from 3", Bosses::Way4(3, pentagon), {3, 2, 1, 0}},
        {"out from 0 to 3", Bosses::Way3(3, pentagon), {0, 1, 2, 3}},
        {"gathering from 0 stays", Bosses::Way4(0, pentagon), {0}},
    };
    for (const Case& c : cases) EXPECT_EQ(Indices(c.path, pentagon), c.points) << c.what;
}

// Follows all eight starting points outwards and back. Each step adds one unit of radius, so a
// path from radius 2 reaches 9 at its eighth point (2 + 7). The end points are collected in order
// of s, because the inward path takes them as its own ring, indexed the same way.
TEST(FormationPaths, TheSpiralsWidenToNineAndNarrowBackTwoPointsOn) {
    const std::vector<sky::Vec3> ring = Bosses::RingPoints(8, 2.0f);
    std::vector<sky::Vec3> outer;
    for (int s = 0; s < 8; ++s) {
        const std::vector<sky::Vec3> out = Bosses::Way2_bigger(s, ring, 0.5f);
        for (size_t k = 0; k < out.size(); ++k) EXPECT_NEAR(out[k].Length(), 2.0f + static_cast<float>(k), 1e-4f);
        outer.push_back(out.back());
    }
    for (int s = 0; s < 8; ++s) {
        // The index wraps round the ring: the path for s = 0 ends on point 6, and the one for s =
        // 2 on point 0.
        const std::vector<sky::Vec3> in = Bosses::Way2_smaller(s, outer, 0.5f);
        EXPECT_NEAR(in.front().Length(), 9.0f, 1e-4f);
        // Home is ring point s + 6.
        EXPECT_LT(sky::Vec3::Distance(in.back(), ring[static_cast<size_t>((s + 6) % 8)]), 1e-4f) << s;
    }
}

// --- The saw boss -----------------------------------------------------------------------------

TEST_F(SawBombBossTest, TheSawBossThrowsFirstThenSendsARowAndTakesTurns) {
    MiniBoss5* boss = Start<MiniBoss5>(24);
    ASSERT_NE(boss, nullptr);
    // Normal: a throw takes 1.2 s; a throw cycle lasts 9.02 s of orbit and rest plus 11 s.
    struct Check {
        double at;
        int throws, rows;
    };
    // The first throw falls at 9.02 s. Its cycle ends at 20.02 s, and another 9.02 s of orbit and
    // rest puts the row at about 29.04 s. The second throw, between 44.3 and 44.7 s, shows that
    // the attacks alternate and that the counters keep their totals.
    const Check checks[] = {{8.9, 0, 0}, {9.2, 1, 0}, {28.9, 1, 0}, {29.2, 1, 1}, {44.3, 1, 1}, {44.7, 2, 1}};
    for (const Check& c : checks) {
        At(c.at);
        EXPECT_EQ(boss->Throws(), c.throws) << "at " << c.at << " s";
        EXPECT_EQ(boss->Rows(), c.rows) << "at " << c.at << " s";
    }
}

TEST_F(SawBombBossTest, TheSawsOrbitOnAPentagonAroundTheBoss) {
    MiniBoss5* boss = Start<MiniBoss5>(24);
    ASSERT_NE(boss, nullptr);
    At(0.5);
    // Local positions are compared, so the boss's own place on the screen does not matter.
    for (int i = 0; i < MiniBoss5::kSaws; ++i) {
        const sky::Vec3 p = boss->bullet[static_cast<size_t>(i)]->transform()->localPosition();
        EXPECT_LT(sky::Vec3::Distance(p, boss->Circle4[static_cast<size_t>(i)]), 1e-3f) << "saw " << i << " on its point";
    }
    At(4.0);
    EXPECT_GT(sky::Vec3::Distance(boss->bullet[0]->transform()->localPosition(), boss->Circle4[0]), 0.1f) << "orbiting";
    // Sampled just before the attack begins at 9.02 s, while the saws are still on their own
    // points.
    At(9.0);
    for (int i = 0; i < MiniBoss5::kSaws; ++i) {
        EXPECT_LT(sky::Vec3::Distance(boss->bullet[static_cast<size_t>(i)]->transform()->localPosition(),
                                      boss->Circle4[static_cast<size_t>(i)]),
                  1e-2f)
            << "two laps bring saw " << i << " home";
    }
    At(10.5);
    // Starts at 1 because point 0 is already saw 0's own point.
    for (int i = 1; i < MiniBoss5::kSaws; ++i) {
        EXPECT_LT(sky::Vec3::Distance(boss->bullet[static_cast<size_t>(i)]->transform()->localPosition(), boss->Circle4[0]), 1e-2f)
            << "saw " << i << " gathered on point 0";
    }
}

TEST_F(SawBombBossTest, AThrownSawFliesToWhereTheFighterWasWhenItsThrowBegan) {
    MiniBoss5* boss = Start<MiniBoss5>(24);
    ASSERT_NE(boss, nullptr);
    At(10.9);
    const sky::Vec3 a{-2.0f, -4.0f, 0.0f};
    const sky::Vec3 b{2.0f, -4.0f, 0.0f};
    sky::Vec3 aimA{}, aimB{};
    // Saw 0 leaves at 11.02 s, saw 1 at 11.62 s.
    for (; m_frame < static_cast<int>(13.5 * 60); ++m_frame) {
        PlaceFighter(m_frame < static_cast<int>(11.3 * 60) ? a : b);
        Step();
        if (m_frame == static_cast<int>(11.2 * 60)) aimA = Bosses::PlayerPosition();
        if (m_frame == static_cast<int>(11.5 * 60)) aimB = Bosses::PlayerPosition();
        // A throw takes 1.2 s, so saw 0 lands at about 12.22 s, when the fighter has long been at
        // b. World positions are used because the target is the fighter's place, not one relative
        // to the boss.
        if (m_frame == static_cast<int>(12.3 * 60)) {
            const sky::Vec3 at = boss->bullet[0]->transform()->position();
            EXPECT_LT(sky::Vec3::Distance(at, aimA), 0.05f) << "saw 0 reached the old spot";
        }
    }
    // By 13.5 s saw 1 has landed too, at about 12.82 s, and saw 0 must still lie where it fell.
    EXPECT_LT(sky::Vec3::Distance(boss->bullet[0]->transform()->position(), aimA), 0.05f);
    EXPECT_LT(sky::Vec3::Distance(boss->bullet[1]->transform()->position(), aimB), 0.05f);
}

TEST_F(SawBombBossTest, InARowTheMiddleSawFallsFirst) {
    MiniBoss5* boss = Start<MiniBoss5>(24);
    ASSERT_NE(boss, nullptr);
    At(32.1);
    // The row: saw 0 on the right, two below the centre.
    for (int i = 0; i < MiniBoss5::kSaws; ++i) {
        const sky::Vec3 p = boss->bullet[static_cast<size_t>(i)]->transform()->localPosition();
        EXPECT_NEAR(p.x, 2.0f - static_cast<float>(i), 0.05f) << i;
        EXPECT_NEAR(p.y, -2.0f, 0.05f) << i;
    }
    At(32.55);
    // Lower y means further fallen. The order is saw 2, then 1 and 3 together, then 0 and 4, so
    // the row drops symmetrically from the middle outwards.
    const auto y = [boss](int i) { return boss->bullet[static_cast<size_t>(i)]->transform()->localPosition().y; };
    EXPECT_LT(y(2), y(1));
    EXPECT_LT(y(1), y(0));
    EXPECT_NEAR(y(0), y(4), 1e-3f);
    EXPECT_NEAR(y(1), y(3), 1e-3f);
}

TEST_F(SawBombBossTest, AStoppedSawBossThrowsNoMore) {
    MiniBoss5* boss = Start<MiniBoss5>(24);
    ASSERT_NE(boss, nullptr);
    At(5.0);
    // Stopped during the orbit, before the first throw at 9.02 s; at 12 s an unstopped boss would
    // have counted one.
    boss->Stop();
    EXPECT_FALSE(boss->is1);
    At(12.0);
    EXPECT_EQ(boss->Throws(), 0);
    // Written from outside to show that a second Stop leaves the value alone.
    boss->dokho = 2;
    boss->Stop();
    EXPECT_EQ(boss->dokho, 2);
    EXPECT_EQ(boss->Chanle, 1) << "the attack count survives a stop";
}

// --- The bomb boss ----------------------------------------------------------------------------

TEST_F(SawBombBossTest, TheBombBossDropsABombASecondFromSixSecondsIntoEachCycle) {
    MiniBoss6* boss = Start<MiniBoss6>(27);
    ASSERT_NE(boss, nullptr);
    struct Check {
        double at;
        int bombs, cycles;
    };
    // Both fans aim at the fighter.
    for (const auto& fan : boss->lockOnShots) EXPECT_EQ(fan->target(), Player()->transform());
    // Bombs fall one a second: one by 7.2 s, six by 12.2 s, fourteen by 20.9 s. The total is not
    // reset by a new cycle; it stays at 14 at 26.9 s, with cycle 2 already running, and grows
    // again by 27.9 s.
    const Check checks[] = {{5.9, 0, 1}, {7.2, 1, 1}, {12.2, 6, 1}, {20.9, 14, 1}, {26.9, 14, 2}, {27.9, 15, 2}};
    for (const Check& c : checks) {
        At(c.at);
        EXPECT_EQ(boss->Bombs(), c.bombs) << "at " << c.at << " s";
        EXPECT_EQ(boss->Cycles(), c.cycles) << "at " << c.at << " s";
    }
}

TEST_F(SawBombBossTest, TheRingWidensToNineAndComesHomeTwoPointsOn) {
    MiniBoss6* boss = Start<MiniBoss6>(27);
    ASSERT_NE(boss, nullptr);
    At(0.5);
    EXPECT_NEAR(boss->bullet[0]->transform()->localPosition().Length(), 2.0f, 0.05f);
    // Around this moment the ring is at its widest. The tolerance is looser than in the path test
    // because the bullets are sampled in flight at a frame time, not read from the path's points.
    At(17.02);
    for (int s = 0; s < MiniBoss6::kRing; ++s)
        EXPECT_NEAR(boss->bullet[static_cast<size_t>(s)]->transform()->localPosition().Length(), 9.0f, 0.3f) << s;
    At(20.97);
    for (int s = 0; s < MiniBoss6::kRing; ++s) {
        // The same shift as in the path test, now seen on the live bullets: bullet s comes home to
        // point s + 6, wrapped round the ring.
        const sky::Vec3 home = boss->Circle4[static_cast<size_t>((s + 6) % MiniBoss6::kRing)];
        EXPECT_LT(sky::Vec3::Distance(boss->bullet[static_cast<size_t>(s)]->transform()->localPosition(), home), 0.15f) << s;
    }
}

TEST_F(SawBombBossTest, ABombFallsStraightDownAtItsRowsSpeed) {
    MiniBoss6* boss = Start<MiniBoss6>(27);
    ASSERT_NE(boss, nullptr);
    // The first bomb is out by now, so dandich1 is set; the assertions end the test before a null
    // pointer could be followed.
    At(7.2);
    ASSERT_TRUE(boss->dandich1);
    const MoveInLine* bomb = boss->dandich1->GetComponent<MoveInLine>();
    ASSERT_NE(bomb, nullptr);
    EXPECT_FLOAT_EQ(bomb->speedx, 0.0f);
    // The expected speed is taken from the boss's current row rather than written as a number, so
    // a change to that row's GravitiScale does not break the test.
    EXPECT_FLOAT_EQ(bomb->speedy, -5.0f * boss->Current().GravitiScale);
    const float y = boss->dandich1->transform()->position().y;
    Step(10);
    EXPECT_LT(boss->dandich1->transform()->position().y, y) << "it falls";
}

TEST_F(SawBombBossTest, AStoppedBombBossDropsNoMoreWhileItsRingFliesOn) {
    MiniBoss6* boss = Start<MiniBoss6>(27);
    ASSERT_NE(boss, nullptr);
    At(8.5);
    // The count at the stop is the reference. Without the stop, more bombs would fall before 12 s,
    // while the movement check shows that Stop does not freeze the ring.
    const int bombs = boss->Bombs();
    boss->Stop();
    const sky::Vec3 before = boss->bullet[0]->transform()->localPosition();
    At(12.0);
    EXPECT_EQ(boss->Bombs(), bombs);
    EXPECT_GT(sky::Vec3::Distance(before, boss->bullet[0]->transform()->localPosition()), 0.05f);
}

TEST_F(SawBombBossTest, PicturesOfTheSawAndBombBosses) {
    MiniBoss5* saws = Start<MiniBoss5>(24);
    ASSERT_NE(saws, nullptr);
    // The pictures are not compared with anything here; they are for looking at. The first shows
    // the saws in orbit, the second comes after saw 0 has landed and while saw 1 is still flying.
    At(4.0);
    Shot("boss24_orbit.png");
    At(12.5);
    Shot("boss24_throw.png");
}

TEST_F(SawBombBossTest, PicturesOfTheBombBoss) {
    MiniBoss6* boss = Start<MiniBoss6>(27);
    ASSERT_NE(boss, nullptr);
    At(2.0);
    Shot("boss27_fans.png");
    // Chosen while bombs are falling and the ring is still widening towards its radius of 9 at
    // about 17 s.
    At(15.0);
    Shot("boss27_spiral_bombs.png");
}

}  // namespace
