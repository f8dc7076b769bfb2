#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "game/waves/InfoWave.h"
#include "game/waves/WaveManager.h"

// Puts one instance of each formation script into the gameplay scene, under the wave runner, and
// hands them to it by formation id.
void BuildFormations(WaveManager& manager, InfoWave& spawner);

// The column and row builds and the grid and captured-layout formations (ColumnGridFormations.cpp).
void BuildColumnAndGridFormations(WaveManager& manager, InfoWave& spawner);
// The path-loop formations and the template-driven group movers (LoopFormations.cpp).
void BuildLoopFormations(WaveManager& manager, InfoWave& spawner);

namespace Formations {

// Makes formation script `T` the wave runner's formation `id`, fed by `spawner`.
template <class T>
T* Add(WaveManager& manager, InfoWave& spawner, int id) {
    sky::GameObject* object = sky::GameObject::Create("Type" + std::to_string(id), manager.transform());
    T* formation = object->AddComponent<T>();
    formation->Bind(&spawner);
    manager.formations[static_cast<size_t>(id)] = formation;
    return formation;
}

}  // namespace Formations
