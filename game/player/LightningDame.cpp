/*
 * Casts a line up from the player each frame, places this object at the beam's tip and deals
 * damage in fixed ticks to the enemy it meets. The second class draws the beam: it stretches a
 * sprite between the origin and the top transform, using a width set from outside. Open and Close
 * switch the object, its looping sound and the light together.
 */
#include "game/player/LightningDame.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/player/PlayerController.h"

void LightningDame::Open() {
    gameObject()->SetActive(true);
    if (auto* sound = Game::Core::AudioManager::Instance()) sound->PlaySFX(shootAudio, true);
    if (Light) Light->SetActive(true);
}

void LightningDame::Close() {
    gameObject()->SetActive(false);
    if (auto* sound = Game::Core::AudioManager::Instance()) sound->StopSFX(shootAudio.PlaySource);
    if (Light) Light->SetActive(false);
    // Forgetting the target here keeps a reopened beam from starting with a stale enemy before its
    // next cast.
    Enemy = {};
    vacham = false;
}

void LightningDame::Start() {
    if (!Player) {
        if (auto* player = Game::Core::PlayerController::Instance()) Player = player->gameObject();
    }
}

void LightningDame::Update() {
    if (!Player) return;
    const sky::Vec2 from = Player->transform()->position().XY();
    const sky::RaycastHit2D hit = sky::Physics2D::Linecast(from, from + sky::Vec2(0.0f, kReach), colliderMask);
    vacham = static_cast<bool>(hit);
    if (!hit) {
        Enemy = {};
        // With nothing hit, the tip goes to a fixed world height of 10.25, not to a distance above
        // the player.
        transform()->SetPosition({from.x, kTopWhenFree, 0.0f});
        return;
    }
    transform()->SetPosition({hit.point.x, hit.point.y + kAboveHit, 0.0f});
    // Only an enemy body takes the beam's damage; anything else on the layer just stops it.
    Done_DestroyByContact* body = hit.collider->gameObject()->GetComponentInParent<Done_DestroyByContact>();
    Enemy = body;
    if (body == nullptr || !Player->activeInHierarchy()) return;
    // Damage follows beam time, whatever the frame rate: one tick for every tick length elapsed.
    TimeShowEffect += sky::Time::deltaTime();
    // With the default tick of 0.05, a frame of 0.12 deals two ticks and carries 0.02 over. At 100
    // damage per second each tick takes 5. Enemy is tested again every round because a tick may
    // destroy the body.
    while (TimeShowEffect >= resetLightDame && Enemy) {
        TimeShowEffect -= resetLightDame;
        Enemy->TakeDamage(resetLightDame * lightdame);
    }
}

void SetSizeBulletFighterLighning::Start() {
    if (mysprite) mysprite->SetSortingOrder(mysprite->sortingOrder() + (isTest ? 1 : 0));
}

void SetSizeBulletFighterLighning::LateUpdate() {
    if (!mysprite || !top) return;
    const sky::Vec3 base = origin ? origin->position() : transform()->position();
    // Clamped at zero so a top below the base gives an empty beam, not a mirrored one.
    hesotran = std::max(top->position().y - base.y, 0.0f);
    if (ball) ball->SetPosition({base.x, base.y + kBallAbove, 0.0f});
    // The sprite is placed halfway up, so that stretching it reaches both ends.
    transform()->SetPosition({base.x, base.y + hesotran * 0.5f, 0.0f});
    transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
    const sky::Vec3 parentScale = transform()->parent() != nullptr ? transform()->parent()->lossyScale() : sky::Vec3(1, 1, 1);
    // After the quarter turn local x runs upward, so the length goes in x and is divided by the
    // parent's y scale, and the width the other way round. A length of 6.4 under an unscaled
    // parent gives 6.4 / 1.28 = 5.
    transform()->SetLocalScale({hesotran / kArtLength / parentScale.y, width / kArtWidth / parentScale.x, 1.0f});
    // The bolt flips at a steady beat so it crackles without drifting.
    m_crackle += sky::Time::deltaTime();
    if (m_crackle >= kCrackleSeconds) {
        m_crackle = 0.0f;
        mysprite->SetFlipY(!mysprite->flipY());
    }
}
