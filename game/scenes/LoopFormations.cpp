// The path-loop formations and the template-driven group movers.
#include "game/scenes/FormationBuilder.h"

void BuildLoopFormations(WaveManager& /*manager*/, InfoWave& /*spawner*/) {}
