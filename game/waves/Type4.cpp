/*
 * Splits group 0 into two streams that loop over parallel paths.
 */
#include "game/waves/Type4.h"

#include "game/combat/Done_DestroyByContact.h"

#include <vector>

void Type4::Awake() {
    PathLoopFormation::Awake();
    // Scales in place, so this must run before BeginControll and each further call would scale
    // again.
    for (sky::Vec3& p : waypoints) p = Scaled(p);
}

void Type4::RunIMethorInGame() { BeginControll(); }

void Type4::BeginControll() {
    TIME = WaveTime();
    timerun = TIME + kLapBase;
    const Bodies bodies = GroupBodies(0, kMaxBodies);
    g = static_cast<int>(bodies.size());
    // Derived from points already scaled, so the offset needs the screen factor too; rebuilding it
    // at each start keeps it from accumulating.
    for (size_t i = 0; i < waypoints.size(); ++i) waypoints2[i] = waypoints[i] + sky::Vec3{-tyle, -0.5f * tyle, 0.0f};

    const std::vector<sky::Vec3> first(waypoints.begin(), waypoints.end());
    const std::vector<sky::Vec3> second(waypoints2.begin(), waypoints2.end());
    const std::vector<Bodies> streams = Split(bodies, {kFirstStream, g});
    const Lap upper{first, timerun};
    const Lap lower{second, timerun};
    Stream(streams[0], upper.path.front(), upper, kStagger);
    Stream(streams[1], lower.path.front(), lower, kStagger,
           kStagger * static_cast<float>(kFirstStream - kSecondStreamOffset));
}
