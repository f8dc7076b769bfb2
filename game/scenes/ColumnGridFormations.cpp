// The column and row builds and the grid and captured-layout formations.
#include "game/scenes/FormationBuilder.h"

void BuildColumnAndGridFormations(WaveManager& /*manager*/, InfoWave& /*spawner*/) {}
