/*
 * Builds a plan of four mirrored pairs whose waits and path times balance out.
 */
#include "game/waves/Type29.h"

#include "game/waves/PairPaths.h"

namespace {
constexpr int kLiftedId = 29;

// The second group lands in the mirrored column, so the sign of column decides which side the
// first group takes.
PairFormation::PairFlight Sweep(const PairPaths::Path& points, float seconds, float column) {
    PairFormation::PairFlight flight{.points = points, .pathSeconds = seconds, .stagger = 0.1f, .settleSeconds = 1.5f,
                                  .columnA = column, .columnB = -column, .rows = {2.8f, 2.1f, 1.4f, 0.7f, 0.0f},
                                  .liftWaveId = kLiftedId};
    // Lists every waypoint index, so the lift covers the whole path whatever its length.
    for (int i = 0; i < static_cast<int>(points.size()); ++i) flight.lifted.push_back(i);
    return flight;
}
}  // namespace

const PairFormation::Plan& Type29::Steps() const {
    using namespace PairPaths;
    // Starts at 0, 1, 2 and 3 s plus paths of 4, 3, 2 and 1 s all end at 4 s.
    static const Plan plan{
        .groups = {5, 5, 5, 5, 5, 5, 5, 5},
        .order = {},
        .park = {6.0f, 6.0f, 6.0f},
        .steps = {{0.0f, 0, 1, Sweep(SweepLong(), 4.0f, 2.45f)},
                  {1.0f, 2, 3, Sweep(SweepHigh(), 3.0f, 1.75f)},
                  {1.0f, 4, 5, Sweep(SweepLow(), 2.0f, -1.05f)},
                  {1.0f, 6, 7, Sweep(SweepShort(), 1.0f, -0.35f)}},
        .delay1 = 7.0f,
        .useWaveTime = false,
    };
    return plan;
}
