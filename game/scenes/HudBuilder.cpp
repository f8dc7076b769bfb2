#include "engine/core/GameObject.h"
#include "game/core/GameplayUIControl.h"
#include "game/scenes/GameplayScene.h"

void BuildGameplayHud(sky::GameObject& root) {
    sky::GameObject* hud = sky::GameObject::Create("GameplayUI", root.transform());
    hud->AddComponent<Game::Core::GameplayUIControl>();
}
