#pragma once

#include <array>

#include "engine/core/Math.h"

namespace sky {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;  // points from the other collider toward this side's collider
};

// What a collision callback receives. Seen from the receiving side: `collider` is the other
// collider, `otherCollider` the receiver's own. Pointers are valid only within the callback; the
// other collider is null in an Exit whose collider has been destroyed meanwhile.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Vec2 relativeVelocity;  // the other body's velocity minus this side's
    int contactCount = 0;
    std::array<ContactPoint2D, 2> contacts{};

    Transform* transform() const;
};

}  // namespace sky
