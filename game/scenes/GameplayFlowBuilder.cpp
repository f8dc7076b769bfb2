/*
 * Creates the object pool, the popup manager and the gameplay control under the scene root and
 * wires up the objects each refers to.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/collection/ObjectPool.h"
#include "game/core/GameplayControl.h"
#include "game/scenes/GameplayScene.h"
#include "game/ui/SpaceBackgroundControl.h"
#include "game/ui/popup/PopupLoadScene.h"
#include "game/ui/popup/PopupManager.h"

void BuildGameplayFlow(sky::GameObject& root) {
    // The level's object pool first, so every later builder and every first-frame spawn finds it,
    // with the parents the spawned bullets and effects hang under.
    sky::GameObject* poolObject = sky::GameObject::Create("ObjectPool", root.transform());
    // BuildHazards later looks this pool up under the same root and uses it without a null check,
    // so this builder has to run first.
    auto* pool = poolObject->AddComponent<Tovrin::Collection::ObjectPool>();
    pool->BulletParent = sky::GameObject::Create("PlayerBullets", root.transform())->transform();
    pool->EnemyBulletParent = sky::GameObject::Create("EnemyBullets", root.transform())->transform();
    pool->EffectParent = sky::GameObject::Create("Effects", root.transform())->transform();

    sky::GameObject* popups = sky::GameObject::Create("PopupManager", root.transform());
    auto* manager = popups->AddComponent<Game::UI::Popup::PopupManager>();
    // The loading screen is a child of the popup object, while the backdrop hangs directly under
    // the scene root and the manager only points at it.
    manager->loadScene = Game::UI::Popup::PopupLoadScene::Create(popups->transform());
    manager->spaceBackground = Game::UI::SpaceBackgroundControl::Create(root.transform());

    sky::GameObject* flow = sky::GameObject::Create("GameplayControl", root.transform());
    flow->AddComponent<Game::Core::GameplayControl>()->LoadDefaultSounds();
}
