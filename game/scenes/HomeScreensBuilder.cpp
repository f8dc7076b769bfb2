/*
 * Builds the home scene's screens under one root object and puts them into the popup manager
 * passed in by the caller. The core screens are created and registered here, then each family
 * builder receives the same root and manager to add its own. The manager's background is set
 * before the first screen is registered.
 */
#include "game/scenes/HomeScreensBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/MGameManager.h"
#include "game/ui/SpaceBackgroundControl.h"
#include "game/ui/TitleCurrency.h"
#include "game/ui/popup/PopupCampaign.h"
#include "game/ui/popup/PopupHome.h"
#include "game/ui/popup/PopupInventory.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupMessage.h"
#include "game/ui/popup/PopupSetting.h"

void BuildHomeScreens(sky::GameObject& root, Game::UI::Popup::PopupManager& popups) {
    using namespace Game::UI::Popup;
    sky::Transform* parent = root.transform();
    sky::GameObject::Create("TitleCurrencyControl", parent)->AddComponent<TitleCurrencyControl>();
    popups.spaceBackground = Game::UI::SpaceBackgroundControl::Create(parent);

    // Registry order is the search order; drawing order is each screen's canvas order.
    popups.Register(PopupHome::Create(parent));
    // Created ahead of the campaign screen, which keeps a pointer to it, but registered after the
    // other screens made here, so it comes later in the search order.
    PopupMessage* message = PopupMessage::Create(parent);
    PopupCampaign* campaign = PopupCampaign::Create(parent, Game::Core::MGameManager::CampaignLevelCount());
    campaign->popupMessange = message;
    popups.Register(campaign);
    popups.Register(PopupSetting::Create(parent));
    popups.Register(PopupInventory::Create(parent));
    popups.Register(PopupFree::Create(parent));
    popups.Register(message);
    BuildEquipmentScreens(root, popups);
    BuildShopScreens(root, popups);
    BuildGiftScreens(root, popups);
    BuildTaskScreens(root, popups);
    BuildBoxAndWheelScreens(root, popups);
    BuildEndlessScreens(root, popups);
    Game::UI::CollectItemEffect::Create(parent);
}
