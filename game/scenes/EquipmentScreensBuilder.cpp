// The pre-level equipment, booster and boss-selection screens and the fighter hangar.
#include "game/scenes/HomeScreensBuilder.h"

void BuildEquipmentScreens(sky::GameObject& /*root*/, Game::UI::Popup::PopupManager& /*popups*/) {}
