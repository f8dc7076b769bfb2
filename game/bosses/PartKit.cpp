/*
 * Assembles the separate bodies of multi-part bosses and gives them shared helpers for explosions
 * and aiming. A part is built with its collider off and returned to its owner, which decides when
 * it can be touched. Parts and SpawnExplosion draw on the same explosion template.
 */
#include "game/bosses/PartKit.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/collection/ObjectPool.h"
#include "game/combat/ReciclePartical.h"
#include "game/core/GameLayers.h"
#include "game/core/GameplayControl.h"
#include "game/player/PlayerController.h"
#include "game/waves/EnemyLook.h"

using Tovrin::Collection::ObjectPool;

namespace Bosses {

namespace {
constexpr float kPartExplosionScale = 1.3f;
}

Done_DestroyByContact* AddPartBody(sky::Transform* parent, const PartLayout& layout) {
    sky::GameObject* object = sky::GameObject::Create(layout.name, parent);
    object->transform()->SetLocalPosition(layout.local);
    object->SetTag(std::string(Game::Core::Tags::kEnemy));
    object->SetLayer(Game::Core::Layers::kEnemy);
    auto* collider = object->AddComponent<sky::CircleCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetRadius(layout.radius);
    // Until the owner enables the collider, the part cannot be touched.
    collider->SetEnabled(false);
    auto* body = object->AddComponent<Done_DestroyByContact>();
    body->Mycollider2D = collider;
    body->isBoss = true;
    body->specialBoss = layout.kind;
    body->NoMiniBoss1Part = layout.partNumber;
    body->phatnoRecicle = ReciclePartical::DefineExplosionTemplate();
    body->ScaleExplosion = kPartExplosionScale;
    // Without a rig the part has no picture and skeletonEnemy is left unset.
    if (!layout.rig.empty()) {
        sky::GameObject* anim = sky::GameObject::Create("Anim", object->transform());
        // The look is scaled on its own child, so lookScale does not alter the collider's radius.
        anim->transform()->SetLocalScale({layout.lookScale, layout.lookScale, 1.0f});
        auto* skeleton = anim->AddComponent<sky::SkeletonAnimation>();
        EnemyLook::SetRig(*skeleton, layout.rig);
        skeleton->SetInitialSkinName(layout.skin);
        skeleton->Initialize();
        anim->AddComponent<sky::SkeletonRenderer>()->SetSortingOrder(layout.sortingOrder);
        skeleton->SetAnimation(0, "idle", true);
        body->skeletonEnemy = skeleton;
    }
    return body;
}

// Does nothing without a pool or a spawned object. A pooled effect may carry its last use's
// placement, so position and scale are set before it is started.
void SpawnExplosion(sky::Vec3 position, float scale) {
    ObjectPool* pool = ObjectPool::instance();
    if (pool == nullptr) return;
    sky::GameObject* effect = ObjectPool::Spawn(ReciclePartical::DefineExplosionTemplate(), pool->EffectParent.get());
    if (effect == nullptr) return;
    effect->transform()->SetPosition(position);
    effect->transform()->SetLocalScale({scale, scale, scale});
    if (auto* particles = effect->GetComponent<ReciclePartical>()) {
        particles->RunIMethorInGame();
        // Registered after starting; without a GameplayControl the effect has still been started.
        if (auto* control = Game::Core::GameplayControl::Instance()) control->AddNewMethor(particles);
    }
}

sky::Transform* FighterTransform() {
    Game::Core::PlayerController* player = Game::Core::PlayerController::Instance();
    return player != nullptr ? player->transform() : nullptr;
}

// Without a fighter this gives {0, -3, 0}, so callers need no null test, whereas FighterTransform
// returns null.
sky::Vec3 FighterPosition() {
    const Game::Core::PlayerController* player = Game::Core::PlayerController::Instance();
    return player != nullptr ? player->CurrentPosition() : sky::Vec3{0.0f, -3.0f, 0.0f};
}

// From {0, 0} to {0, -3} atan2 gives -90, so the result is 0: the bottom already points there. A
// target at {2, 0} gives 90. Results run from -90 to 270 and jump when the target crosses directly
// left.
float FacingAngle(sky::Vec3 from, sky::Vec3 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * 180.0f / 3.14159265f + 90.0f;
}

}  // namespace Bosses
