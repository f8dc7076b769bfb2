/*
 * Handles a boss made of two bodies that share one health total and fall separately. ResetTwins
 * shows both with their colliders off, and GiveTwinsHealth then splits the total and makes them
 * hittable. CheckTwinsFall drops a twin whose health is under the threshold, and CountBoss tracks
 * how many still stand. The boss ends at a twin's position, either there or through EndAtTwin.
 */
#include "game/bosses/TwinBoss.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/PartKit.h"
#include "game/combat/Done_DestroyByContact.h"

// The mask folds an index onto 0 or 1, so 2 reads twin 0 and 3 reads twin 1. A missing body reads
// as 0 health.
float TwinBoss::TwinHealth(int i) const {
    const Done_DestroyByContact* body = done_DestroyByContact_2[static_cast<size_t>(i & 1)].get();
    return body != nullptr ? body->CurrentHealth() : 0.0f;
}

sky::Transform* TwinBoss::Twin(int i) const {
    sky::GameObject* twin = TwentBoss[static_cast<size_t>(i & 1)].get();
    return twin != nullptr ? twin->transform() : nullptr;
}

sky::SkeletonAnimation* TwinBoss::TwinSkeleton(int i) const {
    const Done_DestroyByContact* body = done_DestroyByContact_2[static_cast<size_t>(i & 1)].get();
    return body != nullptr ? body->Skeleton() : nullptr;
}

void TwinBoss::PlayTwin(int i, const std::string& name, bool loop) const {
    sky::SkeletonAnimation* skeleton = TwinSkeleton(i);
    if (skeleton != nullptr && skeleton->HasAnimation(name)) skeleton->SetAnimation(0, name, loop);
}

void TwinBoss::ShowFallEffect(int i) {
    if (sky::Transform* twin = Twin(i)) Bosses::SpawnExplosion(twin->position(), fallExplosionScale);
}

// The index is not folded here, so it must be a valid twin. The activeSelf test lets a twin fall
// once: a hidden one returns false and leaves CountBoss alone.
bool TwinBoss::DropTwin(int i) {
    sky::GameObject* twin = TwentBoss[static_cast<size_t>(i)].get();
    Done_DestroyByContact* body = done_DestroyByContact_2[static_cast<size_t>(i)].get();
    if (twin == nullptr || body == nullptr || !twin->activeSelf()) return false;
    --CountBoss;
    body->SetCurrentHealth(kTwinThreshold);
    ShowFallEffect(i);
    twin->SetActive(false);
    Bosses::PlaySound(dieSound);
    return true;
}

// A twin that has already fallen is not counted down again, yet its transform still marks where
// the boss ends.
void TwinBoss::EndAtTwin(int i) {
    sky::GameObject* twin = TwentBoss[static_cast<size_t>(i)].get();
    Done_DestroyByContact* body = done_DestroyByContact_2[static_cast<size_t>(i)].get();
    if (body != nullptr) body->SetCurrentHealth(kTwinThreshold);
    if (twin != nullptr && twin->activeSelf()) {
        if (CountBoss > 0) --CountBoss;
        twin->SetActive(false);
    }
    isFire = false;
    EndFromPart(twin != nullptr ? twin->transform() : nullptr);
}

void TwinBoss::CheckTwinsFall() {
    int fellLast = -1;
    for (int i = 0; i < kTwins; ++i) {
        if (TwinHealth(i) >= kTwinThreshold) continue;
        if (!DropTwin(i)) continue;
        // Names the other twin: 1 when twin 0 falls, 0 when twin 1 falls.
        BossType2 = 1 - i;
        time = 0.0f;
        fellLast = i;
        OnTwinFell(i);
    }
    // Requiring a fall in this call keeps later calls from ending the boss again. If both fall
    // together, CountBoss goes from 2 to 0 and fellLast is 1.
    if (fellLast >= 0 && CountBoss <= 0) {
        sky::Log::Info("Both twins fell in one frame; the boss ends at the second");
        isFire = false;
        sky::GameObject* twin = TwentBoss[static_cast<size_t>(fellLast)].get();
        EndFromPart(twin != nullptr ? twin->transform() : nullptr);
    }
}

void TwinBoss::ResetTwins() {
    if (Done_DestroyByContact* main = Body()) main->SetToMyColider(false);
    for (int i = 0; i < kTwins; ++i) {
        if (sky::CircleCollider2D* collider = collider2D_2[static_cast<size_t>(i)].get()) collider->SetEnabled(false);
        if (sky::GameObject* twin = TwentBoss[static_cast<size_t>(i)].get()) twin->SetActive(true);
    }
    isFire = false;
    time = 11.9f;
    CountBoss = kTwins;
}

void TwinBoss::GiveTwinsHealth() {
    for (int i = 0; i < kTwins; ++i) {
        if (Done_DestroyByContact* body = done_DestroyByContact_2[static_cast<size_t>(i)].get()) {
            // A total of 1000 gives each twin 500. The health is set before the collider comes on,
            // so hits meet a body that already has its share.
            body->SetHealthToBoss(static_cast<float>(totalHealth / 2));
            // The link between the twins checks that its far end is in play.
            body->CanbeStop = true;
        }
        if (sky::CircleCollider2D* collider = collider2D_2[static_cast<size_t>(i)].get()) collider->SetEnabled(true);
    }
}
