/*
 * Gives a collision's receiver the other object's transform, or null without an object.
 */
#include "engine/physics/Collision2D.h"

#include "engine/core/GameObject.h"

namespace sky {

Transform* Collision2D::transform() const { return gameObject != nullptr ? gameObject->transform() : nullptr; }

}  // namespace sky
