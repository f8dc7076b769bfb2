/*
 * Builds small 2D scenes, runs them frame by frame and checks what the physics layer reports back
 * through callbacks, queries and body state. A typical test makes its objects with Circle and
 * Body, attaches a ContactLog to those whose callbacks matter, calls Step, then reads the log or
 * the transforms. The expected numbers rest on a step of 1/60 second, so a speed of 6 covers 0.1
 * units per frame. Order matters: contact events are expected from a Step, and moved transforms
 * and destroyed objects are checked after one, while disabling, deactivating or resizing a
 * collider must show in queries without one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineFixture.h"

namespace {

using sky::BoxCollider2D;
using sky::CircleCollider2D;
using sky::Collider2D;
using sky::Collision2D;
using sky::GameObject;
using sky::Physics2D;
using sky::Rigidbody2D;
using sky::RigidbodyType2D;
using sky::Vec2;
using sky::Vec3;

// Writes down every contact callback its object receives, with the frame it came in.
class ContactLog : public sky::Behaviour {
public:
    // The names are copied as strings when the callback runs, so an entry stays readable after the
    // objects it mentions have been destroyed.
    struct Entry {
        std::string what;
        std::string other;  // "<gone>" when the other collider no longer exists
        long long frame;
    };
    std::vector<Entry> entries;
    // Optional hooks that let a test change the scene from inside a callback. They run after the
    // entry has been added, so the event is on record even when the hook destroys the object that
    // owns this log.
    std::function<void(ContactLog&, Collider2D*)> onTriggerEnter;
    std::function<void(ContactLog&, const Collision2D&)> onCollisionEnter;

    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& e : entries) n += e.what == what ? 1 : 0;
        return n;
    }
    // Frame of the earliest entry of this kind, or -1 if there is none. The -1 makes a missing
    // event fail the lower bound of a frame window, such as the check for at least 20 in the
    // crossing test.
    long long FirstFrame(const std::string& what) const {
        for (const auto& e : entries) {
            if (e.what == what) return e.frame;
        }
        return -1;
    }

    void OnTriggerEnter2D(Collider2D* other) override {
        Add("trigger-enter", other);
        if (onTriggerEnter) onTriggerEnter(*this, other);
    }
    void OnTriggerStay2D(Collider2D* other) override { Add("trigger-stay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Add("trigger-exit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Add("collision-enter", c.collider);
        // Stored before the hook runs, so the details of the impact are kept even if the hook
        // deactivates one of the two objects. Exit events leave it alone, so it describes the
        // latest enter.
        lastCollision = c;
        if (onCollisionEnter) onCollisionEnter(*this, c);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Add("collision-exit", c.collider); }

    Collision2D lastCollision;

private:
    void Add(const std::string& what, Collider2D* other) {
        // A null collider is a legal argument here and means the other side is no longer
        // available. It has to be tested before the name is read through it.
        entries.push_back({what, other != nullptr ? other->gameObject()->Name() : "<gone>", sky::Time::frameCount()});
    }
};

// Moves its object by the transform each frame, the way tweens and formation code do.
class TransformMover : public sky::Behaviour {
public:
    // Distance per frame, not per second: it is not multiplied by a time delta. A step of 0.1
    // therefore matches a body moving at 6 units per second at 60 frames per second, and lets both
    // kinds of mover share one set of expected frames.
    Vec2 step;
    void Update() override { transform()->Translate(Vec3(step)); }
};

// Common scene builders for the tests below. Circle alone gives an object without a Rigidbody2D,
// which the world treats as static; Body is added on top when the object should be simulated.
class PhysicsTest : public skytest::EngineTest {
protected:
    GameObject* Circle(const std::string& name, Vec2 at, float radius, bool trigger = false) {
        GameObject* g = GameObject::Create(name);
        // The position is set before the collider is added, so the collider starts out in its
        // place and cannot touch something at the origin first.
        g->transform()->SetPosition(Vec3(at));
        auto* c = g->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return g;
    }
    Rigidbody2D* Body(GameObject* g, RigidbodyType2D type) {
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        // Gravity is off so that dynamic bodies travel in a straight line and the expected
        // positions stay simple arithmetic. Tests that want a falling object add Rigidbody2D
        // directly instead of calling this helper.
        rb->SetGravityScale(0.0f);
        return rb;
    }
};

// ---- triggers ----

enum class Motion { KinematicVelocity, DynamicVelocity, KinematicTransform, BodylessTransform };

struct CrossingCase {
    const char* name;
    Motion motion;
    // The sensor is a trigger in every case, so this only decides whether the pair is trigger
    // against solid or trigger against trigger. Both must give trigger events and no collision
    // events.
    bool moverIsTrigger;
};

class TriggerCrossing : public PhysicsTest, public testing::WithParamInterface<CrossingCase> {};

// A 0.25 mover crosses a 0.5 sensor at 0.1 per frame: touching while |x| < 0.75.
TEST_P(TriggerCrossing, EntersOnceAndExitsOnceOnBothSides) {
    const CrossingCase& c = GetParam();
    GameObject* sensor = Circle("sensor", {0.0f, 0.0f}, 0.5f, true);
    auto* sensorLog = sensor->AddComponent<ContactLog>();
    GameObject* mover = Circle("mover", {-3.0f, 0.0f}, 0.25f, c.moverIsTrigger);
    auto* moverLog = mover->AddComponent<ContactLog>();
    switch (c.motion) {
        case Motion::KinematicVelocity: Body(mover, RigidbodyType2D::Kinematic)->SetVelocity({6.0f, 0.0f}); break;
        case Motion::DynamicVelocity: Body(mover, RigidbodyType2D::Dynamic)->SetVelocity({6.0f, 0.0f}); break;
        case Motion::KinematicTransform:
            Body(mover, RigidbodyType2D::Kinematic);
            mover->AddComponent<TransformMover>()->step = {0.1f, 0.0f};
            break;
        case Motion::BodylessTransform: mover->AddComponent<TransformMover>()->step = {0.1f, 0.0f}; break;
    }

    // Sixty frames at 0.1 carry the mover from -3 to about 3, well past the far edge of the sensor
    // at 0.75, so the exit falls inside the run.
    Step(60);

    EXPECT_GT(mover->transform()->position().x, 2.0f) << "the mover did not travel";
    // Both sides must hear the same contact, so the same expectations run on both logs. The
    // overlap lasts about 15 frames, from 23 to 38, which leaves ample room for more than 5 stay
    // events; the frame windows allow a few frames of slack around the computed values.
    for (ContactLog* log : {sensorLog, moverLog}) {
        EXPECT_EQ(log->Count("trigger-enter"), 1);
        EXPECT_EQ(log->Count("trigger-exit"), 1);
        EXPECT_GT(log->Count("trigger-stay"), 5);
        EXPECT_EQ(log->Count("collision-enter"), 0);
        long long enter = log->FirstFrame("trigger-enter");
        long long exit = log->FirstFrame("trigger-exit");
        // Entering near x = -0.75 (frame ~23), leaving near x = 0.75 (frame ~38).
        EXPECT_GE(enter, 20);
        EXPECT_LE(enter, 26);
        EXPECT_GE(exit, 36);
        EXPECT_LE(exit, 41);
    }
    EXPECT_EQ(sensorLog->entries.front().other, "mover");
    EXPECT_EQ(moverLog->entries.front().other, "sensor");
}

// The cases cover bodies driven by velocity, a kinematic body moved by its transform, and a
// collider with no body at all. In that last case neither object has a Rigidbody2D, yet the
// contact is still expected. The case name becomes part of the test name, so it must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Movers, TriggerCrossing,
                         testing::Values(CrossingCase{"KinematicVelocity", Motion::KinematicVelocity, false},
                                         CrossingCase{"DynamicVelocity", Motion::DynamicVelocity, false},
                                         CrossingCase{"KinematicMovedByTransform", Motion::KinematicTransform, false},
                                         CrossingCase{"KinematicTriggerBullet", Motion::KinematicVelocity, true},
                                         CrossingCase{"ColliderWithoutBodyMovedByTransform",
                                                      Motion::BodylessTransform, true}),
                         [](const testing::TestParamInfo<CrossingCase>& info) { return std::string(info.param.name); });

struct LayerCase {
    const char* name;
    RigidbodyType2D moverType;
};

class IgnoredLayers : public PhysicsTest, public testing::WithParamInterface<LayerCase> {};

TEST_P(IgnoredLayers, IgnoredLayerPairsNeverTrigger) {
    // The pair is registered as (8, 9) and read back at the end as (9, 8), which checks that the
    // order of the two layers does not matter.
    Physics2D::IgnoreLayerCollision(8, 9);
    GameObject* sensor = Circle("sensor", {0.0f, 0.0f}, 0.5f, true);
    sensor->SetLayer(8);
    auto* log = sensor->AddComponent<ContactLog>();
    GameObject* mover = Circle("mover", {0.0f, 0.0f}, 0.25f);
    mover->SetLayer(9);
    Body(mover, GetParam().moverType);
    // The control object: same place, size and body type as the mover, but on a layer that is not
    // ignored. Without it, a sensor that reported nothing at all would look like a working filter.
    GameObject* other = Circle("other", {0.0f, 0.0f}, 0.25f);
    other->SetLayer(10);
    Body(other, GetParam().moverType);

    Step(3);

    EXPECT_EQ(log->Count("trigger-enter"), 1);
    // This is an ASSERT because the next check calls front(), which is undefined on an empty
    // vector. The test has to stop here if nothing was logged.
    ASSERT_FALSE(log->entries.empty());
    EXPECT_EQ(log->entries.front().other, "other") << "layer 9 was ignored against 8";
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
}

INSTANTIATE_TEST_SUITE_P(Bodies, IgnoredLayers,
                         testing::Values(LayerCase{"Kinematic", RigidbodyType2D::Kinematic},
                                         LayerCase{"Dynamic", RigidbodyType2D::Dynamic}),
                         [](const testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ChildColliderContactsReachTheBodysObject) {
    GameObject* fighter = GameObject::Create("fighter");
    fighter->transform()->SetPosition(Vec3(-2.0f, 0.0f));
    Body(fighter, RigidbodyType2D::Kinematic)->SetVelocity({6.0f, 0.0f});
    auto* fighterLog = fighter->AddComponent<ContactLog>();
    // The hull has a collider but no Rigidbody2D of its own, so its contacts belong to the body on
    // the parent. The event must arrive once on the hull's object and once on the fighter's, not
    // twice on either.
    GameObject* hull = GameObject::Create("hull", fighter->transform());
    hull->transform()->SetLocalPosition(Vec3(0.5f, 0.0f));
    hull->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    auto* hullLog = hull->AddComponent<ContactLog>();
    Circle("pickup", {0.0f, 0.0f}, 0.2f, true);

    Step(20);

    // With radii of 0.2 and 0.2 the hull touches at x = -0.4, which puts the body at -0.9.
    // Starting from -2 at 0.1 per frame, that is 11 frames, and exact contact at the edge may be
    // reported one frame later, hence the window of 11 to 13.
    EXPECT_EQ(fighterLog->Count("trigger-enter"), 1);
    EXPECT_EQ(hullLog->Count("trigger-enter"), 1);
    // The hull sits 0.5 ahead of the body, so it touches once the body passes x = -0.9.
    EXPECT_GE(fighterLog->FirstFrame("trigger-enter"), 11);
    EXPECT_LE(fighterLog->FirstFrame("trigger-enter"), 13);
}

TEST_F(PhysicsTest, DisablingATouchingColliderExitsInTheNextDispatch) {
    GameObject* sensor = Circle("sensor", {0.0f, 0.0f}, 0.5f, true);
    auto* log = sensor->AddComponent<ContactLog>();
    GameObject* enemy = Circle("enemy", {0.2f, 0.0f}, 0.25f);
    Body(enemy, RigidbodyType2D::Kinematic);
    Step(2);
    ASSERT_EQ(log->Count("trigger-enter"), 1);

    // Ending a contact is deferred: the call itself must not run callbacks, and the exit appears
    // in the following step. Game code can therefore disable a collider without being re-entered.
    enemy->GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_EQ(log->Count("trigger-exit"), 0) << "never inside the call";
    Step(1);
    EXPECT_EQ(log->Count("trigger-exit"), 1);
    EXPECT_EQ(log->entries.back().other, "enemy");

    // Enabling the collider again while it still overlaps must start a new contact, with a second
    // enter. The three extra steps at the end make sure the exit caused by deactivation is
    // delivered once and not repeated.
    enemy->GetComponent<CircleCollider2D>()->SetEnabled(true);
    Step(1);
    EXPECT_EQ(log->Count("trigger-enter"), 2);
    enemy->SetActive(false);
    Step(1);
    EXPECT_EQ(log->Count("trigger-exit"), 2) << "deactivation ends the contact too";
    Step(3);
    EXPECT_EQ(log->Count("trigger-exit"), 2);
}

// A bullet that destroys itself and a fresh object from inside its enter callback.
TEST_F(PhysicsTest, DestroyAndCreateInsideAContactCallback) {
    GameObject* enemy = Circle("enemy", {0.0f, 0.0f}, 0.5f, true);
    auto* enemyLog = enemy->AddComponent<ContactLog>();
    GameObject* bullet = Circle("bullet", {-1.5f, 0.0f}, 0.1f);
    Body(bullet, RigidbodyType2D::Dynamic)->SetVelocity({12.0f, 0.0f});
    auto* bulletLog = bullet->AddComponent<ContactLog>();
    sky::Ref<GameObject> spawned;
    // Runs while contacts are being dispatched, so destroying the bullet and adding a new body and
    // collider must both be tolerated at that point. The spark is left at the default position, on
    // top of the enemy, so it produces the second enter.
    bulletLog->onTriggerEnter = [&](ContactLog& self, Collider2D* other) {
        GameObject::Destroy(self.gameObject());
        GameObject* spark = GameObject::Create("spark");
        spark->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        spark->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
        spawned = spark;
        EXPECT_EQ(other->gameObject()->Name(), "enemy");
    };
    // Ref is used because the raw bullet pointer must not be touched after the destruction; the
    // handle can still be asked whether its object is alive.
    sky::Ref<GameObject> bulletRef(bullet);

    Step(30);

    EXPECT_FALSE(bulletRef.IsAlive());
    EXPECT_EQ(enemyLog->Count("trigger-enter"), 2) << "the bullet, then the spark made inside the callback";
    // At least one, not exactly one: the bullet's exit is certain to be expected, but the spark
    // keeps its default gravity and may also fall out of the enemy before the 30 steps are over.
    EXPECT_GE(enemyLog->Count("trigger-exit"), 1);
    ASSERT_GE(enemyLog->entries.size(), 2u);
    bool bulletExit = false;
    for (const auto& e : enemyLog->entries) bulletExit |= e.what == "trigger-exit" && e.other == "<gone>";
    EXPECT_TRUE(bulletExit) << "the destroyed bullet's exit reaches the enemy";
    EXPECT_TRUE(spawned.IsAlive());
}

TEST_F(PhysicsTest, DeactivatingTheOtherSideInsideCollisionEnter) {
    GameObject* floor = GameObject::Create("floor");
    floor->AddComponent<BoxCollider2D>()->SetSize({10.0f, 1.0f});
    auto* floorLog = floor->AddComponent<ContactLog>();
    GameObject* ball = Circle("ball", {0.0f, 2.0f}, 0.25f);
    ball->AddComponent<Rigidbody2D>();  // falls under gravity
    // From the floor's point of view, the collision's gameObject is the other side, here the ball.
    // It is switched off while its own contact is still being reported.
    floorLog->onCollisionEnter = [](ContactLog&, const Collision2D& c) { c.gameObject->SetActive(false); };

    // The floor's top is at 0.5, so the ball lands with its centre at 0.75 after falling 1.25
    // units. That takes about half a second, or 30 frames, at a speed near 5, so 90 steps leave
    // plenty of time for the exit to follow.
    Step(90);

    ASSERT_EQ(floorLog->Count("collision-enter"), 1);
    EXPECT_EQ(floorLog->Count("collision-exit"), 1);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_LT(floorLog->lastCollision.relativeVelocity.y, -1.0f) << "the ball came down onto the floor";
    EXPECT_EQ(floorLog->lastCollision.contactCount, 1);
    // No pair may remain counted as touching after the deactivation. A leftover would mean the
    // world still tracks a contact whose object has left it.
    EXPECT_EQ(sky::Engine::Get().GetService<sky::PhysicsWorld>().TouchingPairCount(), 0u);
}

// ---- queries ----

struct LinecastCase {
    const char* name;
    bool nearDisabled;
    bool nearMasked;
    bool middleDeactivated;
    const char* expected;  // null: no hit
    // Also fixes the expected fraction: the line starts at x = 0 and is 10 units long, so a hit at
    // x = 1.5 has the fraction 0.15.
    float expectedX;
};

class LinecastPick : public PhysicsTest, public testing::WithParamInterface<LinecastCase> {};

TEST_P(LinecastPick, NearestColliderUnderTheMaskWins) {
    const LinecastCase& c = GetParam();
    constexpr int kEnemyLayer = 9;
    constexpr int kWallLayer = 12;
    // The three targets differ on purpose: a trigger without a body, a solid kinematic body and a
    // solid collider without a body. A line query must treat them alike and choose by distance and
    // layer only.
    GameObject* nearest = Circle("near", {2.0f, 0.0f}, 0.5f, true);
    nearest->SetLayer(c.nearMasked ? kWallLayer : kEnemyLayer);
    GameObject* middle = Circle("middle", {4.0f, 0.0f}, 0.5f);
    middle->SetLayer(kEnemyLayer);
    Body(middle, RigidbodyType2D::Kinematic);
    GameObject* far = Circle("far", {6.0f, 0.1f}, 0.5f);
    far->SetLayer(kEnemyLayer);
    Step(1);
    // Changes land in the same frame, with no step in between.
    if (c.nearDisabled) nearest->GetComponent<CircleCollider2D>()->SetEnabled(false);
    if (c.middleDeactivated) middle->SetActive(false);

    sky::RaycastHit2D hit = Physics2D::Linecast({0.0f, 0.0f}, {10.0f, 0.0f}, Physics2D::LayerMask({kEnemyLayer}));

    if (c.expected == nullptr) {
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->Name(), c.expected);
    EXPECT_NEAR(hit.point.x, c.expectedX, 1e-3f);
    EXPECT_NEAR(hit.fraction, c.expectedX / 10.0f, 1e-4f);
    // The loose tolerance is for the far circle, whose centre is 0.1 above the line. With a radius
    // of 0.5 its normal is tilted to about (-0.98, -0.2) rather than pointing straight back.
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinecastPick,
    testing::Values(LinecastCase{"NearestTriggerCounts", false, false, false, "near", 1.5f},
                    LinecastCase{"DisabledNearestIsSkipped", true, false, false, "middle", 3.5f},
                    LinecastCase{"MaskedNearestIsSkipped", false, true, false, "middle", 3.5f},
                    LinecastCase{"DeactivatedObjectIsSkipped", true, false, true, "far", 6.0f - std::sqrt(0.25f - 0.01f)}),
    [](const testing::TestParamInfo<LinecastCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, LinecastFromInsideAColliderHitsAtFractionZero) {
    Circle("enemy", {0.0f, 0.0f}, 1.0f);
    Circle("beyond", {3.0f, 0.0f}, 0.5f);
    struct Case {
        Vec2 a;
        Vec2 b;
        const char* expected;
        float fraction;
    };
    // A start point inside a collider counts as a hit at once, with fraction 0, even when the
    // segment never reaches the rim. The fourth row starts outside the enemy and meets the other
    // circle at x = 2.5, which is 1 unit along a 3.5 unit segment. No Step is called, so new
    // colliders must be visible to queries straight away.
    const Case kCases[] = {
        {{0.2f, 0.1f}, {5.0f, 0.1f}, "enemy", 0.0f},      // 10-unit beam starting inside
        {{0.5f, 0.0f}, {0.95f, 0.0f}, "enemy", 0.0f},     // bullet segment wholly inside
        {{0.3f, 0.3f}, {0.3f, 0.3f}, "enemy", 0.0f},      // zero-length segment inside
        {{1.5f, 0.0f}, {5.0f, 0.0f}, "beyond", 1.0f / 3.5f},
        {{1.2f, 0.0f}, {1.2f, 0.0f}, nullptr, 0.0f},      // zero-length outside: no hit, no assert
    };
    for (const Case& c : kCases) {
        sky::RaycastHit2D hit = Physics2D::Linecast(c.a, c.b);
        if (c.expected == nullptr) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit) << c.expected;
        EXPECT_EQ(hit.collider->gameObject()->Name(), c.expected);
        EXPECT_NEAR(hit.fraction, c.fraction, 1e-4f);
    }
}

// The gap of 0.002 is so small that an answer taken from the enlarged broad-phase boxes alone
// would report the outside cases as hits. Only a test against the real shapes passes all four
// rows.
TEST_F(PhysicsTest, OverlapCircleIsExactAtTheRim) {
    constexpr float kEps = 0.002f;  // far inside Box2D's 0.1 fattening of broad-phase boxes
    struct Case {
        const char* name;
        bool box;
        float x;
        bool expected;
    };
    // Probe radius 1 at the origin; a 0.5 circle (or a unit box) touches it at x = 1.5.
    const Case kCases[] = {
        {"circle just inside", false, 1.5f - kEps, true},
        {"circle just outside", false, 1.5f + kEps, false},
        {"box just inside", true, 1.5f - kEps, true},
        {"box just outside", true, 1.5f + kEps, false},
    };
    for (const Case& c : kCases) {
        GameObject* g = GameObject::Create(c.name);
        g->transform()->SetPosition(Vec3(c.x, 0.0f));
        if (c.box) {
            g->AddComponent<BoxCollider2D>()->SetSize({1.0f, 1.0f});
        } else {
            g->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
        }
        std::vector<Collider2D*> found = Physics2D::OverlapCircleAll({0.0f, 0.0f}, 1.0f);
        EXPECT_EQ(found.size() == 1, c.expected) << c.name;
        // Each shape is deactivated before the next one is made, so a query finds one collider or
        // none. The second query has no Step before it and checks that deactivation takes effect
        // immediately.
        g->SetActive(false);
        EXPECT_TRUE(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 1.0f).empty()) << c.name << " left at once";
    }
}

TEST_F(PhysicsTest, OverlapHonoursMaskAndFollowsMovedTransforms) {
    GameObject* a = Circle("a", {0.0f, 0.0f}, 0.5f);
    a->SetLayer(3);
    GameObject* b = Circle("b", {0.5f, 0.0f}, 0.5f, true);
    b->SetLayer(4);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 0.2f).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 0.2f, Physics2D::LayerMask({4})).size(), 1u);
    // A moved transform is given one Step to reach the physics world before the queries look for
    // the collider in its new place.
    b->transform()->SetPosition(Vec3(5.0f, 0.0f));
    Step(1);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 0.2f).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapCircle({5.0f, 0.0f}, 0.1f), b->GetComponent<CircleCollider2D>());
    // With a radius of 2 the collider at x = 5 reaches down to x = 3, so a probe at 3.2 finds it.
    // The old radius of 0.5 would end at 4.5 and miss, so this passes only if the shape was
    // updated without a Step.
    b->GetComponent<CircleCollider2D>()->SetRadius(2.0f);
    EXPECT_EQ(Physics2D::OverlapCircleAll({3.2f, 0.0f}, 0.1f).size(), 1u) << "a new radius reaches queries at once";
}

// ---- bodies ----

TEST_F(PhysicsTest, NonFiniteInputIsRefusedAndLogged) {
    GameObject* g = Circle("ship", {0.0f, 0.0f}, 0.5f);
    Rigidbody2D* rb = Body(g, RigidbodyType2D::Dynamic);
    rb->SetVelocity({1.0f, 0.0f});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case kCases[] = {
        {"NaN velocity", [&] { rb->SetVelocity({nan, 0.0f}); }},
        {"infinite velocity", [&] { rb->SetVelocity({0.0f, -inf}); }},
        {"NaN angular velocity", [&] { rb->SetAngularVelocity(nan); }},
        {"NaN force", [&] { rb->AddForce({nan, 1.0f}); }},
        {"infinite impulse", [&] { rb->AddForce({inf, 1.0f}, sky::ForceMode2D::Impulse); }},
        {"NaN torque", [&] { rb->AddTorque(nan); }},
        {"NaN move target", [&] { rb->MovePosition({nan, nan}); }},
    };
    for (const Case& c : kCases) {
        // Cleared for every row, so a message from an earlier call cannot satisfy the check for
        // this one.
        logLines.clear();
        c.call();
        EXPECT_TRUE(LogContains("non-finite")) << c.name;
        // Forces and torques act on the velocity only when the world steps, so a bad value that
        // slipped through would show up after this. The velocity set before the loop must survive
        // every refused call unchanged.
        Step(1);
        EXPECT_TRUE(rb->velocity().IsFinite()) << c.name;
        EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f) << c.name;
        EXPECT_TRUE(g->transform()->position().IsFinite()) << c.name;
        EXPECT_TRUE(std::isfinite(rb->angularVelocity())) << c.name;
    }
}

TEST_F(PhysicsTest, ForcesImpulsesAndGravity) {
    GameObject* g = Circle("ship", {0.0f, 0.0f}, 0.5f);
    Rigidbody2D* rb = Body(g, RigidbodyType2D::Dynamic);
    rb->SetMass(2.0f);
    // Any angular drag would slow the spin and leave the body short of the 90 degrees it should
    // turn in 60 steps.
    rb->SetAngularDrag(0.0f);
    EXPECT_NEAR(rb->mass(), 2.0f, 1e-5f);
    rb->AddForce({120.0f, 0.0f});  // dv = F dt / m = 120 / 60 / 2 = 1
    Step(1);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
    // Unlike the plain force above, which needs a step, an impulse changes the velocity inside the
    // call: 4 / 2 adds 2 to the existing 1, and the check for 3 follows without a Step.
    rb->AddForce({4.0f, 0.0f}, sky::ForceMode2D::Impulse);  // dv = 2 at once
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);
    rb->SetAngularVelocity(90.0f);
    EXPECT_NEAR(rb->angularVelocity(), 90.0f, 1e-3f);
    Step(60);
    EXPECT_NEAR(g->transform()->eulerAngles().z, 90.0f, 0.5f) << "degrees per second, written back";
    // One step at speed 1 and 60 steps at speed 3 give 1/60 + 3, or about 3.017, just above the
    // limit.
    EXPECT_GT(g->transform()->position().x, 3.0f);

    // Placed at x = 10 so that the ship, which is still moving right at 3 units per second, does
    // not reach it during the next 60 steps.
    GameObject* falling = Circle("falling", {10.0f, 0.0f}, 0.5f);
    falling->AddComponent<Rigidbody2D>();
    Step(60);
    EXPECT_NEAR(falling->GetComponent<Rigidbody2D>()->velocity().y, -9.81f, 0.05f);
}

// A kinematic body with only triggers is still kinematic to game code: no gravity, no forces,
// its velocity kept, and it still meets static, kinematic and dynamic colliders.
TEST_F(PhysicsTest, KinematicTriggerBodiesStayKinematic) {
    GameObject* bullet = Circle("bullet", {0.0f, 0.0f}, 0.1f, true);
    auto* rb = bullet->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetVelocity({0.0f, 3.0f});
    auto* log = bullet->AddComponent<ContactLog>();
    Circle("wall", {0.0f, 1.0f}, 0.2f);
    Body(Circle("enemy", {0.0f, 2.0f}, 0.2f), RigidbodyType2D::Kinematic);
    // The drone is put to sleep first, so the bullet must also be reported against a body that is
    // not awake.
    Body(Circle("drone", {0.0f, 3.0f}, 0.2f), RigidbodyType2D::Dynamic)->Sleep();

    rb->AddForce({0.0f, -500.0f});
    // At 3 units per second, 90 steps move the bullet 4.5 units, past the last target at y = 3.
    // That gives three enters and three exits, and the force applied above must have changed
    // nothing.
    Step(90);

    EXPECT_TRUE(rb->isKinematic());
    EXPECT_NEAR(rb->velocity().y, 3.0f, 1e-5f);
    EXPECT_NEAR(bullet->transform()->position().y, 4.5f, 1e-3f);
    EXPECT_NEAR(bullet->transform()->position().x, 0.0f, 1e-6f);
    ASSERT_EQ(log->Count("trigger-enter"), 3);
    EXPECT_EQ(log->Count("trigger-exit"), 3);
    std::vector<std::string> order;
    for (const auto& e : log->entries) {
        if (e.what == "trigger-enter") order.push_back(e.other);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"wall", "enemy", "drone"}));

    // A solid collider joining it makes it a pushing kinematic body again.
    GameObject* hull = GameObject::Create("hull", bullet->transform());
    hull->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    // The bullet now travels back from 4.5 to 3.0 in 30 steps, into the solid drone. Exact
    // position and unchanged speed show that a kinematic body is not slowed by what it pushes.
    rb->SetVelocity({0.0f, -3.0f});
    Step(30);
    EXPECT_NEAR(bullet->transform()->position().y, 3.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, -3.0f, 1e-5f);
}

TEST_F(PhysicsTest, TimeScaleZeroStopsTheWorld) {
    GameObject* g = Circle("ship", {0.0f, 0.0f}, 0.5f);
    Body(g, RigidbodyType2D::Kinematic)->SetVelocity({6.0f, 0.0f});
    sky::Time::SetTimeScale(0.0f);
    Step(10);
    EXPECT_FLOAT_EQ(g->transform()->position().x, 0.0f);
    // The velocity is not set again after the pause, so it must have been kept. Ten steps at half
    // speed then give 10 * 6 * 0.5 / 60 = 0.5.
    sky::Time::SetTimeScale(0.5f);
    Step(10);
    EXPECT_NEAR(g->transform()->position().x, 0.5f, 1e-4f) << "dt is time scale / 60";
}

TEST_F(PhysicsTest, SleepAndWakeAndMovePosition) {
    GameObject* g = Circle("ship", {0.0f, 0.0f}, 0.5f);
    Rigidbody2D* rb = Body(g, RigidbodyType2D::Dynamic);
    rb->Sleep();
    EXPECT_FALSE(rb->IsAwake());
    rb->WakeUp();
    EXPECT_TRUE(rb->IsAwake());

    GameObject* k = Circle("kinematic", {0.0f, 5.0f}, 0.5f);
    Rigidbody2D* kb = Body(k, RigidbodyType2D::Kinematic);
    // A kinematic move target is reached within a single step and then dropped. The second Step
    // checks that the body stays at 1 instead of drifting on.
    kb->MovePosition({1.0f, 5.0f});
    Step(1);
    EXPECT_NEAR(k->transform()->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(kb->previousPosition().x, 0.0f, 1e-6f) << "where the last step started, for swept casts";
    EXPECT_NEAR(kb->velocity().x, 0.0f, 1e-4f) << "the move does not leave a velocity behind";
    Step(1);
    EXPECT_NEAR(k->transform()->position().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, RemovingTheBodyLeavesItsCollidersStatic) {
    GameObject* ship = Circle("ship", {0.0f, 0.0f}, 0.5f);
    Rigidbody2D* rb = Body(ship, RigidbodyType2D::Dynamic);
    auto* collider = ship->GetComponent<CircleCollider2D>();
    EXPECT_EQ(collider->attachedRigidbody(), rb);
    // Only the component is destroyed; its object and the collider live on, which is why the
    // collider pointer can still be used below. The removal is checked after a Step.
    GameObject::Destroy(rb);
    Step(1);
    EXPECT_EQ(ship->GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    ASSERT_TRUE(collider->IsInWorld());
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.0f}), collider);
    ship->transform()->SetPosition(Vec3(3.0f, 0.0f));
    Step(1);
    EXPECT_EQ(Physics2D::OverlapPoint({3.2f, 0.0f}), collider) << "a static collider follows its transform";
}

TEST_F(PhysicsTest, MaterialBouncinessReachesLiveColliders) {
    // Starts with no bounce, so the ball can rebound only if the later change reaches colliders
    // that were built with the old value.
    auto bouncy = sky::PhysicsMaterial2D::Create("bouncy", 0.0f, 0.0f);
    GameObject* floor = GameObject::Create("floor");
    auto* box = floor->AddComponent<BoxCollider2D>();
    box->SetSize({10.0f, 1.0f});
    box->SetSharedMaterial(bouncy);
    GameObject* ball = Circle("ball", {0.0f, 1.5f}, 0.25f);
    ball->GetComponent<CircleCollider2D>()->SetSharedMaterial(bouncy);
    auto* rb = ball->AddComponent<Rigidbody2D>();
    bouncy->SetBounciness(1.0f);  // after both colliders are in the world
    float highest = -1.0f;
    bool bounced = false;
    for (int i = 0; i < 90; ++i) {
        Step(1);
        bounced |= rb->velocity().y > 1.0f;
        // The height is recorded only after the ball has been seen moving up. Counting from the
        // start would include the drop height of 1.5 and pass without any bounce.
        if (bounced) highest = std::max(highest, ball->transform()->position().y);
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(highest, 1.2f) << "a bounciness of 1 returns the ball close to where it fell from";
    // A non-finite friction is refused and the previous value of 0 stays.
    bouncy->SetFriction(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(bouncy->friction(), 0.0f);
}

TEST_F(PhysicsTest, CollidersLeaveTheWorldWithTheirObjects) {
    auto& world = sky::Engine::Get().GetService<sky::PhysicsWorld>();
    GameObject* a = Circle("a", {0.0f, 0.0f}, 0.5f);
    GameObject* b = Circle("b", {3.0f, 0.0f}, 0.5f);
    Body(b, RigidbodyType2D::Kinematic);
    EXPECT_EQ(world.ColliderCount(), 2u);
    // Two bodies for one Rigidbody2D: a collider without one still takes up a body in the world.
    // Both counts must drop to zero once the objects are gone.
    EXPECT_EQ(world.BodyCount(), 2u);
    std::vector<sky::PhysicsWorld::DebugShape2D> shapes;
    world.CollectDebugShapes(shapes);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_NEAR(shapes[1].center.x, 3.0f, 1e-5f);
    EXPECT_NEAR(shapes[1].radius, 0.5f, 1e-6f);
    a->SetActive(false);
    // Deactivation removes the collider immediately, while the destroyed object below is counted
    // out after a Step. Activating the first object again puts its collider back without a Step.
    EXPECT_EQ(world.ColliderCount(), 1u);
    GameObject::Destroy(b);
    Step(1);
    EXPECT_EQ(world.ColliderCount(), 0u);
    EXPECT_EQ(world.BodyCount(), 0u);
    a->SetActive(true);
    EXPECT_EQ(world.ColliderCount(), 1u);
}

// A pooled bullet inside a zone is recycled and handed out again before the next step, the way an
// object pool does it: deactivated, reset for reuse, placed, activated. The Exit of its last use
// must not reach the new use; the zone still hears that its contact ended, with the collider gone.
struct ReuseCase {
    const char* name;
    Vec2 reusedAt;
    int bulletEnters;  // after the recycle
    int zoneEnters;
};

class PooledReuse : public PhysicsTest, public testing::WithParamInterface<ReuseCase> {};

TEST_P(PooledReuse, TheOldUsesExitReachesOnlyTheOtherSide) {
    const ReuseCase& c = GetParam();
    GameObject* zone = Circle("zone", {0.0f, 0.0f}, 0.5f, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* bullet = Circle("bullet", {0.1f, 0.0f}, 0.1f, true);
    Body(bullet, RigidbodyType2D::Kinematic);
    auto* bulletLog = bullet->AddComponent<ContactLog>();
    Step(2);
    ASSERT_EQ(zoneLog->Count("trigger-enter"), 1);
    ASSERT_EQ(bulletLog->Count("trigger-enter"), 1);
    // Clears the first use from both logs, so every count and index below refers only to what
    // happens after the recycling.
    bulletLog->entries.clear();
    zoneLog->entries.clear();

    // These four calls run with no Step between them, so the world has not yet reported the end of
    // the old contact when the object is active again. The reset must come while the object is
    // inactive, and the position is set before activation so the new use does not start in the old
    // place.
    bullet->SetActive(false);
    sky::Engine::Get().ResetForReuse(*bullet);
    bullet->transform()->SetPosition(Vec3(c.reusedAt));
    bullet->SetActive(true);
    Step(3);

    EXPECT_EQ(bulletLog->Count("trigger-exit"), 0) << c.name << ": the new use never touched the old contact";
    EXPECT_EQ(bulletLog->Count("trigger-enter"), c.bulletEnters) << c.name;
    ASSERT_EQ(zoneLog->Count("trigger-exit"), 1) << c.name;
    EXPECT_EQ(zoneLog->entries.front().what, "trigger-exit") << c.name << ": the old contact ends first";
    // The object itself is alive and in use again, but the zone must get a null collider for the
    // old contact. Otherwise its handler would act on the new use as if that had just left.
    EXPECT_EQ(zoneLog->entries.front().other, "<gone>") << c.name << ": the old use's collider is not handed out";
    EXPECT_EQ(zoneLog->Count("trigger-enter"), c.zoneEnters) << c.name;
    if (c.zoneEnters > 0) {
        EXPECT_EQ(zoneLog->entries[1].what, "trigger-enter");
        EXPECT_EQ(zoneLog->entries[1].other, "bullet") << c.name << ": the new use is a contact of its own";
    }
}

// At x = 5 the new use is far from the zone, so only the old exit is seen. On the same spot the
// overlap looks unbroken from outside, yet it must appear as an exit followed by a separate enter.
INSTANTIATE_TEST_SUITE_P(Pool, PooledReuse,
                         testing::Values(ReuseCase{"ReusedElsewhere", {5.0f, 0.0f}, 0, 0},
                                         ReuseCase{"ReusedOnTheSameSpot", {0.1f, 0.0f}, 1, 1}),
                         [](const testing::TestParamInfo<ReuseCase>& info) { return std::string(info.param.name); });

}  // namespace
