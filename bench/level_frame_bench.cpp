// The densest frame of a level, built the way a level builds it: one fighter, 100 enemies (each
// with a behaviour, a sprite, a kinematic trigger circle, a running tween and a routine), 300 pooled
// player bullets as kinematic trigger bodies and 5,000 pattern bullets, on a headless engine with
// the default layer settings (every layer meets every other). One iteration is one whole engine
// frame; the counters give the median and the 99th percentile of the frame times (the thread's CPU
// time, so other work on a shared machine does not count; the wall-clock ones beside them), and
// the hits per frame so a faster frame can be checked for doing the same work. Budget: 1 ms median,
// 1.5 ms at the 99th percentile; 1.5 ms when the player bullets fly in tight clumps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include "engine/bullet/BulletPool.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kEnemies = 100;
constexpr int kPlayerBullets = 300;
constexpr int kPatternBullets = 5000;
constexpr float kTop = 5.0f;
constexpr float kBottom = -5.0f;

struct Tally {
    long long bulletHits = 0;   // player bullets entering enemies
    long long enemyShots = 0;   // routine wake-ups
    long long patternHits = 0;  // pattern bullets reaching the fighter
};

// An enemy: drifts a little each frame, wakes a routine twice a second, counts the player bullets
// that enter it.
class Enemy : public sky::Behaviour {
public:
    Tally* tally = nullptr;
    void Start() override { StartRoutine(Fire()); }
    void Update() override {
        sky::Vec3 p = transform()->localPosition();
        p.x += 0.01f * sky::Time::deltaTime();
        transform()->SetLocalPosition(p);
    }
    void OnTriggerEnter2D(sky::Collider2D* other) override {
        if (other != nullptr && other->gameObject()->CompareTag("PlayerBullet")) ++tally->bulletHits;
    }

private:
    sky::Routine Fire() {
        while (true) {
            co_await sky::WaitSeconds(0.5);
            ++tally->enemyShots;
        }
    }
};

// A player bullet: flies up on its kinematic body and comes back at the bottom, as a recycled
// bullet fired again would.
class PlayerBullet : public sky::Behaviour {
public:
    void Update() override {
        sky::Vec3 p = transform()->position();
        if (p.y > kTop) transform()->SetPosition({p.x, kBottom, 0.0f});
    }
    void OnTriggerEnter2D(sky::Collider2D* other) override {
        if (other != nullptr && other->gameObject()->CompareTag("Enemy")) ++entered;
    }
    long long entered = 0;
};

// Keeps the pattern bullets at their count: every bullet that left the view is fired again from
// the top, as the bosses' shots do all through a fight.
class PatternFeeder : public sky::Behaviour {
public:
    void Update() override {
        sky::BulletPool& pool = sky::BulletPool::Get();
        while (pool.LiveCount() < static_cast<size_t>(kPatternBullets)) pool.Spawn(Next());
    }
    sky::BulletSpawn Next() {
        std::uniform_real_distribution<float> x(-2.6f, 2.6f);
        std::uniform_real_distribution<float> y(0.0f, 4.5f);
        std::uniform_real_distribution<float> a(120.0f, 240.0f);
        sky::BulletSpawn s;
        s.position = {x(rng), y(rng)};
        s.angle = a(rng);
        s.speed = 1.5f;
        s.radius = 0.08f;
        // A mix like a boss fight: most fly straight, some turn, some speed up.
        int kind = static_cast<int>(count++ % 10);
        if (kind < 3) s.accelerationTurn = kind == 0 ? 40.0f : -40.0f;
        if (kind == 9) s.accelerationSpeed = 0.5f;
        return s;
    }
    std::mt19937 rng{20261226u};
    unsigned count = 0;
};

