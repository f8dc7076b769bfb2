/*
 * Builds the point lists that formation members fly and turns such a list into a tween. RingPoints
 * makes the shared ring, the Way functions pick, order or scale its points for the member starting
 * at s, and LocalPathMove plays the result on a transform.
 */
#include "game/bosses/FormationPaths.h"

#include <cmath>
#include <utility>

#include "engine/tween/Tweens.h"

namespace Bosses {

namespace {

// C++ keeps the sign of the dividend in %, hence the added n: with n = 8, s = -1 gives 7 and s = 9
// gives 1.
int Wrap(int s, int n) { return n > 0 ? ((s % n) + n) % n : 0; }

}  // namespace

std::vector<sky::Vec3> RingPoints(int n, float radius) {
    std::vector<sky::Vec3> ring;
    for (int i = 0; i < n; ++i) {
        // With n = 4 and radius 2 the points are (0, -2), (2, 0), (0, 2) and (-2, 0). For n = 0
        // the loop never runs, so nothing is divided by zero.
        const float a = (-90.0f + 360.0f / static_cast<float>(n) * static_cast<float>(i)) * 0.017453292f;
        ring.push_back({radius * std::cos(a), radius * std::sin(a), 0.0f});
    }
    return ring;
}

// For s = 2 on a ring of four the order is 2, 3, 0, 1. The start is not repeated at the end.
std::vector<sky::Vec3> Way2(int s, const std::vector<sky::Vec3>& ring) {
    const int n = static_cast<int>(ring.size());
    std::vector<sky::Vec3> out;
    for (int k = 0; k < n; ++k) out.push_back(ring[static_cast<size_t>(Wrap(s + k, n))]);
    return out;
}

std::vector<sky::Vec3> X2Way2(int s, const std::vector<sky::Vec3>& ring) {
    std::vector<sky::Vec3> out = Way2(s, ring);
    // A separate copy, since a vector must not be given its own range to insert: growing it can
    // invalidate the iterators being read.
    const std::vector<sky::Vec3> again = out;
    out.insert(out.end(), again.begin(), again.end());
    return out;
}

std::vector<sky::Vec3> Way4(int s, const std::vector<sky::Vec3>& ring) {
    std::vector<sky::Vec3> out;
    // Wrap answers 0 for an empty ring, which would still read ring[0] below.
    if (ring.empty()) return out;
    for (int k = Wrap(s, static_cast<int>(ring.size())); k >= 0; --k) out.push_back(ring[static_cast<size_t>(k)]);
    return out;
}

std::vector<sky::Vec3> Way3(int s, const std::vector<sky::Vec3>& ring) {
    std::vector<sky::Vec3> out;
    if (ring.empty()) return out;
    const int last = Wrap(s, static_cast<int>(ring.size()));
    for (int k = 0; k <= last; ++k) out.push_back(ring[static_cast<size_t>(k)]);
    return out;
}

// k counts from the member's own start, so its first point stays on the ring; with f = 0.1 the
// fourth lies at 1.3 times the radius.
std::vector<sky::Vec3> Way2_bigger(int s, const std::vector<sky::Vec3>& ring, float f) {
    std::vector<sky::Vec3> out = Way2(s, ring);
    for (size_t k = 0; k < out.size(); ++k) out[k] = out[k] * (1.0f + f * static_cast<float>(k));
    return out;
}

std::vector<sky::Vec3> Way2_smaller(int s, const std::vector<sky::Vec3>& ring, float f) {
    std::vector<sky::Vec3> out = Way2(s, ring);
    for (size_t k = 0; k < out.size(); ++k) out[k] = out[k] / (1.0f + f * static_cast<float>(k));
    return out;
}

sky::Tween LocalPathMove(sky::Transform* t, std::vector<sky::Vec3> points, float duration, bool closed) {
    sky::PathOptions options;
    options.type = sky::PathType::CatmullRom;
    options.resolution = 10;
    options.closed = closed;
    return sky::Tweens::LocalPath(t, std::move(points), duration, options).SetEase(sky::Ease::Linear);
}

}  // namespace Bosses
