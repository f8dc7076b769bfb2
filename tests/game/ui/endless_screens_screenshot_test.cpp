/*
 * Walks the endless lobby, its dialogs, the bonus cards, the wave and run ends and the leaderboard
 * at phone sizes, saving a picture of each state. SetUp starts the engine and unlocks the endless
 * mode but loads no scene, because each test first writes the save values that its screens are to
 * show. The lobby tests then load HomeScene and tap through to the lobby, while the run test loads
 * an endless level and opens the popups itself. Beside the button check, the leaderboard test also
 * checks rank and names.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/sdk/SimAdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/save/EndlessSave.h"
#include "game/save/PlayerSave.h"
#include "game/scenes/GameScenes.h"
#include "game/services/LeaderboardController.h"
#include "game/ui/popup/PopupCampaign.h"
#include "game/ui/popup/PopupEndless.h"
#include "game/ui/popup/PopupEndlessRun.h"
#include "game/ui/popup/PopupLeaderboard.h"
#include "game/ui/popup/PopupManager.h"
#include "tests/game/ui/LevelUiFixture.h"
#include "tests/support/ScreenChecks.h"

namespace {

using Game::UI::Popup::PopupType;

using skytest::ScreenSize;

// The endless screens at phone sizes, saved as images for a look, with every button on screen.
class EndlessScreenshotsTest : public leveltest::LevelUiTest, public testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        StartEngine(GetParam().width, GetParam().height);
        EnsureKeptObjects();
        PassFirstLevels(12);
        Save()->SetTutorialStartGame(true);
        Game::UI::Popup::PopupTutorialCampaign::SetUnlockEndless(true);
        RegisterGameScenes();
    }
    static Game::UI::Popup::PopupManager* Popups() { return Game::UI::Popup::PopupManager::Instance(); }
    static Game::Save::EndlessSave* Endless() { return Save()->ENDLESS(); }
    // The size's tag closes the name, so runs at different sizes do not share a picture name.
    std::string Shot(const std::string& name) { return Screenshot("endless_" + name + "_" + GetParam().tag); }

    void ExpectButtonsOnScreen(const sky::Component* popup) {
        skytest::ExpectButtonsOnScreen(popup, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
    }
};

TEST_P(EndlessScreenshotsTest, TheLobbyItsDialogsAndTheRewardTable) {
    // Record, tickets and sweeps are written before the scene loads, so the lobby opens on these
    // values and not on those of a new save.
    Endless()->SetHighestWaveAllTime(20);
    Endless()->SetTicket(2);
    Endless()->SetSweep(1);
    engine->scenes().LoadScene("HomeScene");
    Step(2);
    const sky::Vec2 centre{GetParam().width * 0.5f, GetParam().height * 0.5f};
    sky::Input::InjectTouch(0, centre, sky::Input::TouchAction::Down);
    Step();
    sky::Input::InjectTouch(0, centre, sky::Input::TouchAction::Up);
    Step(30);
    Popups()->Show(PopupType::Endless);
    Step(30);
    auto* lobby = dynamic_cast<Game::UI::Popup::PopupEndless*>(Popups()->GetPopup(PopupType::Endless));
    ASSERT_NE(lobby, nullptr);
    ExpectButtonsOnScreen(lobby);
    Shot("lobby");
    lobby->popupEndlessChooseSweep.get()->Show();
    Step(30);
    ExpectButtonsOnScreen(lobby->popupEndlessChooseSweep.get());
    Shot("choose_sweep");
    // One dialog is hidden before the next opens, so the pictures do not show two on top of each
    // other.
    lobby->popupEndlessChooseSweep.get()->Hide();
    lobby->popupEndlessBuyTicket.get()->Show(nullptr);
    Step(30);
    Shot("buy_ticket");
    lobby->popupEndlessBuyTicket.get()->Hide();
    lobby->OnClickRewards();
    Step(30);
    Shot("reward_table");
}

TEST_P(EndlessScreenshotsTest, TheBonusCardsTheWaveEndAndTheRunEnd) {
    Endless()->SetHighestWaveAllTime(13);
    Endless()->SetHighestWaveCurrentPlay(6);
    Endless()->PlayNewGame();
    LoadLevel(Game::Core::GameMode::Endless, 0);
    Step(60);
    Popups()->Show(PopupType::EndlessBonus);
    auto* bonus = dynamic_cast<Game::UI::Popup::PopupEndlessBonus*>(Popups()->GetPopup(PopupType::EndlessBonus));
    ASSERT_NE(bonus, nullptr);
    Step(20);
    Shot("bonus_roll");
    // The roll ends by itself; the limit of 480 frames, eight seconds at 60 frames a second, keeps
    // a roll that does not end from hanging the test.
    for (int i = 0; i < 60 * 8 && bonus->IsRolling(); ++i) Step();
    ExpectButtonsOnScreen(bonus);
    Shot("bonus_granted");
    bonus->_OnClick_Close();
    // Closing the bonus screen brings up a fullscreen ad a little later. The test waits for it,
    // because a Close sent before the ad is up would have nothing to close, and then ends it by
    // hand.
    engine->StepUntil([] { return sky::SimAdMediation::Get().IsShowingFullscreen(); }, 60);
    sky::SimAdMediation::Get().Close();
    Step(40);
    // A wave is passed first, so the wave-end panel has a reward to show.
    Endless()->SetPassWave();
    Popups()->Show(PopupType::EndlessRwWaveEnd);
    Step(20);
    Shot("wave_end");
    // Gives the wave-end panel time to go away before the run-end screen is pictured.
    Step(150);
    Endless()->SetPassWave();
    // Puts one piece into the run's total directly, so the run-end picture includes a piece reward
    // without playing far enough to earn it.
    Endless()->SumTfPiece[Game::Save::TfPiece::tf2] = 1;
    Popups()->Show(PopupType::EndlessReward);
    Step(30);
    ExpectButtonsOnScreen(Popups()->GetPopup(PopupType::EndlessReward));
    Shot("run_end");
}

// The leaderboard as a player sees it, with the names other players chose.
TEST_P(EndlessScreenshotsTest, TheLeaderboardsNameDialogAndItsListWithLongAndMarkupNames) {
    Endless()->SetHighestWaveAllTime(45);
    engine->scenes().LoadScene("HomeScene");
    Step(2);
    const sky::Vec2 centre{GetParam().width * 0.5f, GetParam().height * 0.5f};
    sky::Input::InjectTouch(0, centre, sky::Input::TouchAction::Down);
    Step();
    sky::Input::InjectTouch(0, centre, sky::Input::TouchAction::Up);
    Step(30);
    Popups()->Show(PopupType::Endless);
    Step(30);
    auto* lobby = dynamic_cast<Game::UI::Popup::PopupEndless*>(Popups()->GetPopup(PopupType::Endless));
    ASSERT_NE(lobby, nullptr);
    ExpectButtonsOnScreen(lobby);
    Shot("leaderboard_lobby");

    // No name yet: the leaderboard button asks for one first.
    Game::UI::Popup::PopupLeaderboard* board = lobby->popupLeaderboard.get();
    ASSERT_NE(board, nullptr);
    lobby->OnClickLeaderboard();
    Step(30);
    Game::UI::Popup::PopupCreateInfo* create = board->popupCreateInfo.get();
    ASSERT_TRUE(create->IsShow());
    create->fieldName.get()->SetText("Ace Pilot");
    Step(5);
    ExpectButtonsOnScreen(create);
    Shot("leaderboard_name_entry");
    create->OnClickSave();
    Step(10);  // offline here: the list load fails and the screen stays closed
    // From here the save holds a name, so the next click on the leaderboard button leads to the
    // list and not to the name dialog.
    ASSERT_FALSE(Endless()->IsNullInfo());

    // The player's own row is made with the id from the save, which tells it apart from other
    // rows; a name alone could occur twice.
    const std::string me = Endless()->InfoUser().GUID;
    Game::Services::DataPull pull;
    // The rows cover names that can break a layout: colour and bold markup, a name that is too
    // long, accented letters, an empty name, and a score of 0. The player's row still carries the
    // old score of 20.
    pull.data = {Game::Save::InfoUser{"<color=red>X</color>", "g-0", 80},
                 Game::Save::InfoUser{"Commander Lightning Storm of the Outer Rim", "g-1", 61},
                 Game::Save::InfoUser{"<b>Red</b> Baron", "g-2", 50},
                 Game::Save::InfoUser{"Nova", "g-3", 40},
                 Game::Save::InfoUser{"Vega", "g-4", 33},
                 Game::Save::InfoUser{"Ace Pilot", me, 20},
                 Game::Save::InfoUser{"Phi công Đại Bàng", "g-6", 18},
                 Game::Save::InfoUser{"", "g-7", 6},
                 Game::Save::InfoUser{"Rookie", "g-8", 0}};
    // Hands the list over directly, since no load succeeds here.
    board->Config(pull);
    lobby->OnClickLeaderboard();
    Step(30);
    ASSERT_TRUE(board->IsShow());
    // The rank counts from zero. With 45 in place of 20, the scores 80, 61 and 50 stay above the
    // player and 40 falls below, which gives 3.
    EXPECT_EQ(board->myRank, 3) << "the new best of 45 moved the player up";
    // Markup in a name has to come out as plain characters, or a player could restyle the list
    // through a name.
    EXPECT_EQ(board->items[0].get()->txtName.get()->text(), "<color=red>X</color>");
    // Names are cut at 20 characters: nine letters, a space, nine letters and a space. The closing
    // space belongs to the expected text.
    EXPECT_EQ(board->items[1].get()->txtName.get()->text(), "Commander Lightning ");
    ExpectButtonsOnScreen(board);
    Shot("leaderboard_list");
}

INSTANTIATE_TEST_SUITE_P(Phones, EndlessScreenshotsTest,
                         skytest::PhoneSizes(), skytest::SizeName);

}  // namespace
