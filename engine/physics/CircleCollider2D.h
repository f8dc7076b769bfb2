#pragma once

#include "engine/physics/Collider2D.h"

namespace sky {

// A circle; its radius scales with the larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return m_radius; }
    void SetRadius(float radius);  // negative or non-finite is refused and logged

protected:
    ColliderShape2D LocalShape() const override;

private:
    float m_radius = 0.5f;
};

}  // namespace sky
