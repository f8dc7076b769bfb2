// The shop with its tabs and offer frames, the counter-driven offers, the monthly pass and the fighter sale.
#include "engine/core/GameObject.h"
#include "game/scenes/HomeScreensBuilder.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupMonthlyPass.h"
#include "game/ui/popup/PopupOffer.h"
#include "game/ui/popup/PopupRemoveAds.h"
#include "game/ui/popup/PopupShop.h"

void BuildShopScreens(sky::GameObject& root, Game::UI::Popup::PopupManager& popups) {
    popups.Register(Game::UI::Popup::PopupShop::Create(root.transform()));
    popups.Register(Game::UI::Popup::PopupMonthlyPass::Create(root.transform()));
    popups.Register(Game::UI::Popup::PopupRemoveAds::Create(root.transform()));
    popups.Register(Game::UI::Popup::PopupOffer::Create(root.transform()));
}
