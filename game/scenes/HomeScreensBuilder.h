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