class Level {
public:
    // clump 0: spread volleys of ten; otherwise volleys of `clump` bullets on top of one another.
    explicit Level(int clump) {
        sky::Log::SetMinLevel(sky::LogLevel::Warning);
        sky::EngineConfig config;
        config.headless = true;
        config.seed = 7;
        m_engine = std::make_unique<sky::Engine>(config);
        sky::Camera::CreateMain(5.0f);
        std::vector<uint8_t> white(4 * 4 * 4, 255);
        auto sprite = sky::Sprite::Create(sky::Texture::FromPixels(4, 4, white.data(), "white"), {0.0f, 0.0f, 4.0f, 4.0f});
        std::mt19937 rng(20240601u);
        std::uniform_real_distribution<float> ex(-2.4f, 2.4f);
        std::uniform_real_distribution<float> ey(0.5f, 4.3f);

        sky::GameObject* fighter = sky::GameObject::Create("Fighter");
        fighter->SetTag("Player");
        fighter->transform()->SetPosition({0.0f, -3.5f, 0.0f});
        fighter->AddComponent<sky::Rigidbody2D>()->SetBodyType(sky::RigidbodyType2D::Kinematic);
        auto* fighterCollider = fighter->AddComponent<sky::CircleCollider2D>();
        fighterCollider->SetIsTrigger(true);
        fighterCollider->SetRadius(0.3f);
        fighter->AddComponent<sky::SpriteRenderer>()->SetSprite(sprite);

        for (int i = 0; i < kEnemies; ++i) {
            sky::GameObject* enemy = sky::GameObject::Create("Enemy");
            enemy->SetTag("Enemy");
            sky::Vec3 at(ex(rng), ey(rng), 0.0f);
            enemy->transform()->SetPosition(at);
            enemy->AddComponent<sky::Rigidbody2D>()->SetBodyType(sky::RigidbodyType2D::Kinematic);
            auto* c = enemy->AddComponent<sky::CircleCollider2D>();
            c->SetRadius(0.35f);
            c->SetIsTrigger(true);
            enemy->AddComponent<sky::SpriteRenderer>()->SetSprite(sprite);
            enemy->AddComponent<Enemy>()->tally = &tally;
            sky::Tweens::Move(enemy->transform(), at + sky::Vec3(0.3f, -0.2f, 0.0f), 1.0f + 0.01f * static_cast<float>(i))
                .SetLoops(-1, sky::LoopType::Yoyo);
        }

        // Spread volleys: ten bullets side by side per volley. Clumped, each volley's bullets sit
        // on top of one another, as they do at the muzzle of a spread weapon at its top level.
        sky::GameObject* pool = sky::GameObject::Create("PlayerBullets");
        std::uniform_real_distribution<float> bx(-2.4f, 2.4f);
        std::uniform_real_distribution<float> by(kBottom, kTop);
        const bool clumped = clump > 0;
        const int perVolley = clumped ? clump : 10;
        for (int v = 0; v < kPlayerBullets / perVolley; ++v) {
            sky::Vec2 volley(bx(rng), by(rng));
            for (int k = 0; k < perVolley; ++k) {
                sky::GameObject* b = sky::GameObject::Create("PlayerBullet", pool->transform());
                b->SetTag("PlayerBullet");
                float spread = clumped ? 0.1f / static_cast<float>(perVolley) : 0.25f;
                b->transform()->SetPosition({volley.x + spread * static_cast<float>(k - perVolley / 2), volley.y, 0.0f});
                auto* rb = b->AddComponent<sky::Rigidbody2D>();
                rb->SetBodyType(sky::RigidbodyType2D::Kinematic);
                rb->SetVelocity({0.0f, 9.0f});
                auto* c = b->AddComponent<sky::CircleCollider2D>();
                c->SetRadius(0.1f);
                c->SetIsTrigger(true);
                b->AddComponent<sky::SpriteRenderer>()->SetSprite(sprite);
                m_bullets.push_back(b->AddComponent<PlayerBullet>());
            }
        }

        sky::BulletPool& bullets = sky::BulletPool::Get();
        bullets.Reserve(kPatternBullets);
        bullets.AddTarget(fighterCollider);
        bullets.SetReleaseOnHit(true);
        bullets.SetContactHandler(nullptr, [this](const sky::BulletHit&) { ++tally.patternHits; });
        sky::GameObject::Create("Feeder")->AddComponent<PatternFeeder>();
        m_engine->StepFrames(120);  // past the first routine waits and into the steady state
    }

