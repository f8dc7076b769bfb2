/*
 * Brings up the home scene at a given screen size, walks its popups through states worth seeing,
 * and saves an image at each stop. The fixture writes the save before loading the scene, then taps
 * the screen's middle and lets frames run. A test shows a popup through the popup manager, steps
 * frames, checks that the buttons lie inside the screen and takes the shot. The save, the level
 * held by the game manager and the popup stack carry over from stop to stop, so a screen must be
 * hidden before the next one is shown for its own picture.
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
#include "game/collection/TutorialControl.h"
#include "game/ui/popup/PopupBoss.h"
#include "game/ui/popup/PopupCampaign.h"
#include "game/ui/popup/PopupFighter.h"
#include "game/ui/popup/PopupLevelEquipment.h"
#include "game/ui/popup/PopupManager.h"
#include "game/core/MGameManager.h"
#include "tests/support/ScreenChecks.h"
#include "tests/game/ui/LevelUiFixture.h"

namespace {

using Game::UI::Popup::PopupType;

using skytest::ScreenSize;

// The home scene's screens at phone sizes, saved as images for a look, and checked for what must
// hold whatever the art: every button inside the screen.
class EquipmentScreenshotsTest : public leveltest::LevelUiTest, public testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        // The same width and height are used again for the tap's position and for the button
        // bounds, so they have to come from the one parameter.
        StartEngine(GetParam().width, GetParam().height);
        EnsureKeptObjects();
        PassFirstLevels(6);
        // Ids 1 and 2 are set to Hard and Hell after the general pass, so the save holds a mix of
        // difficulties.
        Save()->Level_SetState(1, Game::Data::DifficultType::Hard, false);
        Save()->Level_SetState(2, Game::Data::DifficultType::Hell, false);
        Game::UI::Popup::PopupTutorialCampaign::SetUnlockBoss(true);
        Game::UI::Popup::PopupTutorialCampaign::SetUnlockEndless(true);
        // The walk-throughs have their own pictures.
        Save()->SetTutorialPlay(true);
        Save()->SetTutorialUpgrade(true);
        // Today's start-up screens seen, so the home scene comes up uncovered.
        if (auto* daily = Save()->DAILY()) {
            daily->SetClaimDaily(true);
            daily->SetClaimDailyX2(true);
            daily->SetShowRaid(true);
        }
        RegisterGameScenes();
        engine->scenes().LoadScene("HomeScene");
        Step(2);
        // The touch goes down in one step and up in a later one, so that it is seen as a press and
        // a release. On a 1080 by 1920 screen it lands at (540, 960).
        const sky::Vec2 centre{GetParam().width * 0.5f, GetParam().height * 0.5f};
        sky::Input::InjectTouch(0, centre, sky::Input::TouchAction::Down);
        Step();
        sky::Input::InjectTouch(0, centre, sky::Input::TouchAction::Up);
        Step(30);
    }
    static Game::UI::Popup::PopupManager* Popups() { return Game::UI::Popup::PopupManager::Instance(); }
    // The size's tag ends the name, which keeps the sizes from sharing a file name: "boss" becomes
    // "equipment_boss_" plus the tag.
    std::string Shot(const std::string& name) { return Screenshot("equipment_" + name + "_" + GetParam().tag); }

    // Every button under the popup lies within the screen.
    void ExpectButtonsOnScreen(const sky::Component* popup) {
        skytest::ExpectButtonsOnScreen(popup, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
    }
};

TEST_P(EquipmentScreenshotsTest, TheEquipmentScreenItsChooserAndTheHangar) {
    // The items are given and the level set before the popup is shown, so it opens with them in
    // place.
    Save()->EarnGift(Game::Data::ItemType::Rocket, 2);
    Save()->EarnGift(Game::Data::ItemType::Fighter2, 1);
    Game::Core::MGameManager::Instance()->SetLevel(3);
    Popups()->Show(PopupType::LevelEquipment);
    Step(40);
    ExpectButtonsOnScreen(Popups()->GetPopup(PopupType::LevelEquipment));
    Shot("level");
    auto* equipment = dynamic_cast<Game::UI::Popup::PopupLevelEquipment*>(Popups()->GetPopup(PopupType::LevelEquipment));
    ASSERT_NE(equipment, nullptr);
    // The difficulty buttons follow the enum's order, so index 2 is Hell.
    equipment->btnDifficults[2].get()->_OnClick();
    Step(5);
    Shot("level_hell_locked");
    equipment->_OnClick_Change();
    Step(40);
    ExpectButtonsOnScreen(equipment->popupChooseFighter.get());
    Shot("chooser");
    // The chooser lies over the equipment screen and goes first. Closing the equipment screen
    // brings the campaign map back, which is why the map is hidden before the hangar is shown.
    equipment->popupChooseFighter.get()->Hide();
    equipment->_OnClick_Close();
    Step(40);
    Popups()->Hide(PopupType::Campaign);
    Popups()->Show(PopupType::Fighter);
    Step(60);
    ExpectButtonsOnScreen(Popups()->GetPopup(PopupType::Fighter));
    Shot("hangar");
}

TEST_P(EquipmentScreenshotsTest, TheBossScreenAndTheFirstVisitWalkThroughs) {
    // A boss beaten at Normal, one open and never beaten, and locked ones after them.
    PassFirstLevels(9);
    Save()->Boss_SetState(0, Game::Data::DifficultType::Normal);
    Popups()->Show(PopupType::Boss);
    Step(60);
    auto* boss = dynamic_cast<Game::UI::Popup::PopupBoss*>(Popups()->GetPopup(PopupType::Boss));
    ASSERT_NE(boss, nullptr);
    ExpectButtonsOnScreen(boss);
    Shot("boss");
    // The argument picks the boss by index: 0 is the one beaten above, 3 is one of the locked
    // ones.
    boss->tabs[0].get()->ChangeBossByDrag(0);
    Step(30);
    Shot("boss_beaten");
    boss->tabs[0].get()->ChangeBossByDrag(3);
    Step(30);
    Shot("boss_locked");
    boss->ShowTab(1);
    Step(30);
    ExpectButtonsOnScreen(boss);
    Shot("boss_mini");
    boss->Hide();
    Step(30);

    // SetUp marked both walk-throughs as seen. They are cleared before the screens are shown,
    // because the walk-through is expected to be running once the screen is open.
    Save()->SetTutorialPlay(false);
    Save()->SetTutorialUpgrade(false);
    Game::Core::MGameManager::Instance()->SetLevel(4);
    Popups()->Show(PopupType::LevelEquipment);
    Step(40);
    auto* equipment = dynamic_cast<Game::UI::Popup::PopupLevelEquipment*>(Popups()->GetPopup(PopupType::LevelEquipment));
    ASSERT_NE(equipment, nullptr);
    auto* walk = equipment->tutorial.get();
    ASSERT_TRUE(walk->IsTutorial());
    // Pages count from 1 and steps from 0, so page 2 is finished through steps[1]. The third page
    // is left up in the loop and finished after it.
    for (int page = 1; page <= 3; ++page) {
        Shot("tutorial_equipment_" + std::to_string(page));
        if (page < 3) walk->steps[static_cast<size_t>(page - 1)].get()->Finish();
        Step(5);
    }
    walk->steps[2].get()->Finish();
    Step(5);
    Popups()->Hide(PopupType::LevelEquipment);
    Popups()->Hide(PopupType::Campaign);
    Popups()->Show(PopupType::Fighter);
    Step(60);
    auto* hangar = dynamic_cast<Game::UI::Popup::PopupFighter*>(Popups()->GetPopup(PopupType::Fighter));
    ASSERT_NE(hangar, nullptr);
    auto* hangarWalk = hangar->tutorialControl.get();
    ASSERT_TRUE(hangarWalk->IsTutorial());
    // Here the loop finishes all three pages, so the walk-through must be over right after it.
    for (int page = 1; page <= 3; ++page) {
        Shot("tutorial_hangar_" + std::to_string(page));
        hangarWalk->steps[static_cast<size_t>(page - 1)].get()->Finish();
        Step(5);
    }
    EXPECT_FALSE(hangarWalk->IsTutorial());
    // The fighter with a store offer, locked.
    hangar->btnChoses[3].get()->_OnClick();
    Step(60);
    ExpectButtonsOnScreen(hangar);
    Shot("hangar_offer");
    // The first fighter is unlocked in the save before its button is clicked, so the hangar draws
    // it as owned when the outfit popup opens over it.
    Save()->Fighter_Unlock(Game::Data::FighterType::Fighter1, true);
    hangar->btnChoses[0].get()->_OnClick();
    hangar->_OnClick_Skin();
    Step(60);
    ExpectButtonsOnScreen(hangar->popupSkin.get());
    Shot("outfit_offer");
}

// Runs both tests once for each phone size, with the size's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Phones, EquipmentScreenshotsTest,
                         skytest::PhoneSizes(), skytest::SizeName);

}  // namespace
