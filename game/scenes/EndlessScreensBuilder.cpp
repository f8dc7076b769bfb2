// The endless lobby with its rewards and the leaderboard.
#include "game/scenes/HomeScreensBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/services/LeaderboardController.h"
#include "game/ui/popup/PopupEndless.h"
#include "game/ui/popup/PopupLeaderboard.h"
#include "game/ui/popup/PopupManager.h"

void BuildEndlessScreens(sky::GameObject& root, Game::UI::Popup::PopupManager& popups) {
    using namespace Game::UI::Popup;
    sky::Transform* parent = root.transform();
    PopupEndless* lobby = PopupEndless::Create(parent);
    PopupEndlessChooseSweep* choose = PopupEndlessChooseSweep::Create(parent);
    PopupEndlessBuyTicket* buyTicket = PopupEndlessBuyTicket::Create(parent);
    PopupEndlessBuySweep* buySweep = PopupEndlessBuySweep::Create(parent);
    PopupRewardProcess* table = PopupRewardProcess::Create(parent);
    lobby->popupEndlessChooseSweep = choose;
    lobby->popupEndlessBuyTicket = buyTicket;
    lobby->popupRewardProcess = table;
    choose->popupEndlessBuySweep = buySweep;
    // The leaderboard opens from the lobby; it loads its list quietly when the scene starts.
    PopupLeaderboard* board = PopupLeaderboard::Create(parent);
    board->popupCreateInfo = PopupCreateInfo::Create(parent);
    lobby->popupLeaderboard = board;
    // The endless save posts the player's identity through the leaderboard client from now on.
    Game::Services::LeaderboardController::LinkSaves();
    // Only the lobby has a type; its dialogs are reached through it.
    popups.Register(lobby);
}
