/*
 * Holds a box's size and describes it, with the base class offset, as a local shape.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace sky {

void BoxCollider2D::SetSize(Vec2 size) {
    if (!size.IsFinite() || size.x < 0.0f || size.y < 0.0f) {
        Log::Warning(Log::Format("BoxCollider2D::SetSize(%g, %g) refused", size.x, size.y), gameObject());
        return;
    }
    m_size = size;
    // LocalShape reads m_size, so the new size is stored before this call.
    ShapeChanged();
}

ColliderShape2D BoxCollider2D::LocalShape() const {
    ColliderShape2D s;
    s.kind = ColliderShape2D::Kind::Box;
    s.center = offset();
    s.size = m_size;
    return s;
}

}  // namespace sky
