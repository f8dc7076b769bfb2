/*
 * Streams group 0 around one scaled lap whose last waypoint equals kStart, the point where bodies
 * first enter.
 */
#include "game/waves/Type5.h"

#include "game/combat/Done_DestroyByContact.h"

void Type5::RunIMethorInGame() { BeginControll(); }

void Type5::BeginControll() {
    timerun = kLap;
    const Bodies bodies = GroupBodies(0, kMaxBodies);
    countEnemy = static_cast<int>(bodies.size());
    Stream(bodies, Scaled(kStart), Lap{Scaled(kWaypoints), timerun}, kStagger);
}
