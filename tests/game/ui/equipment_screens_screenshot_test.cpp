#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/save/PlayerSave.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/popup/PopupCampaign.h"
#include "game/ui/popup/PopupLevelEquipment.h"
#include "game/ui/popup/PopupManager.h"
#include "game/core/MGameManager.h"
#include "tests/support/ScreenChecks.h"
#include "tests/game/ui/LevelUiFixture.h"

namespace {

using Game::UI::Popup::PopupType;

struct ScreenSize {
    int width;
    int height;
    const char* tag;
};

void PrintTo(const ScreenSize& size, std::ostream* os) { *os << size.tag; }

// The home scene's screens at phone sizes, saved as images for a look, and checked for what must
// hold whatever the art: every button inside the screen.
class EquipmentScreenshotsTest : public leveltest::LevelUiTest, public testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        StartEngine(GetParam().width, GetParam().height);
        EnsureKeptObjects();
        PassFirstLevels(6);
        Save()->Level_SetState(1, Game::Data::DifficultType::Hard, false);
        Save()->Level_SetState(2, Game::Data::DifficultType::Hell, false);
        Game::UI::Popup::PopupTutorialCampaign::SetUnlockBoss(true);
        Game::UI::Popup::PopupTutorialCampaign::SetUnlockEndless(true);
        RegisterGameScenes();
        engine->scenes().LoadScene("HomeScene");
        Step(2);
        const sky::Vec2 centre{GetParam().width * 0.5f, GetParam().height * 0.5f};
        sky::Input::InjectTouch(0, centre, sky::Input::TouchAction::Down);
        Step();
        sky::Input::InjectTouch(0, centre, sky::Input::TouchAction::Up);
        Step(30);
    }
    static Game::UI::Popup::PopupManager* Popups() { return Game::UI::Popup::PopupManager::Instance(); }
    std::string Shot(const std::string& name) { return Screenshot("equipment_" + name + "_" + GetParam().tag); }

    // Every button under the popup lies within the screen.
    void ExpectButtonsOnScreen(const sky::Component* popup) {
        skytest::ExpectButtonsOnScreen(popup, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
    }
};

TEST_P(EquipmentScreenshotsTest, TheEquipmentScreenItsChooserAndTheHangar) {
    Save()->EarnGift(Game::Data::ItemType::Rocket, 2);
    Save()->EarnGift(Game::Data::ItemType::Fighter2, 1);
    Game::Core::MGameManager::Instance()->SetLevel(3);
    Popups()->Show(PopupType::LevelEquipment);
    Step(40);
    ExpectButtonsOnScreen(Popups()->GetPopup(PopupType::LevelEquipment));
    Shot("level");
    auto* equipment = dynamic_cast<Game::UI::Popup::PopupLevelEquipment*>(Popups()->GetPopup(PopupType::LevelEquipment));
    ASSERT_NE(equipment, nullptr);
    equipment->btnDifficults[2].get()->_OnClick();
    Step(5);
    Shot("level_hell_locked");
    equipment->_OnClick_Change();
    Step(40);
    ExpectButtonsOnScreen(equipment->popupChooseFighter.get());
    Shot("chooser");
    equipment->popupChooseFighter.get()->Hide();
    equipment->_OnClick_Close();
    Step(40);
    Popups()->Hide(PopupType::Campaign);
    Popups()->Show(PopupType::Fighter);
    Step(60);
    ExpectButtonsOnScreen(Popups()->GetPopup(PopupType::Fighter));
    Shot("hangar");
}

INSTANTIATE_TEST_SUITE_P(Phones, EquipmentScreenshotsTest,
                         testing::Values(ScreenSize{1080, 1920, "1080x1920"}, ScreenSize{1080, 2340, "1080x2340"}),
                         [](const testing::TestParamInfo<ScreenSize>& info) { return std::string(info.param.tag); });

}  // namespace
