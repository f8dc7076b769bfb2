#pragma once

#include <vector>

#include "engine/core/Math.h"

// Flight paths that several mirrored-pair formations share, before the screen factor; each path is
// the left-hand group's (the right-hand group flies its mirror image). Points fly at depth 90
// unless a list says otherwise.
namespace PairPaths {

using Path = std::vector<sky::Vec3>;

// The same points with every y negated (the path turned upside down).
Path FlippedY(Path points);

// A wide loop from the lower left that curls up through the middle.
const Path& Loop();
// A dive from the upper left down the middle.
const Path& Dive();
// A weave from the left down to the bottom and back up on the right.
const Path& Weave();
// A short hook from the left to the upper right.
const Path& Hook();

// A climb from the lower left to the right edge.
const Path& ClimbWide();
// A climb from the bottom up the right of the middle.
const Path& ClimbNarrow();
// A climb from under the screen to the top.
const Path& ClimbHigh();

// From the upper right down and round back up beside the middle.
const Path& CurlTop();
// From the lower right under the middle and up to the top.
const Path& CurlUp();
// From above the upper right down the side and back up the middle.
const Path& CurlDown();

// From the bottom up the right, across the top and down the left.
const Path& RiseOver();
// From the lower right across and up to the upper right.
const Path& RiseCross();
// From above down across the left and on to the right.
const Path& FallAcross();
// From the left under the middle and up on the right.
const Path& Swing();

// The converging sweeps, shorter for each later pair.
const Path& SweepLong();
const Path& SweepHigh();
const Path& SweepLow();
const Path& SweepShort();

// Each body's own path: in from the right at its row, down to the bottom and up into its cell at
// x -2.45.
Path ThroughTheBottom(int i, float row);

}  // namespace PairPaths
