/*
 * Describes the formation as a plan of four paired steps, together with the order in which
 * children are dealt to the groups.
 */
#include "game/waves/Type46.h"

#include "game/waves/PairPaths.h"

namespace {
// The third and fourth groups take their runs starting one in, the first of each run last.
std::vector<int> ChildOrder() {
    // With sizes 3, 3, 4, 4, slots 6 to 9 belong to the third group and 10 to 13 to the fourth:
    // slot 6 takes child 7 and slot 9 takes child 6.
    std::vector<int> order{0, 1, 2, 3, 4, 5, 7, 8, 9, 6, 11, 12, 13, 10};
    // The other children keep their places, which brings the list to 30 entries, the sum of the
    // group sizes.
    for (int i = 14; i < 30; ++i) order.push_back(i);
    return order;
}
}  // namespace

const PairFormation::Plan& Type46::Steps() const {
    using namespace PairPaths;
    // The first step leaves points empty because bodyPath supplies the flight, and it settles in 0
    // s because that flight already ends in the cell.
    static const Plan plan{
        .groups = {3, 3, 4, 4, 5, 5, 3, 3},
        .order = ChildOrder(),
        .park = {7.0f, 7.0f, 7.0f},
        .steps =
            {
                {0.0f, 0, 1, {.points = {}, .pathSeconds = 4.0f, .stagger = 0.1f, .settleSeconds = 0.0f,
                              .columnA = -2.45f, .columnB = 2.45f, .rows = {2.8f, 0.7f, -0.7f},
                              .bodyPath = ThroughTheBottom}},
                {1.0f, 2, 3, {.points = CurlTop(), .pathSeconds = 3.0f, .stagger = 0.1f, .settleSeconds = 1.0f,
                              .columnA = 0.35f, .columnB = -0.35f, .rows = Rows(2.8f, 0.7f, 4)}},
                {1.0f, 4, 5, {.points = CurlUp(), .pathSeconds = 2.0f, .stagger = 0.1f, .settleSeconds = 1.0f,
                              .columnA = -1.05f, .columnB = 1.05f, .rows = {2.8f, 2.1f, 1.4f, 0.7f, -0.7f}}},
                {1.0f, 6, 7, {.points = CurlDown(), .pathSeconds = 3.0f, .stagger = 0.1f, .settleSeconds = 1.0f,
                              .columnA = -1.75f, .columnB = 1.75f, .rows = {0.0f, 2.1f, 2.8f}}},
            },
        .delay1 = 8.0f,
    };
    return plan;
}
