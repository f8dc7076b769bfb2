#pragma once

namespace sky {
class GameObject;
}

namespace Game::UI::Popup {
class PopupBounsReward;
class PopupEndGame;
class PopupPause;
class PopupRevival;
}  // namespace Game::UI::Popup

// The end-of-level, pause, revival and bonus popups of the gameplay scene, built on their own
// canvas above the HUD and registered with the scene's popup manager.
struct LevelPopups {
    Game::UI::Popup::PopupPause* pause = nullptr;
    Game::UI::Popup::PopupRevival* revival = nullptr;
    Game::UI::Popup::PopupEndGame* endGame = nullptr;
    Game::UI::Popup::PopupBounsReward* bonus = nullptr;
};

LevelPopups BuildLevelPopups(sky::GameObject& root);
