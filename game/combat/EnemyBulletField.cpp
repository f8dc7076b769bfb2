/*
 * Decides what a pooled bullet does when it touches the player. Start installs that rule in the
 * bullet pool, Update keeps the pool's targets matched to the current player instance, and
 * OnDestroy withdraws them through the ids kept in m_targets.
 */
#include "game/combat/EnemyBulletField.h"

#include <vector>

#include "engine/bullet/BulletPool.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/combat/Done_DestroyByContact_For_Bullet.h"
#include "game/core/GameLayers.h"
#include "game/player/PlayerController.h"

void EnemyBulletField::Start() {
    sky::BulletPool& pool = sky::BulletPool::Get();
    // A bullet that kills the fighter keeps flying; only the shield takes bullets away.
    pool.SetReleaseOnHit(false);
    pool.SetContactHandler(this, [](const sky::BulletHit& hit) {
        sky::CircleCollider2D* collider = hit.collider.get();
        if (collider == nullptr) return;
        if (collider->tag() == Game::Core::Tags::kBattu) {
            sky::BulletPool::Get().Release(hit.bullet);
            return;
        }
        Done_DestroyByContact_For_Bullet::KillFighter(collider);
    });
}

void EnemyBulletField::Update() {
    Game::Core::PlayerController* player = Game::Core::PlayerController::Instance();
    // Checked every frame, since the player may appear after Start or be replaced by another
    // instance.
    if (player == nullptr || player == m_player.get()) return;
    Register(*player);
}

void EnemyBulletField::Register(Game::Core::PlayerController& player) {
    // The old player's ids must go first, or they would mix with the new ones in m_targets.
    Unregister();
    m_player = &player;
    sky::BulletPool& pool = sky::BulletPool::Get();
    for (sky::CircleCollider2D* collider : player.gameObject()->GetComponentsInChildren<sky::CircleCollider2D>(true)) {
        const std::string& tag = collider->tag();
        if (tag != Game::Core::Tags::kPlayer && tag != Game::Core::Tags::kBattu) continue;
        // An id of 0 is not kept, so Unregister later removes only targets the pool accepted.
        if (const int id = pool.AddTarget(collider); id != 0) m_targets.push_back(id);
    }
}

void EnemyBulletField::Unregister() {
    if (sky::BulletPool* pool = sky::BulletPool::Find()) {
        for (int id : m_targets) pool->RemoveTarget(id);
    }
    m_targets.clear();
}

void EnemyBulletField::OnDestroy() { Unregister(); }
