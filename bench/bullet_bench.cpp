// 5,000 pattern bullets in flight, each turning (so its direction is rebuilt every frame), stepped
// and tested against the fighter's circle once per frame, next to a plain array loop doing the
// same arithmetic. The pool should stay within twice the plain loop's cost.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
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
