/*
 * Runs a boss that teleports at intervals and throws crates in threes from its two hands after it
 * arrives. Update only times the teleport animation; the rest is chained through animation events
 * in HandleEvent_Tu, where one event hides and moves the body and pairs of events grab crates and
 * release them. Grab and Release share the bullet slots, 0 to 2 for the right hand and 3 to 5 for
 * the left, and the stored hand position that direction and strength are worked out from.
 * CountTime counts the grabs and decides when a round ends. Events have no effect until
 * RunIMethorInGame raises isCanbeStop.
 */
#include "game/bosses/MiniBoss4.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/BossTables.h"
#include "game/collection/ObjectPool.h"
#include "game/collection/SupportFunction.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/combat/Done_DestroyByContact_For_Bullet.h"
#include "game/core/GameLayers.h"
#include "game/core/MGameManager.h"

using Game::Core::GameMode;
using Game::Core::MGameManager;
using Tovrin::Collection::ObjectPool;

namespace {

constexpr int kCrateSortingOrder = 13;
constexpr float kCrateRadius = 0.2f;

void BuildCrate(sky::GameObject& root) {
    root.SetName("Boss23Crate");
    root.SetTag(std::string(Game::Core::Tags::kDandich));
    root.SetLayer(Game::Core::Layers::kEnemyBullet);
    auto* renderer = root.AddComponent<sky::SpriteRenderer>();
    renderer->SetSprite(sky::SpriteLibrary::Load("Sprites/Boss/Boss23/crate"));
    renderer->SetSortingOrder(kCrateSortingOrder);
    auto* collider = root.AddComponent<sky::CircleCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetRadius(kCrateRadius);
    auto* body = root.AddComponent<sky::Rigidbody2D>();
    body->SetBodyType(sky::RigidbodyType2D::Dynamic);
    body->SetUseAutoMass(false);
    // With a mass of 1, the impulse given in Release equals the change in velocity.
    body->SetMass(1.0f);
    body->SetGravityScale(ThrownCrate::kGravity);
    body->SetAngularDrag(0.3f);
    // It kills the fighter it touches and goes back to the pool once it is off the screen.
    root.AddComponent<Done_DestroyByContact_For_Bullet>();
    // Grab and Release switch the crate's physics off and on through this handle.
    root.AddComponent<ThrownCrate>()->body = body;
}

bool IsDaily() {
    const MGameManager* manager = MGameManager::Instance();
    return manager != nullptr && manager->Mode() == GameMode::DailyChallenger;
}

float Length(sky::Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

namespace Bosses {

// Splits the range into nine equal steps: 8.0 to 12.5 gives 0.5 a row, so row 4 gets 10.0. A table
// of another size stays as it is.
void InterpolateDaily(std::vector<MiniBoss4::Info_Dificulty_Boss>& daily) {
    if (daily.size() != static_cast<size_t>(BaseBoss::kRaidRows)) return;
    const float first = daily.front().Force;
    const float last = daily.back().Force;
    for (int r = 0; r < BaseBoss::kRaidRows; ++r)
        daily[static_cast<size_t>(r)].Force = first + (last - first) / 9.0f * static_cast<float>(r);
}

}  // namespace Bosses

sky::Template* ThrownCrate::Template() {
    if (!sky::Templates::Has(kTemplate)) sky::Templates::Define(kTemplate, BuildCrate);
    return sky::Templates::Get(kTemplate);
}

void ThrownCrate::EnsurePool() { ObjectPool::CreatePool(Template(), kPoolSize); }

void MiniBoss4::OnRecord(const Bosses::BossRecord&) {
    // The throw's strength by difficulty: harder crates fly further and faster.
    InfoBoss = {{8.0f}, {9.5f}, {11.0f}, {10.0f}, {11.5f}, {12.5f}};
    // Rows 0 to 8 start out equal and only the last differs; Settemplate turns them into an even
    // slope.
    templateBossDailyChallenger2 = std::vector<Info_Dificulty_Boss>(kRaidRows, Info_Dificulty_Boss{8.0f});
    templateBossDailyChallenger2.back() = {12.5f};
    // Settemplate runs when the object wakes.
    Settemplate();
}

const MiniBoss4::Info_Dificulty_Boss& MiniBoss4::InfoRow() const {
    return Bosses::RowAt(InfoBoss, dokho, "MiniBoss4 InfoBoss", m_loggedRow);
}

void MiniBoss4::Settemplate() { Bosses::InterpolateDaily(templateBossDailyChallenger2); }

void MiniBoss4::Start() {
    DefaultState();
    if (sky::SkeletonAnimation* skeleton = Boss.get()) {
        m_events = skeleton->OnAnyEvent([this](const sky::AnimationEvent& e) { HandleEvent_Tu(e.name); });
    }
}

void MiniBoss4::RunIMethorInGame() {
    isCanbeStop = true;
    OnSetUpBoss();
}

void MiniBoss4::Stop() {
    if (!isCanbeStop) return;
    // Dropped before the clean-up: DefaultState reads it and then does not open the body, and a
    // teleport still under way does nothing on arrival.
    isCanbeStop = false;
    OnDisableBoss();
}

void MiniBoss4::OnSetUpBoss() {
    ThrownCrate::EnsurePool();
    BeGinSetUpBoss();
    // Set aside before the daily swap for OnDisableBoss to restore. SetfireRate reads its row
    // after the swap.
    cache2 = InfoBoss;
    if (IsDaily() && gameObject()->activeInHierarchy() && !templateBossDailyChallenger2.empty())
        InfoBoss = templateBossDailyChallenger2;
    SetfireRate();
}

// DefaultState clears isFire, so the flag is raised only at the end. The row's Force becomes
// Speed, the factor on the crates' impulse in Release.
void MiniBoss4::SetfireRate() {
    DefaultState();
    SetLooped(0);
    Speed = InfoRow().Force;
    // This boss never sways: it moves only by teleport.
    PauseMoves();
    isFire = true;
}

void MiniBoss4::DefaultState() {
    // The clock starts at 12 s and not at zero, so the first teleport comes sooner than the later
    // ones.
    CountSeconds = 12.0f;
    isFire = false;
    // Crates keep their slots after a throw, so those in flight are called back as well as those
    // in the hands.
    for (auto& crate : bullet) {
        if (ThrownCrate* c = crate.get()) ObjectPool::Recycle(c->gameObject());
        crate = {};
    }
    CountTime = 0;
    // Before its start the body is still flying in and stays closed to hits.
    if (isCanbeStop) BatAnhVaColider();
}

void MiniBoss4::OnDisableBoss() {
    if (!cache2.empty()) InfoBoss = cache2;
    DisableBoss();
    DefaultState();
    if (Game::Core::AudioManager* audio = Game::Core::AudioManager::Instance()) audio->StopSFX(disapperSound.PlaySource);
}

// A missing body or collider reads as closed.
bool MiniBoss4::IsOpenToHits() const {
    const Done_DestroyByContact* body = Body();
    const auto* collider = body != nullptr ? body->Mycollider2D.get() : nullptr;
    return collider != nullptr && collider->enabled();
}

void MiniBoss4::BatAnhVaColider() {
    if (Done_DestroyByContact* body = Body()) body->SetToMyColider(true);
    for (const auto& image : mau) {
        if (sky::GameObject* o = image.get()) o->SetActive(true);
    }
}

// Hides the images and closes the body for the length of the teleport. The end of the tween calls
// BatAnhVaColider, which undoes both.
void MiniBoss4::TatAnhVaColider() {
    Bosses::PlaySound(disapperSound);
    if (Done_DestroyByContact* body = Body()) body->SetToMyColider(false);
    for (const auto& image : mau) {
        if (sky::GameObject* o = image.get()) o->SetActive(false);
    }
}

// An index outside animation_ is ignored and the current animation goes on. The animation plays
// once, so what follows depends on the events it raises.
void MiniBoss4::SetOnce(int index) {
    sky::SkeletonAnimation* skeleton = Boss.get();
    if (skeleton == nullptr || index < 0 || index >= static_cast<int>(animation_.size())) return;
    skeleton->SetTimeScale(1.0f);
    skeleton->SetAnimation(0, animation_[static_cast<size_t>(index)], false);
}

void MiniBoss4::SetLooped(int index) {
    sky::SkeletonAnimation* skeleton = Boss.get();
    if (skeleton == nullptr || index < 0 || index >= static_cast<int>(animation_.size())) return;
    skeleton->SetTimeScale(1.0f);
    skeleton->SetAnimation(0, animation_[static_cast<size_t>(index)], true);
}

void MiniBoss4::Update() {
    BaseUpdate();
    // Done before the isFire test, so the hands stay on the rig even while the boss is not firing.
    FollowHands();
    if (!isFire) return;
    CountSeconds += sky::Time::deltaTime();
    if (CountSeconds >= kTeleportEvery) {
        CountSeconds = 0.0f;
        SetOnce(1);
    }
}

// Places the two hand transforms on the rig's bones; crates that Grab has parented to them are
// carried along.
void MiniBoss4::FollowHands() {
    const sky::SkeletonAnimation* skeleton = Boss.get();
    if (skeleton == nullptr) return;
    if (sky::Transform* right = tayphai.get()) right->SetPosition(skeleton->BoneWorldPosition(handBoneRight));
    if (sky::Transform* left = taytrai.get()) left->SetPosition(skeleton->BoneWorldPosition(handBoneLeft));
}

// Sideways spread within a group of three: -1, 0, 1 for slots 0 to 2 and 1, 0, -1 for slots 3 to
// 5. Any other k returns the value left by an earlier call.
sky::Vec3 MiniBoss4::NOofEnemy(int k) {
    switch (k) {
        case 0:
        case 5: leftOrRight = {-1.0f, 0.0f, 0.0f}; break;
        case 1:
        case 4: leftOrRight = {0.0f, 0.0f, 0.0f}; break;
        case 2:
        case 3: leftOrRight = {1.0f, 0.0f, 0.0f}; break;
        default: break;
    }
    return leftOrRight;
}

void MiniBoss4::HandleEvent_Tu(const std::string& name) {
    // A stopped boss (or one not started yet) ignores what its rig still plays.
    if (!isCanbeStop || events.size() < 5) return;
    // Brings the hands up to date for this event, because Grab and Release measure the throw from
    // their positions.
    FollowHands();
    if (name == events[0]) {
        ++m_teleports;
        const float aspect = SupportFunction::FixedScreenAspect();
        // The aspect widens x and lowers y by the same factor: 1.2 gives x from -2.4 to 2.4 and y
        // from 0 to 3.5.
        const float x = sky::Random::Range(-2.0f, 2.0f) * aspect;
        const float y = sky::Random::Range(0.0f, 4.2f) / aspect;
        TatAnhVaColider();
        // The fight or the boss may end before the tween does, so the callback holds a checked
        // handle. A stopped boss must not open up or start throwing again.
        const sky::Ref<MiniBoss4> self(this);
        sky::Tweens::Move(transform(), {x, y, 0.0f}, kTeleportSeconds).SetTarget(gameObject()).OnComplete([self] {
            MiniBoss4* boss = self.get();
            if (boss == nullptr || !boss->isCanbeStop) return;
            boss->BatAnhVaColider();
            // The parity of CountTime carries the alternation over the teleport: an even count
            // plays animation 2, an odd one animation 3.
            boss->SetOnce(boss->CountTime % 2 == 1 ? 3 : 2);
        });
    }
    if (name == events[3]) {
        Bosses::PlaySound(attackSound);
        Grab(0, tayphai.get(), BeginRight);
    }
    if (name == events[1]) {
        // A count of 5 ends the round in the looped animation until the next teleport. Counting
        // from 0, the first round has five grabs; later ones run 0 to 5 and have six, if no
        // teleport cuts in.
        if (CountTime == 5) SetLooped(0);
        else SetOnce(3);
        Release(0, tayphai.get(), BeginRight, CountTime != 5);
    }
    if (name == events[4]) {
        Bosses::PlaySound(disapperSound);
        Grab(3, taytrai.get(), BeginLeft);
    }
    if (name == events[2]) {
        if (CountTime == 5) SetLooped(0);
        else SetOnce(2);
        Release(3, taytrai.get(), BeginLeft, false);
    }
}

void MiniBoss4::Grab(int first, sky::Transform* hand, sky::Vec3& begin) {
    // Advanced before the hand is checked, so a missing hand does not hold up the round.
    CountTime = (CountTime + 1) % 6;
    if (hand == nullptr) return;
    for (int k = first; k < first + 3; ++k) {
        auto& slot = bullet[static_cast<size_t>(k)];
        ThrownCrate* crate = slot.get();
        // A crate from the last throw that is still in play is pulled back into the hand, and only
        // empty slots draw on the pool. If no crate can be had, the slot stays empty and Release
        // skips it.
        if (crate == nullptr) {
            crate = ObjectPool::Spawn<ThrownCrate>(ThrownCrate::Template(), hand);
            if (crate == nullptr) continue;
            slot = crate;
        } else {
            crate->transform()->SetParent(hand, false);
        }
        crate->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        crate->transform()->SetLocalRotation(sky::Quat::Identity());
        if (sky::Rigidbody2D* body = crate->body.get()) {
            body->SetVelocity({0.0f, 0.0f});
            body->SetAngularVelocity(0.0f);
            // Held in the claw, it rides with the hand and not with the physics.
            body->Sleep();
            body->SetSimulated(false);
        }
    }
    // Release measures the hand's travel from this point, so a release needs a grab by the same
    // hand before it.
    begin = hand->position();
}

void MiniBoss4::Release(int first, sky::Transform* hand, const sky::Vec3& begin, bool squared) {
    if (hand == nullptr) return;
    // The hand's travel since the grab sets both direction and strength. Squared, a travel of 2
    // counts as 4 and one of 0.5 as 0.25, so long swings gain and short ones lose.
    const sky::Vec3 travel = hand->position() - begin;
    const float travelLength = Length(travel);
    const float strength = squared ? travelLength * travelLength : travelLength;
    sky::Transform* parent = AllBullet.get();
    if (parent == nullptr) parent = ObjectPool::instance()->EnemyBulletParent.get();
    for (int k = first; k < first + 3; ++k) {
        ThrownCrate* crate = bullet[static_cast<size_t>(k)].get();
        if (crate == nullptr) continue;
        // The crate leaves the hand before its physics are switched on; otherwise the hand would
        // go on carrying it.
        crate->transform()->SetParent(parent, true);
        const size_t i = static_cast<size_t>(k);
        // With a travel of (0, -2), slots 0 to 2 aim along (-1, -2), (0, -2) and (1, -2). Only the
        // direction is kept, so the three get an equal push. A vector of no length gives no push
        // instead of a division by zero.
        distance[i] = travel + NOofEnemy(k);
        const float length = Length(distance[i]);
        const sky::Vec3 dir = length > 1e-5f ? distance[i] * (1.0f / length) : sky::Vec3{};
        sky::Rigidbody2D* body = crate->body.get();
        if (body == nullptr) continue;
        body->SetSimulated(true);
        body->WakeUp();
        // A strength of 2 and a Speed of 8 add 16 units per second to a crate of mass 1.
        body->AddForce({dir.x * strength * Speed, dir.y * strength * Speed}, sky::ForceMode2D::Impulse);
        // The spin grows across the group by factors of 1, 1.5 and 2, and with the length of the
        // slot's own vector.
        body->AddTorque((1.0f + 0.5f * static_cast<float>(k - first)) * length * Speed_angle, sky::ForceMode2D::Impulse);
        // Counts crates and not releases, so a full hand adds three.
        ++m_throws;
    }
}
