/*
 * Builds a plan of four pairs that differ only in start, path and column.
 */
#include "game/waves/Type33.h"

#include "game/waves/PairPaths.h"

namespace {
// Up the middle from under the screen, over the top and down the left.
PairPaths::Path RiseThroughTheMiddle() {
    return {{0.0f, -6.0f, 90.0f}, {1.6f, -1.2f, 90.0f}, {0.0f, 4.0219f, 90.0f}, {-2.0333f, 3.7836f, 90.0f},
            {-2.3295f, -0.3495f, 90.0f}};
}

// Puts the second group at -column; the four calls use 0.35, 2.45, 1.05 and 1.75, which mirrored
// give eight columns 0.7 apart.
PairFormation::PairFlight Rise(const PairPaths::Path& points, float column) {
    return {.points = points, .pathSeconds = 4.0f, .stagger = 0.1f, .settleSeconds = 1.5f, .columnA = column,
            .columnB = -column, .rows = {2.8f, 2.1f, 1.4f, 0.7f, 0.0f}, .liveAspect = true};
}
}  // namespace

const PairFormation::Plan& Type33::Steps() const {
    using namespace PairPaths;
    // The last pair starts at 0 + 2 + 1 + 1 = 4 s; path, stagger and settling add 4 + 0.4 + 1.5,
    // ending at 9.9 s.
    static const Plan plan{
        .groups = {5, 5, 5, 5, 5, 5, 5, 5},
        .order = {},
        .park = {6.0f, 6.0f, 6.0f},
        .steps = {{0.0f, 0, 1, Rise(RiseThroughTheMiddle(), 0.35f)},
                  {2.0f, 2, 3, Rise(RiseCross(), -2.45f)},
                  {1.0f, 4, 5, Rise(FallAcross(), 1.05f)},
                  {1.0f, 6, 7, Rise(Swing(), 1.75f)}},
        .delay1 = 10.0f,
    };
    return plan;
}
