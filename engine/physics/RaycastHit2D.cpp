/*
 * Derives both results from the hit collider on demand; a miss leaves it null and returns null.
 */
#include "engine/physics/RaycastHit2D.h"

#include "engine/physics/Collider2D.h"

namespace sky {

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider != nullptr ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit2D::transform() const { return collider != nullptr ? collider->transform() : nullptr; }

}  // namespace sky
