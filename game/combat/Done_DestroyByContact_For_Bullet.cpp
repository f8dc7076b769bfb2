/*
 * Handles an enemy bullet's contacts and its removal. A contact is first filtered by tag, then
 * offered to KillFighter, and only then can the bullet be removed by a shield. KillFighter is
 * static and keeps no state of its own: the game state it changes is what stops a second kill.
 * Both the shield contact and the view edge check in LateUpdate remove the bullet through Huy,
 * which decides whether it really goes back to the pool.
 */
#include "game/combat/Done_DestroyByContact_For_Bullet.h"

#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/collection/ObjectPool.h"
#include "game/combat/ReciclePartical.h"
#include "game/core/GameLayers.h"
#include "game/core/GameplayControl.h"
#include "game/core/MGameManager.h"
#include "game/player/PlayerController.h"
#include "game/waves/InfoWave.h"
#include "game/waves/WaveManager.h"

using Tovrin::Collection::ObjectPool;
namespace Tags = Game::Core::Tags;

namespace {

// Bullets pass through other enemies, pickups and each other.
constexpr std::array<std::string_view, 12> kIgnoredTags = {
    Tags::kEnemy, Tags::kCongmang, Tags::kCongdan, Tags::kPow, Tags::kDandich, "type0",
    "type1",      "type2",         "type3",        "type4",    "type5",        "type6"};

// The wave's entry for the explosion where the fighter dies.
constexpr size_t kFighterExplosion = 6;

bool IsIgnored(const std::string& tag) {
    for (std::string_view ignored : kIgnoredTags) {
        if (tag == ignored) return true;
    }
    return false;
}

}  // namespace

bool Done_DestroyByContact_For_Bullet::KillFighter(sky::Collider2D* other, sky::UseRef<ReciclePartical>* explosionOut) {
    if (other == nullptr || other->tag() != Tags::kPlayer) return false;
    const WaveManager* runner = WaveManager::Instance();
    InfoWave* wave = runner != nullptr ? runner->InforWave() : nullptr;
    Game::Core::MGameManager* manager = Game::Core::MGameManager::Instance();
    // All conditions are tested before anything changes, so a false answer leaves the game state,
    // the player and explosionOut as they were.
    if (wave == nullptr || wave->ListDone.empty() || manager == nullptr ||
        manager->State() != Game::Core::GameState::Playing) {
        return false;
    }
    // Held until the level controller lets play go on: a second hit in this frame does nothing.
    manager->SetState(Game::Core::GameState::Setup);
    Game::Core::PlayerController* player = Game::Core::PlayerController::Instance();
    // The explosion is optional: a list of six entries or fewer, or an empty seventh entry, skips
    // it and the fighter still dies. The scale list is checked separately and falls back to 1.
    if (wave->ExplosionRecicle.size() > kFighterExplosion && wave->ExplosionRecicle[kFighterExplosion] != nullptr) {
        ObjectPool* pool = ObjectPool::instance();
        sky::GameObject* effect = ObjectPool::Spawn(wave->ExplosionRecicle[kFighterExplosion], pool->EnemyBulletParent.get());
        if (effect != nullptr) {
            const float scale = wave->scaleExplosion.size() > kFighterExplosion ? wave->scaleExplosion[kFighterExplosion] : 1.0f;
            effect->transform()->SetPosition(player != nullptr ? player->CurrentPosition() : other->transform()->position());
            effect->transform()->SetLocalScale({scale, scale, scale});
            if (auto* particles = effect->GetComponent<ReciclePartical>()) {
                // Written only when an explosion with this component was spawned; otherwise the
                // caller's earlier reference stays.
                if (explosionOut != nullptr) *explosionOut = particles;
                particles->RunIMethorInGame();
                if (auto* control = Game::Core::GameplayControl::Instance()) control->AddNewMethor(particles);
            }
        }
    }
    // Called after the explosion has been placed, because its position is read from the player.
    if (player != nullptr) player->Dead();
    return true;
}

void Done_DestroyByContact_For_Bullet::Huy() {
    if (DontRecicle) return;
    // A bullet already back in the pool (idle, inactive) stays there.
    if (!gameObject()->activeSelf()) return;
    ObjectPool::Recycle(gameObject());
}

void Done_DestroyByContact_For_Bullet::OnTriggerEnter2D(sky::Collider2D* other) {
    if (other == nullptr || IsIgnored(other->tag())) return;
    // A bullet that kills the fighter flies on.
    if (KillFighter(other, &phatnoInstance)) return;
    // Only bullets tagged kDandich are stopped by the shield; a bullet with another tag flies
    // through it.
    if (CompareTag(std::string(Tags::kDandich)) && other->tag() == Tags::kBattu) Huy();
}

bool Done_DestroyByContact_For_Bullet::IsPastViewEdge(sky::Vec3 position) {
    const sky::Camera* camera = sky::Camera::main();
    // With no main camera no point counts as past the edge, so bullets are not removed this way.
    if (camera == nullptr) return false;
    const sky::Rect view = camera->ViewRect();
    // For a view from -5 to 5 on both axes, a bullet is kept while x is from -6 to 6 and y from -6
    // to 8; a point exactly on a limit is still kept.
    return position.x < view.x - kViewMargin || position.x > view.XMax() + kViewMargin ||
           position.y < view.y - kViewMargin || position.y > view.YMax() + kTopMargin;
}

void Done_DestroyByContact_For_Bullet::LateUpdate() {
    // A bullet with DontRecicle set meets this condition on each frame beyond the edge, and Huy
    // then does nothing.
    if (IsPastViewEdge(transform()->position())) Huy();
}
