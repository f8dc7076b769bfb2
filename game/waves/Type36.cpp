/*
 * Builds a plan of four pairs, three made by Curl and the first written out because it takes a
 * path per body instead of shared points.
 */
#include "game/waves/Type36.h"

#include "game/waves/PairPaths.h"

namespace {
PairFormation::PairFlight Curl(const PairPaths::Path& points, float seconds, float column, std::vector<float> rows) {
    return {.points = points, .pathSeconds = seconds, .stagger = 0.1f, .settleSeconds = 1.0f, .columnA = column,
            .columnB = -column, .rows = std::move(rows)};
}
}  // namespace

const PairFormation::Plan& Type36::Steps() const {
    using namespace PairPaths;
    const std::vector<float> block = Rows(2.8f, 0.7f, 5);
    // The first three pairs all end their paths at 4 s (0 + 4, 1 + 3, 2 + 2); the last starts at 3
    // s, flies 3 s and fills its columns from the bottom row up.
    static const Plan plan{
        .groups = {5, 5, 5, 5, 5, 5, 5, 5},
        .order = {},
        .park = {6.0f, 6.0f, 6.0f},
        .steps = {{0.0f, 0, 1, {.points = {}, .pathSeconds = 4.0f, .stagger = 0.1f, .settleSeconds = 0.0f,
                                .columnA = -2.45f, .columnB = 2.45f, .rows = block, .bodyPath = ThroughTheBottom}},
                  {1.0f, 2, 3, Curl(CurlTop(), 3.0f, 0.35f, block)},
                  {1.0f, 4, 5, Curl(CurlUp(), 2.0f, -1.05f, block)},
                  {1.0f, 6, 7, Curl(CurlDown(), 3.0f, -1.75f, Rows(0.0f, -0.7f, 5))}},
        .delay1 = 8.0f,
    };
    return plan;
}
