/*
 * Builds a plan of four mirrored pairs from shared paths flipped in y, filling the columns from
 * the outside in.
 */
#include "game/waves/Type38.h"

#include "game/waves/PairPaths.h"

namespace {
// Moves the third point sideways after the flip, on a local copy; the loop must therefore have at
// least three points.
PairPaths::Path UpsideDownLoop() {
    PairPaths::Path path = PairPaths::FlippedY(PairPaths::Loop());
    path[2].x = 0.9263f;
    return path;
}
}  // namespace

const PairFormation::Plan& Type38::Steps() const {
    using namespace PairPaths;
    // Landing order differs from starting order: the first pair's leaders end their path at 0.1 +
    // 4 = 4.1 s, the second pair's already at 1.1 + 2 = 3.1 s. The last pair fills its rows from
    // the bottom up.
    static const Plan plan{
        .groups = {5, 5, 5, 5, 5, 5, 5, 5},
        .order = {},
        .park = {0.0f, 6.0f, 0.0f},
        .steps =
            {
                {0.1f, 0, 1, {.points = UpsideDownLoop(), .pathSeconds = 4.0f, .stagger = 0.2f,
                              .settleSeconds = 1.5f, .columnA = -2.45f, .columnB = 2.45f, .rows = Rows(2.8f, 0.7f, 5)}},
                {1.0f, 2, 3, {.points = FlippedY(Dive()), .pathSeconds = 2.0f, .stagger = 0.1f, .settleSeconds = 1.0f,
                              .columnA = 1.75f, .columnB = -1.75f, .rows = Rows(2.8f, 0.7f, 5)}},
                {1.0f, 4, 5, {.points = FlippedY(Weave()), .pathSeconds = 2.0f, .stagger = 0.1f, .settleSeconds = 1.0f,
                              .columnA = -1.05f, .columnB = 1.05f, .rows = Rows(2.8f, 0.7f, 5)}},
                {1.0f, 6, 7, {.points = FlippedY(Hook()), .pathSeconds = 3.0f, .stagger = 0.1f, .settleSeconds = 1.0f,
                              .columnA = 0.35f, .columnB = -0.35f, .rows = Rows(0.0f, -0.7f, 5)}},
            },
        .delay1 = 9.0f,
    };
    return plan;
}
