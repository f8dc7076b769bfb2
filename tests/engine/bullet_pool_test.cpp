/*
 * Exercises how bullets in a shared pool move, time out, leave the view, get recycled and report
 * hits. A typical test spawns bullets directly or by firing a Shot, advances the engine by a
 * counted number of frames with Step, then asks the pool which handles are still live. The frame
 * counts rely on 60 steps per second, so they translate directly into ages and distances.
 * Collision tests also register a fighter's collider through AddTarget and install a contact
 * handler before stepping. Bullets, targets and the handler belong to the one pool, so tests that
 * loop over cases clear up between them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/bullet/BulletPool.h"
#include "engine/bullet/Shot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace {

using sky::BulletHandle;
using sky::BulletHit;
using sky::BulletPattern;
using sky::BulletPool;
using sky::BulletSpawn;
using sky::GameObject;
using sky::Shot;
using sky::Vec2;

class BulletPoolTest : public skytest::EngineTest {
protected:
    BulletPool& pool() { return BulletPool::Get(); }
    // Angle 180 heads towards negative y and 0 towards positive y. At 60 frames per second a speed
    // of 6 lowers y by 0.1 a frame. Callers set extras such as radius or autoReleaseTime on the
    // result before spawning it.
    static BulletSpawn Down(Vec2 at, float speed) {
        BulletSpawn s;
        s.position = at;
        s.angle = 180;
        s.speed = speed;
        return s;
    }
    // The fighter: a circle collider the pool tests bullets against.
    sky::CircleCollider2D* MakeFighter(Vec2 at, float radius) {
        // Making the fighter does not register it: the pool tests bullets against it only after
        // the caller passes the returned collider to AddTarget.
        GameObject* go = GameObject::Create("Fighter");
        go->SetTag("Player");
        go->transform()->SetPosition({at.x, at.y, 0});
        auto* col = go->AddComponent<sky::CircleCollider2D>();
        col->SetIsTrigger(true);
        col->SetRadius(radius);
        return col;
    }
};

TEST_F(BulletPoolTest, AutoReleaseReturnsBulletsAfterTheirTime) {
    BulletSpawn timed = Down({0, 0}, 0.5f);
    timed.autoReleaseTime = 0.5f;
    BulletHandle a = pool().Spawn(timed);
    BulletHandle b = pool().Spawn(Down({1, 0}, 0.5f));
    // 29 frames are 0.483 s and 31 are 0.517 s, so the two checks sit on either side of 0.5 s and
    // do not depend on what happens in frame 30 itself.
    Step(29);
    EXPECT_TRUE(pool().IsLive(a)) << "released before its time";
    Step(2);
    EXPECT_FALSE(pool().IsLive(a)) << "not released after its time";
    EXPECT_TRUE(pool().IsLive(b)) << "a bullet without auto-release went too";
    Step(600);
    EXPECT_TRUE(pool().IsLive(b)) << "without a camera nothing is off-screen";
}

TEST_F(BulletPoolTest, ShotAutoReleaseSwitch) {
    struct Case {
        const char* name;
        bool useAutoRelease;
        float time;
        size_t liveAfterOneSecond;
    };
    // With the switch off the time is ignored. With it on, zero is a real time that has already
    // run out, not a way of saying "no limit".
    const Case cases[] = {
        {"switch off keeps the bullets", false, 0.5f, 3},
        {"switch on releases them after the time", true, 0.5f, 0},
        {"switch on with a time of zero releases at once", true, 0.0f, 0},
        {"a long time keeps them for now", true, 5.0f, 3},
    };
    for (const Case& c : cases) {
        // LiveCount covers the whole pool and the first case ends with 3 bullets alive, so each
        // case has to start from an empty pool.
        pool().ClearAll();
        GameObject* go = GameObject::Create("Shot");
        Shot* shot = go->AddComponent<Shot>();
        shot->SetPattern(BulletPattern::Circle);
        shot->params().bulletCount = 3;
        shot->params().speed = 0.1f;
        shot->params().useAutoRelease = c.useAutoRelease;
        shot->params().autoReleaseTime = c.time;
        ASSERT_TRUE(shot->Fire());
        // 61 frames are 1.017 s: past the 0.5 s limit, well short of the 5 s one.
        Step(61);
        EXPECT_EQ(pool().LiveCount(), c.liveAfterOneSecond) << c.name;
        GameObject::Destroy(go);
    }
}

TEST_F(BulletPoolTest, BulletsLeavingTheViewPlusMarginAreReleased) {
    sky::Camera::CreateMain(5.0f);  // the view is 10 high, centred on the origin
    // Half the view height plus the margin puts the limit at y = 5 + 1 = 6, between the two
    // positions checked below.
    pool().SetViewMargin(1.0f);
    BulletSpawn up = Down({0, 0}, 10.0f);
    up.angle = 0;
    BulletHandle h = pool().Spawn(up);
    Step(33);  // y = 5.5: past the edge, inside the margin
    EXPECT_TRUE(pool().IsLive(h)) << "released inside the margin";
    Step(6);  // y = 6.5
    EXPECT_FALSE(pool().IsLive(h)) << "kept after leaving the view and the margin";
    EXPECT_EQ(pool().LiveCount(), 0u);
}

TEST_F(BulletPoolTest, HandlesGoStaleOnReleaseAndSlotsAreReused) {
    BulletHandle a = pool().Spawn(Down({0, 0}, 1));
    ASSERT_TRUE(a);
    EXPECT_TRUE(pool().Release(a));
    EXPECT_FALSE(pool().Release(a)) << "a second release of the same bullet must do nothing";
    BulletHandle b = pool().Spawn(Down({0, 0}, 1));
    // Both handles carry the same index, so the index alone cannot tell them apart. The inequality
    // below is what lets the pool refuse the old handle.
    EXPECT_EQ(b.index, a.index) << "the freed slot is used again";
    EXPECT_NE(b, a);
    EXPECT_FALSE(pool().IsLive(a)) << "an old handle must not reach the bullet now in its slot";
    EXPECT_TRUE(pool().IsLive(b));
    EXPECT_FALSE(pool().Release(BulletHandle{999999, 1})) << "an out-of-range handle is refused";
    // Two spawns and one effective release: neither the repeated release nor the out-of-range one
    // may change the totals.
    EXPECT_EQ(pool().spawnedTotal(), 2u);
    EXPECT_EQ(pool().releasedTotal(), 1u) << "a refused release was counted";
}

TEST_F(BulletPoolTest, NoGrowthAfterWarmUp) {
    pool().Reserve(3000);
    EXPECT_GE(pool().Capacity(), 3000u) << "a level can size the pool up front";
    GameObject* go = GameObject::Create("Shot");
    Shot* shot = go->AddComponent<Shot>();
    shot->SetPattern(BulletPattern::Circle);
    shot->params().bulletCount = 3000;  // beyond the initial reservation
    shot->params().speed = 1;
    ASSERT_TRUE(shot->Fire());
    Step(5);
    pool().ClearAll();
    // The baseline is taken after one full volley has been fired and cleared, so growth during
    // warm-up is allowed and growth in later rounds is not.
    const size_t capacity = pool().Capacity();
    const size_t slots = pool().SlotCount();
    for (int round = 0; round < 10; ++round) {
        ASSERT_TRUE(shot->Fire());
        Step(5);
        // Half released one way, half another, to churn the free list.
        std::vector<BulletHandle> handles;
        // Handles are collected first and released afterwards, so the pool is not changed while it
        // is walking its live bullets.
        pool().ForEachLive([&](const sky::Bullet&, BulletHandle h) { handles.push_back(h); });
        // Every other handle goes back singly, 1500 of a full 3000, and ClearAll returns the rest.
        // The next volley must then fit into the same slots whatever order they were freed in.
        for (size_t i = 0; i < handles.size(); i += 2) pool().Release(handles[i]);
        Step();
        pool().ClearAll();
        EXPECT_EQ(pool().Capacity(), capacity) << "round " << round;
        EXPECT_EQ(pool().SlotCount(), slots) << "round " << round;
    }
    EXPECT_EQ(pool().LiveCount(), 0u);
}

TEST_F(BulletPoolTest, TimeScaleZeroFreezesBullets) {
    BulletSpawn s = Down({0, 0}, 2);
    s.accelerationSpeed = 1;
    s.autoReleaseTime = 1;
    BulletHandle h = pool().Spawn(s);
    Step(10);
    // This is a copy because the pool goes on updating the bullet behind the pointer; comparing
    // through the pointer would compare the bullet with itself.
    const sky::Bullet before = *pool().Lookup(h);
    sky::Time::SetTimeScale(0.0f);
    // 120 frames are 2 s at normal scale, twice the auto-release time, so a bullet aged by
    // unscaled time would be gone and Lookup would return null.
    Step(120);
    const sky::Bullet* frozen = pool().Lookup(h);
    ASSERT_NE(frozen, nullptr) << "auto-release ran on while paused";
    EXPECT_EQ(frozen->position, before.position);
    EXPECT_FLOAT_EQ(frozen->speed, before.speed);
    EXPECT_FLOAT_EQ(frozen->age, before.age);
    sky::Time::SetTimeScale(0.1f);
    Step(1);
    // The expected step is speed * 0.1 / 60, about 0.0033 at a speed of 2. The tolerance of 0.0001
    // is far smaller, so standing still or moving at full speed would both fail.
    EXPECT_NEAR(pool().Lookup(h)->position.y - before.position.y, -before.speed * 0.1f / 60.0f, 1e-4f)
        << "slow motion moves a tenth as far";
}

TEST_F(BulletPoolTest, HitsReachTheContactRuleOnceAndReleaseTheBullet) {
    sky::CircleCollider2D* fighter = MakeFighter({0, -2}, 0.5f);
    ASSERT_NE(pool().AddTarget(fighter), 0);
    std::vector<BulletHit> hits;
    GameObject* rules = GameObject::Create("Rules");
    pool().SetContactHandler(rules, [&](const BulletHit& hit) { hits.push_back(hit); });
    BulletSpawn s = Down({0, 0}, 6);
    // Contact starts when the centres are 0.5 + 0.1 = 0.6 apart, the sum of the two radii.
    s.radius = 0.1f;
    BulletHandle hitting = pool().Spawn(s);
    // This one falls along x = 3, so it never comes near the fighter and shows that a hit releases
    // only the bullet involved.
    BulletHandle missing = pool().Spawn(Down({3, 0}, 6));
    Step(15);  // reaches y = -1.4 at frame 15: within 0.6 of the fighter's centre
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].bullet, hitting);
    EXPECT_EQ(hits[0].target.get(), fighter->gameObject());
    EXPECT_EQ(hits[0].collider.get(), fighter);
    EXPECT_FALSE(pool().IsLive(hitting)) << "a hit bullet goes back to the pool";
    EXPECT_TRUE(pool().IsLive(missing));
    Step(30);
    EXPECT_EQ(hits.size(), 1u) << "reported again";
}

TEST_F(BulletPoolTest, TouchingIsReportedOnceWhenBulletsStay) {
    sky::CircleCollider2D* fighter = MakeFighter({0, 0}, 1.0f);
    pool().AddTarget(fighter);
    pool().SetReleaseOnHit(false);
    int hits = 0;
    // A null owner means the handler depends on no object and still runs, unlike a handler whose
    // owner has been destroyed.
    pool().SetContactHandler(nullptr, [&](const BulletHit&) { ++hits; });
    BulletHandle h = pool().Spawn(Down({0, 0.5f}, 0.5f));
    // In 30 frames the bullet falls from y = 0.5 to 0.25, inside the radius of 1 all the way, so a
    // report per frame would give 30 instead of 1.
    Step(30);
    EXPECT_EQ(hits, 1) << "one report while it keeps touching";
    EXPECT_TRUE(pool().IsLive(h));
}

TEST_F(BulletPoolTest, NoHitsOnAnInactiveOrDisabledFighter) {
    struct Case {
        const char* name;
        bool disableCollider;
        bool deactivateObject;
        bool destroy;
    };
    const Case cases[] = {
        {"collider disabled", true, false, false},
        {"fighter object inactive (dead, waiting to respawn)", false, true, false},
        {"fighter destroyed", false, false, true},
    };
    for (const Case& c : cases) {
        pool().ClearAll();
        sky::CircleCollider2D* fighter = MakeFighter({0, 0}, 1.0f);
        pool().AddTarget(fighter);
        int hits = 0;
        pool().SetContactHandler(nullptr, [&](const BulletHit&) { ++hits; });
        if (c.disableCollider) fighter->SetEnabled(false);
        if (c.deactivateObject) fighter->gameObject()->SetActive(false);
        if (c.destroy) GameObject::Destroy(fighter->gameObject());
        // The fighter is put out of play a full frame before the bullet appears on top of it, so
        // no hit can come from the time when it was still active.
        Step();
        pool().Spawn(Down({0, 0}, 0.1f));
        Step(3);
        EXPECT_EQ(hits, 0) << c.name;
        if (c.destroy) {
            EXPECT_EQ(pool().TargetCount(), 0u) << c.name << ": a gone target stays registered";
        } else {
            // The fighter pointer is used here only if the case has not already destroyed the
            // object. Removing it keeps this fighter from overlapping the next case's bullets.
            GameObject::Destroy(fighter->gameObject());
        }
        Step();
    }
}

TEST_F(BulletPoolTest, ContactRuleMayClearEverything) {
    sky::CircleCollider2D* fighter = MakeFighter({0, 0}, 1.0f);
    pool().AddTarget(fighter);
    int calls = 0;
    // The fighter dies on the first hit and every bullet goes; later hits of the same pass are dropped.
    pool().SetContactHandler(nullptr, [&](const BulletHit&) {
        ++calls;
        pool().ClearAll();
    });
    // The bullets start at y = 0, 0.2, 0.4, 0.6 and 0.8, all within the radius of 1, so five hits
    // are due in the same step.
    for (int i = 0; i < 5; ++i) pool().Spawn(Down({0, 0.2f * static_cast<float>(i)}, 0.1f));
    // Far from the fighter, this bullet can only disappear through the handler's ClearAll, not
    // through a hit.
    pool().Spawn(Down({4, 4}, 0.1f));
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pool().LiveCount(), 0u);
}

TEST_F(BulletPoolTest, ContactRuleOfAGoneOwnerIsSkipped) {
    sky::CircleCollider2D* fighter = MakeFighter({0, 0}, 1.0f);
    pool().AddTarget(fighter);
    GameObject* rules = GameObject::Create("Rules");
    int calls = 0;
    pool().SetContactHandler(rules, [&](const BulletHit&) { ++calls; });
    // The handler stays installed while its owner goes away. The pool must notice this by itself,
    // skip the call and still treat the contact as a hit.
    GameObject::Destroy(rules);
    Step();
    pool().Spawn(Down({0, 0}, 0.1f));
    Step();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(pool().LiveCount(), 0u) << "the hit still releases the bullet";
}

TEST_F(BulletPoolTest, NonFiniteBulletsAreRefused) {
    BulletSpawn s = Down({0, 0}, 1);
    s.speed = std::nanf("");
    // A refused spawn returns a handle that tests false, takes no place among the live bullets and
    // leaves a log line.
    EXPECT_FALSE(pool().Spawn(s));
    EXPECT_EQ(pool().LiveCount(), 0u);
    EXPECT_TRUE(LogContains("non-finite"));
}

}  // namespace
