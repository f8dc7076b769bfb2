/*
 * Drives enemy guns, line movers, the slow-motion hint and dives through simulated time, then
 * compares counts, velocities and positions with worked values. Each fixture starts a level with
 * bodies, puts the fighter at a known spot and sets the play state before a test arms anything.
 * The gun tests use a gun on an object of their own, the hint tests add a present to that scene,
 * and the dive tests borrow a living body from the wave. Time passes in Step and StepSeconds, so a
 * setting must be made before the step that should see it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/bullet/BulletPool.h"
#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Time.h"
#include "game/combat/ManageSpawPresent.h"
#include "game/core/MGameManager.h"
#include "game/save/PlayerSave.h"
#include "game/waves/Enemyshoot1.h"
#include "game/waves/FindAndFly2.h"
#include "tests/support/HazardFixture.h"

namespace {

using Game::Core::GameState;

class GunTest : public skytest::HazardTest {
protected:
    // The gun sits at y = 3, seven units above the fighter, because a gun low on the screen holds
    // its fire. The component is fetched only after ArmBody has armed the object, and the tests
    // use the pointer without checking it.
    void SetUp() override {
        HazardTest::SetUp();
        StartWithBodies();
        PlaceFighter({0.0f, -4.0f, 0.0f});
        manager->SetState(GameState::Playing);
        gunObject = sky::GameObject::Create("Gun");
        gunObject->transform()->SetPosition({0.0f, 3.0f, 0.0f});
        HazardTemplates::ArmBody(*gunObject);
        gun = gunObject->GetComponent<Enemyshoot1>();
        Step();
    }
    sky::GameObject* gunObject = nullptr;
    Enemyshoot1* gun = nullptr;
};

TEST_F(GunTest, AFixedRateGunFiresWhenItsWaitRunsOutThenAtItsRate) {
    // A fixed-rate gun: the fourth argument is the wait before the first shot (1 s), the fifth the
    // gap between shots (0.5 s), the sixth the fall speed and the seventh whether it aims.
    gun->Setup(false, true, 0.0f, 1.0f, 0.5f, -7.0f, false, 0.0f);
    struct Check {
        double at;
        int shots;
    };
    // Shots at 1 s, 1.5 s, 2 s, ... after the gun starts counting.
    const Check checks[] = {{0.95, 0}, {1.05, 1}, {1.45, 1}, {1.55, 2}, {2.05, 3}, {3.05, 5}};
    // The times in the table are absolute, so each pass steps only the difference. They sit 0.05 s
    // to either side of a shot to absorb frame rounding; by 3.05 s the shots at 1, 1.5, 2, 2.5 and
    // 3 s make five.
    double now = 0.0;
    for (const Check& c : checks) {
        StepSeconds(c.at - now);
        now = c.at;
        EXPECT_EQ(gun->ShotsFired(), c.shots) << "at " << c.at << " s";
    }
}

TEST_F(GunTest, ARandomGunWithNoLongestWaitStillLeavesRoomBetweenEggs) {
    gun->Setup(true, false, 0.0f, 0.0f, 0.0f, -7.0f, false, 0.2f);
    StepSeconds(2.2);
    // Two seconds of firing at the shortest wait: about eight eggs, not one per frame.
    EXPECT_GE(gun->ShotsFired(), 7);
    // The upper bound matters most: with no gap between eggs, 2.2 s at 60 frames a second would
    // give over a hundred shots.
    EXPECT_LE(gun->ShotsFired(), 9);
}

TEST_F(GunTest, AGunLowOnTheScreenHoldsItsFireAndItsClock) {
    gunObject->transform()->SetPosition({0.0f, -3.0f, 0.0f});
    gun->Setup(false, true, 0.0f, 1.0f, 0.5f, -7.0f, false, 0.0f);
    // Three seconds would be enough for several shots if the clock ran, so zero shots and an
    // untouched wait together show that the gun is frozen, not merely silent.
    StepSeconds(3.0);
    EXPECT_EQ(gun->ShotsFired(), 0);
    EXPECT_FLOAT_EQ(gun->timeWaitFromSpawToSpawAllBullet, 1.0f) << "the wait did not count down";
    gunObject->transform()->SetPosition({0.0f, 3.0f, 0.0f});
    // The full 1 s wait still lies ahead after the move up, so exactly one shot fits into 1.05 s.
    // A clock that had run while the gun was low would have fired more.
    StepSeconds(1.05);
    EXPECT_EQ(gun->ShotsFired(), 1);
}

TEST_F(GunTest, EggsFallStraightOrFlyAtTheFighter) {
    struct Case {
        const char* what;
        sky::Vec3 gunAt;
        sky::Vec3 fighterAt;
        bool aimed;
        sky::Vec2 velocity;
    };
    // Aiming keeps the speed and changes the direction. From (3, 3) to (0, -1) the line is (-3,
    // -4) with length 5, so a speed of 7 gives (-4.2, -5.6). When gun and fighter share a spot the
    // line has no length and no direction, so the egg must drop at kSlowestFall instead.
    const Case cases[] = {
        {"straight down", {1.0f, 3.0f, 0.0f}, {0.0f, -4.0f, 0.0f}, false, {0.0f, -7.0f}},
        {"aimed below", {0.0f, 3.0f, 0.0f}, {0.0f, -4.0f, 0.0f}, true, {0.0f, -7.0f}},
        {"aimed across", {3.0f, 3.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, true, {-4.2f, -5.6f}},
        {"aimed from the fighter's own spot falls slowly", {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, true,
         {0.0f, MoveInLine::kSlowestFall}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceFighter(c.fighterAt);
        gunObject->transform()->SetPosition(c.gunAt);
        gun->Setup(false, true, 0.0f, 0.0f, 100.0f, -7.0f, c.aimed, 0.0f);
        // Clearing this after Setup makes the shot due in the very next step, while the 100 s gap
        // keeps a second one out of the case.
        gun->fireRateSpawAllBullet = 0.0f;
        const int before = gun->ShotsFired();
        Step();
        ASSERT_EQ(gun->ShotsFired(), before + 1);
        MoveInLine* egg = gun->bulletInstant.get();
        ASSERT_NE(egg, nullptr);
        EXPECT_NEAR(egg->speedx, c.velocity.x, 1e-3f);
        EXPECT_NEAR(egg->speedy, c.velocity.y, 1e-3f);
        // Dividing by the length of a zero line would give NaN, which a velocity check alone might
        // not show in the turn of the egg's picture, so the child's angle is checked too.
        EXPECT_TRUE(std::isfinite(egg->transform()->GetChild(0)->localEulerAngles().z));
        // The gun and its egg are both stopped, so that neither carries over into the next case,
        // which uses the same gun.
        gun->Dungban();
        egg->Stop();
    }
}

TEST_F(GunTest, TheAimTurnOfAnEggIsTheLineFoldedToAHalfTurn) {
    struct Case {
        sky::Vec2 direction;
        float degrees;
    };
    // The turn is measured from straight up, and a line to the right turns negative. Straight down
    // gives 0 rather than 180, since the line is the same one, and a zero direction must also give
    // 0.
    const Case cases[] = {{{0.0f, 1.0f}, 0.0f},  {{1.0f, 1.0f}, -45.0f}, {{-1.0f, 1.0f}, 45.0f},
                          {{1.0f, 0.0f}, -90.0f}, {{0.0f, -1.0f}, 0.0f}, {{0.0f, 0.0f}, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Enemyshoot1::AimRotation(c.direction), c.degrees, 1e-3f) << c.direction.x << "," << c.direction.y;
    }
}

TEST_F(GunTest, TheEmittersFireTheirPatternsAndTheDeathRingSpacesWholeDegrees) {
    // Counted before the emitter is armed, so bullets already in the shared pool cannot pass for
    // its own.
    const size_t live = sky::BulletPool::Get().LiveCount();
    // Armed as a spawner arms a body that just came out of the pool.
    gunObject->SetActive(false);
    gunObject->SetActive(true);
    gun->MultiRay(6, 3.0f, 3, 1.0f);
    EXPECT_TRUE(gun->isNhieutia);
    EXPECT_EQ(gun->nwayShot->params().wayCount, 3);
    EXPECT_FLOAT_EQ(gun->DanNhieutia->afterDelay(0), 1.0f);
    StepSeconds(0.3);
    EXPECT_GT(sky::BulletPool::Get().LiveCount(), live) << "the multi-way emitter started 0.2 s after the gun";

    // The multi-way emitter is left on while this one is armed, so that the death check further
    // down finds both flags set and can show that both are cleared.
    gun->Chase(4, 2.0f, 0.5f, 3.0f, 0.7f);
    EXPECT_TRUE(gun->isDuoi);
    EXPECT_EQ(gun->homingShot->params().bulletCount, 4);
    EXPECT_FLOAT_EQ(gun->homingShot->params().autoReleaseTime, 3.0f);

    gun->SetShootEnemyOnDie(true, 7);
    // The ring's step is 360 divided by the bullet count, cut to whole degrees: 360 / 7 = 51.4
    // becomes 51. Each ring emitter gets the same values.
    for (const auto& ring : gun->NwayShotNhim) {
        EXPECT_EQ(ring->params().bulletCount, 7);
        EXPECT_FLOAT_EQ(ring->params().angleStep, 51.0f);
    }
    gun->SetShootEnemyOnDie(true, 0);
    EXPECT_FLOAT_EQ(gun->NwayShotNhim[0]->params().angleStep, 0.0f) << "no ring, no division by zero";
    gun->SetShootEnemyOnDie(true, 12);
    // Taken again right before the death, because the other emitters may have put bullets in the
    // air by now. The check asks for at least twelve more, not exactly twelve.
    const size_t beforeRing = sky::BulletPool::Get().LiveCount();
    gun->OnBodyDied();
    EXPECT_GE(sky::BulletPool::Get().LiveCount(), beforeRing + 12) << "the ring goes off at death";
    EXPECT_FALSE(gun->isNhieutia);
    EXPECT_FALSE(gun->isDuoi);
}

TEST_F(GunTest, AMissingBulletLookFallsBackToTheFirst) {
    // An index past the end of the list must not be used to read it; the first entry stands in, so
    // the list needs at least one.
    gun->NoSpriteBullet = 99;
    EXPECT_EQ(gun->BulletSprite(), gun->SpriteAllBulletEnemy.front());
}

// --- Line movers -----------------------------------------------------------------------------

TEST_F(GunTest, ALineMoverAdvancesByItsVelocityTimesTheScreenFactors) {
    // The fighter stands at x = -2.5, clear of an egg that drifts right from x = 0. A hit would
    // cut the flight short and spoil the measured distance.
    PlaceFighter({-2.5f, -4.0f, 0.0f});
    MoveInLine* egg = Egg({0.0f, 3.0f, 0.0f}, {1.0f, -2.0f});
    ASSERT_NE(egg, nullptr);
    const sky::Vec3 start = egg->transform()->position();
    Step(60);
    const sky::Vec3 end = egg->transform()->position();
    // Sixty steps make one second, so the distances show the factors directly: 1 x 1.25 across and
    // -2 x 1.15 = -2.3 down.
    EXPECT_NEAR(end.x - start.x, 1.25f, 0.03f);
    EXPECT_NEAR(end.y - start.y, -2.3f, 0.05f);
}

// --- The first-play slow-motion hint ----------------------------------------------------------

class SlowMotionHintTest : public GunTest {
protected:
    void SetUp() override {
        GunTest::SetUp();
        // A brand-new player in the first-play tutorial.
        Game::Save::PlayerSave::Instance()->SetTutorialStartGame(false);
        PlaceFighter({0.0f, -3.0f, 0.0f});
        // Only the presents of the test are about.
        ManageSpawPresent::Instance()->StopSpawPresentOnBoss();
        // Any other mover near the fighter could hold the slow motion as well, and the time scale
        // would then not return to 1 when the test's present lets go.
        for (MoveInLine* mover : sky::FindObjectsOfType<MoveInLine>()) mover->gameObject()->SetActive(false);
        Step();
    }
    // A bullet present that stands near the fighter and waits out the hint's start.
    MoveInLine* NearPresent() {
        // This is 2 units across and 2 up from the fighter, about 2.8 away. With its speeds at
        // zero it stays at that distance for as long as a test waits. A null result is passed on
        // for the caller to assert.
        MoveInLine* present = ManageSpawPresent::Instance()->InstantPresent(8, {2.0f, -1.0f, 0.0f});
        if (present == nullptr) return nullptr;
        present->isPlayerDie = true;
        present->ControlSpeed(0.0f, 0.0f);
        present->speedy = 0.0f;
        return present;
    }
};

TEST_F(SlowMotionHintTest, TheHintSlowsNormalPlayNearTheFighterAndGivesTheSpeedBack) {
    MoveInLine* present = NearPresent();
    ASSERT_NE(present, nullptr);
    StepSeconds(2.1);
    EXPECT_FLOAT_EQ(sky::Time::timeScale(), MoveInLine::kHintTimeScale);
    present->Stop();
    // The release is checked after one more step. The holder count is static, so a holder left
    // behind here would also reach later tests.
    Step();
    EXPECT_FLOAT_EQ(sky::Time::timeScale(), 1.0f) << "the last mover to let go restores full speed";
    EXPECT_EQ(MoveInLine::SlowMotionHolders(), 0);
}

TEST_F(SlowMotionHintTest, TheHintNeverOverridesAPauseAndNeverOutlivesPlay) {
    struct Case {
        const char* what;
        GameState state;
        float scale;
    };
    // The second case keeps the state at Playing and stops only the time scale, so a mover that
    // looked at the state alone would fail it.
    const Case cases[] = {
        {"a pause", GameState::Pause, 0.0f},
        {"an ad or the bonus screen", GameState::Playing, 0.0f},
        {"the fighter's death", GameState::Setup, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->SetState(GameState::Playing);
        sky::Time::SetTimeScale(1.0f);
        MoveInLine* present = NearPresent();
        ASSERT_NE(present, nullptr);
        // Set by hand to skip the two-second wait. State and scale then change before the next
        // step, so the mover first meets its hint with play already stopped.
        present->isTimeScaleByTutorial = true;
        manager->SetState(c.state);
        sky::Time::SetTimeScale(c.scale);
        Step(30);
        EXPECT_FLOAT_EQ(sky::Time::timeScale(), c.scale) << "left as the game set it";
        EXPECT_FALSE(present->IsHoldingSlowMotion());
        manager->SetState(GameState::Playing);
        // Normal speed is put back before the present stops, so the last check shows that its
        // release does not disturb a scale it never held.
        sky::Time::SetTimeScale(1.0f);
        present->Stop();
        Step();
        EXPECT_FLOAT_EQ(sky::Time::timeScale(), 1.0f);
    }
    // Slowed first, then play stops: the hint lets go at once.
    MoveInLine* present = NearPresent();
    ASSERT_NE(present, nullptr);
    StepSeconds(2.1);
    ASSERT_FLOAT_EQ(sky::Time::timeScale(), MoveInLine::kHintTimeScale);
    manager->SetState(GameState::Setup);
    Step();
    EXPECT_FLOAT_EQ(sky::Time::timeScale(), 1.0f);
    present->Stop();
    EXPECT_EQ(MoveInLine::SlowMotionHolders(), 0);
}

TEST_F(SlowMotionHintTest, AnExperiencedPlayerGetsNoHint) {
    Game::Save::PlayerSave::Instance()->SetTutorialStartGame(true);
    MoveInLine* present = NearPresent();
    ASSERT_NE(present, nullptr);
    // Longer than the 2.1 s after which a new player's hint is already running, so a late start
    // would be noticed as well.
    StepSeconds(2.5);
    EXPECT_FLOAT_EQ(sky::Time::timeScale(), 1.0f);
    EXPECT_FALSE(present->isTimeScaleByTutorial);
}

// --- Dives -----------------------------------------------------------------------------------

class DiveTest : public skytest::HazardTest {
protected:
    void SetUp() override {
        HazardTest::SetUp();
        StartWithBodies();
        PlaceFighter({0.0f, -3.0f, 0.0f});
        HoldFire();
        manager->SetState(GameState::Playing);
        // The fighter's last bullets leave the screen.
        StepSeconds(1.5);
        ASSERT_FALSE(Alive().empty());
        body = Alive().front();
        dive = body->GetComponent<FindAndFly2>();
        ASSERT_NE(dive, nullptr);
    }
    // Prepares the shared body for one kind of dive, with a start wait of 0.5 s as the last
    // setting. The settings and the chase flag must be in place before RunIMethorInGame, which
    // comes last.
    void Arm(int kind) {
        // Bullets already flying must not shoot it down.
        body->SetCurrentHealth(1.0e9f);
        // The formation's own flight and sway leave this body to its dive.
        sky::Tweens::KillTweensOf(body->transform()->parent()->gameObject(), true);
        dive->SetUp(kind, 1.0f, 0.0f, 0.5f);
        body->isChickenChase = true;
        dive->RunIMethorInGame();
    }
    Done_DestroyByContact* body = nullptr;
    FindAndFly2* dive = nullptr;
};

TEST_F(DiveTest, AChasingBodyDivesAtTheFighterAgainAndAgain) {
    Arm(1);
    StepSeconds(0.4);
    EXPECT_EQ(dive->CyclesStarted(), 0) << "no dive before the start wait";
    StepSeconds(0.3);
    EXPECT_EQ(dive->CyclesStarted(), 1);
    // One dive lasts up to 1 s of wait plus 1 s of flight, and ends within 2 units of the fighter.
    for (int i = 0; i < 150 && dive->CyclesStarted() < 2; ++i) Step();
    // The loop stops in the step that starts the second cycle, so this position is where the first
    // dive ended. The 2.1 allows 0.1 of slack on the 2 units.
    const sky::Vec3 p = body->transform()->position();
    EXPECT_LE(std::abs(p.x - 0.0f), 2.1f);
    EXPECT_LE(std::abs(p.y + 3.0f), 2.1f);
    EXPECT_EQ(dive->CyclesStarted(), 2) << "a chase goes on";
}

TEST_F(DiveTest, ABodyOfKindTwoDivesOnlyWhenHitAndComesBack) {
    Arm(2);
    StepSeconds(3.0);
    EXPECT_EQ(dive->CyclesStarted(), 0) << "never hit, never dives";
    body->TakeDamage(1.0f);
    Step(2);
    EXPECT_EQ(dive->CyclesStarted(), 1);
    // The place is stored in the parent's space, so it is compared with localPosition and not with
    // the world position.
    const sky::Vec3 home = dive->mytransform;
    // This hit lands while the first dive is under way. It must be remembered and not start a
    // second cycle at once, which the last check of the test relies on.
    body->TakeDamage(1.0f);
    StepSeconds(1.0);
    EXPECT_EQ(dive->CyclesStarted(), 1) << "a hit during a cycle waits for it to end";
    for (int i = 0; i < 120 && !dive->isControl; ++i) Step();
    ASSERT_TRUE(dive->isControl) << "the cycle ended";
    EXPECT_NEAR(body->transform()->localPosition().x, home.x, 0.05f) << "back at its place";
    EXPECT_NEAR(body->transform()->localPosition().y, home.y, 0.05f);
    Step(2);
    EXPECT_EQ(dive->CyclesStarted(), 2) << "the waiting request dives next";
}

TEST_F(DiveTest, AStoppedDiveFliesBackToItsPlaceAndDivesNoMore) {
    // A body stopped mid-dive must not stay low on the screen, under the fighter's line of fire.
    struct Case {
        int kind;
        const char* what;
    };
    const Case cases[] = {{1, "chase"}, {2, "dive when hit"}, {3, "rise and dive"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Arm(c.kind);
        // Kinds 2 and 3 dive on request only.
        if (c.kind != 1) dive->bienSoan = true;
        for (int i = 0; i < 300 && !dive->a.IsActive(); ++i) Step();
        ASSERT_TRUE(dive->a.IsActive()) << "mid-dive";
        const sky::Vec3 place = dive->mytransform;
        // Without a measurable distance from its place, the return check below would pass even if
        // the body had never moved.
        Step(20);
        const sky::Vec3 low = body->transform()->localPosition();
        ASSERT_GT(std::hypot(low.x - place.x, low.y - place.y), 0.1f) << "the dive has taken it away";
        dive->Stop();
        EXPECT_FALSE(dive->a.IsActive());
        StepSeconds(1.2);
        const sky::Vec3 back = body->transform()->localPosition();
        EXPECT_NEAR(back.x, place.x, 0.05f) << "back at its place";
        EXPECT_NEAR(back.y, place.y, 0.05f);
        // Counted once the body is home. The next two seconds are several times the 0.5 s start
        // wait, so a dive still scheduled would show up.
        const int cycles = dive->CyclesStarted();
        StepSeconds(2.0);
        EXPECT_FALSE(dive->isbegin);
        EXPECT_EQ(dive->CyclesStarted(), cycles) << "no dive after the stop";
        EXPECT_NEAR(body->transform()->localPosition().y, place.y, 0.05f) << "and it stays there";
    }
}

}  // namespace
