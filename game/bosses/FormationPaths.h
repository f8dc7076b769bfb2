#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace sky {
class Transform;
}

// The point paths of the mini-bosses' formations: a ring of points and the laps, gathers,
// spreads and spirals the members fly through it. `s` is the member's own point on the ring; an
// index outside the ring is taken round it.
namespace Bosses {

// Point i of a ring of `n` on a circle of `radius`, at -90 + 360 / n x i degrees: point 0 straight
// below the centre, the rest counter-clockwise.
std::vector<sky::Vec3> RingPoints(int n, float radius);
// The ring from point s round to the point before it (one lap).
std::vector<sky::Vec3> Way2(int s, const std::vector<sky::Vec3>& ring);
// Two laps from point s.
std::vector<sky::Vec3> X2Way2(int s, const std::vector<sky::Vec3>& ring);
// From point s back along the ring to point 0.
std::vector<sky::Vec3> Way4(int s, const std::vector<sky::Vec3>& ring);
// From point 0 out along the ring to point s.
std::vector<sky::Vec3> Way3(int s, const std::vector<sky::Vec3>& ring);
// One lap from point s, point k pushed out by 1 + f x k (an outward spiral); or pulled in by it.
std::vector<sky::Vec3> Way2_bigger(int s, const std::vector<sky::Vec3>& ring, float f);
std::vector<sky::Vec3> Way2_smaller(int s, const std::vector<sky::Vec3>& ring, float f);

// A local move through `points` as a Catmull-Rom curve (ten samples a segment) from where the
// object is, linear unless eased later.
sky::Tween LocalPathMove(sky::Transform* t, std::vector<sky::Vec3> points, float duration, bool closed = false);

}  // namespace Bosses
