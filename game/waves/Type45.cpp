/*
 * Describes the formation as data: four steps, each flying two groups along one path into mirrored
 * columns, which lie 0.7 apart from -2.45 to 2.45.
 */
#include "game/waves/Type45.h"

#include "game/waves/PairPaths.h"

const PairFormation::Plan& Type45::Steps() const {
    using namespace PairPaths;
    // Row counts match the group sizes: 3, 4, 6 and 3. In the second and last steps column A is
    // the right-hand one, and the last step lists its rows from the bottom up.
    static const Plan plan{
        .groups = {3, 3, 4, 4, 6, 6, 3, 3},
        .order = {},
        .park = {0.0f, 6.0f, 0.0f},
        .steps =
            {
                {0.0f, 0, 1, {.points = Loop(), .pathSeconds = 4.0f, .stagger = 0.2f, .settleSeconds = 1.5f,
                              .columnA = -2.45f, .columnB = 2.45f, .rows = {2.1f, 1.4f, -0.7f}}},
                {1.0f, 2, 3, {.points = Dive(), .pathSeconds = 2.0f, .stagger = 0.1f, .settleSeconds = 1.0f,
                              .columnA = 1.75f, .columnB = -1.75f, .rows = {2.8f, 2.1f, 1.4f, 0.0f}}},
                {1.0f, 4, 5, {.points = Weave(), .pathSeconds = 2.0f, .stagger = 0.1f, .settleSeconds = 1.0f,
                              .columnA = -1.05f, .columnB = 1.05f, .rows = Rows(2.8f, 0.7f, 6)}},
                {1.0f, 6, 7, {.points = Hook(), .pathSeconds = 3.0f, .stagger = 0.1f, .settleSeconds = 1.0f,
                              .columnA = 0.35f, .columnB = -0.35f, .rows = {0.0f, 0.7f, 2.1f}}},
            },
        .delay1 = 9.0f,
    };
    return plan;
}
