#pragma once

#include <vector>

#include "engine/bullet/ShotController.h"

namespace Bosses {

// Multiplies the after-delays of the first `count` entries of a controller by `factor`, worked out
// from `authored` (the delays as built, kept by the caller) so a boss started again never compounds
// them. The count is bounded by the list; a factor of 0, below or not finite is logged and counts
// as 1. Answers how many entries were set.
int ScaleFirstDelays(sky::ShotController* controller, const std::vector<float>& authored, int count, float factor,
                     const char* who);
std::vector<float> DelaysOf(const sky::ShotController* controller);
// Switches a controller on, aims it at the fighter, gives it the pattern sound and starts it.
void LaunchController(sky::ShotController* controller);
// Switches a controller off (its list and every shot still emitting end with it).
void HaltController(sky::ShotController* controller);

}  // namespace Bosses
