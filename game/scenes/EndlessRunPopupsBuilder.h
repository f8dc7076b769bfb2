#pragma once

namespace sky {
class Transform;
}

namespace Game::UI::Popup {
class PopupManager;
}

// The endless run's popups of the gameplay scene: the bonus cards between planets, the wave-end
// panel and the run-end screen, built under the level popups' canvas and registered.
void BuildEndlessRunPopups(sky::Transform* layer, Game::UI::Popup::PopupManager* manager);
