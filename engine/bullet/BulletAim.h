#pragma once

#include "engine/core/Math.h"

namespace sky {

// Headings of the bullet library: degrees, 0 = up (+y), counter-clockwise positive, 180 = down.
namespace BulletAim {

inline constexpr float kStraightDown = 180.0f;

// Heading from one point toward another, in (-180, 180]. Built on atan2, so a target level with the
// origin gives a clean sideways heading; a target on the origin itself gives straight down.
float AimAngle(Vec2 from, Vec2 to);

// Heading of a direction (the inverse of Vec2::FromUpAngle); straight down for a zero vector.
float HeadingOf(Vec2 direction);

}  // namespace BulletAim
}  // namespace sky
