// 5,000 pattern bullets in flight, each turning (so its direction is rebuilt every frame), stepped
// and tested against the fighter's circle once per frame, next to a plain array loop doing the
// same arithmetic. The pool should stay within twice the plain loop's cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/bullet/BulletPool.h"
#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"

namespace {

constexpr int kBullets = 5000;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kTurn = 90.0f;  // degrees per second: each bullet flies a small circle and stays on screen
constexpr float kSpeed = 1.0f;
const sky::Vec2 kFighter{0.0f, -3.5f};
constexpr float kFighterRadius = 0.3f;

struct Seed {
    sky::Vec2 position;
    float angle;
};

std::vector<Seed> MakeSeeds() {
    std::mt19937 rng(20261226u);
    std::uniform_real_distribution<float> x(-2.0f, 2.0f);
    std::uniform_real_distribution<float> y(-1.0f, 3.5f);
    std::uniform_real_distribution<float> a(0.0f, 360.0f);
    std::vector<Seed> seeds;
    for (int i = 0; i < kBullets; ++i) seeds.push_back({{x(rng), y(rng)}, a(rng)});
    return seeds;
}

class Field {
public:
    Field() {
        sky::EngineConfig config;
        config.headless = true;
        config.seed = 7;
        m_engine = std::make_unique<sky::Engine>(config);
        sky::Camera::CreateMain(5.0f);
        sky::GameObject* fighter = sky::GameObject::Create("Fighter");
        fighter->SetTag("Player");
        fighter->transform()->SetPosition({kFighter.x, kFighter.y, 0.0f});
        auto* col = fighter->AddComponent<sky::CircleCollider2D>();
        col->SetIsTrigger(true);
        col->SetRadius(kFighterRadius);
        sky::BulletPool& pool = sky::BulletPool::Get();
        pool.AddTarget(col);
        pool.SetContactHandler(nullptr, [this](const sky::BulletHit&) { ++hits; });
        for (const Seed& s : MakeSeeds()) {
            sky::BulletSpawn spawn;
            spawn.position = s.position;
            spawn.angle = s.angle;
            spawn.speed = kSpeed;
            spawn.accelerationTurn = kTurn;
            spawn.radius = 0.08f;
            pool.Spawn(spawn);
        }
        m_engine->Step();
    }
    sky::Engine& engine() { return *m_engine; }
    int hits = 0;

private:
    std::unique_ptr<sky::Engine> m_engine;
};

// The pool's own pass, called the way the engine calls it each frame.
void BM_PoolStep5000(benchmark::State& state) {
    Field field;
    sky::BulletPool& pool = sky::BulletPool::Get();
    for (auto _ : state) {
        pool.Step(kDt);
        benchmark::ClobberMemory();
    }
    if (pool.LiveCount() != static_cast<size_t>(kBullets) || field.hits != 0) {
        state.SkipWithError("bullets were lost during the run; the comparison would be unfair");
    }
    state.counters["bullets"] = static_cast<double>(pool.LiveCount());
    state.SetItemsProcessed(state.iterations() * kBullets);
}
BENCHMARK(BM_PoolStep5000)->Unit(benchmark::kMicrosecond);

// The same arithmetic on a bare array: age, auto-release test, turn, speed change, direction from
// the heading, move, view test, circle test.
struct PlainBullet {
    sky::Vec2 position;
    sky::Vec2 velocity;
    float angle;
    float speed;
    float accelerationSpeed;
    float accelerationTurn;
    float age;
    float autoReleaseTime;
    float radius;
    bool live;
};

void BM_PlainLoop5000(benchmark::State& state) {
    std::vector<PlainBullet> bullets;
    for (const Seed& s : MakeSeeds()) {
        bullets.push_back({s.position, {}, s.angle, kSpeed, 0.0f, kTurn, 0.0f, 0.0f, 0.08f, true});
    }
    const float minX = -3.8125f, maxX = 3.8125f, minY = -6.0f, maxY = 6.0f;
    int hits = 0;
    for (auto _ : state) {
        for (PlainBullet& b : bullets) {
            if (!b.live) continue;
            b.age += kDt;
            if (b.autoReleaseTime > 0.0f && b.age >= b.autoReleaseTime) {
                b.live = false;
                continue;
            }
            b.angle += b.accelerationTurn * kDt;
            if (b.angle > 720.0f || b.angle < -720.0f) b.angle = std::fmod(b.angle, 360.0f);
            b.speed += b.accelerationSpeed * kDt;
            float r = b.angle * sky::Mathf::kDeg2Rad;
            b.velocity = {-std::sin(r) * b.speed, std::cos(r) * b.speed};
            b.position.x += b.velocity.x * kDt;
            b.position.y += b.velocity.y * kDt;
            if (b.position.x < minX || b.position.x > maxX || b.position.y < minY || b.position.y > maxY) {
                b.live = false;
                continue;
            }
            float dx = b.position.x - kFighter.x;
            float dy = b.position.y - kFighter.y;
            float rr = b.radius + kFighterRadius;
            if (dx * dx + dy * dy <= rr * rr) ++hits;
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kBullets);
}
BENCHMARK(BM_PlainLoop5000)->Unit(benchmark::kMicrosecond);

// ---- straight, turning and mixed bullets against a vectorised structure-of-arrays loop ----
//
// Both sides do the same work each frame: move every bullet (turning ones rebuild their direction
// from the heading, speeding-up ones their velocity), release those past the view's edge plus the
// margin, test each against the fighter's circle, and fire a new bullet for every one released so
// the count stays at 5,000. The pool also ages its bullets for auto-release, which the plain loop
// leaves out. Goal: the pool within twice the plain loop for every mix.

enum Mix { kStraight = 0, kTurning = 1, kMixed = 2 };

// 0 straight, 1 turning, 2 speeding up. Mixed: 6 in 10 straight, 3 turning, 1 speeding up.
int KindOf(Mix mix, int i) {
    if (mix == kStraight) return 0;
    if (mix == kTurning) return 1;
    int k = i % 10;
    return k < 6 ? 0 : (k < 9 ? 1 : 2);
}

constexpr int kSeedRing = 1 << 14;
constexpr float kMixSpeed = 1.5f;
constexpr float kMixTurn = 60.0f;
constexpr float kMixAcceleration = 0.5f;

struct MixSeeds {
    std::vector<Seed> ring;
    MixSeeds() {
        std::mt19937 rng(99u);
        std::uniform_real_distribution<float> x(-2.0f, 2.0f);
        std::uniform_real_distribution<float> y(-1.0f, 3.5f);
        std::uniform_real_distribution<float> a(0.0f, 360.0f);
        for (int i = 0; i < kSeedRing; ++i) ring.push_back({{x(rng), y(rng)}, a(rng)});
    }
};

sky::BulletSpawn MixSpawn(Mix mix, int serial, const Seed& seed) {
    sky::BulletSpawn s;
    s.position = seed.position;
    s.angle = seed.angle;
    s.speed = kMixSpeed;
    s.radius = 0.08f;
    int kind = KindOf(mix, serial);
    if (kind == 1) s.accelerationTurn = kMixTurn;
    if (kind == 2) s.accelerationSpeed = kMixAcceleration;
    return s;
}

void BM_PoolStep5000Mix(benchmark::State& state) {
    const Mix mix = static_cast<Mix>(state.range(0));
    sky::EngineConfig config;
    config.headless = true;
    config.seed = 7;
    sky::Engine engine(config);
    sky::Camera::CreateMain(5.0f);
    sky::GameObject* fighter = sky::GameObject::Create("Fighter");
    fighter->transform()->SetPosition({kFighter.x, kFighter.y, 0.0f});
    auto* col = fighter->AddComponent<sky::CircleCollider2D>();
    col->SetIsTrigger(true);
    col->SetRadius(kFighterRadius);
    sky::BulletPool& pool = sky::BulletPool::Get();
    pool.AddTarget(col);
    long long hits = 0;
    pool.SetContactHandler(nullptr, [&](const sky::BulletHit&) { ++hits; });
    MixSeeds seeds;
    int serial = 0;
    std::vector<sky::BulletHandle> handles;
    std::vector<int> kinds;
    for (; serial < kBullets; ++serial) {
        handles.push_back(pool.Spawn(MixSpawn(mix, serial, seeds.ring[serial % kSeedRing])));
        kinds.push_back(serial);
    }
    engine.Step();
    long long refills = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        pool.Step(kDt);
        benchmark::ClobberMemory();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        // Untimed: every released bullet is fired again with the same motion, so the mix holds.
        for (size_t i = 0; i < handles.size(); ++i) {
            if (pool.IsLive(handles[i])) continue;
            handles[i] = pool.Spawn(MixSpawn(mix, kinds[i], seeds.ring[serial % kSeedRing]));
            ++serial;
            ++refills;
        }
    }
    state.counters["released_per_frame"] = static_cast<double>(refills) / static_cast<double>(state.iterations());
    state.counters["hits"] = static_cast<double>(hits);
    state.SetItemsProcessed(state.iterations() * kBullets);
}
BENCHMARK(BM_PoolStep5000Mix)->ArgName("mix")->Arg(kStraight)->Arg(kTurning)->Arg(kMixed)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The plain loop keeps one set of arrays per kind, so the straight bullets run a loop the
// compiler vectorises and only the turning ones pay for a sine and a cosine.
struct SoaGroup {
    int kind = 0;
    std::vector<float> x, y, vx, vy, angle, speed, radius;
    std::vector<int> serial;
    void Set(size_t i, Mix mix, int s, const Seed& seed) {
        x[i] = seed.position.x;
        y[i] = seed.position.y;
        angle[i] = seed.angle;
        speed[i] = kMixSpeed;
        radius[i] = 0.08f;
        serial[i] = s;
        float r = seed.angle * sky::Mathf::kDeg2Rad;
        vx[i] = -std::sin(r) * kMixSpeed;
        vy[i] = std::cos(r) * kMixSpeed;
        (void)mix;
    }
    void Add(Mix mix, int s, const Seed& seed) {
        for (auto* v : {&x, &y, &vx, &vy, &angle, &speed, &radius}) v->push_back(0.0f);
        serial.push_back(0);
        Set(x.size() - 1, mix, s, seed);
    }
};

void BM_SoaLoop5000Mix(benchmark::State& state) {
    const Mix mix = static_cast<Mix>(state.range(0));
    MixSeeds seeds;
    SoaGroup groups[3];
    for (int k = 0; k < 3; ++k) groups[k].kind = k;
    int serial = 0;
    for (; serial < kBullets; ++serial) groups[KindOf(mix, serial)].Add(mix, serial, seeds.ring[serial % kSeedRing]);
    const float minX = -3.8125f, maxX = 3.8125f, minY = -6.0f, maxY = 6.0f;
    const float fx = kFighter.x, fy = kFighter.y;
    long long hits = 0;
    long long refills = 0;
    std::vector<uint8_t> flags(kBullets);
    std::vector<std::pair<SoaGroup*, size_t>> released;
    released.reserve(kBullets);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (SoaGroup& g : groups) {
            const size_t n = g.x.size();
            float* __restrict x = g.x.data();
            float* __restrict y = g.y.data();
            float* __restrict vx = g.vx.data();
            float* __restrict vy = g.vy.data();
            float* __restrict angle = g.angle.data();
            float* __restrict speed = g.speed.data();
            const float* __restrict radius = g.radius.data();
            uint8_t* __restrict flag = flags.data();
            if (g.kind == 1) {
                for (size_t i = 0; i < n; ++i) {
                    float a = angle[i] + kMixTurn * kDt;
                    if (a > 720.0f || a < -720.0f) a = std::fmod(a, 360.0f);
                    angle[i] = a;
                    float r = a * sky::Mathf::kDeg2Rad;
                    vx[i] = -std::sin(r) * speed[i];
                    vy[i] = std::cos(r) * speed[i];
                }
            } else if (g.kind == 2) {
                for (size_t i = 0; i < n; ++i) {
                    float s = speed[i] + kMixAcceleration * kDt;
                    float k = s / speed[i];
                    speed[i] = s;
                    vx[i] *= k;
                    vy[i] *= k;
                }
            }
            for (size_t i = 0; i < n; ++i) {
                float px = x[i] + vx[i] * kDt;
                float py = y[i] + vy[i] * kDt;
                x[i] = px;
                y[i] = py;
                float dx = px - fx;
                float dy = py - fy;
                float rr = radius[i] + kFighterRadius;
                bool out = (px < minX) | (px > maxX) | (py < minY) | (py > maxY);
                bool hit = dx * dx + dy * dy <= rr * rr;
                flag[i] = static_cast<uint8_t>(out | (hit << 1));
            }
            for (size_t i = 0; i < n; ++i) {
                if (flag[i] == 0) continue;
                if (flag[i] & 2) ++hits;
                released.push_back({&g, i});
            }
        }
        benchmark::ClobberMemory();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        // Untimed, as on the pool side: a new bullet of the same motion takes each released place.
        for (auto [g, i] : released) {
            g->Set(i, mix, serial, seeds.ring[serial % kSeedRing]);
            ++serial;
            ++refills;
        }
        released.clear();
    }
    state.counters["released_per_frame"] = static_cast<double>(refills) / static_cast<double>(state.iterations());
    state.counters["hits"] = static_cast<double>(hits);
    state.SetItemsProcessed(state.iterations() * kBullets);
}
BENCHMARK(BM_SoaLoop5000Mix)->ArgName("mix")->Arg(kStraight)->Arg(kTurning)->Arg(kMixed)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A whole headless engine frame with the 5,000 bullets in flight (every other system included).
void BM_EngineFrame5000(benchmark::State& state) {
    Field field;
    for (auto _ : state) field.engine().Step();
    state.counters["bullets"] = static_cast<double>(sky::BulletPool::Get().LiveCount());
}
BENCHMARK(BM_EngineFrame5000)->Unit(benchmark::kMicrosecond);

