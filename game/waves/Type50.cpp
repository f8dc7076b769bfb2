/*
 * Describes the formation as data: three steps that fly two groups each into mirrored columns and
 * a fourth for a single group in the middle column. Two of the paths are drawn here, and the other
 * two come from PairPaths.
 */
#include "game/waves/Type50.h"

#include <initializer_list>
#include <utility>

#include "game/waves/PairPaths.h"

namespace {
// Loops drawn flat on the playfield (depth 0).
PairPaths::Path Flat(std::initializer_list<std::pair<float, float>> points) {
    // Copies the points, in order, into a path that owns them, since the array behind an
    // initializer list does not outlive the expression that makes the call.
    PairPaths::Path path;
    for (const auto& [x, y] : points) path.push_back({x, y, 0.0f});
    return path;
}
}  // namespace

const PairFormation::Plan& Type50::Steps() const {
    using namespace PairPaths;
    // Row counts match the group sizes: 2, 4, 7 and 6. The last step gives -1 where the others
    // name a second group, and both its columns are 0, so group 6 flies alone. Columns lie 0.7
    // apart from -2.1 to 2.1, and the first step fills the outermost pair.
    static const Plan plan{
        .groups = {2, 2, 4, 4, 7, 7, 6},
        .order = {},
        .park = {0.0f, 7.0f, 0.0f},
        .steps =
            {
                {0.0f, 0, 1, {.points = Flat({{-2.0f, 6.6f}, {-2.0f, 4.8f}, {-2.8f, 3.2f}, {-1.6f, 1.6f}, {0.0f, 0.0f},
                                              {0.8f, -0.8f}, {0.8f, -3.2f}, {0.0f, -4.0f}, {-2.4f, -4.0f},
                                              {-2.4f, -1.6f}, {-1.6f, 0.0f}}),
                              .pathSeconds = 4.0f, .stagger = 0.1f, .settleSeconds = 1.5f, .columnA = 2.1f,
                              .columnB = -2.1f, .rows = {2.1f, 0.0f}, .liveAspect = true}},
                {2.0f, 2, 3, {.points = Flat({{-2.0f, 6.6f}, {-2.0f, 5.0f}, {-2.4f, 3.2f}, {-0.4f, 0.8f}, {0.8f, -1.6f},
                                              {0.0f, -4.0f}, {-2.4f, -3.2f}, {-2.4f, -0.8f}}),
                              .pathSeconds = 4.0f, .stagger = 0.1f, .settleSeconds = 1.5f, .columnA = -1.4f,
                              .columnB = 1.4f, .rows = {2.8f, 2.1f, 0.0f, -0.7f}, .liveAspect = true}},
                {1.0f, 4, 5, {.points = FallAcross(), .pathSeconds = 4.0f, .stagger = 0.1f, .settleSeconds = 1.5f,
                              .columnA = 0.7f, .columnB = -0.7f, .rows = Rows(2.8f, 0.7f, 7), .liveAspect = true}},
                {1.0f, 6, -1, {.points = Swing(), .pathSeconds = 4.0f, .stagger = 0.1f, .settleSeconds = 1.5f,
                               .columnA = 0.0f, .columnB = 0.0f, .rows = {2.8f, 2.1f, 1.4f, 0.0f, -0.7f, -1.4f},
                               .liveAspect = true}},
            },
        .delay1 = 10.0f,
    };
    return plan;
}
