/*
 * Drives the prize wheel, the box opening, the lucky-box and the card-pack popups through their
 * stages and saves a picture at the moments worth a look. SetUp loads HomeScene and taps the
 * middle of the screen; a test then hides the home popup, brings up its own and steps the engine
 * between pictures. The hard checks are that a popup has the expected type and that its buttons
 * lie inside the screen. No test asserts on what Shot returns, so the pictures need a human eye.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/ItemType.h"
#include "game/save/DailySave.h"
#include "game/save/PlayerSave.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/popup/PopupCampaign.h"
#include "game/ui/popup/PopupLuckyBox.h"
#include "game/ui/popup/PopupLuckyWheel.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupOpenBox.h"
#include "tests/game/ui/LevelUiFixture.h"
#include "tests/support/ScreenChecks.h"

namespace {

using Game::UI::Popup::PopupType;

using skytest::ScreenSize;

// The prize wheel and the box opening at phone sizes, saved for a look; every button on screen.
class BoxWheelScreenshotsTest : public leveltest::LevelUiTest, public testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        StartEngine(GetParam().width, GetParam().height);
        EnsureKeptObjects();
        PassFirstLevels(3);
        Game::UI::Popup::PopupTutorialCampaign::SetUnlockBoss(true);
        Game::UI::Popup::PopupTutorialCampaign::SetUnlockEndless(true);
        RegisterGameScenes();
        engine->scenes().LoadScene("HomeScene");
        Step(2);
        const sky::Vec2 centre{GetParam().width * 0.5f, GetParam().height * 0.5f};
        // The press and the release fall in different frames, at one point and with one finger, so
        // the game meets them as a tap.
        sky::Input::InjectTouch(0, centre, sky::Input::TouchAction::Down);
        Step();
        sky::Input::InjectTouch(0, centre, sky::Input::TouchAction::Up);
        Step(30);
    }
    static Game::UI::Popup::PopupManager* Popups() { return Game::UI::Popup::PopupManager::Instance(); }
    std::string Shot(const std::string& name) { return Screenshot("boxwheel_" + name + "_" + GetParam().tag); }
    // Takes corner 0 as the low end and corner 2 as the high end of a button. One unit of slack on
    // each side lets a button that touches the edge pass despite rounding; a button starting at
    // -0.5 passes, one at -2 fails under its object's name.
    void ExpectButtonsOnScreen(const sky::Component* popup) {
        for (sky::Button* button : popup->gameObject()->GetComponentsInChildren<sky::Button>(false)) {
            sky::Vec3 corners[4];
            button->GetComponent<sky::RectTransform>()->GetWorldCorners(corners);
            EXPECT_GE(corners[0].x, -1.0f) << button->gameObject()->Name();
            EXPECT_GE(corners[0].y, -1.0f) << button->gameObject()->Name();
            EXPECT_LE(corners[2].x, GetParam().width + 1.0f) << button->gameObject()->Name();
            EXPECT_LE(corners[2].y, GetParam().height + 1.0f) << button->gameObject()->Name();
        }
    }
};

TEST_P(BoxWheelScreenshotsTest, TheWheelBeforeDuringAndAfterASpin) {
    Popups()->Hide(PopupType::Home);
    Popups()->Show(PopupType::LuckyWheel);
    Step(30);
    auto* wheel = dynamic_cast<Game::UI::Popup::PopupLuckyWheel*>(Popups()->GetPopup(PopupType::LuckyWheel));
    ASSERT_NE(wheel, nullptr);
    ExpectButtonsOnScreen(wheel);
    Shot("wheel");
    // Set before the round starts, so the spin runs with a fixed reward instead of a random one.
    wheel->prizeWheel.get()->forceReward = 6;
    wheel->controller.get()->_PlayFreeRound();
    Step(60);
    Shot("wheel_spinning");
    // Ends as soon as the wheel stops, and after 600 frames at the latest, so a wheel that keeps
    // turning cannot hang the test.
    for (int i = 0; i < 600 && wheel->prizeWheel.get()->IsPlaying(); ++i) Step();
    Step(40);
    Shot("wheel_won");
}

TEST_P(BoxWheelScreenshotsTest, TheBoxOpeningStepByStep) {
    Popups()->Hide(PopupType::Home);
    auto* open = dynamic_cast<Game::UI::Popup::PopupOpenBox*>(Popups()->GetPopup(PopupType::OpenBox));
    ASSERT_NE(open, nullptr);
    using Game::Data::ItemType;
    open->Show({{ItemType::Coin, 1000}, {ItemType::Gem, 20}, {ItemType::OutfitCard2, 1}},
               Game::UI::Popup::OpenType::Box, false, 2);
    Step(45);
    Shot("open_box_drop");
    Step(50);
    Shot("open_box_shake");
    // The drop and shake pictures go by frame count, 45 and 95 frames after Show, but the rewards
    // picture waits for stage 2, however long the earlier stages take within 300 frames.
    for (int i = 0; i < 300 && open->Stage() < 2; ++i) Step();
    Step(10);
    ExpectButtonsOnScreen(open);
    Shot("open_box_rewards");
    open->_OnClick_Close();
    Step(20);
    // The same popup object is used again, so it is closed and given 20 frames before the second
    // Show.
    open->Show({{ItemType::TransformCard3, 1}, {ItemType::Transform3, 1}}, Game::UI::Popup::OpenType::Card, true, 0);
    Step(60);
    Shot("open_card_shuffle");
    for (int i = 0; i < 300 && open->Stage() < 2; ++i) Step();
    Step(10);
    Shot("open_card_rewards");
}

TEST_P(BoxWheelScreenshotsTest, TheBoxesAndADropTable) {
    // The amount is in the save before the popup opens, so its first layout can already use it.
    Save()->LuckyBox_SetAmount(Game::Data::ItemType::BoxEpic, 2);
    Popups()->Hide(PopupType::Home);
    Popups()->Show(PopupType::LuckyBox);
    Step(30);
    auto* boxes = dynamic_cast<Game::UI::Popup::PopupLuckyBox*>(Popups()->GetPopup(PopupType::LuckyBox));
    ASSERT_NE(boxes, nullptr);
    ExpectButtonsOnScreen(boxes);
    Shot("boxes");
    boxes->ShowDropRate(4);
    Step(30);
    ExpectButtonsOnScreen(boxes->popupDropRate.get());
    Shot("drop_rate");
}

TEST_P(BoxWheelScreenshotsTest, TheCardPacks) {
    Popups()->Hide(PopupType::Home);
    Popups()->Show(PopupType::TransformCard);
    Step(30);
    ExpectButtonsOnScreen(Popups()->GetPopup(PopupType::TransformCard));
    Shot("card_packs");
}

INSTANTIATE_TEST_SUITE_P(Phones, BoxWheelScreenshotsTest,
                         skytest::PhoneSizes());

}  // namespace
