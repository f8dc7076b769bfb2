#pragma once

#include "engine/core/Behaviour.h"

namespace sky {
class Collider2D;
}

// The contact component of enemy bullets: a bullet that touches the fighter while the level is
// played kills it; enemies, drops and the fighter's bullets are flown through. A released bullet
// goes back to the object pool, or to the bullet-pattern library's pool when it came from there.
class Done_DestroyByContact_For_Bullet : public sky::Behaviour {
public:
    bool IsPatternBullet = false;
    // A bullet that is never released (it belongs to a boss part, not to the pool).
    bool DontRecicle = false;

    void Huy();
    void OnTriggerEnter2D(sky::Collider2D* other) override;
};
