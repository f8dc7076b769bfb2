// The shop with its tabs and offer frames, the counter-driven offers, the monthly pass and the fighter sale.
#include "game/scenes/HomeScreensBuilder.h"

void BuildShopScreens(sky::GameObject& /*root*/, Game::UI::Popup::PopupManager& /*popups*/) {}
