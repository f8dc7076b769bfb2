#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

// A busy menu screen of 300 widgets: a header with a score that changes every frame, a grid of 60
// shop buttons (background and label each), a scrolling list of 60 rows with an icon and a text,
// bars and badges; laid out by layout groups every step. The rows scrolled out of the list's view
// are culled, so fewer are drawn than built ("widgets" against "drawn").
struct MenuScreen {
    sky::Text* score = nullptr;
    sky::Canvas* canvas = nullptr;
};

MenuScreen Build() {
    MenuScreen s;
    sky::Canvas* canvas = sky::UiBuilder::CreateCanvas("Menu");
    s.canvas = canvas;
    sky::Transform* root = canvas->transform();
    sky::UiBuilder::CreateImage("Background", root, sky::Color{0.1f, 0.1f, 0.2f, 1.0f}, {1080.0f, 1920.0f});
    s.score = sky::UiBuilder::CreateText("Score", root, "0", 60, {600.0f, 100.0f}, {0.0f, 880.0f});
    sky::RectTransform* grid = sky::UiBuilder::CreateRect("Shop", root, {1040.0f, 900.0f}, {0.0f, 300.0f});
    auto* layout = grid->gameObject()->AddComponent<sky::GridLayoutGroup>();
    layout->SetCellSize({160.0f, 130.0f});
    layout->SetSpacing({10.0f, 10.0f});
    for (int i = 0; i < 60; ++i) {
        sky::UiBuilder::CreateButton("Item", grid->transform(), "x" + std::to_string(i * 10), {160.0f, 130.0f}, {},
                                     sky::Color{0.8f, 0.6f, 0.2f, 1.0f});
    }
    sky::ScrollRect* list = sky::UiBuilder::CreateScrollView("List", root, {1000.0f, 700.0f}, {0.0f, -500.0f}, true);
    auto* vertical = list->content()->gameObject()->AddComponent<sky::VerticalLayoutGroup>();
    vertical->SetSpacing(8.0f);
    for (int i = 0; i < 60; ++i) {
        sky::Image* row = sky::UiBuilder::CreateImage("Row", list->content()->transform(), sky::Color::White(), {980.0f, 90.0f});
        sky::UiBuilder::CreateText("Name", row->transform(), "Player " + std::to_string(i), 36, {700.0f, 90.0f});
    }
    for (int i = 0; i < 57; ++i) {
        sky::Image* bar = sky::UiBuilder::CreateImage("Bar", root, sky::Color::Green(), {18.0f, 40.0f},
                                                      {-520.0f + 19.0f * static_cast<float>(i), -900.0f});
        bar->SetType(sky::Image::Type::Filled);
        bar->SetFillAmount(static_cast<float>(i % 10) / 10.0f);
    }
    return s;
}

void Run(benchmark::State& state, bool software) {
    sky::Log::SetStderrEnabled(false);
    sky::Engine engine;
    if (software) sky::Renderer::Get().UseSoftwareBackend();
    MenuScreen screen = Build();
    engine.StepFrames(2);
    int frame = 0;
    for (auto _ : state) {
        screen.score->SetText(std::to_string(++frame * 7));
        engine.Step();
    }
    const size_t widgets = screen.canvas->gameObject()->GetComponentsInChildren<sky::Graphic>(true).size();
    state.counters["widgets"] = static_cast<double>(widgets);
    state.counters["drawn"] = static_cast<double>(sky::UiSystem::Get().lastDrawnElements());
    sky::Log::SetStderrEnabled(true);
}

// Layout and the drawing calls, headless (no pixels): the cost the game pays in tests and CI.
void BM_Ui300WidgetsFrameHeadless(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_Ui300WidgetsFrameHeadless)->Unit(benchmark::kMicrosecond);

// The same screen rasterised in memory by the software renderer.
void BM_Ui300WidgetsFrameSoftware(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_Ui300WidgetsFrameSoftware)->Unit(benchmark::kMillisecond);

// Pointer routing's raycast over the whole screen.
void BM_Ui300WidgetsRaycast(benchmark::State& state) {
    sky::Log::SetStderrEnabled(false);
    sky::Engine engine;
    Build();
    engine.StepFrames(2);
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 1080.0f ? 0.0f : x + 37.0f;
        benchmark::DoNotOptimize(sky::UiSystem::Get().Raycast({x, 1200.0f}));
    }
    sky::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_Ui300WidgetsRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
