#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/collection/RVDebug.h"
#include "game/core/GameplayControl.h"
#include "game/core/GameplayUIControl.h"
#include "game/core/MGameManager.h"
#include "game/save/PlayerSave.h"
#include "game/save/SaveObjects.h"
#include "game/services/QZ_Control.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/popup/PopupManager.h"
#include "tests/support/EngineFixture.h"

namespace leveltest {

// The gameplay scene in a headless engine at a given screen size, with the saves and the game
// manager the begin scene and the home screen would have left behind, and taps injected through
// the engine's input so they go through the UI event system.
class LevelUiTest : public skytest::EngineTest {
protected:
    void StartEngine(int width, int height) {
        sky::EngineConfig cfg;
        cfg.headless = true;
        cfg.seed = 12345;
        cfg.screenWidth = width;
        cfg.screenHeight = height;
        engine = std::make_unique<sky::Engine>(cfg);
        sinkId = sky::Log::AddSink([this](sky::LogLevel, std::string_view line) { logLines.emplace_back(line); });
        RVDebug::Show();
    }

    void SetUp() override { StartEngine(1080, 1920); }

    // Loads the gameplay scene and runs its first frames.
    void LoadLevel(Game::Core::GameMode mode = Game::Core::GameMode::Campaign, int level = 4) {
        if (Game::Save::PlayerSave::Instance() == nullptr) Game::Save::CreateSaveObject();
        if (Game::Core::MGameManager::Instance() == nullptr) {
            sky::GameObject* kept = sky::GameObject::Create("MGameManager");
            kept->AddComponent<Game::Core::MGameManager>();
            kept->AddComponent<VMSDK::QZ_Control>();
            kept->AddComponent<VMSDK::QZ_Ad>();
            engine->scenes().DontDestroyOnLoad(kept);
        }
        Manager()->SetMode(mode);
        Manager()->SetLevel(level);
        RegisterGameScenes();
        engine->scenes().LoadScene("GameplayScene");
        Step(3);
    }

    static Game::Core::MGameManager* Manager() { return Game::Core::MGameManager::Instance(); }
    static Game::Core::GameplayUIControl* Hud() { return Game::Core::GameplayUIControl::Instance(); }
    static Game::Core::GameplayControl* Gameplay() { return Game::Core::GameplayControl::Instance(); }
    static Game::Save::PlayerSave* Save() { return Game::Save::PlayerSave::Instance(); }

    template <class T>
    static T* Popup(Game::UI::Popup::PopupType type) {
        auto* popups = Game::UI::Popup::PopupManager::Instance();
        return popups != nullptr ? dynamic_cast<T*>(popups->GetPopup(type)) : nullptr;
    }

    // The player has passed the first levels, so the pause and the revival work as for everyone.
    static void PassFirstLevels(int count = 3) {
        for (int i = 0; i < count; ++i) Save()->Level_SetState(i, Game::Data::DifficultType::Normal, false);
    }

    // The centre of a UI element on the screen (overlay canvases: world space is screen pixels).
    static sky::Vec2 ScreenCentre(const sky::GameObject* obj) {
        sky::Vec3 corners[4];
        obj->GetComponent<sky::RectTransform>()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    // A finger down and up on the element, a frame each.
    void Tap(const sky::GameObject* obj) {
        ASSERT_NE(obj, nullptr);
        const sky::Vec2 at = ScreenCentre(obj);
        sky::Input::InjectTouch(0, at, sky::Input::TouchAction::Down);
        Step();
        sky::Input::InjectTouch(0, at, sky::Input::TouchAction::Up);
        Step();
    }

    // The child of `root` at the path ("Panel/BtnNext").
    static sky::GameObject* Child(const sky::Component* root, const std::string& path) {
        sky::Transform* t = root->transform()->Find(path);
        return t != nullptr ? t->gameObject() : nullptr;
    }

    // Saves a screenshot under SKY_SCREENSHOT_DIR to look at; without it, in a scratch folder that
    // goes with the test. Returns its path.
    std::string Screenshot(const std::string& name) {
        const char* dir = std::getenv("SKY_SCREENSHOT_DIR");
        std::filesystem::path base;
        if (dir != nullptr) {
            base = dir;
        } else {
            base = std::filesystem::temp_directory_path() / ("sky_level_ui_" + std::to_string(::getpid()));
            m_scratch = base;
        }
        std::filesystem::create_directories(base);
        const std::string path = (base / (name + ".png")).string();
        EXPECT_TRUE(sky::Renderer::Get().SaveScreenshot(path)) << path;
        return path;
    }

    void TearDown() override {
        EngineTest::TearDown();
        std::error_code ec;
        if (!m_scratch.empty()) std::filesystem::remove_all(m_scratch, ec);
    }

    // Frames of the fixed step for a span of seconds at time scale 1.
    static int Frames(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

private:
    std::filesystem::path m_scratch;
};

}  // namespace leveltest
