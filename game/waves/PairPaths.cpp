/*
 * Supplies fixed lists of flight points for formations to share. Each named path is built once, on
 * its first call, and handed out by const reference, so callers that want a variant work on a
 * copy. ThroughTheBottom depends on its arguments and so builds a new list at each call.
 */
#include "game/waves/PairPaths.h"

#include <initializer_list>
#include <utility>

namespace PairPaths {
namespace {

constexpr float kDepth = 90.0f;

// Takes x and y pairs and gives each point the same kDepth, so the tables below stay flat in z.
Path Deep(std::initializer_list<std::pair<float, float>> points) {
    Path path;
    path.reserve(points.size());
    for (const auto& [x, y] : points) path.push_back({x, y, kDepth});
    return path;
}

}  // namespace

// The by-value parameter is the working copy, so flipping a shared path leaves the original as it
// was. Dive's start at y 1.9704 becomes -1.9704, while x and z stay.
Path FlippedY(Path points) {
    for (sky::Vec3& p : points) p.y = -p.y;
    return points;
}

// Two of the points have x 0, so a left-right mirror image passes through those same points.
const Path& Loop() {
    static const Path path = Deep({{-4.7695f, -2.3457f}, {-0.9116f, -3.2894f}, {1.5f, -1.8489f}, {-1.0771f, -0.5244f},
                                   {0.0f, 0.9160f}, {1.0421f, 1.9260f}, {0.0f, 2.8862f}, {-1.0605f, 1.8101f}});
    return path;
}

const Path& Dive() {
    static const Path path =
        Deep({{-5.0288f, 1.9704f}, {0.6615f, 0.5f}, {-1.0f, -1.5f}, {-1.0f, -3.8257f}, {0.7405f, -4.8703f}});
    return path;
}

const Path& Weave() {
    static const Path path = Deep({{-4.3595f, -0.8049f}, {1.2981f, 1.5756f}, {-1.3164f, -3.0912f},
                                   {1.3283f, -4.3807f}, {2.4056f, -1.9645f}});
    return path;
}

// Starts at the same point as Weave, so groups given these two paths enter from one spot.
const Path& Hook() {
    static const Path path = Deep({{-4.3595f, -0.8049f}, {2.0f, -1.5f}, {-1.5613f, -4.3319f},
                                   {-1.0062f, -0.5607f}, {1.0180f, 1.2842f}});
    return path;
}

const Path& ClimbWide() {
    static const Path path =
        Deep({{-3.4817f, -4.4713f}, {0.0f, -2.6f}, {1.7520f, -1.0921f}, {2.5349f, 0.8654f}});
    return path;
}

// Shares its second point, (0, -2.6), with ClimbWide; changing it in one list alone parts the two
// climbs there.
const Path& ClimbNarrow() {
    static const Path path =
        Deep({{-0.9061f, -5.2337f}, {0.0f, -2.6f}, {1.0514f, 0.2884f}, {2.5761f, 2.9259f}});
    return path;
}

// Goes from x 1.3604 to x -0.7169, so a mirrored pair swaps sides on the way up.
const Path& ClimbHigh() {
    static const Path path =
        Deep({{1.3604f, -6.3875f}, {1.9f, -3.2f}, {0.4f, -0.6f}, {-1.6f, 1.8f}, {-0.7169f, 4.4639f}});
    return path;
}

const Path& CurlTop() {
    static const Path path = Deep(
        {{4.7254f, 3.1884f}, {2.2f, 3.6f}, {0.2f, 2.2f}, {0.9f, 0.2f}, {2.6f, 0.6f}, {2.1615f, 2.4133f}});
    return path;
}

const Path& CurlUp() {
    static const Path path = Deep(
        {{4.2091f, -2.4566f}, {1.8f, -3.4f}, {-0.8f, -1.9f}, {-0.4f, 0.9f}, {1.6f, 2.6f}, {0.7901f, 4.8586f}});
    return path;
}

const Path& CurlDown() {
    static const Path path = Deep(
        {{3.9183f, 5.2916f}, {2.2f, 3.0f}, {2.4f, 0.6f}, {0.4f, 0.2f}, {-1.0f, 2.4f}, {-0.0616f, 4.6924f}});
    return path;
}

// Starts at x 0, so both groups of a mirrored pair leave from the same point.
const Path& RiseOver() {
    static const Path path =
        Deep({{0.0f, -6.0f}, {2.5f, 4.0219f}, {-2.0333f, 3.7836f}, {-2.3295f, -0.3495f}});
    return path;
}

const Path& RiseCross() {
    static const Path path = Deep({{3.6110f, -5.8528f}, {-1.6601f, 1.1664f}, {1.9705f, 4.2591f}});
    return path;
}

const Path& FallAcross() {
    static const Path path = Deep({{0.7065f, 6.9753f}, {-1.6f, 3.6f}, {-0.6f, 0.0f}, {1.7285f, -1.0389f}});
    return path;
}

const Path& Swing() {
    static const Path path =
        Deep({{-3.8390f, 1.2732f}, {-1.4f, -0.8f}, {0.6f, -2.6f}, {2.6f, -1.2f}, {2.4011f, 1.2204f}});
    return path;
}

const Path& SweepLong() {
    static const Path path = Deep({{-3.7668f, 3.4171f}, {1.6774f, 2.6740f}, {2.4848f, -0.2007f},
                                   {1.2514f, -2.4492f}, {-1.3900f, -2.5275f}, {-2.4856f, -1.0014f}});
    return path;
}

const Path& SweepHigh() {
    static const Path path = Deep({{-3.1407f, 3.1040f}, {-0.7639f, 4.1052f}, {1.9557f, 3.9487f},
                                   {0.5666f, 1.1312f}, {-1.6052f, -0.1601f}, {-2.3487f, 0.5638f}});
    return path;
}

// Ends at positive x, unlike the other three sweeps, which end at negative x.
const Path& SweepLow() {
    static const Path path =
        Deep({{3.4355f, -1.5330f}, {-0.8030f, -1.7449f}, {-2.1334f, -0.1796f}, {1.9166f, 1.6986f}});
    return path;
}

// Its last two points are the two middle points of SweepLow, so this sweep stops where SweepLow
// turns to cross over.
const Path& SweepShort() {
    static const Path path = Deep({{2.4746f, -3.0200f}, {-0.8030f, -1.7449f}, {-2.1334f, -0.1796f}});
    return path;
}

// Only the entry height depends on i and only the end height on row: i = 3 enters at y 2.1, and
// bodies with different i still share the low point (0, -5).
Path ThroughTheBottom(int i, float row) {
    return Deep({{4.0f, 0.7f * static_cast<float>(i)}, {0.0f, -5.0f}, {-2.45f, row}});
}

}  // namespace PairPaths
