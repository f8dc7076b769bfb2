/*
 * Builds a plan in which three pairs share one zigzag and differ only in start and column.
 */
#include "game/waves/Type34.h"

#include "game/waves/PairPaths.h"

namespace {
// In from the left, down to the bottom of the screen and back up in three sweeps.
PairPaths::Path Zigzag() {
    return {{-6.0f, 2.0f, 90.0f},   {-2.25f, 2.0f, 90.0f}, {-2.25f, -4.5f, 90.0f}, {2.25f, -4.5f, 90.0f},
            {2.25f, -3.6f, 90.0f},  {-2.25f, -3.6f, 90.0f}, {-2.25f, -2.7f, 90.0f}, {2.25f, -2.7f, 90.0f},
            {2.25f, -1.8f, 90.0f},  {0.0f, -1.8f, 90.0f}};
}

PairFormation::PairFlight Sweep(float column) {
    return {.points = Zigzag(), .pathSeconds = 4.0f, .stagger = 0.1f, .settleSeconds = 1.5f, .columnA = column,
            .columnB = -column, .rows = {2.7f, 1.8f, 0.9f, 0.0f, -0.9f}, .straight = true, .endAtColumn = true};
}
}  // namespace

const PairFormation::Plan& Type34::Steps() const {
    // A group needs 0.4 s to let its five bodies go, so the next pair, 0.3 s later, starts before
    // the last has left.
    static const Plan plan{
        .groups = {5, 5, 5, 5, 5, 5},
        .order = {},
        .park = {6.0f, 6.0f, 6.0f},
        .steps = {{0.0f, 0, 1, Sweep(0.45f)}, {0.3f, 2, 3, Sweep(1.35f)}, {0.3f, 4, 5, Sweep(2.25f)}},
        .delay1 = 8.0f,
    };
    return plan;
}
