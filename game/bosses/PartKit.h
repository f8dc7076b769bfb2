#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/combat/Done_DestroyByContact.h"

namespace sky {
class GameObject;
class SkeletonAnimation;
class Transform;
}  // namespace sky

// Building blocks of the bosses made of several bodies: a part body with its own health, collider
// and look, and the explosion shown where a part falls.
namespace Bosses {

struct PartLayout {
    const char* name = "Part";
    std::string rig;             // Anim/<rig>
    std::string skin = "default";
    float radius = 0.6f;
    SpecialBoss kind = SpecialBoss::BossPart;
    int partNumber = 0;
    int sortingOrder = 12;
    sky::Vec3 local{0.0f, 0.0f, 0.0f};
    float lookScale = 1.0f;
};

// A child of `parent` that is an enemy body of its own (tag "Enemy", a trigger collider that starts
// off), drawn by its rig, dying with the boss explosion.
Done_DestroyByContact* AddPartBody(sky::Transform* parent, const PartLayout& layout);
// The pooled boss explosion at `position`.
void SpawnExplosion(sky::Vec3 position, float scale);
// The fighter's position (the origin without a fighter).
sky::Vec3 FighterPosition();
sky::Transform* FighterTransform();
// atan2 of the way from `from` to `to`, in degrees, plus 90: the turn that points a part's
// bottom at the target.
float FacingAngle(sky::Vec3 from, sky::Vec3 to);

}  // namespace Bosses
