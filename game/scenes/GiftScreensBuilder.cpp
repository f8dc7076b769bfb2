// The daily gift, the more-gifts screen and the VIP screen.
#include "game/scenes/HomeScreensBuilder.h"

void BuildGiftScreens(sky::GameObject& /*root*/, Game::UI::Popup::PopupManager& /*popups*/) {}
