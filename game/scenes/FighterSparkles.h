#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace sky {
class GameObject;
class ParticleSystem;
}  // namespace sky

// A short burst of sparkles around the fighter (a bullet level gained, the shield going up),
// kept in a file of its own: the particle and the skeleton headers both declare a colour key and
// do not mix in one unit. The burst fades by its short life alone, without a colour ramp, for
// the same reason.
void BuildFighterSparkles(sky::GameObject& fighter, const char* name, const char* sprite, sky::Color color,
                          int sortingOrder, sky::Ref<sky::ParticleSystem>& into);
