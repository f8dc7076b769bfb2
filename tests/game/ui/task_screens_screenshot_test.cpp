/*
 * Brings up the quest popup, the raid popup, the raid's fighter choice and the raid end screen at
 * phone sizes and saves a picture of each state. The tests put the save or the game state in place
 * first, then show a popup, step frames so it can settle, and take the shot. They ignore what Shot
 * returns; their own assertions are about buttons staying inside the screen. Saved progress is
 * written before the home scene loads, while raid tiers are switched with the popup already built.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/GameState.h"
#include "game/save/DailySave.h"
#include "game/save/PlayerSave.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/popup/PopupCampaign.h"
#include "game/ui/popup/PopupDailyChallenger.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupTask.h"
#include "tests/game/ui/LevelUiFixture.h"
#include "tests/support/ScreenChecks.h"

namespace {

using Game::Data::BounsType;
using Game::UI::Popup::PopupType;

using skytest::ScreenSize;

// The quest and raid screens at phone sizes, saved to look at, with every button on the screen.
class TaskScreenshotsTest : public leveltest::LevelUiTest, public testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        StartEngine(GetParam().width, GetParam().height);
        EnsureKeptObjects();
        PassFirstLevels(8);
    }
    void OpenHome() {
        // Marks the raid as already shown today, so CheckShow does not open it by itself over the
        // screens being pictured.
        Save()->DAILY()->SetShowRaid(true);
        RegisterGameScenes();
        engine->scenes().LoadScene("HomeScene");
        Step(2);
        const sky::Vec2 centre{GetParam().width * 0.5f, GetParam().height * 0.5f};
        // Press and release are injected with a frame between them, so the engine sees a touch
        // that begins in one frame and ends in a later one.
        sky::Input::InjectTouch(0, centre, sky::Input::TouchAction::Down);
        Step();
        sky::Input::InjectTouch(0, centre, sky::Input::TouchAction::Up);
        Step(30);
    }
    static Game::UI::Popup::PopupManager* Popups() { return Game::UI::Popup::PopupManager::Instance(); }
    std::string Shot(const std::string& name) { return Screenshot("task_" + name + "_" + GetParam().tag); }
    void ExpectButtonsOnScreen(const sky::Component* popup) {
        ASSERT_NE(popup, nullptr);
        for (sky::Button* button : popup->gameObject()->GetComponentsInChildren<sky::Button>(false)) {
            // Rows of a scrolling list may lie outside the screen until they are scrolled in, so
            // their buttons are left out of the check.
            if (button->GetComponentInParent<sky::ScrollRect>() != nullptr) continue;
            sky::Vec3 corners[4];
            button->GetComponent<sky::RectTransform>()->GetWorldCorners(corners);
            // Corner 0 is tested against the low edges and corner 2 against the high ones, with
            // one pixel of slack: on a screen 1080 wide, x may run from -1 to 1081.
            EXPECT_GE(corners[0].x, -1.0f) << button->gameObject()->Name();
            EXPECT_GE(corners[0].y, -1.0f) << button->gameObject()->Name();
            EXPECT_LE(corners[2].x, GetParam().width + 1.0f) << button->gameObject()->Name();
            EXPECT_LE(corners[2].y, GetParam().height + 1.0f) << button->gameObject()->Name();
        }
    }
};

TEST_P(TaskScreenshotsTest, QuestsAndTheRaidLobby) {
    auto* daily = Save()->DAILY();
    // Stored play time is in seconds, so 100000 is over 1600 minutes and passes even the 90 minute
    // kind.
    daily->data().Commissions.front().Value = daily->data().Commissions.front().Value + 100000;
    daily->Save();
    Save()->Achievement_SetProgess(Game::Data::AchievementType::PassCampaign, 6);
    Save()->Achievement_SetProgess(Game::Data::AchievementType::KillEnemy, 60);
    OpenHome();
    Popups()->Show(PopupType::Task);
    Step(30);
    ExpectButtonsOnScreen(Popups()->GetPopup(PopupType::Task));
    Shot("daily");
    auto* task = dynamic_cast<Game::UI::Popup::PopupTask*>(Popups()->GetPopup(PopupType::Task));
    task->ShowTab(1);
    Step(10);
    Shot("achievements");
    task->Hide();

    daily->SetRaidState(BounsType::Normal);
    Popups()->Show(PopupType::DailyChallenger);
    Step(30);
    ExpectButtonsOnScreen(Popups()->GetPopup(PopupType::DailyChallenger));
    Shot("raid_normal");
    daily->SetRaidState(BounsType::X4);
    // Show is called again on the open popup so that it redraws for the new tier.
    Popups()->Show(PopupType::DailyChallenger);
    Step(10);
    Shot("raid_x4");
    daily->SetRaidState(BounsType::None);
    Popups()->Show(PopupType::DailyChallenger);
    Step(10);
    Shot("raid_none");
    auto* raid = dynamic_cast<Game::UI::Popup::PopupDailyChallenger*>(Popups()->GetPopup(PopupType::DailyChallenger));
    raid->Hide();
    // X4 is the tier stored once the X2 run has been taken, the state in which a fighter is
    // chosen.
    daily->SetRaidState(BounsType::X4);
    raid->popChooseFighter.get()->Show();
    Step(30);
    ExpectButtonsOnScreen(raid->popChooseFighter.get());
    Shot("raid_choose_fighter");
}

TEST_P(TaskScreenshotsTest, TheRaidEndScreen) {
    Save()->DAILY()->SetRaidState(BounsType::X4);
    LoadLevel(Game::Core::GameMode::DailyChallenger, 0);
    Manager()->SetState(Game::Core::GameState::Win);
    Popups()->Show(PopupType::EndDailyChallenger);
    Step(30);
    ExpectButtonsOnScreen(Popups()->GetPopup(PopupType::EndDailyChallenger));
    Shot("raid_end_win");
    Popups()->Hide(PopupType::EndDailyChallenger);
    Step(10);
    Manager()->SetState(Game::Core::GameState::Lose);
    Popups()->Show(PopupType::EndDailyChallenger);
    Step(30);
    Shot("raid_end_lose");
}

INSTANTIATE_TEST_SUITE_P(Phones, TaskScreenshotsTest,
                         skytest::PhoneSizes(), skytest::SizeName);

}  // namespace
