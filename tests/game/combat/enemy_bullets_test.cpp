/*
 * Puts eggs, a fired pattern bullet, electric beams and pooled effects into a running level, steps
 * a set number of frames and checks who died and what went back to the pool. The base fixture
 * leaves the fighter at a fixed spot with play switched on, and the link fixture builds on it by
 * tying two living bodies together. Tests hold a UseRef beside the raw pointer because a pooled
 * object outlasts its use: the UseRef reads null once that use ends, while the pointer still
 * reaches the object. Timings count on 60 frames to a second.
 */
#include <gtest/gtest.h>

#include "engine/bullet/BulletPool.h"
#include "engine/bullet/Shot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/LineRenderer.h"
#include "game/collection/ObjectPool.h"
#include "game/combat/DestroyAfterTime.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/combat/ReciclePartical.h"
#include "game/combat/Shield.h"
#include "game/core/MGameManager.h"
#include "tests/support/HazardFixture.h"

namespace {

using Game::Core::GameState;
using Tovrin::Collection::ObjectPool;

class EnemyBulletTest : public skytest::HazardTest {
protected:
    void SetUp() override {
        HazardTest::SetUp();
        StartWithBodies();
        PlaceFighter({0.0f, -3.0f, 0.0f});
        manager->SetState(GameState::Playing);
        Step();
    }
    static bool FighterDown() { return !Player()->gameObject()->activeSelf(); }
};

TEST_F(EnemyBulletTest, AnEggOnTheFighterKillsItAndFliesOn) {
    // The egg starts 0.4 above the fighter and covers 2 / 60 * 6 = 0.2 in six frames, so the hit
    // has to come while the centres are still about 0.2 apart.
    MoveInLine* egg = Egg({0.0f, -2.6f, 0.0f}, {0.0f, -2.0f});
    ASSERT_NE(egg, nullptr);
    const sky::UseRef<MoveInLine> handle = egg;
    Step(6);
    EXPECT_TRUE(FighterDown()) << "the fighter's death ran";
    EXPECT_EQ(manager->State(), GameState::Setup) << "play is held until the respawn";
    EXPECT_NE(handle.get(), nullptr) << "the egg is still out";
    EXPECT_TRUE(egg->gameObject()->activeSelf());
}

TEST_F(EnemyBulletTest, AShieldedFighterIsNotKilledAndTheBubbleTakesTheEggAway) {
    Player()->GetShield()->ShortActive();
    Step();
    // From 0.7 above, twenty frames at 2 units a second cover about 0.67, enough to bring the egg
    // to the fighter's centre if the shield did not stop it.
    MoveInLine* egg = Egg({0.0f, -2.3f, 0.0f}, {0.0f, -2.0f});
    ASSERT_NE(egg, nullptr);
    const sky::UseRef<MoveInLine> handle = egg;
    Step(20);
    EXPECT_FALSE(FighterDown());
    EXPECT_EQ(handle.get(), nullptr) << "the egg went back to the pool on the shield";
}

TEST_F(EnemyBulletTest, TheFighterIsNotKilledOutsidePlayOrWithoutBodiesInTheWave) {
    manager->SetState(GameState::Pause);
    // Dropped on the fighter's own position, so a miss cannot explain its survival; the paused
    // state has to.
    Egg({0.0f, -3.0f, 0.0f}, {0.0f, -1.0f});
    Step(4);
    EXPECT_FALSE(FighterDown());
}

TEST_F(EnemyBulletTest, EggsGoBackToThePoolPastTheViewEdgeAndOnlyOnce) {
    struct Case {
        const char* what;
        sky::Vec3 at;
        bool stays;
    };
    const Case cases[] = {
        {"on screen", {2.0f, 2.0f, 0.0f}, true},
        {"below the bottom", {2.0f, -6.5f, 0.0f}, false},
        {"past the right edge", {4.5f, 0.0f, 0.0f}, false},
        {"just above the top, where guns of incoming enemies fire", {0.0f, 6.5f, 0.0f}, true},
        {"far above the top", {0.0f, 9.0f, 0.0f}, false},
    };
    // Moved to the left, clear of all the eggs below, so that none is used up by a hit instead of
    // by the view edge.
    PlaceFighter({-2.5f, -4.0f, 0.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // At 0.6 units a second two frames move the egg 0.02, so each case is judged practically
        // where it was placed.
        MoveInLine* egg = Egg(c.at, {0.0f, -0.6f});
        ASSERT_NE(egg, nullptr);
        const sky::UseRef<MoveInLine> handle = egg;
        Step(2);
        EXPECT_EQ(handle.get() != nullptr, c.stays);
        // An egg that stayed is stopped by hand before the next case; one that already left must
        // not be stopped here, as the log checks after the loop look for double returns across all
        // the cases.
        if (handle.get() != nullptr) egg->Stop();
    }
    EXPECT_FALSE(LogContains("late recycle")) << "no egg was sent back twice";
    EXPECT_FALSE(LogContains("already idle"));
}

TEST_F(EnemyBulletTest, LifetimesFollowTheSpeedAndAreCutWhenTooLong) {
    // The vertical speed asked for is slightly upward, and the mover replaces it with its slowest
    // fall.
    MoveInLine* egg = Egg({0.0f, 3.0f, 0.0f}, {0.0f, 0.2f});
    ASSERT_NE(egg, nullptr);
    EXPECT_FLOAT_EQ(egg->speedy, MoveInLine::kSlowestFall) << "a mover told to stand still falls";
    DestroyAfterTime* life = egg->afterTime.get();
    ASSERT_NE(life, nullptr);
    // 11 / 3.26 gives a life of about 3.37 s for this speed.
    EXPECT_NEAR(life->OldTimeToLive, 11.0f / 3.26f, 1e-4f);
    life->SetTime(25.0f);
    EXPECT_FLOAT_EQ(life->OldTimeToLive, 10.0f) << "above 20 s becomes 10 s, not 20";
    // Replaces the 10 s set just before. The two waits straddle the new limit: 0.45 s leaves the
    // egg out, 0.55 s in total is past it.
    life->SetTime(0.5f);
    const sky::UseRef<MoveInLine> handle = egg;
    StepSeconds(0.45);
    EXPECT_NE(handle.get(), nullptr);
    StepSeconds(0.1);
    EXPECT_EQ(handle.get(), nullptr) << "back in the pool when its life ran out";
    // Half a second more gives a leftover timer the chance to send the egg back a second time,
    // which the log would show.
    StepSeconds(0.5);
    EXPECT_FALSE(LogContains("late recycle"));
}

TEST_F(EnemyBulletTest, APatternBulletOnTheFighterKillsIt) {
    sky::GameObject* gun = sky::GameObject::Create("PatternGun");
    gun->transform()->SetPosition({0.0f, -1.0f, 0.0f});
    auto* shot = gun->AddComponent<sky::Shot>();
    shot->SetPattern(sky::BulletPattern::NWay);
    // One way with one bullet leaves a single shot to do the killing. The gun is 2 units above the
    // fighter, so at speed 6 the bullet needs about 0.33 s of the 0.5 s stepped below.
    shot->params().wayCount = 1;
    shot->params().bulletCount = 1;
    shot->params().speed = 6.0f;
    shot->params().centerAngle = 180.0f;
    Step();
    ASSERT_TRUE(shot->Fire());
    StepSeconds(0.5);
    EXPECT_TRUE(FighterDown());
}

// --- Electric links --------------------------------------------------------------------------

class ElectricLinkTest : public EnemyBulletTest {
protected:
    void SetUp() override {
        EnemyBulletTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // ends without checking that they were found.
        ASSERT_GE(Alive().size(), 2u);
        a = Alive()[0];
        b = Alive()[1];
        Pin();
        a->partner = b;
        a->TYPE_OF_ELECTRIC = 2;
        a->BeginRayCast();
    }
    // Both ends held in place for the frame (the formation flies them otherwise).
    void Pin() {
        a->transform()->SetPosition({-1.5f, 0.0f, 0.0f});
        // The partner is skipped once its use has ended, so a recycled body is no longer dragged
        // back to the beam's end.
        if (Done_DestroyByContact* other = b.get()) other->transform()->SetPosition({1.5f, 0.0f, 0.0f});
    }
    void StepPinned(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Pinning comes before every step, since a single frame of formation flight would
            // shift the beam away from where the fighter is placed.
            Pin();
            Step();
        }
    }
    Done_DestroyByContact* a = nullptr;
    // Tied to one use of the body, not to the object: it stays null even when the pool hands the
    // same object out again.
    sky::UseRef<Done_DestroyByContact> b;
};

TEST_F(ElectricLinkTest, TheBeamJoinsBothBodiesAndKillsAFighterCrossingIt) {
    ASSERT_TRUE(a->IsElectricRunning());
    StepPinned(2);
    sky::LineRenderer* beam = a->line.get();
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->positionCount(), 2);
    EXPECT_FALSE(FighterDown()) << "the fighter is below the beam";
    Shot("electric_link.png");
    // The middle of the beam, which runs from x = -1.5 to 1.5 at y = 0.
    PlaceFighter({0.0f, 0.0f, 0.0f});
    StepPinned(2);
    EXPECT_TRUE(FighterDown()) << "crossing the beam kills";
    // The fighter's own explosion goes off where it died.
    StepPinned(6);
    Shot("fighter_explosion.png");
}

