/*
 * Times whole engine frames over one fixed scene of sprites, drawn by the software backend, by
 * whatever the engine uses when no backend is chosen, or through SDL in a real window. Each
 * benchmark creates its engine before building the scene, then takes one untimed step so that
 * first-frame work stays out of the measurement.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr int kSprites = 3000;

// A dense moment: 3,000 small sprites (bullets, sparks), some turned, over the whole screen.
void BuildScene() {
    // With 9.6 units above and below the centre, 1920 pixels of height give 1920 / 19.2 = 100
    // pixels per unit, and 1080 pixels of width reach 5.4 units each way.
    sky::Camera::CreateMain(9.6f);
    // Drawn at their own size, as the game's art is rasterised for 100 pixels per unit.
    auto bullet = sky::SpriteLibrary::Load("Sprites/Test/dot");
    auto block = sky::SpriteLibrary::Load("Sprites/Test/arrow");
    // The fixed seed gives every run the same scene; adding or reordering draws below shifts all
    // later values.
    sky::Rng rng(42);
    for (int i = 0; i < kSprites; ++i) {
        sky::GameObject* go = sky::GameObject::Create("sprite");
        go->transform()->SetPosition({rng.Range(-5.4f, 5.4f), rng.Range(-9.6f, 9.6f), 0.0f});
        if (i % 4 == 0) go->transform()->SetEulerAngles({0.0f, 0.0f, rng.Range(0.0f, 360.0f)});
        auto* sr = go->AddComponent<sky::SpriteRenderer>();
        sr->SetSprite(i % 10 == 0 ? block : bullet);
        sr->SetColor({rng.Value(), rng.Value(), 1.0f, 1.0f});
        // Orders 0 to 4 get 600 sprites each; every arrow (i % 10 == 0) lands in order 0, mixed
        // with 300 dots.
        sr->SetSortingOrder(i % 5);
    }
}

void BM_SoftwareRenderer3000Sprites(benchmark::State& state) {
    sky::Log::SetMinLevel(sky::LogLevel::Warning);
    sky::Engine engine;
    sky::Renderer::Get().UseSoftwareBackend();
    BuildScene();
    engine.Step();
    for (auto _ : state) engine.Step();
    state.counters["sprites"] = sky::Renderer::Get().lastDrawnItems();
}
BENCHMARK(BM_SoftwareRenderer3000Sprites)->Unit(benchmark::kMillisecond);

void BM_NullRenderer3000Sprites(benchmark::State& state) {
    sky::Log::SetMinLevel(sky::LogLevel::Warning);
    sky::Engine engine;
    BuildScene();
    engine.Step();
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_NullRenderer3000Sprites)->Unit(benchmark::kMillisecond);

void BM_Window3000Sprites(benchmark::State& state) {
    sky::Log::SetMinLevel(sky::LogLevel::Warning);
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) {
        state.SkipWithError("no display: windowed run skipped");
        return;
    }
    sky::Window window;
    if (!window.Open("render bench", 1080, 1920, false)) {
        state.SkipWithError("no window could be opened");
        return;
    }
    {
        // This scope ends the engine before the window closes, as the backend draws through the
        // window's renderer.
        sky::Engine engine;
        sky::Renderer::Get().UseBackend(std::make_unique<sky::SdlRenderBackend>(window.renderer(), 1080, 1920));
        BuildScene();
        engine.Step();
        for (auto _ : state) engine.Step();
    }
    window.Close();
}
BENCHMARK(BM_Window3000Sprites)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
