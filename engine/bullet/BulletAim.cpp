#include "engine/bullet/BulletAim.h"

#include <cmath>

namespace sky::BulletAim {

float AimAngle(Vec2 from, Vec2 to) { return HeadingOf(to - from); }

float HeadingOf(Vec2 direction) {
    if (direction.SqrLength() < Mathf::kEpsilon * Mathf::kEpsilon) return kStraightDown;
    // 0 - x rather than -x: a target straight below must give +180, not the -180 of a negative zero.
    return Mathf::WrapAngle(Mathf::Atan2Deg(0.0f - direction.x, direction.y));
}

}  // namespace sky::BulletAim
