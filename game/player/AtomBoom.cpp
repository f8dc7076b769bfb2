/*
 * Each time the object is enabled it glides to the world origin, then goes off: bodies in the
 * circle are damaged, a blast is spawned and the object returns to the pool. The tween's
 * completion callback is what leads from the glide to the explosion.
 */
#include "game/player/AtomBoom.h"

#include <vector>

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "game/collection/ObjectPool.h"
#include "game/combat/Done_DestroyByContact.h"

void AtomBoom::OnEnable() {
    // The callback goes through a Ref, so a bomb that is gone when the glide ends is skipped.
    sky::Ref<AtomBoom> self(this);
    sky::Tweens::Move(transform(), {0.0f, 0.0f, 0.0f}, kGlideSeconds).SetTarget(gameObject()).OnComplete([self] {
        if (AtomBoom* bomb = self.get()) bomb->Overlapthis();
    });
}

void AtomBoom::Overlapthis() {
    const sky::Vec2 centre = transform()->position().XY();
    const std::vector<sky::Collider2D*> found = sky::Physics2D::OverlapCircleAll(centre, kRadius, colliderMask);
    std::vector<Done_DestroyByContact*> bodies;
    for (sky::Collider2D* collider : found) {
        auto* body = collider->gameObject()->GetComponentInParent<Done_DestroyByContact>();
        if (body == nullptr) continue;
        bool seen = false;
        // A body is found once per collider; without this check three colliders would cost it 750
        // instead of 250.
        for (const Done_DestroyByContact* b : bodies) seen = seen || b == body;
        if (!seen) bodies.push_back(body);
    }
    for (Done_DestroyByContact* body : bodies) body->TakeDamage(damemage);
    if (hieuungvacham != nullptr) {
        sky::GameObject* blast = Tovrin::Collection::ObjectPool::Spawn(hieuungvacham, transform()->position());
        if (blast != nullptr) blast->transform()->SetLocalScale({kBlastScale, kBlastScale, kBlastScale});
    }
    // Back to the pool for the next rocket.
    Tovrin::Collection::ObjectPool::Recycle(gameObject());
}
