// The achievements and daily commissions and the daily-challenge screens.
#include "game/scenes/HomeScreensBuilder.h"

void BuildTaskScreens(sky::GameObject& /*root*/, Game::UI::Popup::PopupManager& /*popups*/) {}
