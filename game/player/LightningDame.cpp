#include "game/player/LightningDame.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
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
    while (TimeShowEffect >= resetLightDame && Enemy) {
        TimeShowEffect -= resetLightDame;
        Enemy->TakeDamage(resetLightDame * lightdame);
    }
}

void SetSizeBulletFighterLighning::Start() {
    if (myline) myline->SetSortingOrder(isTest ? 1 : 0);
}

void SetSizeBulletFighterLighning::LateUpdate() {
    if (!myline || !top) return;
    const sky::Vec3 base = origin ? origin->position() : transform()->position();
    const sky::Vec3 tip = top->position();
    hesotran = tip.y - base.y;
    myline->SetUseWorldSpace(true);
    myline->SetPositionCount(2);
    myline->SetPosition(0, {base.x, base.y, 0.0f});
    myline->SetPosition(1, {base.x, tip.y, 0.0f});
    // The texture runs along the beam; the scroll wraps so it never loses precision.
    m_scroll = std::fmod(m_scroll + kScrollSpeed * sky::Time::deltaTime(), 1.0f);
    myline->material().mainTextureScale = {std::max(hesotran, 0.0f) / kTileLength, 1.0f};
    myline->material().mainTextureOffset = {-m_scroll, 0.0f};
}
