#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/collection/ObjectPool.h"

// Every heap allocation of the process is counted, so the steady state of the pool can be shown
// to allocate nothing of its own.
namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// These replace the global allocation functions with malloc and free, so the optimiser sees a
// free of what a (replaced) new returned and warns of a mismatch that cannot happen.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Tovrin::Collection::ObjectPool;
using Tovrin::Collection::StartupPool;

constexpr int kBullets = 10000;

// A player bullet as the pool sees it: one behaviour that restarts itself when enabled.
class BenchBullet : public sky::Behaviour {
public:
    void OnEnable() override { m_speed = 12.0f; }

private:
    float m_speed = 0.0f;
};

struct Level {
    sky::Template* bullet = nullptr;
    sky::Transform* bulletParent = nullptr;
    std::vector<sky::GameObject*> live;
};

Level MakeLevel() {
    Level level;
    level.bullet =
        &sky::Templates::Define("bench bullet", [](sky::GameObject& root) { root.AddComponent<BenchBullet>(); });
    sky::GameObject* holder = sky::GameObject::Create("ObjectPool");
    holder->SetActive(false);
    ObjectPool* pool = holder->AddComponent<ObjectPool>();
    pool->startupPools = {StartupPool{kBullets, level.bullet}};
    holder->SetActive(true);
    level.bulletParent = sky::GameObject::Create("BulletParent")->transform();
    pool->BulletParent = level.bulletParent;
    level.live.reserve(kBullets);
    return level;
}

sky::Vec3 Muzzle(int i) { return {static_cast<float>(i % 9) * 0.3f - 1.2f, -4.0f}; }

// One frame of a bullet storm: every bullet of the pool fired, then retired.
void Frame(sky::Engine& engine, Level& level, bool withStep) {
    for (int i = 0; i < kBullets; ++i) {
        level.live.push_back(ObjectPool::Spawn(level.bullet, level.bulletParent, Muzzle(i), sky::Quat::Identity()));
    }
    for (sky::GameObject* obj : level.live) ObjectPool::Recycle(obj);
    level.live.clear();
    if (withStep) engine.Step();
}

void Run(benchmark::State& state, bool withStep) {
    sky::Log::SetMinLevel(sky::LogLevel::Warning);
    sky::Engine engine;
    sky::TweenManager::Get();  // the tween facility is live in a level, and takes part in each reset
    Level level = MakeLevel();
    for (int warm = 0; warm < 3; ++warm) Frame(engine, level, withStep);

    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        Frame(engine, level, withStep);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        benchmark::ClobberMemory();
    }
    state.counters["bullets"] = static_cast<double>(kBullets);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["ns_per_bullet"] = benchmark::Counter(
        static_cast<double>(kBullets), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Spawn and recycle of 10,000 pooled bullets; the time column is the cost of one frame of them.
// Bullets fired first die first, so each leaves the front of the bullet parent's child list.
void BM_SpawnAndRecyclePooledBullets(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_SpawnAndRecyclePooledBullets)->Unit(benchmark::kMillisecond);

// The same with the engine step of the frame, where the idle copies sit out the update pass.
void BM_SpawnAndRecyclePooledBulletsWithFrameStep(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_SpawnAndRecyclePooledBulletsWithFrameStep)->Unit(benchmark::kMillisecond);

// The engine's own moves for every bullet of such a frame (re-parent, place, activate, then back
// to where it idled, deactivate, reset for reuse) with no pool involved. The difference to the
// frame above is what the pool adds; its allocations are all the engine's.
void BM_EngineMovesOfOneUseWithoutThePool(benchmark::State& state) {
    sky::Log::SetMinLevel(sky::LogLevel::Warning);
    sky::Engine engine;
    sky::TweenManager::Get();
    Level level = MakeLevel();
    std::vector<sky::GameObject*> bodies;
    std::vector<sky::Transform*> shelves;
    for (BenchBullet* b : ObjectPool::instance()->gameObject()->GetComponentsInChildren<BenchBullet>(true)) {
        bodies.push_back(b->gameObject());
        shelves.push_back(b->transform()->parent());
    }
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        for (size_t i = 0; i < bodies.size(); ++i) {
            sky::Transform* t = bodies[i]->transform();
            t->SetParent(level.bulletParent, true);
            t->SetLocalPosition(Muzzle(static_cast<int>(i)));
            t->SetLocalRotation(sky::Quat::Identity());
            bodies[i]->SetActive(true);
        }
        for (size_t i = 0; i < bodies.size(); ++i) {
            bodies[i]->transform()->SetParent(shelves[i], true);
            bodies[i]->SetActive(false);
            engine.ResetForReuse(*bodies[i]);
        }
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        benchmark::ClobberMemory();
    }
    state.counters["bullets"] = static_cast<double>(bodies.size());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EngineMovesOfOneUseWithoutThePool)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
