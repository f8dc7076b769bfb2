/*
 * Plays two mini-boss fights, id 17 with MiniBoss12 and id 22 with MiniBoss8, and compares their
 * counters, lasers and minions with a timetable. Start steps until the boss script runs and sets
 * the clock to zero; At then steps to an absolute time with the fighter kept aside. Frames stepped
 * directly with Step are not added to that clock, so tests that do so count on in frames.
 * PlaceFighter puts the fighter in harm's way where a test needs a target.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/bosses/InfoBulletBossRender.h"
#include "game/bosses/MiniBoss12.h"
#include "game/bosses/MiniBoss8.h"
#include "tests/game/bosses/MiniBossFixture.h"

namespace {

using AimingBossTest = skytest::MiniBossTest;
using skytest::Drawn;

// Null and inactive slots add nothing, so the result is the number of minions in play and not the
// size of twoTwin.
int ActiveMinions(const MiniBoss8& boss) {
    int n = 0;
    for (const auto& minion : boss.twoTwin) n += minion && minion->activeSelf() ? 1 : 0;
    return n;
}

// --- The two-armed gunner -----------------------------------------------------------------------

TEST_F(AimingBossTest, TheGunnerLobsSixShellsThenSweepsWithEachArm) {
    MiniBoss12* boss = Start<MiniBoss12>(17);
    ASSERT_NE(boss, nullptr);
    // Normal: a shot every 1.3 s; a shell launches 0.2 s into its arm's swing, flies 2.5 s and
    // bursts; after the sixth the idle plays once, then the left laser and the right one.
    struct Check {
        double at;
        int launched, bursts;
        bool left, right;
    };
    // Shell n launches at about 1.3 n + 0.2 s and bursts 2.5 s later. The third goes at 4.1 s and
    // bursts at 6.6; the sixth goes at 8.0 and bursts at 10.5, so the sample at 10.3 s sees six
    // launches and five bursts. Samples sit between events to leave a few frames of slack.
    const Check checks[] = {
        {1.2, 0, 0, false, false},  {2.2, 1, 0, false, false}, {3.5, 2, 0, false, false},
        {4.5, 3, 1, false, false},  {6.0, 4, 2, false, false}, {7.3, 5, 3, false, false},
        {8.5, 6, 4, false, false},  {10.3, 6, 5, true, false}, {11.45, 6, 6, false, false},
        {12.3, 6, 6, false, true},  {13.4, 6, 6, false, false}, {14.3, 7, 6, false, false},
    };
    for (const Check& c : checks) {
        At(c.at);
        EXPECT_EQ(boss->Launched(), c.launched) << "at " << c.at << " s";
        EXPECT_EQ(boss->Bursts(), c.bursts) << "at " << c.at << " s";
        EXPECT_EQ(Drawn(boss->line[0]), c.left) << "left laser at " << c.at << " s";
        EXPECT_EQ(Drawn(boss->line[1]), c.right) << "right laser at " << c.at << " s";
    }
}

TEST_F(AimingBossTest, AShellFliesToWhereTheFighterWasAndBurstsIntoARing) {
    MiniBoss12* boss = Start<MiniBoss12>(17);
    ASSERT_NE(boss, nullptr);
    // Just before the first launch at about 1.5 s, so the fighter is in place when the shell takes
    // its aim.
    At(1.3);
    PlaceFighter({-2.0f, -5.0f, 0.0f});
    Step();
    const sky::Vec3 aimed = Bosses::PlayerPosition();
    // Launch: the shell takes the fighter's place then; the fighter moves off at once.
    for (int i = 0; i < 30 && boss->Launched() == 0; ++i) Step();
    ASSERT_EQ(boss->Launched(), 1);
    PlaceFighter({3.0f, -5.0f, 0.0f});
    const sky::GameObject* shell = boss->BigBullet[1].get();
    ASSERT_TRUE(shell->activeSelf());
    // The flight of 2.5 s is 150 frames. After 140 the shell is almost at its goal but has not
    // burst, and 20 more carry it past the end.
    Step(140);
    EXPECT_NEAR(shell->transform()->position().x, aimed.x, 0.05f);
    EXPECT_NEAR(shell->transform()->position().y, aimed.y, 0.05f);
    Step(20);
    EXPECT_EQ(boss->Bursts(), 1);
    EXPECT_FALSE(shell->activeSelf()) << "the shell is spent";
    // Normal rings: 12 bullets 30 degrees apart.
    EXPECT_EQ(boss->patternNwayShot[1]->params().wayCount, 12);
    EXPECT_FLOAT_EQ(boss->patternNwayShot[1]->params().angleStep, 30.0f);
}

TEST_F(AimingBossTest, AnUnevenRingLeavesAGapAndAnEmptyOneHasNoSpacing) {
    struct Case {
        int count;
        float step;
    };
    // 360 / 7 is 51.43, cut to 51 whole degrees, so the gap that closes the ring is 54. A count of
    // 0 has to give a step of 0 instead of a division by zero.
    for (const Case c : {Case{7, 51.0f}, Case{0, 0.0f}}) {
        StartBoss(17);
        auto* boss = dynamic_cast<MiniBoss12*>(Script());
        ASSERT_NE(boss, nullptr);
        // The counts must be changed before the script starts, so the test cannot use Start and
        // does its waiting by hand.
        for (auto& row : boss->InfoBoss) row._BulletNum = c.count;
        for (int i = 0; i < 900 && !boss->isCanbeStop; ++i) {
            KeepTheFighterAside();
            Step();
        }
        EXPECT_FLOAT_EQ(boss->patternNwayShot[0]->params().angleStep, c.step) << c.count << " bullets";
    }
}

TEST_F(AimingBossTest, TheGunnersLaserKillsTheFighterItSweepsOver) {
    MiniBoss12* boss = Start<MiniBoss12>(17);
    ASSERT_NE(boss, nullptr);
    At(9.6);
    const sky::Vec3 spot{boss->StartPositon[0]->position().x, -3.0f, 0.0f};
    // 120 frames from 9.6 s reach 11.6 s, which takes in the left laser's sweep. The fighter is
    // put back before each step to hold its spot unshielded, and the loop ends once it is down
    // because PlaceFighter would revive it.
    for (int i = 0; i < 120 && !FighterDown(); ++i) {
        PlaceFighter(spot);
        Step();
    }
    EXPECT_TRUE(FighterDown());
    EXPECT_NE(boss->target, nullptr);
}

TEST_F(AimingBossTest, AStoppedGunnerLaunchesNothingMoreAndParksItsShells) {
    MiniBoss12* boss = Start<MiniBoss12>(17);
    ASSERT_NE(boss, nullptr);
    At(3.0);
    // Launched at about 1.5 and 2.8 s, both shells are still in the air, as the first burst is not
    // due until 4.0 s.
    ASSERT_EQ(boss->Launched(), 2);
    boss->Stop();
    EXPECT_FALSE(boss->isFire);
    EXPECT_EQ(boss->dokho, 0);
    const int bursts = boss->Bursts();
    StepWithTheFighterAside(12.0);
    EXPECT_EQ(boss->Launched(), 2);
    EXPECT_EQ(boss->Bursts(), bursts) << "no pending burst goes off";
    EXPECT_FALSE(Drawn(boss->line[0]));
    // The first stop left 0 here. With 3 in its place, a second Stop that did its work again would
    // show.
    boss->dokho = 3;
    boss->Stop();
    EXPECT_EQ(boss->dokho, 3) << "a second stop does nothing";
}

// --- The whisk boss ---------------------------------------------------------------------------

TEST_F(AimingBossTest, TheWhiskBossAimsTwiceThenSummonsOnItsTimer) {
    MiniBoss8* boss = Start<MiniBoss8>(22);
    ASSERT_NE(boss, nullptr);
    // Normal: a wait of 2.6 s, an attack every 6.2 s, the first 1.2 s after the start; the
    // third is a summoning, which holds the timer until the boss is back to idle (2.1 s).
    struct Check {
        double at;
        int volleys, summons, minions;
        bool marker, streaming;
    };
    // Attacks fall at about 1.2, 7.4 and 13.6 s. The summoning holds the timer for 2.1 s, so the
    // fourth comes at 13.6 + 2.1 + 6.2 = 21.9 s, between the last two samples.
    const Check checks[] = {
        {1.0, 0, 0, 0, false, false},  {1.5, 1, 0, 0, true, false},  {4.0, 1, 0, 0, true, true},
        {6.8, 1, 0, 0, false, false},  {7.6, 2, 0, 0, true, false},  {10.2, 2, 0, 0, true, true},
        {13.9, 2, 1, 0, false, false}, {14.5, 2, 1, 6, false, false}, {17.9, 2, 1, 3, false, false},
        {21.6, 2, 1, 3, false, false}, {22.2, 3, 1, 3, true, false},
    };
    for (const Check& c : checks) {
        At(c.at);
        EXPECT_EQ(boss->Volleys(), c.volleys) << "at " << c.at << " s";
        EXPECT_EQ(boss->Summons(), c.summons) << "at " << c.at << " s";
        EXPECT_EQ(ActiveMinions(*boss), c.minions) << "at " << c.at << " s";
        EXPECT_EQ(boss->Target->gameObject()->activeSelf(), c.marker) << "at " << c.at << " s";
        const bool streaming = boss->patternLinearShots[0]->IsEmitting() || boss->patternLinearShots[1]->IsEmitting();
        EXPECT_EQ(streaming, c.streaming) << "at " << c.at << " s";
    }
    // Both kinds of attack are counted: three volleys and one summoning.
    EXPECT_EQ(boss->CountTime, 4);
}

TEST_F(AimingBossTest, AVolleyFiresAtWhereTheFighterStoodWhenTheMarkerLeft) {
    MiniBoss8* boss = Start<MiniBoss8>(22);
    ASSERT_NE(boss, nullptr);
    // Just before the first attack at 1.2 s, so the volley takes the spot set on the next line.
    At(1.1);
    PlaceFighter({-1.0f, -4.0f, 0.0f});
    for (int i = 0; i < 30 && boss->Volleys() == 0; ++i) Step();
    ASSERT_EQ(boss->Volleys(), 1);
    // The fighter slips away; the marker still lands where it was.
    PlaceFighter({3.5f, -4.0f, 0.0f});
    Step(70);
    const sky::Vec3 marker = boss->Target->position();
    EXPECT_NEAR(marker.x, -1.0f, 0.02f);
    EXPECT_NEAR(marker.y, -4.0f, 0.02f);
    EXPECT_EQ(boss->patternLinearShots[1]->target(), boss->Target.get()) << "the second whisk aims at the marker";
    EXPECT_TRUE(Drawn(boss->line[1])) << "its aim line runs toward the marker";
}

TEST_F(AimingBossTest, AMinionThatReachesTheFighterKillsIt) {
    MiniBoss8* boss = Start<MiniBoss8>(22);
    ASSERT_NE(boss, nullptr);
    At(14.3);
    ASSERT_EQ(ActiveMinions(*boss), 6);
    // Stand on the right group's flight line: from its first minion toward the fighter.
    const sky::Vec3 from = boss->twoTwin[3]->transform()->position();
    const sky::Vec3 spot{1.0f, -4.0f, 0.0f};
    (void)from;
    // Gives the six minions 240 frames, or four seconds, to arrive.
    for (int i = 0; i < 240 && !FighterDown(); ++i) {
        PlaceFighter(spot);
        Step();
    }
    EXPECT_TRUE(FighterDown());
}

TEST_F(AimingBossTest, TheWhiskBossCountKeepsAcrossAStop) {
    MiniBoss8* boss = Start<MiniBoss8>(22);
    ASSERT_NE(boss, nullptr);
    // The first volley has gone off, so the count stands at 1 and must survive the stop. The 8 s
    // stepped below pass 7.4 s, when the next attack would come if the timer still ran.
    At(1.5);
    boss->Stop();
    EXPECT_FALSE(boss->is1);
    EXPECT_FALSE(boss->Target->gameObject()->activeSelf());
    EXPECT_EQ(boss->CountTime, 1);
    StepWithTheFighterAside(8.0);
    EXPECT_EQ(boss->Volleys(), 1) << "a stopped boss attacks no more";
    boss->dokho = 2;
    boss->Stop();
    EXPECT_EQ(boss->dokho, 2);
}

TEST_F(AimingBossTest, PicturesOfTheAimingBossesFiring) {
    MiniBoss12* gunner = Start<MiniBoss12>(17);
    ASSERT_NE(gunner, nullptr);
    At(4.3);
    Shot("boss17_shells.png");
    // Inside the left laser's sweep, which the timetable test sees drawn at 10.3 s and gone by
    // 11.45 s.
    At(10.4);
    EXPECT_TRUE(Drawn(gunner->line[0]));
    Shot("boss17_left_laser.png");
}

TEST_F(AimingBossTest, PicturesOfTheWhiskBossFiring) {
    MiniBoss8* boss = Start<MiniBoss8>(22);
    ASSERT_NE(boss, nullptr);
    // The three times catch the marker before any bullets stream, then the volley, then the
    // summoned minions.
    At(2.3);
    Shot("boss22_marker.png");
    At(4.2);
    Shot("boss22_volley.png");
    At(14.9);
    Shot("boss22_summon.png");
}

}  // namespace
