/*
 * Describes the formation as data: three steps, each flying two groups along one flipped climb
 * path into two mirrored columns.
 */
#include "game/waves/Type43.h"

#include "game/waves/PairPaths.h"

const PairFormation::Plan& Type43::Steps() const {
    using namespace PairPaths;
    // Built on the first call and kept, so the returned reference stays valid. Each step lists as
    // many rows as its groups have bodies (4, 6 and 5), so change both together. Only the first
    // step gives its second group a settle time of its own.
    static const Plan plan{
        .groups = {4, 4, 6, 6, 5, 5},
        .order = {},
        .park = {6.0f, 6.0f, 6.0f},
        .steps =
            {
                {0.1f, 0, 1, {.points = FlippedY(ClimbWide()), .pathSeconds = 1.0f, .stagger = 0.1f,
                              .settleSeconds = 1.0f, .columnA = -2.25f, .columnB = 2.25f,
                              .rows = {2.8f, 2.1f, 0.7f, 0.0f}, .settleSecondsB = 1.5f}},
                {0.0f, 2, 3, {.points = FlippedY(ClimbNarrow()), .pathSeconds = 1.0f, .stagger = 0.1f,
                              .settleSeconds = 1.0f, .columnA = -0.45f, .columnB = 0.45f,
                              .rows = {4.2f, 3.5f, 2.1f, 1.4f, 0.7f, 0.0f}}},
                {1.0f, 4, 5, {.points = FlippedY(ClimbHigh()), .pathSeconds = 2.0f, .stagger = 0.1f,
                              .settleSeconds = 1.0f, .columnA = -1.35f, .columnB = 1.35f,
                              .rows = {3.5f, 2.8f, 2.1f, 0.7f, 0.0f}}},
            },
        .delay1 = 5.0f,
        .idleOnlyWithoutChase = true,
    };
    return plan;
}
