/*
 * Builds a plan of three mirrored pairs that fill the outer, then the inner, then the middle
 * columns, 0.9 apart.
 */
#include "game/waves/Type37.h"

#include "game/waves/PairPaths.h"

const PairFormation::Plan& Type37::Steps() const {
    using namespace PairPaths;
    // Pairs do not overlap on their paths: the first starts at 0.1 s, and its last body, 0.4 s
    // later, ends a 1 s path at 1.5 s, just before the second pair starts at 1.6 s.
    static const Plan plan{
        .groups = {5, 5, 5, 5, 5, 5},
        .order = {},
        .park = {6.0f, 6.0f, 6.0f},
        .steps =
            {
                {0.1f, 0, 1, {.points = ClimbWide(), .pathSeconds = 1.0f, .stagger = 0.1f, .settleSeconds = 1.0f,
                              .columnA = -2.25f, .columnB = 2.25f, .rows = Rows(3.6f, 0.9f, 5), .settleSecondsB = 1.5f}},
                {1.5f, 2, 3, {.points = ClimbNarrow(), .pathSeconds = 1.0f, .stagger = 0.1f, .settleSeconds = 1.0f,
                              .columnA = -0.45f, .columnB = 0.45f, .rows = Rows(3.6f, 0.9f, 5)}},
                {1.5f, 4, 5, {.points = ClimbHigh(), .pathSeconds = 2.0f, .stagger = 0.1f, .settleSeconds = 1.0f,
                              .columnA = -1.35f, .columnB = 1.35f, .rows = Rows(3.6f, 0.9f, 5)}},
            },
        .delay1 = 8.0f,
        .idleOnlyWithoutChase = true,
    };
    return plan;
}
