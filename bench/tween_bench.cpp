#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

// Cost of one tween pass with N running move tweens (endless yoyo legs, so none finish while
// measured). Reported per frame: the time column is the cost of one pass.
void BM_TweenPassWithRunningMoves(benchmark::State& state) {
    sky::Log::SetMinLevel(sky::LogLevel::Warning);
    sky::Engine engine;
    const int count = static_cast<int>(state.range(0));
    std::vector<sky::GameObject*> bodies;
    bodies.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        sky::GameObject* g = sky::GameObject::Create("body");
        g->transform()->SetPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0.0f});
        sky::Tweens::Move(g->transform(), {0.0f, 0.0f, 0.0f}, 1.0f + static_cast<float>(i % 7) * 0.1f)
            .SetLoops(-1, sky::LoopType::Yoyo);
        bodies.push_back(g);
    }
    sky::TweenManager& tweens = sky::TweenManager::Get();
    engine.Step();  // start every tween (reads start values once)
    for (auto _ : state) {
        tweens.Update();
        benchmark::ClobberMemory();
    }
    state.counters["tweens"] = static_cast<double>(count);
    state.counters["per_tween_ns"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenPassWithRunningMoves)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same with every moved object a child: 100 formation roots (placed and turned) with 100
// children each, the way formation members are moved. Each write goes through the parent's
// inverse transform. Budget: 0.5 ms per pass at 10,000.
void BM_TweenPassWithRunningMovesOnChildren(benchmark::State& state) {
    sky::Log::SetMinLevel(sky::LogLevel::Warning);
    sky::Engine engine;
    const int count = static_cast<int>(state.range(0));
    std::vector<sky::GameObject*> roots;
    for (int i = 0; i < count; ++i) {
        if (i % 100 == 0) {
            sky::GameObject* root = sky::GameObject::Create("formation");
            root->transform()->SetPosition({static_cast<float>(roots.size() % 10) - 5.0f, 2.0f, 0.0f});
            root->transform()->SetEulerAngles({0.0f, 0.0f, 15.0f * static_cast<float>(roots.size() % 5)});
            roots.push_back(root);
        }
        sky::GameObject* g = sky::GameObject::Create("member", roots.back()->transform());
        g->transform()->SetLocalPosition({static_cast<float>(i % 10) * 0.3f, static_cast<float>((i / 10) % 10) * 0.3f, 0.0f});
        sky::Tweens::Move(g->transform(), {0.0f, -1.0f, 0.0f}, 1.0f + static_cast<float>(i % 7) * 0.1f)
            .SetLoops(-1, sky::LoopType::Yoyo);
    }
    sky::TweenManager& tweens = sky::TweenManager::Get();
    engine.Step();
    for (auto _ : state) {
        tweens.Update();
        benchmark::ClobberMemory();
    }
    state.counters["tweens"] = static_cast<double>(count);
    state.counters["budget_ms"] = 0.5;
}
BENCHMARK(BM_TweenPassWithRunningMovesOnChildren)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
