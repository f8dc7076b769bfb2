/*
 * Tests the frame-time overlay twice: as a number in a headless engine, and as pixels in an engine
 * that really draws. The headless part follows the smoothed value through start, steady running
 * and pause. The windowed part sets up SDL, a hidden window, the engine and the developer window
 * in that order, steps frames, then reads back blocks of the screen to see whether white text is
 * there. Its last test does this over a running level with hack mode on.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/debug/DebugGui.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/core/GameState.h"
#include "game/core/MGameManager.h"
#include "game/devtools/HackInGame.h"
#include "game/devtools/HackMode.h"
#include "game/devtools/QZ_FPS.h"
#include "game/player/PlayerController.h"
#include "game/waves/WaveManager.h"
#include "game/save/PlayerSave.h"
#include "game/save/SaveObjects.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/EngineFixture.h"

namespace {

class FrameTimeTest : public skytest::EngineTest {};

TEST_F(FrameTimeTest, TheOverlaySmoothsTheScaledFrameTime) {
    QZ_FPS* fps = sky::GameObject::Create("QZ_FPS")->AddComponent<QZ_FPS>();
    EXPECT_EQ(fps->deltaTime, 0.0f);
    EXPECT_EQ(fps->Text(), "0.0 ms (0 fps)");
    const float step = 1.0f / 60.0f;
    Step();
    // The average starts at 0 and moves a tenth of the gap: 0.1 · 16.67 ms is about 1.67 ms after
    // one frame.
    EXPECT_NEAR(fps->deltaTime, step * 0.1f, 1e-6f) << "a tenth of the way per frame";
    Step(120);
    // After 121 frames the remaining gap is 0.9 to the power 121, about three millionths of a
    // step, so the reading has settled.
    EXPECT_NEAR(fps->deltaTime, step, 1e-5f);
    EXPECT_EQ(fps->Text(), "16.7 ms (60 fps)");
    // Paused, the scaled frame time is zero and the reading falls away.
    sky::Time::SetTimeScale(0.0f);
    Step(10);
    // With a zero sample a frame keeps nine tenths of the reading; ten of them leave about 35 %,
    // or 5.8 ms.
    EXPECT_NEAR(fps->deltaTime, step * std::pow(0.9f, 10.0f), 1e-5f);
    sky::Time::SetTimeScale(1.0f);
}

// A windowed engine on SDL's dummy video driver, drawing into memory: the developer window and the
// overlay really draw here.
class DevPanelWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver during initialisation, so the hint has to come first. No
        // display is needed then.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("dev", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        sky::EngineConfig cfg;
        cfg.headless = false;
        cfg.seed = 7;
        engine = std::make_unique<sky::Engine>(cfg);
        sky::Renderer::Get().UseSoftwareBackend();
        sky::DebugGui::Get().Attach(window);
        Game::Hack::HackMode::ResetLaunchSwitches();
    }
    void TearDown() override {
        Game::Hack::HackMode::ResetLaunchSwitches();
        // The engine is shut down while the window that DebugGui was attached to still exists;
        // SDL's video part goes last.
        engine.reset();
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The brightest channel in a block of the screen (GUI space: origin top-left).
    static float Brightest(int x0, int y0, int w, int h) {
        // A pixel scores by its smallest channel, so only near-white counts as bright: pure red
        // (1, 0, 0) scores 0. A pixel that can't be read is skipped, and a block with none
        // readable gives 0.
        float best = 0.0f;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                sky::Color c;
                // Pixel rows are counted from the bottom, so GUI row 0 is read as row 1919.
                if (sky::Renderer::Get().ReadPixel(x, 1920 - 1 - y, c)) best = std::max(best, std::min({c.r, c.g, c.b}));
            }
        }
        return best;
    }
    SDL_Window* window = nullptr;
    std::unique_ptr<sky::Engine> engine;
};

TEST_F(DevPanelWindowTest, TheOverlayWritesWhiteTextInTheTopLeftCorner) {
    if (!sky::DebugGui::kCompiledIn) GTEST_SKIP() << "the developer window is compiled out of optimised builds";
    sky::DebugGui::Get().SetAllowed(true);
    sky::GameObject* object = sky::GameObject::Create("QZ_FPS");
    object->AddComponent<QZ_FPS>();
    object->SetActive(false);
    // Drawn first with the overlay inactive, to show that the strip is dark without it and that
    // the white found later is the overlay's.
    engine->StepFrames(3);
    // The developer window opens lower down; the corner strip is the overlay's.
    EXPECT_LT(Brightest(0, 0, 300, 36), 0.5f);
    object->SetActive(true);
    engine->StepFrames(3);
    // 2 % of 1920 rows is about 38, so the 36 rows read here lie within the text line and the
    // block from row 60 lies below it.
    EXPECT_GT(Brightest(0, 0, 300, 36), 0.9f) << "white text, 2 % of the screen height";
    EXPECT_LT(Brightest(0, 60, 300, 40), 0.5f) << "no taller than its line";
}

TEST_F(DevPanelWindowTest, TheLevelCheatPanelOverAPlayedLevel) {
    if (!sky::DebugGui::kCompiledIn) GTEST_SKIP() << "the developer window is compiled out of optimised builds";
    Game::Save::CreateSaveObject();
    Game::Save::PlayerSave::Instance()->SetTutorialStartGame(true);
    sky::GameObject* managerObject = sky::GameObject::Create("MGameManager");
    auto* manager = managerObject->AddComponent<Game::Core::MGameManager>();
    // The manager is used again after LoadScene, so it has to survive the scene change.
    sky::DontDestroyOnLoad(managerObject);
    RegisterGameScenes();
    // Switched on before the scene loads, because the level is expected to open the developer
    // window from it.
    Game::Hack::HackMode::SetEnable(true);
    manager->SetLevel(0);
    manager->SetDifficult(Game::Data::DifficultType::Normal);
    engine->scenes().LoadScene("GameplayScene");
    // Gives the load two frames before the state is set and the scene's objects are looked up.
    engine->StepFrames(2);
    manager->SetState(Game::Core::GameState::Playing);
    // What the level controller does at a level start: the fighter in, the waves under way.
    sky::Camera::main()->SetBackgroundColor({0.04f, 0.05f, 0.14f, 1.0f});
    if (auto* player = Game::Core::PlayerController::Instance()) {
        player->ActiveFighter();
        player->transform()->SetPosition({0.0f, -3.2f, 0.0f});
    }
    WaveManager::Instance()->Default();
    WaveManager::Instance()->SetupWave(Game::Core::GameMode::Campaign);
    auto* cheats = sky::FindObjectOfType<Game::Hack::HackInGame>();
    ASSERT_NE(cheats, nullptr);
    EXPECT_TRUE(sky::DebugGui::Get().allowed()) << "hack mode opens the developer window in a level";
    cheats->fps->gameObject()->SetActive(true);
    // At 60 frames a second this is a little over nine seconds of play.
    engine->StepFrames(560);
    EXPECT_TRUE(sky::DebugGui::Get().active());
    EXPECT_GT(Brightest(0, 0, 300, 36), 0.9f) << "the frame-time overlay is up";
    // SKY_SHOT_DIR keeps the frame for a look.
    if (const char* dir = std::getenv("SKY_SHOT_DIR")) {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(sky::Renderer::Get().SaveScreenshot((std::filesystem::path(dir) / "dev_panel_over_level.png").string()));
    }
}

}  // namespace
