// The column and row builds and the grid and captured-layout formations.
#include "game/scenes/FormationBuilder.h"
#include "game/waves/Type2.h"
#include "game/waves/Type23.h"
#include "game/waves/Type24.h"
#include "game/waves/Type25.h"
#include "game/waves/Type26.h"
#include "game/waves/Type27.h"
#include "game/waves/Type44.h"
#include "game/waves/Type51.h"
#include "game/waves/Type52.h"

using Formations::Add;

// Each formation is added under the number that its class name carries, so the two must be kept in
// step when a line is added or copied.
void BuildColumnAndGridFormations(WaveManager& manager, InfoWave& spawner) {
    Add<Type2>(manager, spawner, 2);
    Add<Type23>(manager, spawner, 23);
    Add<Type24>(manager, spawner, 24);
    Add<Type25>(manager, spawner, 25);
    Add<Type26>(manager, spawner, 26);
    Add<Type27>(manager, spawner, 27);
    Add<Type44>(manager, spawner, 44);
    // The layout is set on the object that Add returns, which ties each captured path to its own
    // formation.
    Add<Type51>(manager, spawner, 51)->UseLayout(FormationLayout::kPath51);
    Add<Type52>(manager, spawner, 52)->UseLayout(FormationLayout::kPath52);
}
