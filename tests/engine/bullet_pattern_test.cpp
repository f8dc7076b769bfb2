/*
 * Fires bullet patterns and checks the directions, timing and speeds of what lands in the pool. A
 * typical test creates a shot, tunes its params, calls Fire and then reads the live bullets, whose
 * headings are recomputed from velocity. Headings are in degrees with 0 up, 90 left, 180 down and
 * -90 right, and they are compared by shortest turn, so 270 and -90 are equal. Shots without
 * delays are complete when Fire returns; the others need frames at 60 per second to emit the rest.
 * Cases that share one test empty the pool first, because a reading takes in all live bullets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/bullet/BulletAim.h"
#include "engine/bullet/BulletPool.h"
#include "engine/bullet/Shot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using sky::BulletPattern;
using sky::BulletPool;
using sky::GameObject;
using sky::Shot;
using sky::ShotParams;
using sky::Vec2;
using sky::Vec3;

// Headings of the live bullets in firing order, as flown (read back from the velocity, so a wrong
// direction vector is caught as well as a wrong angle).
std::vector<float> LiveHeadings() {
    // Callers match results by position, so this relies on the pool visiting bullets in the order
    // they were spawned.
    std::vector<float> out;
    BulletPool::Get().ForEachLive([&](const sky::Bullet& b, sky::BulletHandle) {
        out.push_back(sky::BulletAim::HeadingOf(b.velocity));
    });
    return out;
}

void ExpectSameHeadings(const std::vector<float>& actual, const std::vector<float>& expected, const std::string& what) {
    // A failed ASSERT leaves only this function, so the loop below cannot index past the shorter
    // list, while the calling test runs on.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) {
        // Takes the shortest turn between the two, so an expected -90 matches a measured 270.
        EXPECT_NEAR(sky::Mathf::DeltaAngle(expected[i], actual[i]), 0.0f, 1e-3f) << what << " bullet " << i;
    }
}

class BulletPatternTest : public skytest::EngineTest {
protected:
    // The shot gets no target and keeps its default params; callers tune it before Fire.
    Shot* MakeShot(BulletPattern pattern, Vec3 at = {0, 0, 0}) {
        GameObject* go = GameObject::Create("Shot");
        go->transform()->SetPosition(at);
        Shot* shot = go->AddComponent<Shot>();
        shot->SetPattern(pattern);
        return shot;
    }
    GameObject* MakeTarget(Vec3 at) {
        GameObject* go = GameObject::Create("Fighter");
        go->transform()->SetPosition(at);
        return go;
    }
};

// One row of the table: tune changes the default params, target counts only when hasTarget is set,
// and headings lists the expected bullets in firing order, empty when none may leave.
struct PatternCase {
    const char* name;
    BulletPattern pattern;
    std::function<void(ShotParams&)> tune;
    bool hasTarget;
    Vec3 target;
    std::vector<float> headings;
};

// Shots fired from the origin with no delays, so the whole first shot leaves inside Fire().
const std::vector<PatternCase>& PatternCases() {
    // Fans put half their width on each side of the centre: four ways 10 apart span 30, so they
    // start at 180 - 15 = 165. Circles divide 360 by the count. A hole drops bullets on its edges
    // too: 90 wide about 180 covers 135 to 225, taking out 135, 180 and 225. Spiral arms split the
    // circle evenly and then turn together, so 0, 120, 240 is followed by 10, 130, 250. Lock-on
    // rows with a target give a centre angle different from the aim, which shows that the aim
    // replaces it.
    static const std::vector<PatternCase> cases = {
        {"three ways fan evenly about the centre", BulletPattern::NWay,
         [](ShotParams& p) { p.bulletCount = 3; p.wayCount = 3; p.angleStep = 10; p.centerAngle = 180; }, false, {},
         {170, 180, 190}},
        {"even way count has no bullet on the centre line", BulletPattern::NWay,
         [](ShotParams& p) { p.bulletCount = 4; p.wayCount = 4; p.angleStep = 10; p.centerAngle = 180; }, false, {},
         {165, 175, 185, 195}},
        {"a count beyond one line starts the next line from the first way", BulletPattern::NWay,
         [](ShotParams& p) { p.bulletCount = 6; p.wayCount = 4; p.angleStep = 10; p.centerAngle = 180; }, false, {},
         {165, 175, 185, 195, 165, 175}},
        {"zero ways fire nothing", BulletPattern::NWay,
         [](ShotParams& p) { p.bulletCount = 6; p.wayCount = 0; }, false, {}, {}},
        {"zero bullets fire nothing", BulletPattern::NWay,
         [](ShotParams& p) { p.bulletCount = 0; p.wayCount = 3; }, false, {}, {}},
        {"N-way lock-on centres on a fighter to the right", BulletPattern::NWayLockOn,
         [](ShotParams& p) { p.bulletCount = 3; p.wayCount = 3; p.angleStep = 10; p.centerAngle = 0; }, true, {4, 0, 0},
         {-100, -90, -80}},
        {"N-way lock-on without a target fires straight down", BulletPattern::NWayLockOn,
         [](ShotParams& p) { p.bulletCount = 3; p.wayCount = 3; p.angleStep = 10; p.centerAngle = 0; }, false, {},
         {170, 180, 190}},
        {"linear keeps every bullet on the centre angle", BulletPattern::Linear,
         [](ShotParams& p) { p.bulletCount = 3; p.centerAngle = 90; }, false, {}, {90, 90, 90}},
        {"linear lock-on aims up at a fighter above", BulletPattern::LinearLockOn,
         [](ShotParams& p) { p.bulletCount = 2; p.centerAngle = 180; }, true, {0, 5, 0}, {0, 0}},
        {"circle of four spaces bullets 90 apart from the start angle", BulletPattern::Circle,
         [](ShotParams& p) { p.bulletCount = 4; p.startAngle = 0; }, false, {}, {0, 90, 180, 270}},
        {"circle of three spaces bullets 120 apart", BulletPattern::Circle,
         [](ShotParams& p) { p.bulletCount = 3; p.startAngle = 180; }, false, {}, {180, 300, 60}},
        {"circle of zero fires nothing", BulletPattern::Circle,
         [](ShotParams& p) { p.bulletCount = 0; }, false, {}, {}},
        {"hole circle leaves out the bullets inside the hole", BulletPattern::HoleCircle,
         [](ShotParams& p) { p.bulletCount = 8; p.startAngle = 0; p.holeCenterAngle = 180; p.holeSize = 90; }, false, {},
         {0, 45, 90, 270, 315}},
        {"hole circle lock-on opens the hole toward the fighter", BulletPattern::HoleCircleLockOn,
         [](ShotParams& p) { p.bulletCount = 4; p.startAngle = 0; p.holeCenterAngle = 0; p.holeSize = 10; }, true,
         {3, 0, 0}, {0, 90, 180}},
        {"spiral turns each bullet by the shift angle", BulletPattern::Spiral,
         [](ShotParams& p) { p.bulletCount = 3; p.startAngle = 180; p.shiftAngle = 10; p.betweenDelay = 0; }, false, {},
         {180, 190, 200}},
        {"multi-spiral fires its arms evenly, then turns", BulletPattern::MultiSpiral,
         [](ShotParams& p) { p.bulletCount = 6; p.spiralWayCount = 3; p.startAngle = 0; p.shiftAngle = 10; p.betweenDelay = 0; },
         false, {}, {0, 120, 240, 10, 130, 250}},
        {"multi-spiral with zero arms fires nothing", BulletPattern::MultiSpiral,
         [](ShotParams& p) { p.bulletCount = 6; p.spiralWayCount = 0; }, false, {}, {}},
        {"random multi-spiral keeps the arm angles", BulletPattern::RandomMultiSpiral,
         [](ShotParams& p) { p.bulletCount = 4; p.spiralWayCount = 2; p.startAngle = 90; p.shiftAngle = 45; p.betweenDelay = 0; },
         false, {}, {90, 270, 135, 315}},
        {"homing bullets leave aimed at the fighter", BulletPattern::Homing,
         [](ShotParams& p) { p.bulletCount = 2; p.betweenDelay = 0; p.centerAngle = 180; }, true, {-3, 0, 0}, {90, 90}},
        {"homing without a target leaves along the centre angle", BulletPattern::Homing,
         [](ShotParams& p) { p.bulletCount = 1; p.centerAngle = 135; }, false, {}, {135}},
        {"sine-wave N-way starts on the plain fan", BulletPattern::SineWaveNWay,
         [](ShotParams& p) { p.bulletCount = 3; p.wayCount = 3; p.angleStep = 20; p.centerAngle = 180; p.waveRange = 30; },
         false, {}, {160, 180, 200}},
        {"waving N-way's first line is on the centre", BulletPattern::WavingNWay,
         [](ShotParams& p) { p.bulletCount = 2; p.wayCount = 2; p.angleStep = 10; p.centerAngle = 180; p.waveRange = 30; },
         false, {}, {175, 185}},
        {"waving N-way lock-on swings about the aim", BulletPattern::WavingNWayLockOn,
         [](ShotParams& p) { p.bulletCount = 1; p.wayCount = 1; p.centerAngle = 0; p.waveRange = 30; }, true,
         {0, -2, 0}, {180}},
    };
    return cases;
}

TEST_F(BulletPatternTest, FirstShotDirectionsAndCounts) {
    for (const PatternCase& c : PatternCases()) {
        BulletPool::Get().ClearAll();
        Shot* shot = MakeShot(c.pattern);
        c.tune(shot->params());
        GameObject* target = nullptr;
        if (c.hasTarget) {
            target = MakeTarget(c.target);
            shot->SetTarget(target->transform());
        }
        // Fire reports whether the shot was accepted, not whether bullets left: rows with zero
        // bullets or ways also expect true.
        EXPECT_TRUE(shot->Fire()) << c.name;
        ExpectSameHeadings(LiveHeadings(), c.headings, c.name);
        EXPECT_FALSE(shot->IsEmitting()) << c.name << ": a shot without delays ends inside Fire";
        GameObject::Destroy(shot->gameObject());
        if (target != nullptr) GameObject::Destroy(target);
        Step();
    }
}

TEST_F(BulletPatternTest, RandomShotsStayInsideTheirRanges) {
    struct Case {
        const char* name;
        BulletPattern pattern;
        bool hasTarget;
        float center;  // expected centre of the fan
    };
    const Case cases[] = {
        {"random fans about the centre angle", BulletPattern::Random, false, 180.0f},
        {"random lock-on fans about the aim", BulletPattern::RandomLockOn, true, 90.0f},
    };
    for (const Case& c : cases) {
        BulletPool::Get().ClearAll();
        Shot* shot = MakeShot(c.pattern);
        ShotParams& p = shot->params();
        p.bulletCount = 40;
        // Stays 180 in both cases, so the lock-on case, centred on 90, shows that the aim replaces
        // it.
        p.centerAngle = 180;
        p.angleRange = 60;
        p.randomSpeedMin = 2;
        p.randomSpeedMax = 3;
        // Left of the shot, which is heading 90. It exists in both cases, but only the lock-on
        // shot is told about it.
        GameObject* target = MakeTarget({-5, 0, 0});
        if (c.hasTarget) shot->SetTarget(target->transform());
        ASSERT_TRUE(shot->Fire());
        int count = 0;
        float lo = 1e9f, hi = -1e9f;
        BulletPool::Get().ForEachLive([&](const sky::Bullet& b, sky::BulletHandle) {
            ++count;
            // Signed offset from the fan's centre: a 60 degree range allows 30 to either side.
            float off = sky::Mathf::DeltaAngle(c.center, sky::BulletAim::HeadingOf(b.velocity));
            lo = std::min(lo, off);
            hi = std::max(hi, off);
            EXPECT_GE(b.speed, 2.0f) << c.name;
            EXPECT_LE(b.speed, 3.0f) << c.name;
        });
        EXPECT_EQ(count, 40) << c.name;
        EXPECT_GE(lo, -30.0f - 1e-3f) << c.name;
        EXPECT_LE(hi, 30.0f + 1e-3f) << c.name;
        // Guards against a random source that keeps returning one value, which could pass the
        // range checks above.
        EXPECT_GT(hi - lo, 10.0f) << c.name << ": forty random bullets should spread over the fan";
        GameObject::Destroy(shot->gameObject());
        GameObject::Destroy(target);
        Step();
    }
}

// The spiral's angle belongs to the shot and outlives a single Fire, so three bullets of 10
// degrees each leave the next one at 180 + 30 = 210.
TEST_F(BulletPatternTest, SpiralCarriesOnAcrossShots) {
    Shot* shot = MakeShot(BulletPattern::Spiral);
    ShotParams& p = shot->params();
    p.bulletCount = 3;
    p.startAngle = 180;
    p.shiftAngle = 10;
    ASSERT_TRUE(shot->Fire());
    ExpectSameHeadings(LiveHeadings(), {180, 190, 200}, "first shot");
    BulletPool::Get().ClearAll();
    ASSERT_TRUE(shot->Fire());
    ExpectSameHeadings(LiveHeadings(), {210, 220, 230}, "second shot picks up where the first stopped");
    BulletPool::Get().ClearAll();
    // The shot notices a changed start angle itself; no reset call is made here.
    p.startAngle = 0;
    ASSERT_TRUE(shot->Fire());
    ExpectSameHeadings(LiveHeadings(), {0, 10, 20}, "a new start angle starts the spiral over");
    BulletPool::Get().ClearAll();
    // Without the reset this fourth shot would carry on with 30, 40 and 50.
    shot->ResetSpiral();
    ASSERT_TRUE(shot->Fire());
    ExpectSameHeadings(LiveHeadings(), {0, 10, 20}, "a reset starts at the start angle again");
}

TEST_F(BulletPatternTest, DelayedBulletsLeaveOnScaledTime) {
    Shot* shot = MakeShot(BulletPattern::Spiral);
    ShotParams& p = shot->params();
    p.bulletCount = 4;
    p.startAngle = 0;
    p.shiftAngle = 90;
    p.betweenDelay = 0.5f;
    ASSERT_TRUE(shot->Fire());
    EXPECT_EQ(BulletPool::Get().LiveCount(), 1u) << "the first bullet leaves inside Fire";
    EXPECT_TRUE(shot->IsEmitting());
    // 29 frames are 0.483 s, just short of the 0.5 s delay; two more make 0.517 s.
    Step(29);
    EXPECT_EQ(BulletPool::Get().LiveCount(), 1u) << "the second is not due before half a second";
    Step(2);
    EXPECT_EQ(BulletPool::Get().LiveCount(), 2u);
    sky::Time::SetTimeScale(0.0f);
    Step(120);
    EXPECT_EQ(BulletPool::Get().LiveCount(), 2u) << "a paused game fires nothing more";
    sky::Time::SetTimeScale(1.0f);
    // Bullets three and four are due at 1 s and 1.5 s. The paused frames add nothing, so 31 + 60
    // frames reach 1.517 s.
    Step(60);
    EXPECT_EQ(BulletPool::Get().LiveCount(), 4u);
    EXPECT_FALSE(shot->IsEmitting());
    ExpectSameHeadings(LiveHeadings(), {0, 90, 180, 270}, "spiral bullets one after another");
}

TEST_F(BulletPatternTest, WavingCentreSwingsFromLineToLine) {
    Shot* shot = MakeShot(BulletPattern::WavingNWay);
    ShotParams& p = shot->params();
    p.bulletCount = 3;
    p.wayCount = 1;
    p.centerAngle = 180;
    p.waveRange = 30;
    p.waveSpeed = 180;  // half a swing per 0.5 s line
    p.lineDelay = 0.5f;
    ASSERT_TRUE(shot->Fire());
    // 70 frames pass the third line at 1 s. The centre moves by 30 * sin(180 * t) in degrees: 30
    // at 0.5 s and 0 at 1 s. The tight tolerance needs t to match the line's due time, since
    // reading it one frame late would give 30 * sin(183) = -1.57 at the third line.
    Step(70);
    ExpectSameHeadings(LiveHeadings(), {180, 210, 180}, "lines at 0, 0.5 and 1 s");
}

TEST_F(BulletPatternTest, SineWaveBulletsSwingInFlight) {
    Shot* shot = MakeShot(BulletPattern::SineWaveNWay);
    ShotParams& p = shot->params();
    p.bulletCount = 1;
    p.wayCount = 1;
    p.centerAngle = 180;
    p.waveRange = 30;
    p.waveSpeed = 90;  // a quarter swing per second
    ASSERT_TRUE(shot->Fire());
    // The swing is 30 * sin(90 * t) in degrees, which peaks at t = 1 s with 180 + 30 = 210.
    Step(60);
    std::vector<float> h = LiveHeadings();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_NEAR(sky::Mathf::DeltaAngle(210.0f, h[0]), 0.0f, 0.5f) << "after one second the heading is at the full swing";
}

TEST_F(BulletPatternTest, LockOnAimNeverDividesByZero) {
    struct Case {
        const char* name;
        Vec3 target;
        float heading;
    };
    // Vertical and same-spot targets are included because there the x offset, or both offsets, are
    // zero. A target on the shot itself falls back to 180, straight down. Below and to the right
    // lies halfway between down at -180 and right at -90, hence -135.
    const Case cases[] = {
        {"fighter directly above", {0, 3, 0}, 0.0f},
        {"fighter directly below", {0, -3, 0}, 180.0f},
        {"fighter on the same spot", {0, 0, 0}, 180.0f},
        {"fighter level to the right", {2, 0, 0}, -90.0f},
        {"fighter level to the left", {-2, 0, 0}, 90.0f},
        {"fighter below and to the right", {1, -1, 0}, -135.0f},
    };
    for (const Case& c : cases) {
        BulletPool::Get().ClearAll();
        Shot* shot = MakeShot(BulletPattern::LinearLockOn);
        shot->params().bulletCount = 1;
        GameObject* target = MakeTarget(c.target);
        shot->SetTarget(target->transform());
        EXPECT_NEAR(sky::Mathf::DeltaAngle(c.heading, shot->LockOnAngle()), 0.0f, 1e-3f) << c.name;
        ASSERT_TRUE(shot->Fire()) << c.name;
        BulletPool::Get().ForEachLive([&](const sky::Bullet& b, sky::BulletHandle) {
            EXPECT_TRUE(b.velocity.IsFinite()) << c.name;
            // Turning the angle into a velocity must keep its length equal to the speed.
            EXPECT_NEAR(b.velocity.Length(), shot->params().speed, 1e-4f) << c.name;
        });
        ExpectSameHeadings(LiveHeadings(), {c.heading}, c.name);
        GameObject::Destroy(shot->gameObject());
        GameObject::Destroy(target);
        Step();
    }
}

TEST_F(BulletPatternTest, HomingTurnsNoFasterThanItsTurnSpeed) {
    GameObject* target = MakeTarget({1000, 0, 0});  // far away, so the wanted heading stays near -90
    sky::BulletSpawn s;
    // From 180 the shorter way to -90, the same as 270, leads through 210, so the angle must grow.
    s.angle = 180;
    s.speed = 1;
    s.homingTarget = target->transform();
    s.homingTurnSpeed = 90;
    sky::BulletHandle h = BulletPool::Get().Spawn(s);
    ASSERT_TRUE(h);
    float last = 180.0f;
    for (int frame = 1; frame <= 20; ++frame) {
        Step();
        // Looked up by handle anew after each step; null would mean the bullet was released.
        const sky::Bullet* b = BulletPool::Get().Lookup(h);
        ASSERT_NE(b, nullptr);
        float now = sky::BulletAim::HeadingOf(b->velocity);
        // At 60 frames per second, 90 degrees per second allow 1.5 degrees a frame.
        EXPECT_LE(std::fabs(sky::Mathf::DeltaAngle(last, now)), 90.0f / 60.0f + 1e-3f) << "frame " << frame;
        last = now;
    }
    // 20 frames of 1.5 degrees make 30, so 180 becomes 210: the bullet turns at the full rate, not
    // merely below it.
    EXPECT_NEAR(sky::Mathf::DeltaAngle(210.0f, last), 0.0f, 0.05f) << "a third of a second at 90 degrees per second";
    // The remaining 60 degrees take 40 frames; the others show that the heading settles instead of
    // overshooting.
    Step(120);
    const sky::Bullet* b = BulletPool::Get().Lookup(h);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(sky::Mathf::DeltaAngle(-90.0f, sky::BulletAim::HeadingOf(b->velocity)), 0.0f, 0.5f)
        << "once turned it holds on the target";
    GameObject::Destroy(target);
    // Lets two frames pass with the target destroyed before the reference heading is taken.
    Step(2);
    float before = sky::BulletAim::HeadingOf(BulletPool::Get().Lookup(h)->velocity);
    Step(10);
    EXPECT_NEAR(sky::BulletAim::HeadingOf(BulletPool::Get().Lookup(h)->velocity), before, 1e-4f)
        << "a gone target leaves the bullet flying straight";
}

TEST_F(BulletPatternTest, AccelerationChangesSpeedAndHeading) {
    Shot* shot = MakeShot(BulletPattern::Linear);
    ShotParams& p = shot->params();
    p.bulletCount = 1;
    p.centerAngle = 180;
    p.speed = 2;
    p.accelerationSpeed = 1;
    p.accelerationTurn = 30;
    ASSERT_TRUE(shot->Fire());
    // One second adds 1 to the speed, from 2 to 3, and 30 to the heading, from 180 to 210.
    Step(60);
    // Counted because the expectations inside the loop would be skipped if the pool were empty.
    int seen = 0;
    BulletPool::Get().ForEachLive([&](const sky::Bullet& b, sky::BulletHandle) {
        ++seen;
        EXPECT_NEAR(b.speed, 3.0f, 1e-3f);
        EXPECT_NEAR(sky::Mathf::DeltaAngle(210.0f, sky::BulletAim::HeadingOf(b.velocity)), 0.0f, 1e-2f);
    });
    EXPECT_EQ(seen, 1);
}

TEST_F(BulletPatternTest, MistunedOrInactiveShotsFireNothing) {
    Shot* shot = MakeShot(BulletPattern::NWay);
    shot->params().speed = std::nanf("");
    EXPECT_FALSE(shot->Fire());
    EXPECT_TRUE(LogContains("non-finite"));
    // A valid speed again, so that the next refusal comes from the inactive object alone.
    shot->params().speed = 2;
    shot->gameObject()->SetActive(false);
    EXPECT_FALSE(shot->Fire());
    EXPECT_EQ(BulletPool::Get().LiveCount(), 0u);
}

TEST_F(BulletPatternTest, AnOversizedCountFiresAtMostWhatThePoolHolds) {
    struct Case {
        const char* name;
        BulletPattern pattern;
    };
    const Case cases[] = {{"one after another", BulletPattern::Linear}, {"all at once", BulletPattern::Circle}};
    for (const Case& c : cases) {
        BulletPool::Get().ClearAll();
        // Drops the first case's lines so that its warning cannot satisfy the second case.
        logLines.clear();
        Shot* shot = MakeShot(c.pattern);
        shot->params().bulletCount = std::numeric_limits<int>::max();
        // With no delay the whole count has to be handled inside Fire, so the cap also bounds the
        // work done in that call.
        shot->params().betweenDelay = 0;
        ASSERT_TRUE(shot->Fire()) << c.name;
        EXPECT_EQ(BulletPool::Get().LiveCount(), BulletPool::kMaxLiveBullets) << c.name;
        // The surplus is dropped: nothing stays queued to fire once bullets leave the pool.
        EXPECT_FALSE(shot->IsEmitting()) << c.name;
        EXPECT_TRUE(LogContains("fires at most")) << c.name;
        GameObject::Destroy(shot->gameObject());
        Step();
    }
}

TEST_F(BulletPatternTest, AuthoredParamsReadFromJsonKeepTheirDefaults) {
    ShotParams p;
    ASSERT_TRUE(sky::Json::Read(R"({"bulletCount": 30, "wayCount": 4, "centerAngle": 180, "lineDelay": 0.1})", p));
    EXPECT_EQ(p.bulletCount, 30);
    EXPECT_EQ(p.wayCount, 4);
    EXPECT_FLOAT_EQ(p.centerAngle, 180.0f) << "a whole-degree angle arrives as the same float";
    EXPECT_FLOAT_EQ(p.lineDelay, 0.1f);
    EXPECT_FLOAT_EQ(p.speed, ShotParams{}.speed) << "a key left out keeps its default";
    ShotParams back;
    // Compares the written text of both copies, which covers each field Write puts out without
    // naming it here.
    ASSERT_TRUE(sky::Json::Read(sky::Json::Write(p), back));
    EXPECT_EQ(sky::Json::Write(back), sky::Json::Write(p));
}

}  // namespace
