#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace sky {
class Collider2D;
}

class ReciclePartical;

// The contact side of an enemy bullet: kills the fighter it touches and is removed on the
// invulnerable shield bubble.
class Done_DestroyByContact_For_Bullet : public sky::Behaviour {
public:
    sky::UseRef<ReciclePartical> phatnoInstance;
    // The bullet is never removed by this component.
    bool DontRecicle = false;
    // Kept for bullets that belong to the bullet-pattern library's own store.
    bool IsPatternBullet = false;

    // Removes the bullet: back to the object pool.
    void Huy();

    // The fighter kill every enemy hazard shares: only a collider tagged "Player", while the wave
    // still has bodies and the level is being played; the fighter's explosion is shown at it.
    // Answers whether the fighter was killed.
    static bool KillFighter(sky::Collider2D* other, sky::UseRef<ReciclePartical>* explosionOut = nullptr);

    // How far past the camera's view a bullet may fly before it is removed (further above the top,
    // where the guns of incoming enemies already fire).
    static constexpr float kViewMargin = 1.0f;
    static constexpr float kTopMargin = 3.0f;
    // Whether a point is past the view's edge by those margins.
    static bool IsPastViewEdge(sky::Vec3 position);

    void LateUpdate() override;
    void OnTriggerEnter2D(sky::Collider2D* other) override;
};
