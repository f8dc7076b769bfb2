// The lucky boxes, transformer card packs, the opening sequence and the prize wheel.
#include "game/scenes/HomeScreensBuilder.h"

void BuildBoxAndWheelScreens(sky::GameObject& /*root*/, Game::UI::Popup::PopupManager& /*popups*/) {}
