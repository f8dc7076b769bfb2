/*
 * Sends two mirrored streams along scaled paths, group 1 at once through Bay2 and group 0 through
 * the waiting routine Bay1; BeginControll sets the paths and lap time before either starts.
 */
#include "game/waves/Type6.h"

#include "game/combat/Done_DestroyByContact.h"

void Type6::RunIMethorInGame() { BeginControll(); }

void Type6::BeginControll() {
    TIME = WaveTime();
    timerun = TIME + kLapBase;
    waypoints = Scaled(kWaypoints);
    waypoints2 = MirrorX(waypoints);
    m_group0 = GroupBodies(0, kMaxBodies);
    k1 = static_cast<int>(m_group0.size());
    k2 = static_cast<int>(GroupBodies(1, kMaxBodies).size());
    Bay2();
    StartRoutine("Bay1", Bay1());
}

sky::Routine Type6::Bay1() {
    co_await sky::WaitSeconds(kSecondStreamAfter);
    const Lap lap{waypoints, timerun};
    // Bodies start at the lap's own first waypoint, so they enter without a jump.
    Stream(m_group0, lap.path.front(), lap, kStagger);
}

void Type6::Bay2() {
    // Each group flies its own count, so a larger group 1 flies whole.
    const Lap lap{waypoints2, timerun};
    Stream(GroupBodies(1, k2), lap.path.front(), lap, kStagger);
}
