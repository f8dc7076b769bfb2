// The path-loop formations and the template-driven group movers.
#include "game/scenes/FormationBuilder.h"
#include "game/scenes/GroupMoverTemplates.h"
#include "game/waves/Type12.h"
#include "game/waves/Type28.h"
#include "game/waves/Type4.h"
#include "game/waves/Type49.h"
#include "game/waves/Type5.h"
#include "game/waves/Type6.h"
#include "game/waves/Type7.h"

using Formations::Add;

void BuildLoopFormations(WaveManager& manager, InfoWave& spawner) {
    Add<Type4>(manager, spawner, 4);
    Add<Type5>(manager, spawner, 5);
    Add<Type6>(manager, spawner, 6);
    Add<Type7>(manager, spawner, 7);
    Add<Type12>(manager, spawner, 12);
    Add<Type28>(manager, spawner, 28);
    Add<Type49>(manager, spawner, 49);
    // The movers need no wave: their templates only have to be there for the content that uses them.
    GroupMoverTemplates::Define();
}
