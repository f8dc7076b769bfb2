/*
 * Sends two groups at once to cells computed from the child index and the group's size, with the
 * cell functions passed to GatherLinear as pointers.
 */
#include "game/waves/Type3.h"

namespace {
// The last column of each side takes what is left, topmost first, ending at 1.4.
float TailY(int i, int n) { return 0.7f * static_cast<float>(n + 1 - i); }
float ColumnY(int indexInColumn) { return 2.8f - 0.7f * static_cast<float>(indexInColumn); }
}  // namespace

// Columns hold five, then four, and the tail takes the rest: with n = 12, children 9 to 11 sit at
// 2.8, 2.1 and 1.4.
sky::Vec3 Type3::LeftCell(int i, int n) {
    if (i < 5) return {-0.7f, ColumnY(i), 0.0f};
    if (i < 9) return {-1.4f, ColumnY(i - 5), 0.0f};
    return {-2.1f, TailY(i, n), 0.0f};
}

sky::Vec3 Type3::RightCell(int i, int n) {
    if (i < 6) return {0.0f, ColumnY(i), 0.0f};
    if (i < 11) return {0.7f, ColumnY(i - 6), 0.0f};
    if (i < 15) return {1.4f, ColumnY(i - 11), 0.0f};
    return {2.1f, TailY(i, n), 0.0f};
}

void Type3::RunIMethorInGame() { BeginControll(); }

void Type3::BeginControll() {
    TIME = WaveTime();
    timespace = TIME + 2.0f;
    GatherLinear(GroupBodies(1, kMaxPerGroup), kLeftStart, false, &LeftCell, timespace);
    GatherLinear(GroupBodies(0, kMaxPerGroup), kRightStart, false, &RightCell, timespace);
    HandOver(kDelay1);
}
