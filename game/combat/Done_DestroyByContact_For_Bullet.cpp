#include "game/combat/Done_DestroyByContact_For_Bullet.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/collection/ObjectPool.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/core/GameLayers.h"
#include "game/waves/InfoWave.h"
#include "game/waves/WaveManager.h"

void Done_DestroyByContact_For_Bullet::Huy() {
    if (DontRecicle) return;
    sky::GameObject* object = gameObject();
    if (!object->activeSelf() || object->IsPendingDestroy()) return;
    // Pattern bullets are handed back by their library; this build fires none, so both go home
    // through the object pool.
    Tovrin::Collection::ObjectPool::Recycle(object);
}

void Done_DestroyByContact_For_Bullet::OnTriggerEnter2D(sky::Collider2D* other) {
    if (other == nullptr) return;
    if (other->tag() == Game::Core::Tags::kPlayer) {
        // The fighter dies the way any enemy contact kills it: through a body of the wave in
        // play, which checks that the level is being played and the wave still has enemies.
        WaveManager* manager = WaveManager::Instance();
        InfoWave* wave = manager != nullptr ? manager->InforWave() : nullptr;
        if (wave == nullptr) return;
        for (const auto& handle : wave->ListDone) {
            if (Done_DestroyByContact* body = handle.get()) {
                body->PlayerDie(other);
                return;
            }
        }
        return;
    }
    if (tag() == Game::Core::Tags::kDandich && other->tag() == Game::Core::Tags::kBattu) Huy();
}
