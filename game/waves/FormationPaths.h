#pragma once

#include <array>

#include "engine/core/Math.h"

// Loops that more than one formation flies, before the screen factor.
namespace FormationPaths {

// In from above on the left, down through the middle to the bottom and back up the left side.
inline constexpr std::array<sky::Vec3, 8> kDiveLoop{{{-2.0f, 6.6f, 0.0f}, {-2.0f, 5.0f, 0.0f}, {-2.4f, 3.2f, 0.0f},
                                                     {-0.4f, 0.8f, 0.0f}, {0.8f, -1.6f, 0.0f}, {0.0f, -4.0f, 0.0f},
                                                     {-2.4f, -3.2f, 0.0f}, {-2.4f, -0.8f, 0.0f}}};
// The same from above on the left with a wider swing through the centre before it climbs back.
inline constexpr std::array<sky::Vec3, 11> kLongDiveLoop{
    {{-2.0f, 6.6f, 0.0f}, {-2.0f, 4.8f, 0.0f}, {-2.8f, 3.2f, 0.0f}, {-1.6f, 1.6f, 0.0f}, {0.0f, 0.0f, 0.0f},
     {0.8f, -0.8f, 0.0f}, {0.8f, -3.2f, 0.0f}, {0.0f, -4.0f, 0.0f}, {-2.4f, -4.0f, 0.0f}, {-2.4f, -1.6f, 0.0f},
     {-1.6f, 0.0f, 0.0f}}};

}  // namespace FormationPaths
