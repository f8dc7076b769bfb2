/*
 * Flies single shots, a burst from the fighter and one bomb through the fixture's level, and
 * checks hits, lifetime, homing, blasts and the return to the pool. Launch takes a shot from the
 * pool and starts it, Enemy places a target with a million health, Step moves time on and Damage
 * reads how much health is gone. Recycled objects stay in memory and are handed out again, so a
 * plain pointer can't tell one use from the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Templates.h"
#include "game/collection/ObjectPool.h"
#include "game/data/FighterData.h"
#include "game/player/AtomBoom.h"
#include "game/player/BuletPlayerController.h"
#include "game/player/Rocket.h"
#include "game/player/FighterShoot1.h"
#include "game/scenes/FighterTemplates.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using playertest::PlayerTest;
using Tovrin::Collection::ObjectPool;

class BulletTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        SetState(Game::Core::GameState::Playing);
    }
    // Heading is in degrees from straight up, so 0 climbs and 90 flies level. The fields are
    // filled in before RunIMethorInGame starts the shot, because a pooled bullet may still hold
    // values from its last flight.
    static BuletPlayerController* Launch(const char* tpl, sky::Vec2 at, float heading, float speed, int gocbay = 90) {
        auto* b = ObjectPool::Spawn<BuletPlayerController>(sky::Templates::Get(tpl), sky::Vec3(at.x, at.y, 0.0f));
        b->SetInfoBullet(0);
        b->gocbay = gocbay;
        b->SetGocSpeed(heading, speed);
        b->hesoDameTangdan = 1.0f;
        b->RunIMethorInGame();
        return b;
    }
};

TEST_F(BulletTest, AShotHitsABodyDealsItsDamageAndGoesBackToThePool) {
    Done_DestroyByContact* body = Enemy({0.0f, 2.0f});
    BuletPlayerController* b = Launch(FighterTemplates::kBullet, {0.0f, -3.0f}, 0.0f, 14.0f);
    // Follows this one use of the bullet, not the object: it turns false on recycling, while b
    // itself can still be read below.
    const sky::UseRef<sky::GameObject> use(b->gameObject());
    const float expected = b->damage;
    EXPECT_NEAR(expected, Game::Data::FighterData::Asset.Value()->PowerCoeff(0), 1e-4f) << "base damage at factor 1";
    // The centres are 5 units apart, which at 14 units a second takes about 21 steps. The rest of
    // the 40 leave time for a second hit to show.
    Step(40);
    EXPECT_NEAR(Damage(body), expected, 1e-3f) << "hit exactly once";
    EXPECT_FALSE(use) << "the bullet went back to the pool";
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(BulletTest, AFastShotNeverPassesThroughASmallBody) {
    // One unit per step against a body 0.2 wide whose centre falls between two steps.
    for (float y : {0.35f, 0.5f, 0.65f}) {
        // The shot starts at -3 and stands at whole heights after each step. A body at 0.5 spans
        // 0.4 to 0.6, between the stops at 0 and 1, so the path between steps has to count.
        Done_DestroyByContact* body = Enemy({0.0f, y}, 0.1f);
        Launch(FighterTemplates::kBullet, {0.0f, -3.0f}, 0.0f, 60.0f);
        Step(12);
        EXPECT_GT(Damage(body), 0.0f) << "body at y " << y;
        // Left in place, the body at 0.35 would take the next shot before it reached the one at
        // 0.5.
        ObjectPool::Recycle(body);
        Step();
    }
}

TEST_F(BulletTest, AStraightShotLivesUntilItHasRisenTenUnits) {
    struct Case {
        float heading;
        float speed;
    };
    for (const Case c : {Case{0.0f, 10.0f}, Case{60.0f, 10.0f}, Case{-30.0f, 20.0f}}) {
        BuletPlayerController* b = Launch(FighterTemplates::kBullet, {0.0f, -4.0f}, c.heading, c.speed);
        // Ten units divided by the upward part of the speed. Heading 60 at speed 10 climbs 5 units
        // a second, so it lives 2 seconds or 120 frames: still flying at 118, stopped by 122.
        const float life = 10.0f / (c.speed * std::cos(c.heading * 0.017453292f));
        const int frames = static_cast<int>(life * 60.0f);
        Step(frames - 2);
        EXPECT_TRUE(b->isCanbeStop) << "heading " << c.heading;
        Step(4);
        EXPECT_FALSE(b->isCanbeStop) << "heading " << c.heading;
    }
}

TEST_F(BulletTest, AShotThatDoesNotClimbStopsAtOnce) {
    // The cosine of these headings is zero or negative, so the time to rise ten units has no
    // usable value and the shot must end on its first step.
    for (float heading : {90.0f, 135.0f, -100.0f}) {
        BuletPlayerController* b = Launch(FighterTemplates::kBullet, {0.0f, 0.0f}, heading, 10.0f);
        Step();
        EXPECT_FALSE(b->isCanbeStop) << "heading " << heading;
    }
}

TEST_F(BulletTest, HomingChasesTheNearestLiveBodyAndDropsARecycledOne) {
    Done_DestroyByContact* near = Enemy({1.0f, 2.0f});
    Done_DestroyByContact* far = Enemy({-2.0f, 4.0f});
    BuletPlayerController* b = Launch(FighterTemplates::kSeeker, {0.0f, -2.0f}, 0.0f, 0.0f, 30);
    Step();
    EXPECT_EQ(b->Closest(), near);
    ObjectPool::Recycle(near);
    // The pool hands the same object out again for an unrelated body far outside the chase box.
    Done_DestroyByContact* reused = Enemy({0.0f, 9.0f});
    // If the pool gave out another object, the check below would pass without testing reuse.
    ASSERT_EQ(reused, near) << "the pool reuses the recycled body";
    Step();
    // The address is the same as the old target's, so the shot has to compare uses, not pointers,
    // to let go of it.
    EXPECT_NE(b->Closest(), reused) << "the recycled use is never chased";
    Step(120);
    EXPECT_GT(Damage(far), 0.0f) << "it found the live body";
}

TEST_F(BulletTest, AHomingShotIgnoresBodiesOutsideTheChaseBox) {
    Done_DestroyByContact* outside = Enemy({4.0f, 0.0f});
    BuletPlayerController* b = Launch(FighterTemplates::kSeeker, {0.0f, -2.0f}, 0.0f, 0.0f, 90);
    Step(30);
    EXPECT_NEAR(b->transform()->position().x, 0.0f, 0.05f) << "it flies on towards the top";
    EXPECT_EQ(Damage(outside), 0.0f);
}

TEST_F(BulletTest, ABlastHurtsEveryBodyInItsRadiusTheOneHitIncluded) {
    Done_DestroyByContact* hit = Enemy({0.0f, 1.0f});
    // About 1.04 units from the centre of the body that is hit, against 2.5 for the one that must
    // stay unhurt.
    Done_DestroyByContact* beside = Enemy({1.0f, 1.3f});
    Done_DestroyByContact* away = Enemy({2.5f, 1.0f});
    BuletPlayerController* b = Launch(FighterTemplates::kCharge, {0.0f, -1.0f}, 0.0f, 10.0f);
    const float direct = b->damage;
    Step(30);
    const float blast = b->dameOverlap;
    EXPECT_GT(blast, 0.0f);
    EXPECT_NEAR(Damage(hit), direct + blast, 1e-2f);
    EXPECT_NEAR(Damage(beside), blast, 1e-2f);
    EXPECT_EQ(Damage(away), 0.0f);
}

TEST_F(BulletTest, ABulletNotFromThePoolIsDestroyedWhenItStops) {
    sky::GameObject* loose = sky::Instantiate(*sky::Templates::Get(FighterTemplates::kBullet));
    // Unlike a UseRef, this follows the object's own life, so false means destroyed and not just
    // recycled.
    const sky::Ref<sky::GameObject> ref(loose);
    auto* b = loose->GetComponent<BuletPlayerController>();
    b->SetGocSpeed(0.0f, 10.0f);
    b->RunIMethorInGame();
    b->Stop();
    Step();
    EXPECT_FALSE(ref) << "nothing would ever hand it out again";
}

TEST_F(BulletTest, ThreeHundredBulletsInFlightComeFromThePool) {
    Player()->ActiveFighter();
    Fly(0, 13);
    Step(240);
    int inFlight = 0;
    for (BuletPlayerController* b : sky::FindObjectsOfType<BuletPlayerController>()) {
        if (b->isCanbeStop) {
            ++inFlight;
            EXPECT_TRUE(ObjectPool::IsSpawned(b->gameObject()));
        }
    }
    // Guards the loop above, which would pass with nothing checked if no bullet were flying.
    EXPECT_GT(inFlight, 50);
    EXPECT_FALSE(LogContains("Sinh dan"));
}

TEST_F(BulletTest, TheBombHurtsOnlyBodiesNearTheScreenCentreAndGoesBackToThePool) {
    Player()->ActiveFighter();
    // Moves the fighter so that distance from it and from the centre disagree. The inside body is
    // about 4.6 units from the centre but 7.6 from the fighter; the outside one is 5.6 from the
    // centre but only 2.6 from the fighter.
    Player()->transform()->SetPosition({2.0f, -4.0f, 0.0f});
    Done_DestroyByContact* inside = Enemy({3.0f, 3.5f});
    Done_DestroyByContact* outside = Enemy({0.0f, -5.6f});
    Player()->SpawnAtomBoom();
    Step(2);
    auto* rocket = Player()->rocket.get();
    // Kept as a plain pointer because the rocket's own handle is empty once the bomb is back in
    // the pool, and damemage is read after that.
    AtomBoom* bomb = rocket->atomBoomInstance.get();
    ASSERT_NE(bomb, nullptr);
    Step(125);
    EXPECT_FLOAT_EQ(Damage(inside), bomb->damemage) << "within 5 units of the centre, wherever the fighter is";
    EXPECT_EQ(Damage(outside), 0.0f);
    EXPECT_FALSE(rocket->atomBoomInstance) << "the bomb went back to the pool";
    EXPECT_TRUE(ObjectPool::IsSpawned(inside->gameObject()));
}

}  // namespace
