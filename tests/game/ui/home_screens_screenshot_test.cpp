/*
 * Drives the real home scene at each phone size from PhoneSizes and takes a screenshot of its
 * popups. SetUp writes the saves and the seen flags first, then loads the scene and taps through
 * to the home screen, because the screens draw what the saves hold when they are shown. The tests
 * then show one popup at a time through the popup manager, let it settle for 30 frames and capture
 * it. The home, settings and map screens also have their buttons checked against the screen's
 * bounds.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/save/DailySave.h"
#include "game/save/PlayerSave.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/popup/PopupCampaign.h"
#include "game/ui/popup/PopupManager.h"
#include "tests/support/ScreenChecks.h"
#include "tests/game/ui/LevelUiFixture.h"

namespace {

using Game::UI::Popup::PopupType;

using skytest::ScreenSize;

// The home scene's screens at phone sizes, saved as images for a look, and checked for what must
// hold whatever the art: every button inside the screen.
class HomeScreenshotsTest : public leveltest::LevelUiTest, public testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        StartEngine(GetParam().width, GetParam().height);
        EnsureKeptObjects();
        PassFirstLevels(6);
        // With six levels passed, levels 1 and 2 are raised to Hard and Hell so the map picture
        // has levels of differing difficulty.
        Save()->Level_SetState(1, Game::Data::DifficultType::Hard, false);
        Save()->Level_SetState(2, Game::Data::DifficultType::Hell, false);
        // Both introductions count as seen, otherwise six passed levels would make them due and
        // they would cover the map.
        Game::UI::Popup::PopupTutorialCampaign::SetUnlockBoss(true);
        Game::UI::Popup::PopupTutorialCampaign::SetUnlockEndless(true);
        // Today's gift taken, so the start-up chain leaves the home screen uncovered.
        Save()->DAILY()->SetClaimDaily(true);
        Save()->DAILY()->SetClaimDailyX2(true);
        RegisterGameScenes();
        engine->scenes().LoadScene("HomeScene");
        Step(2);
        const sky::Vec2 centre{GetParam().width * 0.5f, GetParam().height * 0.5f};
        // Down and Up go in with a frame between them, so the engine meets a press and a release
        // as separate events.
        sky::Input::InjectTouch(0, centre, sky::Input::TouchAction::Down);
        Step();
        sky::Input::InjectTouch(0, centre, sky::Input::TouchAction::Up);
        Step(30);
    }
    static Game::UI::Popup::PopupManager* Popups() { return Game::UI::Popup::PopupManager::Instance(); }
    std::string Shot(const std::string& name) { return Screenshot("home_" + name + "_" + GetParam().tag); }

    // Every button under the popup lies within the screen.
    void ExpectButtonsOnScreen(const sky::Component* popup) {
        skytest::ExpectButtonsOnScreen(popup, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
    }
};

TEST_P(HomeScreenshotsTest, HomeSettingsInventoryAndMap) {
    ASSERT_TRUE(Popups()->IsShow(PopupType::Home));
    ExpectButtonsOnScreen(Popups()->GetPopup(PopupType::Home));
    Shot("home");
    Popups()->Show(PopupType::Setting);
    Step(30);
    ExpectButtonsOnScreen(Popups()->GetPopup(PopupType::Setting));
    Shot("settings");
    Popups()->Hide(PopupType::Setting);
    Popups()->Show(PopupType::Inventory);
    Step(30);
    Shot("inventory");
    Popups()->Hide(PopupType::Inventory);
    Popups()->Show(PopupType::Campaign);
    Step(30);
    ExpectButtonsOnScreen(Popups()->GetPopup(PopupType::Campaign));
    Shot("campaign_map");
    Popups()->Hide(PopupType::Campaign);
    Popups()->Show(PopupType::Free);
    Step(30);
    Shot("free");
}

TEST_P(HomeScreenshotsTest, TheUnlockTutorialOnTheMap) {
    // Undoes the flag from SetUp before the map is shown, since the map decides at that moment
    // whether an introduction is due. Boss mode stays seen, so the endless introduction is the one
    // pictured.
    Game::UI::Popup::PopupTutorialCampaign::SetUnlockEndless(false);
    Popups()->Show(PopupType::Campaign);
    Step(30);
    Shot("campaign_unlock_tutorial");
}

INSTANTIATE_TEST_SUITE_P(Phones, HomeScreenshotsTest,
                         skytest::PhoneSizes(), skytest::SizeName);

}  // namespace
