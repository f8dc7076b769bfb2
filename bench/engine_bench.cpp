/*
 * Measures how the cost of an engine step grows from 5,000 to 10,000 objects, each with a
 * behaviour that reads and writes its own transform.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

class Drifter : public sky::Behaviour {
public:
    void Update() override {
        sky::Vec3 p = transform()->localPosition();
        p.y -= 2.0f * sky::Time::deltaTime();
        // Restarting at exactly 5 drops the overshoot but keeps heights bounded however many
        // iterations run.
        if (p.y < -5.0f) p.y = 5.0f;
        transform()->SetLocalPosition(p);
    }
};

// One logic step of a scene of N objects, each with one behaviour moving it.
void BM_StepScene(benchmark::State& state) {
    sky::Log::SetMinLevel(sky::LogLevel::Error);
    sky::Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        sky::GameObject* go = sky::GameObject::Create("drifter");
        // Object 237 starts at x 7, y 3.7; places repeat every 100 objects.
        go->transform()->SetLocalPosition(sky::Vec3(static_cast<float>(i % 10), static_cast<float>(i % 100) * 0.1f, 0));
        go->AddComponent<Drifter>();
    }
    // Left untimed, so work done only in the first step stays out of the figures.
    engine.Step();
    for (auto _ : state) engine.Step();
    state.SetLabel("per frame");
}
BENCHMARK(BM_StepScene)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
