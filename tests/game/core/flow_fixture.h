#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/sdk/SimAdMediation.h"
#include "game/core/GameplayControl.h"
#include "game/core/MGameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/services/LogManager.h"
#include "game/ui/popup/BasePopup.h"
#include "game/ui/popup/PopupManager.h"
#include "tests/game/save/save_fixture.h"

namespace flowtest {

// A popup standing in for a screen of another area: it records its shows and, when asked to
// decide, shows itself only when told to.
class StubPopup : public Game::UI::Popup::BasePopup {
public:
    bool showOnCheck = false;
    int shows = 0;
    int checks = 0;
    void Show() override {
        ++shows;
        BasePopup::Show();
    }
    void CheckShow() override {
        ++checks;
        if (showOnCheck) Show();
    }
};

// The game's real scenes in a headless engine with its own store and clock.
class FlowTest : public savetest::SaveTest {
protected:
    static constexpr int kFps = 60;

    void SetUp() override {
        SaveTest::SetUp();
        RegisterGameScenes();
        levelLogs.clear();
        VMNetWork::LogManager::Get().onLevel.AddListener(nullptr, [this](const VMNetWork::CSLevelLog& log) {
            levelLogs.push_back(log);
        });
    }

    static Game::Core::MGameManager* Manager() { return Game::Core::MGameManager::Instance(); }
    static Game::Core::GameplayControl* Level() { return Game::Core::GameplayControl::Instance(); }
    static Game::UI::Popup::PopupManager* Popups() { return Game::UI::Popup::PopupManager::Instance(); }
    std::string SceneName() const { return engine->scenes().ActiveSceneName(); }
    void Seconds(double s) { Step(static_cast<int>(s * kFps + 0.5)); }

    // Builds the saves and the run-wide objects as the begin scene does.
    void Keep() {
        EnsureKeptObjects();
        Step();
    }
    // Today's start-up screens (the daily gift, the raid screen) already seen, so the home screen
    // comes up uncovered.
    static void SeeTodaysStartUpScreens() {
        Daily()->SetClaimDaily(true);
        Daily()->SetClaimDailyX2(true);
        Daily()->SetShowRaid(true);
    }
    static void PassLevels(int count) {
        for (int i = 0; i < count; ++i) Player()->Level_SetState(i, Game::Data::DifficultType::Normal, false);
    }
    // Loads a scene on its own and runs its first frame.
    void Load(const char* name) {
        engine->scenes().LoadScene(name);
        Step();
    }
    // Starts a level in the gameplay scene directly, in the given mode.
    void StartLevel(Game::Core::GameMode mode, int level) {
        Keep();
        Manager()->SetMode(mode);
        Manager()->SetLevel(level);
        Load("GameplayScene");
        Step();
    }
    // A stand-in popup of the given type in the running scene, registered with its manager. The
    // scene's own popup of that type steps aside (it keeps no type, so the manager no longer finds
    // it) and the stand-in takes its place.
    StubPopup* AddStub(Game::UI::Popup::PopupType type) {
        if (Game::UI::Popup::BasePopup* own = Popups()->GetPopup(type)) own->type = Game::UI::Popup::PopupType::None;
        auto* stub = sky::GameObject::Create("Stub")->AddComponent<StubPopup>();
        stub->type = type;
        Popups()->Register(stub);
        return stub;
    }
    // A click at a canvas point (1080 x 1920, origin bottom-left), as the player's finger does.
    void Tap(sky::Vec2 at) {
        sky::Input::InjectMouseButton(sky::MouseButton::Left, true, at);
        Step();
        sky::Input::InjectMouseButton(sky::MouseButton::Left, false, at);
        Step();
    }
    // Taps the middle of a UI object where the player's finger would.
    void TapObj(const sky::GameObject* obj) {
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(obj->activeInHierarchy()) << obj->Name();
        sky::Vec3 c[4];
        obj->GetComponent<sky::RectTransform>()->GetWorldCorners(c);
        Tap({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f});
    }
    // A returning player's home screen, uncovered: past level 1, today's start-up screens seen,
    // tap-to-play pressed.
    void OpenHome() {
        Keep();
        PassLevels(1);
        SeeTodaysStartUpScreens();
        Load("HomeScene");
        Step();
        Tap({540.0f, 960.0f});
        Step(2);
    }
    // Presses a home-screen button by its name, then lets the screen it opens come in.
    void TapHomeButton(const std::string& name) {
        sky::Transform* slot = Popups()->GetPopup(Game::UI::Popup::PopupType::Home)->transform()->Find(
            "PopupHomeCanvas/Content/" + name + "/Button");
        ASSERT_NE(slot, nullptr) << name;
        TapObj(slot->gameObject());
        Step(30);
    }
    // Runs frames until the scene is active; false when it never came.
    bool RunUntilScene(const std::string& name, int maxFrames = 600) {
        return engine->StepUntil([&] { return SceneName() == name; }, maxFrames);
    }
    // Waits for the pre-level equipment screen, presses its start button as the player does and
    // runs until the level is up; false when any step never came.
    bool StartFromEquipment(int maxFrames = 600) {
        using Game::UI::Popup::PopupManager;
        using Game::UI::Popup::PopupType;
        auto shown = [] {
            auto* popups = PopupManager::Instance();
            return popups != nullptr && popups->IsShow(PopupType::LevelEquipment);
        };
        if (!engine->StepUntil(shown, maxFrames)) return false;
        Step(30);
        sky::Transform* start = PopupManager::Instance()->GetPopup(PopupType::LevelEquipment)->transform()->Find(
            "PopupLevelEquipmentCanvas/Content/Panel/BtnStart");
        if (start == nullptr || !start->gameObject()->activeInHierarchy()) return false;
        sky::Vec3 corners[4];
        start->gameObject()->GetComponent<sky::RectTransform>()->GetWorldCorners(corners);
        // On a first visit the screen's walk-through takes the first taps, page by page, until
        // its last page lifts the start button itself.
        for (int taps = 0; taps < 4 && shown(); ++taps) {
            Tap({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
            Step(2);
        }
        return RunUntilScene("GameplayScene", maxFrames);
    }

    std::vector<VMNetWork::CSLevelLog> levelLogs;
};

}  // namespace flowtest