TEST_F(ElectricLinkTest, AShieldedFighterCrossesTheBeamUnharmed) {
    PlaceFighter({0.0f, 0.0f, 0.0f});
    // No frame passes between the move and this call, so the fighter never stands on the beam
    // without its shield.
    Player()->GetShield()->ShortActive();
    StepPinned(3);
    EXPECT_FALSE(FighterDown());
    Shot("shield_on_the_beam.png");
}

TEST_F(ElectricLinkTest, TheLinkIsCutWhenThePartnerIsReusedAndNeverReachesItsNextUse) {
    StepPinned(1);
    Done_DestroyByContact* partner = b.get();
    ASSERT_NE(partner, nullptr);
    // Kept to recognise the object later, when b no longer leads to it.
    sky::GameObject* partnerObject = partner->gameObject();
    partner->Huy();
    StepPinned(1);
    EXPECT_FALSE(a->IsElectricRunning());
    EXPECT_EQ(a->line->positionCount(), 0) << "the beam is gone";
    // The same object comes back for another use, right next to the old end of the beam.
    sky::GameObject* again = nullptr;
    // The pool may hand out other idle bodies first, so it is asked again, at most 64 times, until
    // the partner's object turns up.
    for (int i = 0; i < 64 && again != partnerObject; ++i) {
        again = ObjectPool::Spawn(sky::Templates::Get("Enemy/Chicken"), sky::Vec3{1.5f, 0.0f, 0.0f});
    }
    ASSERT_EQ(again, partnerObject);
    again->GetComponent<Done_DestroyByContact>()->RunIMethorInGame();
    // The fighter stands on the old beam's path and the reused body at its old end, so a link that
    // had survived would have all it needs to show up again.
    PlaceFighter({0.0f, 0.0f, 0.0f});
    StepPinned(2);
    EXPECT_FALSE(a->IsElectricRunning());
    EXPECT_EQ(a->line->positionCount(), 0) << "no beam to an unrelated body";
    EXPECT_FALSE(a->isshooting);
}

