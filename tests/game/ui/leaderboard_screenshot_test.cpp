/*
 * Walks through the endless lobby as a player would, from entering a name to opening the
 * leaderboard, and saves a picture at each stage. It runs once per phone size and checks at each
 * stage that the buttons lie on the screen. The list is filled by hand through Config because the
 * load fails without a network, which also lets the test choose awkward names and check the
 * player's computed rank.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/save/EndlessSave.h"
#include "game/save/PlayerSave.h"
#include "game/scenes/GameScenes.h"
#include "game/services/LeaderboardController.h"
#include "game/ui/popup/PopupCampaign.h"
#include "game/ui/popup/PopupEndless.h"
#include "game/ui/popup/PopupLeaderboard.h"
#include "game/ui/popup/PopupManager.h"
#include "tests/support/ScreenChecks.h"
#include "tests/game/ui/LevelUiFixture.h"

namespace {

using Game::Save::InfoUser;
using Game::UI::Popup::PopupType;

using skytest::ScreenSize;

// The leaderboard as a player sees it, with the names other players chose, saved for a look.
class LeaderboardScreenshotTest : public leveltest::LevelUiTest, public testing::WithParamInterface<ScreenSize> {
protected:
    // Does not call the base SetUp, because the engine must start at the size given by the
    // parameter. Progress and the tutorial flags are set before the home scene loads, so that the
    // endless mode is open when it appears.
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
    // The size tag in the name keeps the pictures of different phones apart.
    std::string Shot(const std::string& name) { return Screenshot("leaderboard_" + name + "_" + GetParam().tag); }
    void ExpectButtonsOnScreen(const sky::Component* popup) {
        skytest::ExpectButtonsOnScreen(popup, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
    }
};

TEST_P(LeaderboardScreenshotTest, TheNameDialogAndTheListWithLongAndMarkupNames) {
    Endless()->SetHighestWaveAllTime(45);
    engine->scenes().LoadScene("HomeScene");
    Step(2);
    const sky::Vec2 centre{GetParam().width * 0.5f, GetParam().height * 0.5f};
    // Press and release fall in separate frames, so that the input sees a touch that begins and
    // then ends.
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
    Shot("name_entry");
    create->OnClickSave();
    Step(10);  // offline here: the list load fails and the screen stays closed
    ASSERT_FALSE(Endless()->IsNullInfo());

    const std::string me = Endless()->InfoUser().GUID;
    // The entries run from the highest score to the lowest. The player's own entry, matched by
    // GUID, still says 20 and sits at index 5. With the saved best of 45 it belongs behind 80, 61
    // and 50 but ahead of 40, which is index 3.
    Game::Services::DataPull pull;
    pull.data = {InfoUser{"<color=red>X</color>", "g-0", 80},
                 InfoUser{"Commander Lightning Storm of the Outer Rim", "g-1", 61},
                 InfoUser{"<b>Red</b> Baron", "g-2", 50},
                 InfoUser{"Nova", "g-3", 40},
                 InfoUser{"Vega", "g-4", 33},
                 InfoUser{"Ace Pilot", me, 20},
                 InfoUser{"Phi công Đại Bàng", "g-6", 18},
                 InfoUser{"", "g-7", 6},
                 InfoUser{"Rookie", "g-8", 0}};
    board->Config(pull);
    // The same button as before, but now that a name exists it opens the list instead of the name
    // dialog.
    lobby->OnClickLeaderboard();
    Step(30);
    ASSERT_TRUE(board->IsShow());
    EXPECT_EQ(board->myRank, 3) << "the new best of 45 moved the player up";
    // Markup in a name must stay plain text. This one is exactly 20 characters long, so it also
    // survives the cut that leaves the next name at 20, trailing space included.
    EXPECT_EQ(board->items[0].get()->txtName.get()->text(), "<color=red>X</color>");
    EXPECT_EQ(board->items[1].get()->txtName.get()->text(), "Commander Lightning ");
    ExpectButtonsOnScreen(board);
    Shot("list");
}

// Without this the parameterised test would have no sizes to run with.
INSTANTIATE_TEST_SUITE_P(Phones, LeaderboardScreenshotTest,
                         skytest::PhoneSizes(), skytest::SizeName);

}  // namespace
