/*
 * Checks the developer overlay both without a window and with a hidden one. The headless tests
 * step the engine and look at what OnGUI callbacks and widgets leave behind, while the windowed
 * fixture runs SDL's dummy video driver with the software renderer, so the panel can be judged by
 * its pixels. The tests share the object returned by DebugGui::Get(), and a windowed test has to
 * attach the window, allow the panel and step frames before active() can be true. Windowed tests
 * skip themselves according to kCompiledIn.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineFixture.h"

namespace {

// A developer overlay as game code writes it: labels every OnGUI.
class FrameTimeShower : public sky::Behaviour {
public:
    void OnGUI() override {
        // Counted before the drawing calls, so the number tells whether OnGUI ran even when
        // nothing reaches the screen.
        ++calls;
        sky::DebugGui::FrameTimeOverlay(sky::Time::unscaledDeltaTime());
        sky::DebugGui::Label({10.0f, 60.0f, 300.0f, 40.0f}, "cheats on");
    }
    int calls = 0;
};

class UiDebugGuiTest : public skytest::EngineTest {};

TEST_F(UiDebugGuiTest, HeadlessThePassRunsButNothingDrawsAndNoContextExists) {
    sky::DebugGui& gui = sky::DebugGui::Get();
    gui.SetAllowed(true);
    auto* shower = sky::GameObject::Create("Dev")->AddComponent<FrameTimeShower>();
    Step(3);
    EXPECT_EQ(shower->calls, 3);
    EXPECT_FALSE(gui.active());
    EXPECT_FALSE(sky::Input::pointerCaptured());
    EXPECT_FALSE(sky::Input::keyboardCaptured());
}

// Covers two separate ways to silence a component: switching off its object, and disabling only
// the behaviour on an object that stays active.
TEST_F(UiDebugGuiTest, InactiveObjectsAndDisabledBehavioursGetNoOnGui) {
    sky::DebugGui::Get();
    auto* off = sky::GameObject::Create("Off")->AddComponent<FrameTimeShower>();
    off->gameObject()->SetActive(false);
    auto* disabled = sky::GameObject::Create("Disabled")->AddComponent<FrameTimeShower>();
    disabled->SetEnabled(false);
    Step(2);
    EXPECT_EQ(off->calls, 0);
    EXPECT_EQ(disabled->calls, 0);
}

TEST_F(UiDebugGuiTest, AnOnGuiThatDestroysAnotherObjectIsSafe) {
    sky::DebugGui::Get();
    class Killer : public sky::Behaviour {
    public:
        void OnGUI() override {
            // OnGUI runs again in the second frame, after the victim is gone, so the reference is
            // resolved and tested on each call instead of keeping a raw pointer.
            if (sky::GameObject* v = victim.get()) sky::GameObject::Destroy(v);
        }
        sky::Ref<sky::GameObject> victim;
    };
    auto* killer = sky::GameObject::Create("Killer")->AddComponent<Killer>();
    auto* victim = sky::GameObject::Create("Victim")->AddComponent<FrameTimeShower>();
    killer->victim = victim->gameObject();
    Step(2);
    EXPECT_FALSE(killer->victim.IsAlive());
}

struct FrameTimeCase {
    float delta;
    const char* expect;
};

TEST_F(UiDebugGuiTest, FrameTimeTextShowsMillisecondsAndWholeFps) {
    // 1/60 s is 16.67 ms, shown as 16.7 with 60 fps; 0.05 s gives 50.0 ms and 1 / 0.05 = 20 fps.
    // Zero and NaN have no usable reciprocal, so both are expected to read as zero instead of
    // infinity or "nan".
    const FrameTimeCase cases[] = {
        {1.0f / 60.0f, "16.7 ms (60 fps)"},
        {0.05f, "50.0 ms (20 fps)"},
        {0.0f, "0.0 ms (0 fps)"},
        {NAN, "0.0 ms (0 fps)"},
    };
    for (const FrameTimeCase& c : cases) EXPECT_EQ(sky::DebugGui::FrameTimeText(c.delta), c.expect);
}

TEST_F(UiDebugGuiTest, HeadlessTheWidgetsChangeNothingAndReportNoClick) {
    sky::DebugGui& gui = sky::DebugGui::Get();
    gui.SetAllowed(true);
    bool flag = true;
    std::string text = "12";
    // Index 5 lies outside the two-entry list below, so a combo that clamped the value would be
    // noticed.
    int selected = 5;
    bool anyClick = false;
    // The callback holds references to the locals above, so the frames that may run it are stepped
    // before this body returns. The |= operator does not short-circuit, so a widget is still
    // called after an earlier one has returned true.
    gui.AddPanel("Widgets", [&] {
        sky::DebugGui::Text("label");
        anyClick |= sky::DebugGui::Button("press");
        anyClick |= sky::DebugGui::Checkbox("flag", flag);
        anyClick |= sky::DebugGui::InputText("text", text);
        anyClick |= sky::DebugGui::Combo("pick", selected, {"a", "b"});
        sky::DebugGui::SameLine();
    });
    Step(2);
    EXPECT_FALSE(anyClick);
    EXPECT_TRUE(flag);
    EXPECT_EQ(text, "12");
    EXPECT_EQ(selected, 5);
}

TEST_F(UiDebugGuiTest, TheLogPanelKeepsRecentLines) {
    sky::DebugGui& gui = sky::DebugGui::Get();
    // No frame is stepped here: the line has to be in the panel's log as soon as it is written.
    sky::Log::Warning("shield expired early");
    // A fatal check, because back() on an empty container is undefined. The text is then searched
    // for as a substring, which leaves room for a prefix on the stored line.
    ASSERT_FALSE(gui.recentLog().empty());
    EXPECT_NE(gui.recentLog().back().find("shield expired early"), std::string::npos);
}

// A windowed engine on SDL's dummy video driver, drawing into memory: the real ImGui path.
class UiDebugGuiWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver while the subsystem starts, so the hint has to be set before
        // that.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("dev", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        sky::EngineConfig cfg;
        cfg.headless = false;
        engine = std::make_unique<sky::Engine>(cfg);
        sky::Renderer::Get().UseSoftwareBackend();
    }
    // The engine goes first because the overlay may still be attached to the window, and the
    // window goes before the video subsystem that owns it. GoogleTest also calls this after a
    // fatal failure in SetUp, hence the null check.
    void TearDown() override {
        engine.reset();
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
    std::unique_ptr<sky::Engine> engine;
};

// In an optimised build the panel is compiled out: allowed and with a window, it still never
// starts, while OnGUI still runs.
TEST_F(UiDebugGuiWindowTest, InAnOptimisedBuildThePanelNeverStarts) {
    if (sky::DebugGui::kCompiledIn) GTEST_SKIP() << "a debug build has the panel";
    sky::DebugGui& gui = sky::DebugGui::Get();
    gui.Attach(window);
    gui.SetAllowed(true);
    auto* shower = sky::GameObject::Create("Dev")->AddComponent<FrameTimeShower>();
    engine->StepFrames(3);
    EXPECT_FALSE(gui.active());
    EXPECT_EQ(shower->calls, 3);
    EXPECT_FALSE(sky::Input::pointerCaptured());
}

TEST_F(UiDebugGuiWindowTest, AllowedWithAWindowTheDeveloperPanelDraws) {
    if (!sky::DebugGui::kCompiledIn) GTEST_SKIP() << "the panel is compiled out of optimised builds";
    sky::DebugGui& gui = sky::DebugGui::Get();
    gui.Attach(window);
    auto* shower = sky::GameObject::Create("Dev")->AddComponent<FrameTimeShower>();
    // These two frames run OnGUI although the panel is not allowed; with the three stepped later
    // they make the five calls expected below.
    engine->StepFrames(2);
    EXPECT_FALSE(gui.active()) << "not allowed yet";
    sky::Color before;
    ASSERT_TRUE(sky::Renderer::Get().ReadPixel(60, 1920 - 200, before));
    gui.SetAllowed(true);
    engine->StepFrames(3);
    EXPECT_TRUE(gui.active());
    EXPECT_EQ(shower->calls, 5);
    // The developer window (dark title bar and body) now covers the top-left part of the screen.
    sky::Color after;
    ASSERT_TRUE(sky::Renderer::Get().ReadPixel(60, 1920 - 200, after));
    EXPECT_FALSE(before == after);
    // Differing from the earlier pixel is not enough: some blue also rules out a plain black
    // patch.
    EXPECT_GT(after.b, 0.05f);
    // SKY_KEEP_SCREENSHOTS=1 writes the frame for a look.
    if (std::getenv("SKY_KEEP_SCREENSHOTS") != nullptr) {
        sky::Renderer::Get().SaveScreenshot((std::filesystem::temp_directory_path() / "sky_ui_debug_gui.png").string());
    }
    gui.SetAllowed(false);
    engine->StepFrames(1);
    EXPECT_FALSE(gui.active());
}

TEST_F(UiDebugGuiWindowTest, PanelWidgetsDrawInTheDeveloperWindow) {
    if (!sky::DebugGui::kCompiledIn) GTEST_SKIP() << "the panel is compiled out of optimised builds";
    sky::DebugGui& gui = sky::DebugGui::Get();
    gui.Attach(window);
    gui.SetAllowed(true);
    bool flag = false;
    // Longer than the field holds: it is cut, never overrun.
    std::string text(200, 'x');
    int selected = 9;
    int draws = 0;
    gui.AddPanel("Widgets", [&] {
        ++draws;
        sky::DebugGui::Text("label");
        sky::DebugGui::Button("press");
        sky::DebugGui::Checkbox("flag", flag);
        sky::DebugGui::InputText("text", text);
        sky::DebugGui::Combo("pick", selected, {"a", "b"});
        // An empty list leaves the combo no first entry to fall back on, so this call covers that
        // edge as well.
        sky::DebugGui::Combo("none", selected, {});
    });
    engine->StepFrames(3);
    EXPECT_TRUE(gui.active());
    // The panel callback runs once per stepped frame.
    EXPECT_EQ(draws, 3);
    EXPECT_EQ(selected, 9) << "an index off the list is only shown as the first entry";
}

TEST_F(UiDebugGuiWindowTest, WhileThePanelHasTheMouseTheGameSeesNone) {
    if (!sky::DebugGui::kCompiledIn) GTEST_SKIP() << "the panel is compiled out of optimised builds";
    sky::DebugGui& gui = sky::DebugGui::Get();
    gui.Attach(window);
    gui.SetAllowed(true);
    engine->StepFrames(2);
    ASSERT_TRUE(gui.active());
    // Over the developer window (it opens near the top-left corner).
    sky::Input::InjectMouseMove({200.0f, 1920.0f - 400.0f});
    // ImGui decides whether it wants the mouse when a frame begins, so the new position needs
    // frames to pass before the capture can be read.
    engine->StepFrames(3);
    EXPECT_TRUE(sky::Input::pointerCaptured());
    sky::Input::InjectMouseButton(sky::MouseButton::Left, true, {200.0f, 1920.0f - 400.0f});
    engine->StepFrames(1);
    EXPECT_FALSE(sky::Input::GetMouseButton(sky::MouseButton::Left));
    // Released before the pointer moves off, since ImGui holds on to the mouse while a button
    // pressed over its window stays down.
    sky::Input::InjectMouseButton(sky::MouseButton::Left, false, {200.0f, 1920.0f - 400.0f});
    // Away from it the game has the mouse back.
    sky::Input::InjectMouseMove({900.0f, 100.0f});
    engine->StepFrames(3);
    EXPECT_FALSE(sky::Input::pointerCaptured());
}

}  // namespace
