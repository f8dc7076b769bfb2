#include "engine/core/GameObject.h"
#include "game/scenes/GameplayScene.h"
#include "game/waves/InfoWave.h"
#include "game/waves/WaveManager.h"

void BuildWaveRunner(sky::GameObject& root) {
    sky::GameObject* waves = sky::GameObject::Create("WaveManager", root.transform());
    auto* manager = waves->AddComponent<WaveManager>();
    sky::GameObject* spawner = sky::GameObject::Create("InfoWave", waves->transform());
    manager->SetInforWave(spawner->AddComponent<InfoWave>());
}
