#include "game/combat/Electric.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "game/collection/RVDebug.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/core/GameLayers.h"
#include "game/waves/InfoWave.h"
#include "game/waves/WaveManager.h"

void Electric::FindParts() {
    if (m_partsFound) return;
    m_partsFound = true;
    if (!line) line = GetComponentInChildren<sky::LineRenderer>(true);
    if (!circle) circle = GetComponent<sky::CircleCollider2D>();
    if (colliderMask == 0) colliderMask = sky::Physics2D::LayerMask({Game::Core::Layers::kEnemy});
    if (colliderMaskPlayer == 0) colliderMaskPlayer = sky::Physics2D::LayerMask({Game::Core::Layers::kPlayer});
    if (!Group0) {
        const WaveManager* runner = WaveManager::Instance();
        const InfoWave* wave = runner != nullptr ? runner->InforWave() : nullptr;
        if (wave != nullptr) Group0 = wave->groupenemy[0];
    }
}

bool Electric::IsCreature() const {
    const auto* body = dynamic_cast<const Done_DestroyByContact*>(this);
    return body == nullptr || body->isEnemy;
}

void Electric::ClearBeam() {
    if (sky::LineRenderer* beam = line.get()) beam->SetPositionCount(0);
}

bool Electric::SearchRight(float reach) {
    const sky::Vec3 at = transform()->position();
    const float startX = at.x + R * transform()->lossyScale().x + kSearchGap;
    targetBegin = sky::Physics2D::Linecast({startX, at.y}, {at.x + reach, at.y}, colliderMask);
    auto* hitBody = targetBegin.collider != nullptr ? targetBegin.collider->GetComponent<Done_DestroyByContact>() : nullptr;
    if (hitBody == nullptr || hitBody == this) return false;
    partner = hitBody;
    return true;
}

void Electric::BeginRayCast() {
    FindParts();
    sky::CircleCollider2D* collider = circle.get();
    if (collider == nullptr) return;
    findSuccess = false;
    R = collider->radius();
    switch (TYPE_OF_ELECTRIC) {
        case 0:
            findSuccess = SearchRight(kSearchReach);
            break;
        case 1:
            if (IsCreature()) break;
            findSuccess = SearchRight(kMeteoriteReach);
            if (!findSuccess) ClearBeam();
            break;
        case 2:
            RVDebug::Log("VAO DAY2");
            findSuccess = static_cast<bool>(partner);
            break;
        case 3: {
            if (IsCreature()) break;
            sky::Transform* group = Group0.get();
            if (group != nullptr && group->childCount() >= 2) {
                partner = group->GetChild(group->childCount() - 2)->gameObject()->GetComponent<Done_DestroyByContact>();
                findSuccess = static_cast<bool>(partner);
            } else {
                partner = {};
                findSuccess = false;
                ClearBeam();
            }
            break;
        }
        default:
            break;
    }
}

void Electric::StopElectric() {
    findSuccess = false;
    isshooting = false;
    ClearBeam();
    partner = {};
}

void Electric::OnDisable() { StopElectric(); }

void Electric::SetMaterial(const sky::Material& material, int layerMask, float scale) {
    FindParts();
    if (sky::LineRenderer* beam = line.get()) beam->SetMaterial(material);
    colliderMaskPlayer = layerMask;
    SetTextureScale = scale;
}

sky::Routine Electric::DelayBeginRayCast() {
    co_await sky::NextFrame();
    BeginRayCast();
}

void Electric::ElectricStep() {
    if (findSuccess) {
        Done_DestroyByContact* other = partner.get();
        // A partner that stopped or went back to the pool ends the link for good.
        if (other == nullptr || !other->CanbeStop) {
            StopElectric();
        } else if (gameObject()->activeInHierarchy() && other->gameObject()->activeInHierarchy()) {
            sky::LineRenderer* beam = line.get();
            const sky::Vec3 from = transform()->position();
            const sky::Vec3 to = other->transform()->position();
            if (beam != nullptr) {
                beam->SetUseWorldSpace(true);
                beam->SetPositionCount(2);
                beam->SetPosition(0, from);
                beam->SetPosition(1, to);
                const float t = static_cast<float>(sky::Time::time());
                const float length = (to - from).Length();
                // Both wrap: the offset scrolls within one repeat, the tiling swings within a period.
                const float k = TYPE_OF_ELECTRIC == 2 ? SetTextureScale : sky::Mathf::PingPong(t, kTilingPeriod) * SetTextureScale;
                beam->material().mainTextureOffset = {sky::Mathf::Repeat(t * SetTextureOffset, 1.0f), 0.0f};
                beam->material().mainTextureScale = {std::max(length * k / 100.0f, 0.01f), 1.0f};
            }
            target = sky::Physics2D::Linecast({from.x, from.y}, {to.x, to.y}, colliderMaskPlayer);
            isshooting = target.collider != nullptr;
            if (isshooting) {
                RVDebug::Log("Player die by Electric");
                if (auto* body = dynamic_cast<Done_DestroyByContact*>(this)) body->PlayerDie(target.collider);
            }
        } else {
            ClearBeam();
            if (!IsCreature()) findSuccess = false;
        }
    }
    if (BEGIN_TEST_ELECTRIC) {
        BEGIN_TEST_ELECTRIC = false;
        BeginRayCast();
    }
}
