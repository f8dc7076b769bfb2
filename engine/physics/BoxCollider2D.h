#pragma once

#include "engine/physics/Collider2D.h"

namespace sky {

// An axis-aligned box in its object's space (authored walls and bounds).
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return m_size; }
    void SetSize(Vec2 size);  // negative or non-finite is refused and logged

protected:
    ColliderShape2D LocalShape() const override;

private:
    Vec2 m_size{1.0f, 1.0f};
};

}  // namespace sky
