/*
 * Fills the wave manager's formation table for the gameplay scene. Each Add call creates a child
 * object under the manager, puts one formation script on it, binds it to the shared spawner and
 * stores it in the slot of its id. Two further builders then add their own groups to the same
 * table, so manager and spawner must both exist before this runs.
 */
#include "game/scenes/FormationBuilder.h"

#include "game/waves/Type1.h"
#include "game/waves/Type10.h"
#include "game/waves/Type11.h"
#include "game/waves/Type13.h"
#include "game/waves/Type14.h"
#include "game/waves/Type15.h"
#include "game/waves/Type16.h"
#include "game/waves/Type17.h"
#include "game/waves/Type18.h"
#include "game/waves/Type19.h"
#include "game/waves/Type20.h"
#include "game/waves/Type21.h"
#include "game/waves/Type22.h"
#include "game/waves/Type29.h"
#include "game/waves/Type3.h"
#include "game/waves/Type30.h"
#include "game/waves/Type31.h"
#include "game/waves/Type32.h"
#include "game/waves/Type33.h"
#include "game/waves/Type34.h"
#include "game/waves/Type35.h"
#include "game/waves/Type36.h"
#include "game/waves/Type37.h"
#include "game/waves/Type38.h"
#include "game/waves/Type39.h"
#include "game/waves/Type40.h"
#include "game/waves/Type41.h"
#include "game/waves/Type42.h"
#include "game/waves/Type43.h"
#include "game/waves/Type45.h"
#include "game/waves/Type46.h"
#include "game/waves/Type47.h"
#include "game/waves/Type48.h"
#include "game/waves/Type50.h"
#include "game/waves/Type8.h"
#include "game/waves/Type9.h"

using Formations::Add;

void BuildFormations(WaveManager& manager, InfoWave& spawner) {
    // The id passed matches the number in the class name, and it also names the object, "Type1"
    // here. Add writes straight into the slot, so using an id twice would replace the earlier
    // pointer while the earlier object stays under the manager. Numbers missing from this run,
    // such as 2, 12 and 44, are not set by these lines.
    Add<Type1>(manager, spawner, 1);
    Add<Type3>(manager, spawner, 3);
    Add<Type8>(manager, spawner, 8);
    Add<Type9>(manager, spawner, 9);
    Add<Type10>(manager, spawner, 10);
    Add<Type11>(manager, spawner, 11);
    Add<Type13>(manager, spawner, 13);
    Add<Type14>(manager, spawner, 14);
    Add<Type15>(manager, spawner, 15);
    Add<Type16>(manager, spawner, 16);
    Add<Type17>(manager, spawner, 17);
    Add<Type18>(manager, spawner, 18);
    Add<Type19>(manager, spawner, 19);
    Add<Type20>(manager, spawner, 20);
    Add<Type21>(manager, spawner, 21);
    Add<Type22>(manager, spawner, 22);
    Add<Type29>(manager, spawner, 29);
    Add<Type30>(manager, spawner, 30);
    Add<Type31>(manager, spawner, 31);
    Add<Type32>(manager, spawner, 32);
    Add<Type33>(manager, spawner, 33);
    Add<Type34>(manager, spawner, 34);
    Add<Type35>(manager, spawner, 35);
    Add<Type36>(manager, spawner, 36);
    Add<Type37>(manager, spawner, 37);
    Add<Type38>(manager, spawner, 38);
    Add<Type39>(manager, spawner, 39);
    Add<Type40>(manager, spawner, 40);
    Add<Type41>(manager, spawner, 41);
    Add<Type42>(manager, spawner, 42);
    Add<Type43>(manager, spawner, 43);
    Add<Type45>(manager, spawner, 45);
    Add<Type46>(manager, spawner, 46);
    Add<Type47>(manager, spawner, 47);
    Add<Type48>(manager, spawner, 48);
    Add<Type50>(manager, spawner, 50);
    // These run last, so an id they share with the list above would take over its slot.
    BuildColumnAndGridFormations(manager, spawner);
    BuildLoopFormations(manager, spawner);
}
