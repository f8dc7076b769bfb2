/*
 * Releases the bodies of group 0 from a routine, one every 0.2 s, onto a single shared lap built
 * once at its start.
 */
#include "game/waves/Type28.h"

#include "game/combat/Done_DestroyByContact.h"

void Type28::RunIMethorInGame() { BeginControll(); }

std::vector<sky::Vec3> Type28::Spiral() const {
    std::vector<sky::Vec3> path = Scaled(kSpiral);
    for (size_t i = 0; i < path.size(); ++i) FixPosYForIpad(kSpiral[i].y, path[i], 0);
    return path;
}

void Type28::BeginControll() {
    // Set before the routine starts, since Xep adds it to the lap time.
    TIME = WaveTime();
    StartRoutine("Xep", Xep());
}

sky::Routine Type28::Xep() {
    const Bodies bodies = GroupBodies(0, kBodies);
    // Body 34 leaves after 34 * 0.2 = 6.8 s, within the 8 s base lap.
    const Lap lap{Spiral(), TIME + kLapBase, {sky::PathType::CatmullRom, 10, true}};
    for (size_t i = 0; i < static_cast<size_t>(kBodies); ++i) {
        // A body shot down before its turn is skipped; the next one still waits its turn.
        if (i < bodies.size() && bodies[i].get() != nullptr) {
            Place(bodies[i], lap.path.front());
            Loop(bodies[i], lap, 0.0f);
        }
        co_await sky::WaitSeconds(kEvery);
    }
}