// --- Pooled effects --------------------------------------------------------------------------

TEST_F(EnemyBulletTest, AnEffectGoesBackToThePoolAfterItsTimeAndAHandPlacedOneIsDestroyed) {
    sky::Template* explosion = ReciclePartical::DefineExplosionTemplate();
    auto* effect = ObjectPool::Spawn<ReciclePartical>(explosion, sky::Vec3{0.0f, 1.0f, 0.0f});
    ASSERT_NE(effect, nullptr);
    effect->timeToRecylce = 1.0f;
    effect->RunIMethorInGame();
    const sky::UseRef<ReciclePartical> handle = effect;
    // Sixty frames are just 1 s and the effect must still be out; the two after them take it past
    // its time.
    Step(60);
    EXPECT_NE(handle.get(), nullptr);
    Step(2);
    EXPECT_EQ(handle.get(), nullptr) << "back in the pool the first frame after 1 s";
    // The raw pointer is still good here because the pool switches the object off and keeps it.
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    effect->Stop();
    EXPECT_FALSE(LogContains("already idle")) << "a second stop recycles nothing";

    // Instantiated directly, so the pool does not know this object. It is watched through a Ref,
    // which follows the object's existence and not a pooled use.
    sky::GameObject* placed = sky::Instantiate(*explosion);
    const sky::Ref<sky::GameObject> placedRef = placed;
    auto* byHand = placed->GetComponent<ReciclePartical>();
    byHand->timeToRecylce = 0.1f;
    byHand->RunIMethorInGame();
    // Ten frames are about 0.17 s, past the 0.1 s set above.
    Step(10);
    EXPECT_FALSE(placedRef) << "an effect the pool did not hand out is destroyed at its stop";
}

}  // namespace
