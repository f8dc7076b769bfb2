/*
 * Plays two laser bosses through their attack turns and reads what they draw and emit at set
 * moments. At moves the fight to a time counted in seconds, and the checks then look at the line
 * renderers, shot emitters and turn counter. Other tests place the fighter under a beam to see
 * that warnings do no harm and beams do, or stop a boss in mid-beam to see that it clears up once.
 * One test draws beams without any boss, to check that the texture keeps its scale over a long
 * session. The last ones save pictures at moments taken from the same timetable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/bosses/BossLaser.h"
#include "game/bosses/MiniBoss11.h"
#include "game/bosses/MiniBoss14.h"
#include "game/player/PlayerController.h"
#include "game/combat/Shield.h"
#include "tests/game/bosses/MiniBossFixture.h"

namespace {

using Game::Core::GameState;

using LaserBossTest = skytest::MiniBossTest;
using skytest::Drawn;
using skytest::LengthOf;

// --- The rotor boss with its five pods ----------------------------------------------------------

enum class Phase { Rest, SmallWarning, SmallBeam, BigWarning, BigBeam };

// Turns a phase into text so that a failed comparison prints words and not a bare number. The
// return after the switch is reached only by a value outside the enum.
const char* Name(Phase p) {
    switch (p) {
        case Phase::Rest: return "rest";
        case Phase::SmallWarning: return "pod warning";
        case Phase::SmallBeam: return "pod beam";
        case Phase::BigWarning: return "big warning";
        case Phase::BigBeam: return "big beam";
    }
    return "?";
}

// Deduces the phase purely from the lines drawn, in order of precedence: the big laser before the
// pods, and each beam before its warning. If one pod fires while another still shows its warning,
// the answer is the pod beam.
Phase Observe(const MiniBoss14& boss) {
    if (Drawn(boss.BigLine)) return Phase::BigBeam;
    if (Drawn(boss.BiglineNotification)) return Phase::BigWarning;
    for (const auto& pod : boss.children) {
        if (Drawn(pod->lineShoot)) return Phase::SmallBeam;
    }
    for (const auto& pod : boss.children) {
        if (Drawn(pod->lineSignal)) return Phase::SmallWarning;
    }
    return Phase::Rest;
}

TEST_F(LaserBossTest, TheRotorBossFiresTwoPodTurnsForEveryBigLaser) {
    MiniBoss14* boss = Start<MiniBoss14>(16);
    ASSERT_NE(boss, nullptr);
    // Normal: turns of 3.2 s on and 1.6 s off, a warning of 1 s (the warning factor times the
    // time factor 1), the first turn at once.
    struct Check {
        double at;
        Phase phase;
        int turns;
    };
    // A turn lasts 3.2 + 1.6 = 4.8 s, so turns begin at 0, 4.8, 9.6, 14.4 and 19.2 s and run pod,
    // big, pod, pod, big. The check at 5.3 s is 0.5 s into turn 2, inside its warning. At 6.5 s
    // the same turn is 1.7 s old and the beam is on, and at 8.7 s it is 3.9 s old and resting.
    const Check checks[] = {
        {0.5, Phase::SmallWarning, 1}, {2.0, Phase::SmallBeam, 1},  {3.9, Phase::Rest, 1},
        {5.3, Phase::BigWarning, 2},   {6.5, Phase::BigBeam, 2},    {8.7, Phase::Rest, 2},
        {10.1, Phase::SmallWarning, 3}, {12.0, Phase::SmallBeam, 3}, {14.9, Phase::SmallWarning, 4},
        {17.0, Phase::SmallBeam, 4},   {19.7, Phase::BigWarning, 5}, {21.0, Phase::BigBeam, 5},
    };
    for (const Check& c : checks) {
        At(c.at);
        // One side is made a std::string so that the texts are compared, since two plain char
        // pointers would be compared by address.
        EXPECT_EQ(Name(Observe(*boss)), std::string(Name(c.phase))) << "at " << c.at << " s";
        EXPECT_EQ(boss->Turns(), c.turns) << "at " << c.at << " s";
    }
}

TEST_F(LaserBossTest, APodBeamGrowsDownFromItsMuzzleAndThePodNearestTheFighterFires) {
    MiniBoss14* boss = Start<MiniBoss14>(16);
    ASSERT_NE(boss, nullptr);
    At(2.0);
    const MiniBoss14_Bullet* nearest = boss->children[static_cast<size_t>(boss->IndexMin)].get();
    ASSERT_TRUE(Drawn(nearest->lineShoot));
    // The fighter waits far right: the right-hand pod is the nearest.
    EXPECT_EQ(boss->IndexMin, MiniBoss14::kPods - 1);
    // Point 0 is the muzzle and point 1 the tip. The warning takes the first second, so at 2.0 s
    // the beam has grown for one second and at 3.0 s for two.
    const sky::LineRenderer& beam = *nearest->lineShoot.get();
    EXPECT_NEAR(beam.GetPosition(0).x, beam.GetPosition(1).x, 1e-4f) << "straight down";
    EXPECT_GT(beam.GetPosition(0).y, beam.GetPosition(1).y);
    // One second of beam at five units a second.
    EXPECT_NEAR(LengthOf(beam), 5.0f, 0.2f);
    At(3.0);
    EXPECT_NEAR(LengthOf(*nearest->lineShoot.get()), 10.0f, 0.2f) << "it keeps growing while it is on";
    // Only the chosen pods fire.
    int firing = 0;
    for (const auto& pod : boss->children) firing += Drawn(pod->lineShoot) ? 1 : 0;
    EXPECT_EQ(firing, static_cast<int>(boss->FiringPods().size()));
}

TEST_F(LaserBossTest, APodWarnsFirstThenItsBeamKillsTheFighterUnderIt) {
    MiniBoss14* boss = Start<MiniBoss14>(16);
    ASSERT_NE(boss, nullptr);
    bool downDuringWarning = false;
    int frame = 0;
    for (; frame < 150 && !FighterDown(); ++frame) {
        const MiniBoss14_Bullet* pod = boss->children[static_cast<size_t>(boss->IndexMin)].get();
        // The fighter is put back under the nearest pod before every step, because IndexMin and
        // the pod's place can change from frame to frame.
        PlaceFighter({pod->startShootPos->position().x, -1.0f, 0.0f});
        Step();
        // The warning lasts 60 frames. Watching only the first 55 keeps clear of the frame in
        // which the beam takes over.
        if (frame < 55 && FighterDown()) downDuringWarning = true;
    }
    EXPECT_FALSE(downDuringWarning) << "the warning line does no harm";
    EXPECT_TRUE(FighterDown()) << "the beam's line cast found the fighter";
    EXPECT_GT(frame, 60) << "not before the warning's second was over";
    EXPECT_EQ(manager->State(), GameState::Setup) << "play is held until the respawn";
}

TEST_F(LaserBossTest, ABeamHarmsNoFighterWhileTheLevelIsNotBeingPlayed) {
    MiniBoss14* boss = Start<MiniBoss14>(16);
    ASSERT_NE(boss, nullptr);
    At(1.5);
    // At 1.5 s the beam is already on. Pausing the play state leaves the cast running, as the hit
    // found below shows, so it is the state check that spares the fighter.
    manager->SetState(GameState::Pause);
    for (int i = 0; i < 60; ++i) {
        const MiniBoss14_Bullet* pod = boss->children[static_cast<size_t>(boss->IndexMin)].get();
        PlaceFighter({pod->startShootPos->position().x, -1.0f, 0.0f});
        Step();
    }
    EXPECT_NE(boss->children[static_cast<size_t>(boss->IndexMin)]->hit, nullptr) << "the cast found the fighter";
    EXPECT_FALSE(FighterDown());
}

TEST_F(LaserBossTest, TheBigLaserEndsTenUnitsFromTheFieldsCentreAlongTheAim) {
    MiniBoss14* boss = Start<MiniBoss14>(16);
    ASSERT_NE(boss, nullptr);
    At(6.5);
    ASSERT_TRUE(Drawn(boss->BigLine));
    // The end point is measured from the origin, not from the muzzle, so it is the point's own
    // length that must be 10 and not the beam's. Divided by 10, it must match the unit vector of
    // Target2.
    const sky::Vec3 end = boss->BigLine->GetPosition(1);
    EXPECT_NEAR(end.Length(), 10.0f, 1e-3f);
    const sky::Vec3 aim = boss->Target2.Normalized();
    EXPECT_NEAR(end.x / 10.0f, aim.x, 1e-3f);
    EXPECT_NEAR(end.y / 10.0f, aim.y, 1e-3f);
    EXPECT_FALSE(Drawn(boss->BiglineNotification)) << "the warning is gone once the beam is on";
}

TEST_F(LaserBossTest, ABeamInAFightRepeatsItsTextureByItsLength) {
    MiniBoss14* boss = Start<MiniBoss14>(16);
    ASSERT_NE(boss, nullptr);
    const float perUnit = boss->children[0]->look.textureScale / 100.0f;
    // Two moments in turn 1 and two in turn 3, each pair a second apart while the beam grows.
    // Repeats divided by length must stay constant although the length itself changes a lot.
    for (double at : {1.5, 2.5, 11.5, 12.5}) {
        At(at);
        const sky::LineRenderer& beam = *boss->children[static_cast<size_t>(boss->IndexMin)]->lineShoot.get();
        ASSERT_TRUE(Drawn(boss->children[static_cast<size_t>(boss->IndexMin)]->lineShoot)) << at;
        EXPECT_NEAR(beam.material().mainTextureScale.x / LengthOf(beam), perUnit, 1e-3f) << "at " << at << " s";
    }
}

class LaserLineTest : public skytest::EngineTest {};

TEST_F(LaserLineTest, TheTilingStaysTheSameAfterALongSession) {
    sky::GameObject* probe = sky::GameObject::Create("probe");
    auto* line = probe->AddComponent<sky::LineRenderer>();
    const Bosses::LaserLook look;
    const float first = Bosses::DrawBeam(*line, {0, 0, 0}, {0, -8, 0}, look);
    EXPECT_FLOAT_EQ(first, 8.0f * look.textureScale / 100.0f);
    // A few hours of game time go by before the next beam.
    sky::Time::SetTimeScale(100.0f);
    Step(60 * 60 * 2);
    sky::Time::SetTimeScale(1.0f);
    ASSERT_GT(sky::Time::time(), 7000.0);
    EXPECT_FLOAT_EQ(Bosses::DrawBeam(*line, {0, 0, 0}, {0, -8, 0}, look), first);
    EXPECT_FLOAT_EQ(line->material().mainTextureScale.x, first);
    // The scroll offset is derived from time, so it has to be wrapped into 0 to 1. Left to grow,
    // it would lose precision as a float.
    EXPECT_GE(line->material().mainTextureOffset.x, 0.0f);
    EXPECT_LT(line->material().mainTextureOffset.x, 1.0f) << "the scroll stays a fraction";
    // A longer beam repeats more often, never stretching one repeat.
    EXPECT_FLOAT_EQ(Bosses::DrawBeam(*line, {0, 0, 0}, {0, -4, 0}, look), first / 2.0f);
}

TEST_F(LaserBossTest, TheRotorBossStopsOnceAndRestoresItsRows) {
    StartBoss(16);
    auto* boss = dynamic_cast<MiniBoss14*>(Script());
    ASSERT_NE(boss, nullptr);
    // The difficulty has to be on the body before the script starts, because the start copies it
    // into dokho and picks the row by it. The loop after this allows 15 s for the entry.
    boss->done->doKhoBoss = 2;
    for (int i = 0; i < 900 && !boss->isCanbeStop; ++i) {
        KeepTheFighterAside();
        Step();
    }
    ASSERT_TRUE(boss->isCanbeStop);
    EXPECT_EQ(boss->dokho, 2);
    EXPECT_FLOAT_EQ(boss->heso, 0.72f) << "Hell's row";
    StepWithTheFighterAside(6.5);
    ASSERT_TRUE(Drawn(boss->BigLine));
    // Stopped while the big beam is on, the worst moment for leaving a line behind.
    boss->Stop();
    EXPECT_FALSE(boss->isCanbeStop);
    EXPECT_FALSE(boss->is1) << "the base stop ran";
    EXPECT_EQ(boss->dokho, 0);
    EXPECT_FALSE(boss->isFire);
    EXPECT_FALSE(Drawn(boss->BigLine)) << "no beam left hanging";
    // A second stop changes nothing.
    boss->dokho = 7;
    boss->Stop();
    EXPECT_EQ(boss->dokho, 7);
    StepWithTheFighterAside(1.0);
    // A second later there is still no line, so no turn that was already under way has drawn one
    // after the stop.
    EXPECT_EQ(Observe(*boss), Phase::Rest);
}

TEST_F(LaserBossTest, DailyRowsStandInOnlyWhenTheyCoverTheTier) {
    struct Case {
        int dailyRows;
        float heso;
        const char* what;
    };
    // The full table runs from 0.6 to 1.05 in nine steps of 0.05, and the expected factor is four
    // steps up, 0.8. Two daily rows do not reach index 5, so the whole daily table is ignored and
    // the authored 0.62 applies. No clamp to the last daily row takes place here.
    const Case cases[] = {{10, 0.6f + (1.05f - 0.6f) / 9.0f * 4.0f, "a full daily table: row 5"},
                          {2, 0.62f, "a short daily table: the authored row 5 stays"}};
    for (const Case& c : cases) {
        StartBoss(16);
        auto* boss = dynamic_cast<MiniBoss14*>(Script());
        ASSERT_NE(boss, nullptr);
        // The table is cut and the index set before the script starts, since the start decides
        // which rows stand in.
        boss->templateBossDailyChallenger2.resize(static_cast<size_t>(c.dailyRows));
        boss->done->doKhoBoss = 5;
        manager->SetMode(Game::Core::GameMode::DailyChallenger);
        for (int i = 0; i < 900 && !boss->isCanbeStop; ++i) {
            KeepTheFighterAside();
            Step();
        }
        ASSERT_TRUE(boss->isCanbeStop);
        EXPECT_NEAR(boss->heso, c.heso, 1e-4f) << c.what;
        boss->Stop();
        EXPECT_FLOAT_EQ(boss->InfoBoss[5].HesoSpeed, 0.62f) << "the authored rows are back";
        // The next pass starts its boss in the ordinary boss mode again and switches to the daily
        // mode only afterwards.
        manager->SetMode(Game::Core::GameMode::Boss);
    }
}

// --- The twin-cannon boss ---------------------------------------------------------------------

bool Emitting(const std::vector<sky::Ref<sky::Shot>>& shots) {
    for (const auto& shot : shots) {
        if (shot && shot->IsEmitting()) return true;
    }
    return false;
}

TEST_F(LaserBossTest, TheCannonBossTurnsRunAVolleyABigLaserAndAnotherVolley) {
    MiniBoss11* boss = Start<MiniBoss11>(19);
    ASSERT_NE(boss, nullptr);
    // Normal: turns of 5 s (3.2 on, 1.8 off), a warning of 1.1 s.
    struct Check {
        double at;
        bool volley2, volley3, warning, beam, aiming;
        const char* what;
    };
    // Turns begin every 5 s: two-stream volley, big laser, three-stream volley, then the
    // two-stream volley again. In the laser turn the warning runs from 5.0 to 6.1 s and the beam
    // to 8.2 s, so 5.5, 7.0 and 9.0 s fall into warning, beam and rest.
    const Check checks[] = {
        {0.3, true, false, false, false, false, "two-stream volley, the aim held"},
        {1.7, false, false, false, false, true, "aiming again 1.4 s after the volley began"},
        {5.5, false, false, true, false, false, "big-laser warning"},
        {7.0, false, false, false, true, false, "both big lasers"},
        {9.0, false, false, false, false, true, "the laser's rest"},
        {10.2, false, true, false, false, true, "three-stream volley"},
        {15.2, true, false, false, false, false, "two-stream volley again"},
        {20.5, false, false, true, false, false, "the next big laser"},
    };
    for (const Check& c : checks) {
        At(c.at);
        EXPECT_EQ(Emitting(boss->patternLinearLock), c.volley2) << c.what;
        EXPECT_EQ(Emitting(boss->patternLinearShots), c.volley3) << c.what;
        EXPECT_EQ(Drawn(boss->line2[0]) && Drawn(boss->line2[1]), c.warning) << c.what;
        EXPECT_EQ(Drawn(boss->BigLine[0]) && Drawn(boss->BigLine[1]), c.beam) << c.what;
        // FireOrDone is true while the aim is held, so aiming is its opposite. The two-stream
        // volley holds the aim at its start, while the three-stream volley at 10.2 s goes on
        // aiming.
        EXPECT_EQ(!boss->FireOrDone, c.aiming) << c.what;
    }
}

TEST_F(LaserBossTest, TheCannonBossBigLasersKillTheFighterTheyWereAimedAt) {
    MiniBoss11* boss = Start<MiniBoss11>(19);
    ASSERT_NE(boss, nullptr);
    // The laser turn begins at 5.0 s and its beam at 6.1 s, about 72 frames from here. The first
    // 60 frames therefore lie wholly before the beam, and the limit of 150 reaches to 7.4 s, well
    // into it.
    At(4.9);
    bool downDuringWarning = false;
    for (int i = 0; i < 150 && !FighterDown(); ++i) {
        // Holding the fighter on one spot means that it is still there when the beam follows the
        // aim taken earlier.
        PlaceFighter({0.0f, -4.0f, 0.0f});
        Step();
        if (i < 60 && FighterDown()) downDuringWarning = true;
    }
    EXPECT_FALSE(downDuringWarning);
    EXPECT_TRUE(FighterDown());
    EXPECT_NE(boss->target, nullptr);
}

TEST_F(LaserBossTest, TheCannonBossStopsOnce) {
    MiniBoss11* boss = Start<MiniBoss11>(19);
    ASSERT_NE(boss, nullptr);
    // Both big lasers are on at this moment, so the stop has a beam to remove.
    At(7.0);
    boss->Stop();
    EXPECT_FALSE(boss->isFire);
    EXPECT_FALSE(boss->is1);
    EXPECT_FALSE(Drawn(boss->BigLine[0]));
    // A mark the first stop did not leave, which shows whether the second one resets the index
    // again.
    boss->dokho = 4;
    boss->Stop();
    EXPECT_EQ(boss->dokho, 4) << "a second stop does nothing";
}

// --- Pictures ---------------------------------------------------------------------------------

TEST_F(LaserBossTest, PicturesOfTheLaserBossesFiring) {
    MiniBoss14* rotor = Start<MiniBoss14>(16);
    ASSERT_NE(rotor, nullptr);
    At(2.6);
    EXPECT_EQ(Observe(*rotor), Phase::SmallBeam);
    Shot("boss16_pod_lasers.png");
    // This is 0.7 s into turn 2, inside the warning, and 7.0 s is 2.2 s into it, with the beam on
    // until 3.2 s.
    At(5.5);
    Shot("boss16_big_warning.png");
    At(7.0);
    EXPECT_EQ(Observe(*rotor), Phase::BigBeam);
    Shot("boss16_big_laser.png");
}

TEST_F(LaserBossTest, PicturesOfTheCannonBossFiring) {
    MiniBoss11* boss = Start<MiniBoss11>(19);
    ASSERT_NE(boss, nullptr);
    // The three moments fall into the first volley, the warning that begins at 5.0 s and the beam
    // that follows it at 6.1 s.
    At(0.8);
    Shot("boss19_volley.png");
    At(5.6);
    Shot("boss19_warning.png");
    At(7.0);
    EXPECT_TRUE(Drawn(boss->BigLine[0]));
    Shot("boss19_big_lasers.png");
}

}  // namespace