// A boss firing a looping list of patterns through a controller: the steady state of a fight, with
// bullets leaving the screen as fast as new ones come.
void BM_BossFightFrame(benchmark::State& state) {
    sky::EngineConfig config;
    config.headless = true;
    sky::Engine engine(config);
    sky::Camera::CreateMain(5.0f);
    sky::GameObject* boss = sky::GameObject::Create("Boss");
    boss->transform()->SetPosition({0.0f, 3.0f, 0.0f});
    auto* ctrl = boss->AddComponent<sky::ShotController>();
    const sky::BulletPattern kinds[] = {sky::BulletPattern::Circle, sky::BulletPattern::MultiSpiral,
                                        sky::BulletPattern::NWay, sky::BulletPattern::RandomLockOn};
    for (sky::BulletPattern kind : kinds) {
        sky::GameObject* child = sky::GameObject::Create("Shot", boss->transform());
        auto* shot = child->AddComponent<sky::Shot>();
        shot->SetPattern(kind);
        shot->params().bulletCount = 60;
        shot->params().speed = 3.0f;
        shot->params().betweenDelay = 0.02f;
        shot->params().lineDelay = 0.05f;
        ctrl->AddEntry(shot, 0.25f);
    }
    ctrl->StartShotRoutine();
    engine.StepFrames(600);
    for (auto _ : state) engine.Step();
    state.counters["bullets"] = static_cast<double>(sky::BulletPool::Get().LiveCount());
}
BENCHMARK(BM_BossFightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
