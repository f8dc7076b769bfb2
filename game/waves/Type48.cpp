/*
 * Describes the formation as a plan of four paired steps and adapts one shared path for the last
 * of them.
 */
#include "game/waves/Type48.h"

#include "game/waves/PairPaths.h"

namespace {
PairPaths::Path SweepFromTheEdge() {
    // Works on a copy, so moving the first point to x 4.0 leaves the shared path as it is; front()
    // needs that path to hold at least one point.
    PairPaths::Path path = PairPaths::SweepShort();
    path.front().x = 4.0f;
    return path;
}
}  // namespace

const PairFormation::Plan& Type48::Steps() const {
    using namespace PairPaths;
    // Each path is 1 s shorter than the one before, while each later step waits 1 s more: 4, 1 +
    // 3, 2 + 2 and 3 + 1 all come to 4 s. That is what brings the pairs in together, so a changed
    // wait needs a matching change of pathSeconds.
    static const Plan plan{
        .groups = {2, 2, 3, 3, 4, 4, 5, 5},
        .order = {},
        .park = {7.0f, 7.0f, 7.0f},
        .steps =
            {
                {0.1f, 0, 1, {.points = SweepLong(), .pathSeconds = 4.0f, .stagger = 0.1f, .settleSeconds = 1.5f,
                              .columnA = 2.45f, .columnB = -2.45f, .rows = {2.1f, 1.4f}, .lifted = {3, 4},
                              .liftWaveId = 0}},
                {1.0f, 2, 3, {.points = SweepHigh(), .pathSeconds = 3.0f, .stagger = 0.1f, .settleSeconds = 1.5f,
                              .columnA = 1.75f, .columnB = -1.75f, .rows = {2.8f, 1.4f, 0.7f}}},
                {1.0f, 4, 5, {.points = SweepLow(), .pathSeconds = 2.0f, .stagger = 0.1f, .settleSeconds = 1.5f,
                              .columnA = -1.05f, .columnB = 1.05f, .rows = {3.5f, 1.4f, 0.7f, 0.0f}}},
                {1.0f, 6, 7, {.points = SweepFromTheEdge(), .pathSeconds = 1.0f, .stagger = 0.1f,
                              .settleSeconds = 1.5f, .columnA = -0.35f, .columnB = 0.35f, .rows = Rows(2.8f, 0.7f, 5)}},
            },
        .delay1 = 7.0f,
        .useWaveTime = false,
    };
    return plan;
}
