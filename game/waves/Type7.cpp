/*
 * Hands group 0 to the inherited stream with one scaled lap, whose first waypoint is also the
 * entry point.
 */
#include "game/waves/Type7.h"

#include "game/combat/Done_DestroyByContact.h"

void Type7::RunIMethorInGame() { BeginControll(); }

void Type7::BeginControll() {
    TIME = WaveTime();
    timerun = TIME + kLapBase;
    const Lap lap{Scaled(kWaypoints), timerun};
    Stream(GroupBodies(0, kMaxBodies), lap.path.front(), lap, kStagger);
}