    sky::Engine& engine() { return *m_engine; }
    long long PlayerBulletEntries() const {
        long long n = 0;
        for (const PlayerBullet* b : m_bullets) n += b->entered;
        return n;
    }
    Tally tally;

private:
    std::unique_ptr<sky::Engine> m_engine;
    std::vector<PlayerBullet*> m_bullets;
};

double ThreadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

void RunFrames(benchmark::State& state, int clump) {
    Level level(clump);
    // The same 600 frames on every build, counted before the timing: a faster engine must give
    // the same contacts and hits here.
    {
        const Tally before = level.tally;
        const long long entries = level.PlayerBulletEntries();
        long long pairs = 0;
        for (int i = 0; i < 600; ++i) {
            level.engine().Step();
            pairs += static_cast<long long>(sky::Engine::Get().GetService<sky::PhysicsWorld>().TouchingPairCount());
        }
        state.counters["check_enemy_hits"] = static_cast<double>(level.tally.bulletHits - before.bulletHits);
        state.counters["check_bullet_enters"] = static_cast<double>(level.PlayerBulletEntries() - entries);
        state.counters["check_fighter_hits"] = static_cast<double>(level.tally.patternHits - before.patternHits);
        state.counters["check_touching"] = static_cast<double>(pairs);
    }
    std::vector<double> times;
    std::vector<double> walls;
    times.reserve(1 << 16);
    walls.reserve(1 << 16);
    const Tally start = level.tally;
    const long long startEntries = level.PlayerBulletEntries();
    for (auto _ : state) {
        const double c0 = ThreadMs();
        auto t0 = std::chrono::steady_clock::now();
        level.engine().Step();
        auto t1 = std::chrono::steady_clock::now();
        times.push_back(ThreadMs() - c0);
        walls.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(times.begin(), times.end());
    std::sort(walls.begin(), walls.end());
    auto at = [](const std::vector<double>& v, double q) {
        return v.empty() ? 0.0 : v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
    };
    const double frames = static_cast<double>(state.iterations());
    state.counters["median_ms"] = at(times, 0.5);
    state.counters["p99_ms"] = at(times, 0.99);
    state.counters["wall_median_ms"] = at(walls, 0.5);
    state.counters["wall_p99_ms"] = at(walls, 0.99);
    state.counters["enemy_hits_per_frame"] = static_cast<double>(level.tally.bulletHits - start.bulletHits) / frames;
    state.counters["bullet_enters_per_frame"] = static_cast<double>(level.PlayerBulletEntries() - startEntries) / frames;
    state.counters["fighter_hits_per_frame"] = static_cast<double>(level.tally.patternHits - start.patternHits) / frames;
    state.counters["touching_pairs"] = static_cast<double>(sky::Engine::Get().GetService<sky::PhysicsWorld>().TouchingPairCount());
    state.counters["pattern_bullets"] = static_cast<double>(sky::BulletPool::Get().LiveCount());
}

void BM_LevelDensestFrame(benchmark::State& state) { RunFrames(state, 0); }
BENCHMARK(BM_LevelDensestFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The player bullets in clumps of 10 (30 clumps) and of 50 (6 clumps): with every layer meeting
// every other, each clump's bullets also touch one another, so their pairs hear Stay every frame.
void BM_LevelDensestFrameClumpedBullets(benchmark::State& state) { RunFrames(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_LevelDensestFrameClumpedBullets)->ArgName("clump")->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
