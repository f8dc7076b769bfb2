/*
 * Holds a circle's radius and describes it, with the base class offset, as a local shape.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace sky {

void CircleCollider2D::SetRadius(float radius) {
    // A zero radius is accepted; a refused one leaves the old value.
    if (!std::isfinite(radius) || radius < 0.0f) {
        Log::Warning(Log::Format("CircleCollider2D::SetRadius(%g) refused", radius), gameObject());
        return;
    }
    m_radius = radius;
    ShapeChanged();
}

ColliderShape2D CircleCollider2D::LocalShape() const {
    ColliderShape2D s;
    s.kind = ColliderShape2D::Kind::Circle;
    s.center = offset();
    s.radius = m_radius;
    return s;
}

}  // namespace sky
