#pragma once

namespace sky {
class GameObject;
}

namespace Game::UI::Popup {
class PopupManager;
}

// The screens of the home scene: the home screen, the campaign map with its tutorial, settings,
// inventory, the free hub and the shared toast, with the menu backdrop, the title-bar registry and
// the reward fly effect, all registered with the scene's popup manager.
void BuildHomeScreens(sky::GameObject& root, Game::UI::Popup::PopupManager& popups);

// The home scene's further families of screens, each built and registered by its own builder.
// The pre-level equipment, booster and boss-selection screens and the fighter hangar. (EquipmentScreensBuilder.cpp)
void BuildEquipmentScreens(sky::GameObject& root, Game::UI::Popup::PopupManager& popups);
// The shop with its tabs and offer frames, the counter-driven offers, the monthly pass and the fighter sale. (ShopScreensBuilder.cpp)
void BuildShopScreens(sky::GameObject& root, Game::UI::Popup::PopupManager& popups);
// The daily gift, the more-gifts screen and the VIP screen. (GiftScreensBuilder.cpp)
void BuildGiftScreens(sky::GameObject& root, Game::UI::Popup::PopupManager& popups);
// The achievements and daily commissions and the daily-challenge screens. (TaskScreensBuilder.cpp)
void BuildTaskScreens(sky::GameObject& root, Game::UI::Popup::PopupManager& popups);
// The lucky boxes, transformer card packs, the opening sequence and the prize wheel. (BoxWheelScreensBuilder.cpp)
void BuildBoxAndWheelScreens(sky::GameObject& root, Game::UI::Popup::PopupManager& popups);
// The endless lobby with its rewards. (EndlessScreensBuilder.cpp)
void BuildEndlessScreens(sky::GameObject& root, Game::UI::Popup::PopupManager& popups);
