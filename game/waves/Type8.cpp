/*
 * Sends two mirrored side groups and a centre column to computed cells, then passes control on
 * through the inherited hand-over after a delay. One cell table serves both sides, since the side
 * sign turns it about the middle.
 */
#include "game/waves/Type8.h"

#include "game/waves/InfoWave.h"

// The first cell (2.1, -2) gives (-2.1, 0) for side 1 and (2.1, 1.4) for side -1, two points that
// mirror each other about (0, 0.7).
sky::Vec3 Type8::StairCellOf(int i, int side) {
    const StairCell& cell = kStairs[static_cast<size_t>(i)];
    const float s = static_cast<float>(side);
    return {-cell.c * s, 0.7f * static_cast<float>(cell.r + 1) * s + 0.7f, 0.0f};
}

sky::Vec3 Type8::MidCellOf(int i) { return {0.0f, 0.7f * static_cast<float>(kMidRows[static_cast<size_t>(i)]), 0.0f}; }

void Type8::RunIMethorInGame() { BeginControll(); }

void Type8::BeginControll() {
    timespace = 2.0f;
    Turn1(0, -1);
    Turn1(2, 1);
    Mid(1);
    const InfoWave* wave = Wave();
    // Diving enemies leave their places on their own; the idle movement would pull them back.
    HandOver(kDelay1, wave == nullptr || (!wave->isfindPlayer && wave->bulletChase == 0));
}

void Type8::Turn1(int group, int side) {
    const float s = static_cast<float>(side);
    GatherLinear(GroupBodies(group, kSideCount), {-6.0f * s, -6.0f * s, 0.0f}, false,
                 [side](int i, int) { return StairCellOf(i, side); }, timespace);
}

void Type8::Mid(int group) {
    const Bodies bodies = GroupBodies(group, kMidCount);
    for (size_t i = 0; i < bodies.size(); ++i) {
        Show(bodies[i]);
        Place(bodies[i], kMidPark);
        Fly(bodies[i], Scaled(MidCellOf(static_cast<int>(i))), timespace);
    }
}
