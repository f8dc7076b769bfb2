// The densest moment of a level: 2,000 bullets each testing its 0.45-unit hit segment against
// 100 enemy circles, once per frame. The budget for all of it is 1 ms of the 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr int kBullets = 2000;
constexpr int kEnemies = 100;
constexpr float kSegment = 0.45f;
constexpr float kFieldHalfWidth = 2.7f;
constexpr float kFieldHalfHeight = 4.7f;
constexpr int kEnemyLayer = 9;
constexpr int kBulletLayer = 10;

struct Bullet {
    sky::Vec2 position;
    sky::Vec2 velocity;
};

class Field {
public:
    explicit Field(bool bulletBodies) {
        sky::EngineConfig config;
        config.headless = true;
        config.seed = 7;
        m_engine = std::make_unique<sky::Engine>(config);
        std::mt19937 rng(20240601u);
        std::uniform_real_distribution<float> x(-kFieldHalfWidth, kFieldHalfWidth);
        std::uniform_real_distribution<float> y(-kFieldHalfHeight, kFieldHalfHeight);
        std::uniform_real_distribution<float> angle(0.0f, 360.0f);
        for (int i = 0; i < kEnemies; ++i) {
            sky::GameObject* enemy = sky::GameObject::Create("enemy");
            enemy->SetLayer(kEnemyLayer);
            enemy->transform()->SetPosition(sky::Vec3(x(rng), y(rng)));
            auto* rb = enemy->AddComponent<sky::Rigidbody2D>();
            rb->SetBodyType(sky::RigidbodyType2D::Kinematic);
            auto* c = enemy->AddComponent<sky::CircleCollider2D>();
            c->SetRadius(0.35f);
            c->SetIsTrigger(true);
        }
        for (int i = 0; i < kBullets; ++i) {
            sky::Vec2 dir = sky::Vec2::FromUpAngle(angle(rng));
            m_bullets.push_back({{x(rng), y(rng)}, dir * 9.0f});
            if (!bulletBodies) continue;
            sky::GameObject* g = sky::GameObject::Create("bullet");
            g->SetLayer(kBulletLayer);
            g->transform()->SetPosition(sky::Vec3(m_bullets.back().position));
            auto* rb = g->AddComponent<sky::Rigidbody2D>();
            rb->SetBodyType(sky::RigidbodyType2D::Kinematic);
            // Slow, so the field keeps its density over a long run.
            rb->SetVelocity(m_bullets.back().velocity * 0.1f);
            auto* c = g->AddComponent<sky::CircleCollider2D>();
            c->SetRadius(0.08f);
            c->SetIsTrigger(true);
        }
        sky::Physics2D::IgnoreLayerCollision(kBulletLayer, kBulletLayer);
    }

    // Each bullet moves one frame and tests the segment it swept; those leaving the field wrap.
    int CastAll() {
        int hits = 0;
        const int mask = sky::Physics2D::LayerMask({kEnemyLayer});
        for (Bullet& b : m_bullets) {
            sky::Vec2 dir = b.velocity.Normalized();
            sky::Vec2 next = b.position + b.velocity * (1.0f / 60.0f);
            if (sky::Physics2D::Linecast(next - dir * kSegment, next, mask)) ++hits;
            b.position = Wrap(next);
        }
        return hits;
    }

    sky::Engine& engine() { return *m_engine; }

private:
    static sky::Vec2 Wrap(sky::Vec2 p) {
        if (p.x > kFieldHalfWidth) p.x -= 2.0f * kFieldHalfWidth;
        if (p.x < -kFieldHalfWidth) p.x += 2.0f * kFieldHalfWidth;
        if (p.y > kFieldHalfHeight) p.y -= 2.0f * kFieldHalfHeight;
        if (p.y < -kFieldHalfHeight) p.y += 2.0f * kFieldHalfHeight;
        return p;
    }

    std::unique_ptr<sky::Engine> m_engine;
    std::vector<Bullet> m_bullets;
};

// One iteration is one frame: 2,000 line casts.
void BM_BulletLinecastsPerFrame(benchmark::State& state) {
    Field field(false);
    field.engine().Step();
    int hits = 0;
    for (auto _ : state) {
        hits += field.CastAll();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits_per_frame"] = benchmark::Counter(static_cast<double>(hits) / state.iterations());
    state.counters["budget_ms"] = 1.0;
}
BENCHMARK(BM_BulletLinecastsPerFrame)->Unit(benchmark::kMillisecond);

// The same bullets as kinematic trigger bodies instead: one full physics phase per frame (sync,
// step, write-back, the kinematic trigger pass and contact delivery).
void BM_BulletBodiesPhysicsStep(benchmark::State& state) {
    Field field(true);
    field.engine().Step();
    for (auto _ : state) field.engine().Step();
}
BENCHMARK(BM_BulletBodiesPhysicsStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
