/*
 * Sends both groups to their cells through GatherLinear, with one random draw giving left and
 * right the same start mode.
 */
#include "game/waves/Type10.h"

#include "engine/core/Random.h"

namespace {
float Row(int r) { return 0.7f * static_cast<float>(r); }
}  // namespace

sky::Vec3 Type10::LeftCell(int i, int n) {
    if (i < 6) return {-0.7f, Row(i), 0.0f};
    if (i < 10) return {-1.4f, Row(i - 4), 0.0f};
    // Counting back from n puts the last body in row 5, level with the other columns' tops: with n
    // = 12, bodies 10 and 11 get rows 4 and 5.
    return {-2.1f, Row(i + 6 - n), 0.0f};
}

sky::Vec3 Type10::RightCell(int i, int n) {
    if (i < 8) return {0.0f, Row(i - 2), 0.0f};
    if (i < 14) return {0.7f, Row(i - 8), 0.0f};
    if (i < 18) return {1.4f, Row(i - 12), 0.0f};
    return {2.1f, Row(i + 6 - n), 0.0f};
}

void Type10::RunIMethorInGame() { BeginControll(); }

void Type10::BeginControll() {
    a = sky::Random::Range(0, 2);
    TIME = WaveTime();
    timespace = TIME + 2.0f;
    // Either from a point of the screen or from a point beside the group.
    const bool startLocal = a == 0;
    GatherLinear(GroupBodies(0, kMaxPerGroup), kLeftStart, startLocal, &LeftCell, timespace);
    GatherLinear(GroupBodies(1, kMaxPerGroup), kRightStart, startLocal, &RightCell, timespace);
    HandOver(kDelay1);
}
