#include "engine/core/GameObject.h"
#include "game/core/GameplayControl.h"
#include "game/scenes/GameplayScene.h"
#include "game/ui/popup/PopupManager.h"

void BuildGameplayFlow(sky::GameObject& root) {
    sky::GameObject* flow = sky::GameObject::Create("GameplayControl", root.transform());
    flow->AddComponent<Game::Core::GameplayControl>();
    sky::GameObject* popups = sky::GameObject::Create("PopupManager", root.transform());
    popups->AddComponent<Game::UI::Popup::PopupManager>();
}
