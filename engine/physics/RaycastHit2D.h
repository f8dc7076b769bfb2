#pragma once

#include "engine/core/Math.h"

namespace sky {

class Collider2D;
class Rigidbody2D;
class Transform;

// The closest hit of a line cast; `collider` is null when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float fraction = 0.0f;  // 0 at the start of the segment, 1 at its end
    float distance = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

}  // namespace sky
