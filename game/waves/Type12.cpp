#include "game/waves/Type12.h"

#include "game/combat/Done_DestroyByContact.h"

void Type12::RunIMethorInGame() { BeginControll(); }

void Type12::BeginControll() {
    const Bodies right = GroupBodies(0, kMaxBodies);
    countEnemy = static_cast<int>(right.size());
    // Group 1 flies as many bodies as group 0 has: the two streams stay in step.
    const Bodies left = GroupBodies(1, countEnemy);
    const std::vector<sky::Vec3> path = Scaled(kWaypoints);
    const Lap lap{path, timeRun1, Straight()};
    const Lap mirrored{MirrorX(path), timeRun1, Straight()};
    Stream(right, lap.path.front(), lap, kStagger);
    Stream(left, mirrored.path.front(), mirrored, kStagger);
}
