/*
 * Describes the formation as data: four steps, each flying two groups along one path for 4 s into
 * columns mirrored about the middle.
 */
#include "game/waves/Type47.h"

#include "game/waves/PairPaths.h"

const PairFormation::Plan& Type47::Steps() const {
    using namespace PairPaths;
    // Group sizes agree with the rows of their step: 5, 2, 3 and 6. Together the steps fill
    // columns at 0.35, 1.05, 1.75 and 2.45 to either side, and the second step alone puts column A
    // on the left. Each step sets liveAspect, so one added without it would differ from the rest.
    static const Plan plan{
        .groups = {5, 5, 2, 2, 3, 3, 6, 6},
        .order = {},
        .park = {6.0f, 6.0f, 6.0f},
        .steps =
            {
                {0.0f, 0, 1, {.points = RiseOver(), .pathSeconds = 4.0f, .stagger = 0.1f, .settleSeconds = 1.5f,
                              .columnA = 0.35f, .columnB = -0.35f, .rows = {2.8f, 2.1f, 1.4f, 0.7f, -0.7f},
                              .liveAspect = true}},
                {2.0f, 2, 3, {.points = RiseCross(), .pathSeconds = 4.0f, .stagger = 0.1f, .settleSeconds = 1.5f,
                              .columnA = -2.45f, .columnB = 2.45f, .rows = {1.4f, 0.0f}, .liveAspect = true}},
                {1.0f, 4, 5, {.points = FallAcross(), .pathSeconds = 4.0f, .stagger = 0.1f, .settleSeconds = 1.5f,
                              .columnA = 1.05f, .columnB = -1.05f, .rows = {2.1f, 1.4f, 0.0f}, .liveAspect = true}},
                {1.0f, 6, 7, {.points = Swing(), .pathSeconds = 4.0f, .stagger = 0.1f, .settleSeconds = 1.5f,
                              .columnA = 1.75f, .columnB = -1.75f, .rows = Rows(2.8f, 0.7f, 6), .liveAspect = true}},
            },
        .delay1 = 10.0f,
    };
    return plan;
}
