/*
 * Moves a border down the screen and carries its pieces along as children. A pooled border is set
 * up by SpawBorder, which derives speed and lifetime from the firing period, while a hand-built
 * one sets itself up in OnEnable from the children it already has. Both go through MakePieces,
 * which fills the lists a and b, and then set m_live so that Update begins to move them. When a
 * pooled border's time runs out, GoBack returns the pieces and then the border to the pool.
 */
#include "game/waves/Each_Indifferent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/collection/ObjectPool.h"
#include "game/collection/RVDebug.h"
#include "game/waves/Childr.h"

using Tovrin::Collection::ObjectPool;

void Each_Indifferent::OnEnable() {
    // A pooled border has no firing period yet at this point, so it waits for SpawBorder.
    if (isRecicle) return;
    OldTimeToLive = kHandBuiltLife;
    MakePieces(MyType, a, 0);
    // The second list begins at child 2, so the two lists use separate children only while MyType
    // has at most two records.
    MakePieces(TypeMove, b, 2);
    m_live = true;
}

void Each_Indifferent::SpawBorder(float FireRate) {
    // Written as a negated test so that NaN is caught along with zero and negatives; infinity
    // needs the second check.
    if (!(FireRate > 0.0f) || !std::isfinite(FireRate)) {
        RVDebug::LogWarning(sky::Log::Format("Each_Indifferent: firing period %g is not a time; using 1 s",
                                             static_cast<double>(FireRate)));
        FireRate = 1.0f;
    }
    // Speed and lifetime cancel out, so a border falls 20 units whatever the period: at 0.5 s it
    // falls at 8 units a second for 2.5 s.
    Speedy = kFall / FireRate;
    OldTimeToLive = kLifePeriods * FireRate;
    MakePieces(MyType, a, 0);
    MakePieces(TypeMove, b, 2);
    m_live = true;
}

void Each_Indifferent::MakePieces(const std::vector<Type_Move_Indifferent>& records, std::vector<Piece>& into,
                                  size_t firstChild) {
    into.clear();
    sky::Transform* self = transform();
    const size_t n = std::min(records.size(), kMaxPieces);
    for (size_t i = 0; i < n; ++i) {
        const Type_Move_Indifferent& record = records[i];
        sky::GameObject* piece = nullptr;
        if (isRecicle) {
            if (Border == nullptr) {
                RVDebug::LogWarning("Each_Indifferent: no piece template; the border has no pieces");
                return;
            }
            const sky::Vec3 at = self->position() + sky::Vec3{record.Trans.x, record.Trans.y, 0.0f};
            piece = ObjectPool::Spawn(Border, sky::Vec3{at.x, at.y, 0.0f}, sky::Quat::Euler(record.Euler));
        } else if (firstChild + i < static_cast<size_t>(self->childCount())) {
            piece = self->GetChild(static_cast<int>(firstChild + i))->gameObject();
        }
        // A record with no matching child is skipped, so a list can be shorter than its records
        // and their indexes need not match.
        if (piece == nullptr) continue;
        if (auto* sprite = piece->GetComponent<sky::SpriteRenderer>(); sprite != nullptr && record.sprite) {
            sprite->SetSprite(record.sprite);
        }
        if (auto* mover = piece->GetComponent<Childr>()) mover->TurnOnRotate(record.Type, record.Speed);
        piece->transform()->SetLocalScale(record.Scale);
        piece->transform()->SetParent(self, true);
        into.emplace_back(piece);
    }
}

void Each_Indifferent::Update() {
    if (!m_live) return;
    const float dt = sky::Time::deltaTime();
    sky::Transform* self = transform();
    sky::Vec3 p = self->position();
    p.y -= Speedy * dt;
    self->SetPosition(p);
    // A hand-built border keeps falling, with no countdown.
    if (!isRecicle) return;
    OldTimeToLive -= dt;
    if (OldTimeToLive <= 0.0f) GoBack();
}

// Clearing m_live first stops Update from moving a border that lies in the pool. Pieces go back
// one by one before their parent, and the emptied lists keep no handles to objects the pool may
// hand out again. The border's own recycling comes last because nothing here may use it
// afterwards.
void Each_Indifferent::GoBack() {
    m_live = false;
    for (std::vector<Piece>* pieces : {&a, &b}) {
        for (const Piece& piece : *pieces) {
            if (piece.get() != nullptr) ObjectPool::Recycle(piece);
        }
        pieces->clear();
    }
    ObjectPool::Recycle(gameObject());
}
