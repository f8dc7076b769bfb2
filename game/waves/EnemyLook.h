#pragma once

#include <string>

#include "game/data/NameCreep.h"
#include "game/data/NameSkin.h"

namespace sky {
class SkeletonAnimation;
}

// Dresses an enemy body's skeleton as one enemy kind in one colour skin.
namespace EnemyLook {

// The rig every kind falls back to while its own is not in the game.
inline constexpr const char* kFallbackSkeleton = "chicken";

// The engine name of a kind's skeleton ("Enemy/creep_bee"), from the enemy catalogue.
std::string SkeletonOf(Game::Data::NameCreep creep);
const char* SkinName(Game::Data::NameSkin skin);
// Skeleton, initial skin and a looping animation; a kind whose rig is missing wears the fallback.
void Dress(sky::SkeletonAnimation& skeleton, Game::Data::NameCreep creep, const std::string& skin,
           const std::string& animation);
// Loads the named rig, or the fallback when that rig is not in the game.
void SetRig(sky::SkeletonAnimation& skeleton, const std::string& rig);

}  // namespace EnemyLook
