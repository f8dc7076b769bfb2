// The endless lobby with its rewards.
#include "game/scenes/HomeScreensBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/popup/PopupEndless.h"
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
    // Only the lobby has a type; its dialogs are reached through it.
    popups.Register(lobby);
}
