#include "engine/core/GameObject.h"
#include "game/combat/ManageSpawPresent.h"
#include "game/scenes/GameplayScene.h"

void BuildEnemies(sky::GameObject& root) {
    sky::GameObject* drops = sky::GameObject::Create("ManageSpawPresent", root.transform());
    drops->AddComponent<ManageSpawPresent>();
}
