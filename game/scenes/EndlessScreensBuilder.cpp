// The endless lobby with its rewards.
#include "game/scenes/HomeScreensBuilder.h"

void BuildEndlessScreens(sky::GameObject& /*root*/, Game::UI::Popup::PopupManager& /*popups*/) {}
