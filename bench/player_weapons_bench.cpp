/*
 * Measures what a frame costs while the player's weapons fire into a wave, and sets beside it the
 * same scene holding fire, a bare loop of line casts, and one bullet's trip through the pool. Each
 * benchmark builds its own Range, whose constructor loads the gameplay scene and runs it until
 * shots fill the air, so setup stays outside the timed loop. The replaced operator new feeds one
 * process-wide counter. Benchmarks that report allocations read it before and after the work and
 * divide the difference by the passes they counted themselves.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/core/GameLayers.h"
#include "game/core/GameState.h"
#include "game/core/MGameManager.h"
#include "game/player/BuletPlayerController.h"
#include "game/player/FighterPoolControl.h"
#include "game/player/MainShoot.h"
#include "game/player/PlayerController.h"
#include "game/save/SaveObjects.h"
#include "game/collection/ObjectPool.h"
#include "game/scenes/FighterTemplates.h"
#include "game/scenes/GameScenes.h"

// Every heap allocation of the process is counted, so the firing steady state can be shown to
// allocate nothing per frame.
namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// These replace the global allocation functions with malloc and free, so the optimiser sees a
// free of what a (replaced) new returned and warns of a mismatch that cannot happen.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    // Atomic because any thread may allocate. Relaxed order is enough, since only the total
    // matters and the counter guards no other data.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory here, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Goes through the single-object form, so an array allocation is counted once and fails the same
// way.
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Laid out below as four rows of ten.
constexpr int kBodies = 40;
constexpr int kWarmFrames = 240;

// A gameplay scene with the seven fighters side by side at their top levels and a wave of bodies
// above them that never dies.
struct Range {
    std::unique_ptr<sky::Engine> engine;

    Range() {
        sky::EngineConfig cfg;
        cfg.headless = true;
        cfg.seed = 7;
        engine = std::make_unique<sky::Engine>(cfg);
        sky::Log::SetMinLevel(sky::LogLevel::Error);
        RegisterGameScenes();
        Game::Save::CreateSaveObject();
        sky::GameObject* run = sky::GameObject::Create("Run");
        run->AddComponent<Game::Core::MGameManager>();
        // The manager is created before the scene is loaded and must outlive the load, because its
        // Instance is used again at the end of this constructor.
        sky::DontDestroyOnLoad(run);
        engine->scenes().LoadScene("GameplayScene");
        engine->StepFrames(2);
        Game::Core::PlayerController* player = Game::Core::PlayerController::Instance();
        player->ActiveFighter();
        for (int id = 0; id < FighterPoolControl::kFighterCount; ++id) {
            sky::GameObject* fighter = sky::Instantiate(*sky::Templates::Get(FighterTemplates::FighterName(id)));
            // Ids 0 to 6 stand from x = -2.4 to x = 2.4, below the whole wave.
            fighter->transform()->SetPosition({-2.4f + 0.8f * static_cast<float>(id), -4.0f, 0.0f});
            fighter->GetComponent<MainShoot>()->Pow();
        }
        for (int i = 0; i < kBodies; ++i) {
            sky::GameObject* body = sky::GameObject::Create("Body");
            body->SetLayer(Game::Core::Layers::kEnemy);
            // Column is i % 10 and row is i / 10: body 0 sits at (-2.5, 1.0) and body 39 at (2.45,
            // 3.4). With a radius of 0.4 and columns 0.55 apart, neighbours in a row overlap and
            // leave no gap for a shot to rise through.
            body->transform()->SetPosition({-2.5f + 0.55f * static_cast<float>(i % 10), 1.0f + 0.8f * static_cast<float>(i / 10), 0.0f});
            auto* collider = body->AddComponent<sky::CircleCollider2D>();
            collider->SetRadius(0.4f);
            collider->SetIsTrigger(true);
            body->AddComponent<Done_DestroyByContact>()->SetCurrentHealth(1.0e12f);
        }
        // Play starts only once fighters and bodies are in place; the warm-up frames then bring
        // the firing to its steady state.
        Game::Core::MGameManager::Instance()->SetState(Game::Core::GameState::Playing);
        engine->StepFrames(kWarmFrames);
    }

    static int InFlight() {
        int n = 0;
        for (BuletPlayerController* b : sky::FindObjectsOfType<BuletPlayerController>()) n += b->isCanbeStop ? 1 : 0;
        return n;
    }
};

void BM_SevenWeaponsIntoAWave(benchmark::State& state) {
    Range range;
    // Taken before the allocation baseline, so what the object search allocates stays out of the
    // figure. It is a snapshot at the start of the loop, not an average.
    const int bullets = Range::InFlight();
    const long long before = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        range.engine->Step(false);
        ++frames;
    }
    state.counters["bullets_in_flight"] = bullets;
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_SevenWeaponsIntoAWave)->Unit(benchmark::kMicrosecond);

// The same scene with the weapons silent and the bullets gone: what a frame costs without them.
void BM_SameSceneHoldingFire(benchmark::State& state) {
    Range range;
    Game::Core::MGameManager::Instance()->SetState(Game::Core::GameState::Setup);
    // One second of frames for the warm-up's bullets to leave before the baseline is read.
    range.engine->StepFrames(60);
    const long long before = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        range.engine->Step(false);
        ++frames;
    }
    state.counters["bullets_in_flight"] = Range::InFlight();
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_SameSceneHoldingFire)->Unit(benchmark::kMicrosecond);

// The same hit tests with none of the game around them: as many points rising through the same
// wave, each casting its travelled segment and its cross segment every frame.
void BM_PlainLoopSameHitTests(benchmark::State& state) {
    // Kept alive through the loop because the casts query its bodies. The engine is not stepped
    // there, so the wave stands still.
    Range range;
    const int bullets = Range::InFlight();
    std::vector<sky::Vec2> points(static_cast<size_t>(bullets));
    // Spreads the points over the field: point 700 gets x = -2.5 + 0.01 * 200 = -0.5 and y = -4.0
    // + 0.03 * 100 = -1.0. A position repeats only after 1500 points.
    for (size_t i = 0; i < points.size(); ++i) points[i] = {-2.5f + 0.01f * static_cast<float>(i % 500), -4.0f + 0.03f * static_cast<float>(i % 300)};
    const int mask = sky::Physics2D::LayerMask({Game::Core::Layers::kEnemy});
    const sky::Vec2 step{0.0f, 14.0f / 60.0f};
    // Half of the cross segment, which runs from next + cross to next - cross and is about 0.45
    // long.
    const sky::Vec2 cross{0.1f, 0.2f};
    int hits = 0;
    for (auto _ : state) {
        for (sky::Vec2& p : points) {
            const sky::Vec2 next = p + step;
            sky::RaycastHit2D hit = sky::Physics2D::Linecast(p, next, mask);
            // Cast only when the first one missed, so a hit can cost one cast while a miss costs
            // two, and a point scores at most one hit per frame.
            if (!hit) hit = sky::Physics2D::Linecast(next + cross, next - cross, mask);
            // A point that hits or passes the top restarts at the bottom of its own column, which
            // keeps the number of points constant.
            p = hit || next.y > 5.0f ? sky::Vec2{p.x, -4.0f} : next;
            hits += hit ? 1 : 0;
        }
    }
    // Makes the total count as used, so the optimiser cannot drop the work behind it.
    benchmark::DoNotOptimize(hits);
    state.counters["bullets"] = bullets;
}
BENCHMARK(BM_PlainLoopSameHitTests)->Unit(benchmark::kMicrosecond);

// One bullet's life through the pool, with the allocations of each step: spawn, start, recycle.
void BM_OneBulletSpawnStartRecycle(benchmark::State& state) {
    Range range;
    Game::Core::MGameManager::Instance()->SetState(Game::Core::GameState::Setup);
    range.engine->StepFrames(60);
    sky::Template* tpl = sky::Templates::Get(FighterTemplates::kBullet);
    long long spawnAllocs = 0;
    long long startAllocs = 0;
    long long recycleAllocs = 0;
    long long n = 0;
    for (auto _ : state) {
        // Four readings split the life into three steps, each reading ending one step and opening
        // the next. Readings of 100, 101, 101, 101 mean one allocation for the spawn and none for
        // the start or the recycle.
        const long long a = g_allocations.load();
        auto* b = Tovrin::Collection::ObjectPool::Spawn<BuletPlayerController>(tpl, sky::Vec3(0.0f, -4.0f, 0.0f),
                                                                              sky::Quat::Identity());
        const long long c = g_allocations.load();
        b->SetInfoBullet(0);
        b->SetGocSpeed(0.0f, 14.0f);
        b->RunIMethorInGame();
        const long long d = g_allocations.load();
        // Given back within the same pass, so this loop never has more than one bullet out.
        Tovrin::Collection::ObjectPool::Recycle(b->gameObject());
        const long long e = g_allocations.load();
        spawnAllocs += c - a;
        startAllocs += d - c;
        recycleAllocs += e - d;
        ++n;
    }
    // Averages over all passes: a single allocation in 1000 passes shows as 0.001, so a first-time
    // cost fades in a long run.
    state.counters["allocs_spawn"] = static_cast<double>(spawnAllocs) / static_cast<double>(n);
    state.counters["allocs_start"] = static_cast<double>(startAllocs) / static_cast<double>(n);
    state.counters["allocs_recycle"] = static_cast<double>(recycleAllocs) / static_cast<double>(n);
}
BENCHMARK(BM_OneBulletSpawnStartRecycle);

}  // namespace

BENCHMARK_MAIN();
