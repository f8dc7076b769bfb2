/*
 * These tests run the particle system through real engine steps and check emission, bursts,
 * lifetimes, the pool limit, stop behaviour and repeatability. They start from Quiet, settings
 * that emit nothing, change only what the test is about, and build the system with Make. After
 * Play and a number of steps, at 60 per second, they compare the live particle count or single
 * particles. The emission scale is shared by all systems, so the fixture puts it back after each
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using Settings = sky::ParticleSystem::Settings;

class ParticleTest : public skytest::EngineTest {
protected:
    sky::ParticleSystem* Make(const Settings& s, const char* name = "fx", sky::Transform* parent = nullptr) {
        sky::GameObject* go = parent == nullptr ? sky::GameObject::Create(name) : sky::GameObject::Create(name, parent);
        auto* ps = go->AddComponent<sky::ParticleSystem>();
        ps->SetSettings(s);
        return ps;
    }
    void TearDown() override {
        // The scale is static and outlives the engine. Without this reset a test that sets it to 0
        // or 0.5 would change the counts in the tests after it.
        sky::ParticleSystem::SetEmissionScale(1.0f);
        EngineTest::TearDown();
    }
};

// With no rate, no bursts added, no autoplay and no loop, a particle can only come from what the
// test itself turns on.
Settings Quiet() {
    Settings s;
    s.rateOverTime = 0.0f;
    s.playOnAwake = false;
    s.loop = false;
    s.duration = 1.0f;
    s.startLifetimeMin = s.startLifetimeMax = 0.5f;
    return s;
}

TEST_F(ParticleTest, RateEmitsPerSecondAndLifetimeRemovesThem) {
    Settings s = Quiet();
    s.rateOverTime = 60.0f;  // one per step
    s.loop = true;
    s.startLifetimeMin = s.startLifetimeMax = 10.0f / 60.0f;
    auto* ps = Make(s);
    ps->Play();
    Step(5);
    EXPECT_EQ(ps->particleCount(), 5);
    Step(30);
    // Each lives 10 steps; a steady state of about 10 alive.
    EXPECT_GE(ps->particleCount(), 9);
    EXPECT_LE(ps->particleCount(), 11);
    ps->Stop();
    EXPECT_TRUE(ps->isPlaying()) << "still playing while particles live";
    EXPECT_FALSE(ps->isEmitting());
    // Particles live 10 steps, so 12 steps after emission stops even the youngest is gone.
    Step(12);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, BurstsFireAtTheirTimesAndCycles) {
    struct Case {
        const char* name;
        sky::ParticleBurst burst;
        int steps;
        int expected;
    };
    // At 60 steps per second a burst at 0.5 s is due around step 30: nothing shows at step 20, and
    // all seven are there at step 31. Three cycles 0.1 s apart fire near steps 0, 6 and 12, so 15
    // steps see 3 * 3 = 9.
    const Case cases[] = {
        {"burst at start fires on the first step", {0.0f, 12, 1, 0.01f}, 1, 12},
        {"burst later waits for its time", {0.5f, 7, 1, 0.01f}, 20, 0},
        {"burst later fires once reached", {0.5f, 7, 1, 0.01f}, 31, 7},
        {"cycles repeat on their interval", {0.0f, 3, 3, 0.1f}, 15, 9},
    };
    for (const Case& c : cases) {
        Settings s = Quiet();
        // Five seconds is longer than any case runs, so nothing expires and the live count equals
        // the number emitted.
        s.startLifetimeMin = s.startLifetimeMax = 5.0f;
        s.bursts = {c.burst};
        auto* ps = Make(s);
        ps->Play();
        Step(c.steps);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.name;
        sky::GameObject::Destroy(ps->gameObject());
        Step();
    }
}

TEST_F(ParticleTest, LoopingBurstRefiresEveryCycleWithoutGrowingThePool) {
    Settings s = Quiet();
    s.loop = true;
    s.duration = 0.5f;
    s.maxParticles = 50;
    // Particles must die well before the next burst at 0.5 s. The count then falls to zero in
    // between, and each burst shows up as one rise.
    s.startLifetimeMin = s.startLifetimeMax = 0.2f;
    s.bursts = {{0.0f, 40, 1, 0.01f}};
    auto* ps = Make(s);
    ps->Play();
    int peaks = 0;
    int before = 0;
    for (int i = 0; i < 300; ++i) {
        Step();
        if (ps->particleCount() > before) ++peaks;
        before = ps->particleCount();
        ASSERT_LE(ps->particleCount(), 50);
    }
    // 300 steps are 5 seconds, and 5 / 0.5 gives 10 cycles, the first burst included.
    EXPECT_EQ(peaks, 10) << "one burst per half-second cycle over 5 seconds";
    EXPECT_EQ(ps->poolCapacity(), 50) << "the pool never grows";
}

TEST_F(ParticleTest, PoolCapsEmission) {
    Settings s = Quiet();
    s.maxParticles = 8;
    s.startLifetimeMin = s.startLifetimeMax = 5.0f;
    s.bursts = {{0.0f, 100, 1, 0.01f}};
    auto* ps = Make(s);
    ps->Play();
    Step();
    EXPECT_EQ(ps->particleCount(), 8);
    EXPECT_EQ(ps->poolCapacity(), 8);
}

TEST_F(ParticleTest, NonFiniteSettingsGoBackToTheirDefaults) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Settings s = Quiet();
    s.loop = true;
    s.rateOverTime = nan;
    s.startSpeedMin = -inf;
    s.gravityModifier = inf;
    s.startLifetimeMax = nan;
    // Bad numbers are also planted inside the burst list and the size curve, so checking the plain
    // fields alone would not be enough.
    s.bursts = {{nan, 4, 1, inf}};
    s.sizeOverLifetime = {{0.0f, nan}, {1.0f, 2.0f}};
    auto* ps = Make(s);
    EXPECT_TRUE(LogContains("non-finite"));
    // A refused value falls back to the default of a fresh Settings, not to the 0 that Quiet had
    // put there.
    EXPECT_EQ(ps->settings().rateOverTime, Settings{}.rateOverTime);
    EXPECT_EQ(ps->settings().gravityModifier, Settings{}.gravityModifier);
    ps->Play();
    Step(30);
    // The loop below would pass without checking anything if there were no particles, so their
    // presence is required first.
    ASSERT_GT(ps->particleCount(), 0);
    for (int i = 0; i < ps->particleCount(); ++i) {
        const auto& p = ps->GetParticle(i);
        EXPECT_TRUE(p.position.IsFinite() && p.velocity.IsFinite()) << "particle " << i;
        EXPECT_TRUE(std::isfinite(p.lifetime));
    }
}

TEST_F(ParticleTest, AnAbsurdRateOnlyFillsThePool) {
    sky::ParticleSystem::SetEmissionScale(0.0f);
    Settings s = Quiet();
    s.loop = true;
    s.maxParticles = 50;
    // The largest finite float passes the non-finite check, so the emission arithmetic itself has
    // to cope with it, and the pool size is the only limit left.
    s.rateOverTime = std::numeric_limits<float>::max();
    auto* ps = Make(s);
    ps->Play();
    Step(3);
    EXPECT_EQ(ps->particleCount(), 0) << "a zero emission scale keeps even a huge rate silent";
    sky::ParticleSystem::SetEmissionScale(1.0f);
    // Raising the scale on the same playing system shows that the scale is applied while emitting
    // and not fixed when Play is called.
    Step(3);
    EXPECT_EQ(ps->particleCount(), 50);
}

TEST_F(ParticleTest, EmissionScaleHalvesBursts) {
    sky::ParticleSystem::SetEmissionScale(0.5f);
    Settings s = Quiet();
    s.bursts = {{0.0f, 20, 1, 0.01f}};
    auto* ps = Make(s);
    ps->Play();
    Step();
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleTest, GravityAndSpeedMoveParticles) {
    Settings s = Quiet();
    // Zero speed and a zero radius leave gravity as the only thing that can move the particle, so
    // x has to stay at 0.
    s.startSpeedMin = s.startSpeedMax = 0.0f;
    s.shapeRadius = 0.0f;
    s.gravityModifier = 1.0f;
    s.startLifetimeMin = s.startLifetimeMax = 5.0f;
    s.simulationSpace = sky::SimulationSpace::World;
    s.bursts = {{0.0f, 1, 1, 0.01f}};
    auto* ps = Make(s);
    ps->Play();
    Step(31);  // emitted on step 1, then 30 steps of fall
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_LT(ps->GetParticle(0).position.y, -1.0f) << "falls under gravity";
    EXPECT_NEAR(ps->GetParticle(0).position.x, 0.0f, 1e-5f);
}

TEST_F(ParticleTest, ChildrenPlayWithTheirParentAndClearStops) {
    Settings s = Quiet();
    s.loop = true;
    s.rateOverTime = 60.0f;
    auto* parent = Make(s, "parent");
    auto* child = Make(s, "child", parent->transform());
    // Only the parent is told to play. The child's autoplay is off, so it can only have started
    // through its parent.
    parent->Play();
    Step(3);
    EXPECT_TRUE(child->isPlaying());
    EXPECT_GT(child->particleCount(), 0);
    parent->Stop(true, true);
    // The counts are read without a step in between, so the clearing has to happen inside the Stop
    // call.
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleTest, PlayOnAwakeAndStopActions) {
    Settings s = Quiet();
    s.playOnAwake = true;
    s.bursts = {{0.0f, 2, 1, 0.01f}};
    s.startLifetimeMin = s.startLifetimeMax = 0.1f;
    s.duration = 0.2f;
    s.stopAction = sky::ParticleStopAction::Destroy;
    sky::GameObject* go = sky::GameObject::Create("fx");
    // The object stays inactive while the component is added and configured, so autoplay is
    // decided with these settings once it is switched on.
    go->SetActive(false);
    auto* ps = go->AddComponent<sky::ParticleSystem>();
    ps->SetSettings(s);
    go->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    // The raw pointer can't be used after the object is destroyed, while the Ref can still be
    // asked whether it is alive.
    sky::Ref<sky::GameObject> ref(go);
    // Emission lasts 0.2 s and the particles 0.1 s more, so 30 steps, or 0.5 s, are enough to
    // finish and run the stop action.
    Step(30);
    EXPECT_FALSE(ref.IsAlive()) << "destroyed once finished";

    int stopped = 0;
    s.stopAction = sky::ParticleStopAction::Callback;
    auto* cb = Make(s);
    cb->SetStoppedCallback([&stopped] { ++stopped; });
    cb->Play();
    Step(30);
    // The run goes on for several steps after the system has finished, so a callback repeated on
    // each later step would be caught here.
    EXPECT_EQ(stopped, 1);
}

TEST_F(ParticleTest, ReuseFromAPoolClearsParticles) {
    Settings s = Quiet();
    s.bursts = {{0.0f, 5, 1, 0.01f}};
    s.startLifetimeMin = s.startLifetimeMax = 5.0f;
    auto* ps = Make(s);
    ps->Play();
    Step();
    ASSERT_EQ(ps->particleCount(), 5);
    // With a five second lifetime and a single step taken, the particles can't have expired, so
    // the reset alone must have removed them.
    engine->ResetForReuse(*ps->gameObject());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    // Each run has an engine of its own, seeded from the argument, and copies the x positions out
    // before that engine is destroyed. The circle shape and the speed range bring in the random
    // draws that make the seed matter.
    auto run = [](uint64_t seed) {
        sky::EngineConfig cfg;
        cfg.seed = seed;
        sky::Engine e(cfg);
        Settings s = Quiet();
        s.shape = sky::ParticleShape::Circle;
        s.startSpeedMin = 1.0f;
        s.startSpeedMax = 3.0f;
        s.bursts = {{0.0f, 4, 1, 0.01f}};
        s.startLifetimeMin = s.startLifetimeMax = 5.0f;
        auto* ps = sky::GameObject::Create("fx")->AddComponent<sky::ParticleSystem>();
        ps->SetSettings(s);
        ps->Play();
        e.StepFrames(10);
        std::vector<float> xs;
        for (int i = 0; i < ps->particleCount(); ++i) xs.push_back(ps->GetParticle(i).position.x);
        return xs;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

}  // namespace
