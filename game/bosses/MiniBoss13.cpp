/*
 * Runs a boss that combines lock-on shot lines with phases of homing missiles, and the missiles
 * themselves. Setup picks a difficulty row and turns it into shot parameters and per-missile
 * numbers; Update then counts out the launches on two clocks scaled by heso. Missiles come from an
 * object pool, steer on their own, and go back when their time runs out or they are shot down. A
 * lost missile calls back into its boss, which restarts the shot routine or brings the next phase
 * forward. Stop must clear the fighting flag before the missiles are recycled, so that those calls
 * are not made.
 */
#include "game/bosses/MiniBoss13.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/bosses/BossTables.h"
#include "game/bosses/InfoBulletBossRender.h"
#include "game/collection/ObjectPool.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/combat/ReciclePartical.h"
#include "game/core/GameLayers.h"
#include "game/core/GameplayControl.h"
#include "game/core/MGameManager.h"
#include "game/player/PlayerController.h"

using Game::Core::GameMode;
using Game::Core::GameState;
using Game::Core::MGameManager;
using Tovrin::Collection::ObjectPool;

namespace {

constexpr int kMissileSortingOrder = 13;
constexpr float kMissileRadius = 0.2f;
constexpr float kMissileExplosionScale = 0.55f;
// The box the fighter must be in for the missiles to chase it.
constexpr float kBoxHalfWidth = 3.0f;
constexpr float kBoxHalfHeight = 6.0f;
constexpr sky::Vec3 kAboveThePlayField{0.0f, 10.0f, 0.0f};

// ResetPose finds the children by index, so the order in which the pictures are added is part of
// the missile's layout.
void AddPicture(sky::GameObject& root, const char* name, const char* sprite, sky::Vec3 local) {
    sky::GameObject* child = sky::GameObject::Create(name, root.transform());
    child->transform()->SetLocalPosition(local);
    auto* renderer = child->AddComponent<sky::SpriteRenderer>();
    renderer->SetSprite(sky::SpriteLibrary::Load(sprite));
    renderer->SetSortingOrder(kMissileSortingOrder);
}

// Builds the object behind Template(). The collider is a trigger on a kinematic body without
// gravity, so the missile moves by the velocities that Update sets, not by falling or being
// pushed.
void BuildMissile(sky::GameObject& root) {
    root.SetName("Boss18Missile");
    root.SetTag(std::string(Game::Core::Tags::kEnemy));
    root.SetLayer(Game::Core::Layers::kEnemy);
    auto* collider = root.AddComponent<sky::CircleCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetRadius(kMissileRadius);
    auto* rb = root.AddComponent<sky::Rigidbody2D>();
    rb->SetBodyType(sky::RigidbodyType2D::Kinematic);
    rb->SetGravityScale(0.0f);
    // Child 0 the exhaust flame (lit while it flies), child 1 the shell.
    AddPicture(root, "Flame", "Sprites/Boss/Boss18/missile_flame", {0.0f, -0.36f, 0.0f});
    AddPicture(root, "Shell", "Sprites/Boss/Boss18/missile", {0.0f, 0.0f, 0.0f});
    auto* body = root.AddComponent<Done_DestroyByContact>();
    body->Mycollider2D = collider;
    body->isBoss = false;
    // A missile's body is never taken away by its death: the missile bursts and goes back itself.
    body->isCanBeDead = false;
    body->phatnoRecicle = ReciclePartical::DefineExplosionTemplate();
    body->ScaleExplosion = kMissileExplosionScale;
    body->timeLimitOutOfCam = 1.0e6f;
    // Added last because it takes the rigidbody and the contact body made above. OnEnable and
    // OnDisable test those links for null, so they also cope with running before the two lines
    // below.
    auto* missile = root.AddComponent<BulleBoss13>();
    missile->rb = rb;
    missile->Mau = body;
}

// Without a manager the game counts as not playing, and a missile that is disabled then does not
// call its boss.
bool IsPlaying() {
    const MGameManager* manager = MGameManager::Instance();
    return manager != nullptr && manager->State() == GameState::Playing;
}

bool IsDaily() {
    const MGameManager* manager = MGameManager::Instance();
    return manager != nullptr && manager->Mode() == GameMode::DailyChallenger;
}

}  // namespace

namespace Bosses {

// Fills the daily rows along straight lines between the first and the last row. _BulletNum is not
// blended: each row keeps the count it came with, so with the table from OnRecord the last row has
// 6 and the others 3.
void InterpolateDaily(std::vector<MiniBoss13::Info_Dificulty_Boss>& daily) {
    if (daily.size() != static_cast<size_t>(BaseBoss::kRaidRows)) return;
    // Copies rather than references, because the loop writes to the end rows as well.
    const MiniBoss13::Info_Dificulty_Boss first = daily.front();
    const MiniBoss13::Info_Dificulty_Boss last = daily.back();
    for (int r = 0; r < BaseBoss::kRaidRows; ++r) {
        // k reaches 1 at row 9, so this divisor has to follow if the number of rows changes. With
        // the ends from OnRecord, row 3 has k = 1/3: HesoSpeed is 1.2 - 0.35 / 3 = 1.083 and
        // HealthOfBullet is 50 + 210 / 3 = 120.
        const float k = static_cast<float>(r) / 9.0f;
        MiniBoss13::Info_Dificulty_Boss& row = daily[static_cast<size_t>(r)];
        row.HesoSpeed = first.HesoSpeed + (last.HesoSpeed - first.HesoSpeed) * k;
        row.HealthOfBullet = first.HealthOfBullet + (last.HealthOfBullet - first.HealthOfBullet) * k;
        row._BulletSpeed = first._BulletSpeed + (last._BulletSpeed - first._BulletSpeed) * k;
        row._AccelerationSpeed = first._AccelerationSpeed + (last._AccelerationSpeed - first._AccelerationSpeed) * k;
    }
}

}  // namespace Bosses

// --- The missile -----------------------------------------------------------------------------

sky::Template* BulleBoss13::Template() {
    // Defined on first use and looked up by name afterwards, so any number of calls share one
    // template.
    if (!sky::Templates::Has(kTemplate)) sky::Templates::Define(kTemplate, BuildMissile);
    return sky::Templates::Get(kTemplate);
}

void BulleBoss13::EnsurePool() { ObjectPool::CreatePool(Template(), kPoolSize); }

void BulleBoss13::ResetPose() {
    // With gocbay at 90 the angle is 0 and the missile stands upright. The same 90 makes the
    // heading in Update equal to up(), so the picture points the way it flies.
    transform()->SetRotation(sky::Quat::Euler(0.0f, 0.0f, static_cast<float>(gocbay) - 90.0f));
    sky::Transform* t = transform();
    if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(true);
    if (t->childCount() > 2) t->GetChild(2)->gameObject()->SetActive(false);
}

// A pooled missile still carries its last flight, so health, age, pose and the Run flag are set
// anew each time it wakes.
void BulleBoss13::OnEnable() {
    if (Done_DestroyByContact* body = Mau.get()) body->SetHealthToBoss(MauBullet);
    TimeToDisable = 0.0f;
    ResetPose();
    Run = true;
}

// Clears the motion first, so a pooled missile keeps no speed or spin, and then reports the loss
// to the boss if the game is being played.
void BulleBoss13::OnDisable() {
    Run = false;
    if (rb) {
        rb->SetVelocity({0.0f, 0.0f});
        rb->SetAngularVelocity(0.0f);
    }
    if (!IsPlaying()) return;
    TimeToDisable = 0.0f;
    // Only a boss still in the fight that launched this missile hears of its loss.
    MiniBoss13* boss = boss13.get();
    // The link is dropped before the call, so one launch reports at most one loss.
    boss13 = {};
    if (boss != nullptr && boss->IsFighting()) boss->OnMissileLost();
}

// Ends the flight for both causes. If the body has already died, its explosion has been shown and
// the middle part is skipped; both paths finish by recycling the missile.
void BulleBoss13::Burst() {
    Run = false;
    TimeToDisable = 0.0f;
    ResetPose();
    Done_DestroyByContact* body = Mau.get();
    if (body != nullptr && !body->HasDied()) {
        // The lifetime ran out: it bursts where it is, and nobody shot it, so nothing is paid.
        body->SetCurrentHealth(0.0f);
        if (body->phatnoRecicle != nullptr) {
            ObjectPool* pool = ObjectPool::instance();
            if (sky::GameObject* effect = ObjectPool::Spawn(body->phatnoRecicle, pool->EffectParent.get())) {
                effect->transform()->SetPosition(transform()->position());
                const float s = body->ScaleExplosion;
                effect->transform()->SetLocalScale({s, s, s});
                if (auto* particles = effect->GetComponent<ReciclePartical>()) {
                    particles->RunIMethorInGame();
                    if (auto* control = Game::Core::GameplayControl::Instance()) control->AddNewMethor(particles);
                }
            }
        }
    }
    // This comes last: going back to the pool disables the missile, and OnDisable may then call
    // into the boss.
    ObjectPool::Recycle(gameObject());
}

void BulleBoss13::Update() {
    // Shot down: the body's death paid for it and showed its explosion; it bursts this frame.
    if (const Done_DestroyByContact* body = Mau.get(); body != nullptr && body->HasDied()) TimeToDisable = Wait1;
    // After a death the sum is Wait1 plus this frame's time, for example 6.0 + 0.016, which passes
    // the strict test below. A frame with zero delta time does not pass it, so the burst waits
    // until time moves.
    TimeToDisable += sky::Time::deltaTime();
    if (TimeToDisable > Wait1) {
        Burst();
        return;
    }
    if (!Run) return;
    const sky::Transform* t = transform();
    const float g = static_cast<float>(gocbay) * Bosses::kDegToRad;
    // The body's own axes combined by the gocbay angle. At 90 degrees the sine is 1 and the cosine
    // 0, so the heading is up() and turns along with the body.
    const sky::Vec3 heading = t->up() * std::sin(g) + t->right() * std::cos(g);
    const sky::GameObject* target = closest.get();
    const sky::Vec3 here = t->position();
    sky::Vec3 away{};
    if (target != nullptr && target->activeInHierarchy()) {
        const sky::Vec3 p = target->transform()->position();
        // The edges of the box count as inside. A fighter at x = 2.9, y = 0 is chased; at x = 3.1
        // the target is dropped and Free_Move takes over.
        if (std::fabs(p.x) <= kBoxHalfWidth && std::fabs(p.y) <= kBoxHalfHeight) away = here - p;
        else target = nullptr;
    } else {
        target = nullptr;
    }
    if (target == nullptr) {
        Free_Move();
    } else {
        const float length = std::sqrt(away.x * away.x + away.y * away.y);
        // A unit vector from the target back to the missile. If both are at the same spot it is
        // zero, which avoids a division by zero and gives no turn this frame.
        point2Target = length < 0.00001f ? sky::Vec2{0.0f, 0.0f} : sky::Vec2{away.x / length, away.y / length};
    }
    if (sky::Rigidbody2D* body = rb.get()) {
        // The cross product gives the side and the strength of the turn. Heading (0, 1) with the
        // fighter straight to the right makes point2Target (-1, 0), so the result is -1 *
        // velospeed, the full rate toward the right. With the fighter dead ahead it is 0 and the
        // course holds.
        body->SetAngularVelocity((point2Target.x * heading.y - point2Target.y * heading.x) * velospeed);
        body->SetVelocity({heading.x * velo, heading.y * velo});
    }
}

// Gives the same kind of vector as the chase, with a fixed point at y = 10 in place of the
// fighter, so the steering in Update serves both cases. From (0, 4) it is (0, -1), and a missile
// already heading up flies straight on.
void BulleBoss13::Free_Move() {
    const sky::Vec3 away = transform()->position() - kAboveThePlayField;
    const float length = std::sqrt(away.x * away.x + away.y * away.y);
    point2Target = length < 0.00001f ? sky::Vec2{0.0f, 0.0f} : sky::Vec2{away.x / length, away.y / length};
}

// --- The boss --------------------------------------------------------------------------------

void MiniBoss13::OnRecord(const Bosses::BossRecord&) {
    // A larger factor stretches every wait and slows the missiles; Hell sends them quicker and
    // tougher, and the lock-on lines longer and faster.
    InfoBoss = {{1.1f, 40.0f, 3.0f, 3, 0.0f}, {1.0f, 70.0f, 3.6f, 4, 0.3f}, {0.9f, 110.0f, 4.2f, 5, 0.5f},
                {1.05f, 120.0f, 3.8f, 4, 0.3f}, {0.95f, 200.0f, 4.2f, 5, 0.5f}, {0.85f, 300.0f, 4.6f, 6, 0.6f}};
    // Only the two end rows carry authored values; Settemplate works out the rows between them
    // during setup.
    templateBossDailyChallenger2 = std::vector<Info_Dificulty_Boss>(kRaidRows, Info_Dificulty_Boss{1.2f, 50.0f, 3.2f, 3, 0.1f});
    templateBossDailyChallenger2.back() = {0.85f, 260.0f, 4.6f, 6, 0.6f};
}

const MiniBoss13::Info_Dificulty_Boss& MiniBoss13::InfoRow() const {
    return Bosses::RowAt(InfoBoss, dokho, "MiniBoss13 InfoBoss", m_loggedRow);
}

void MiniBoss13::RunIMethorInGame() {
    // IsFighting reads this flag too, so it is raised before setup starts anything.
    isCanbeStop = true;
    OnSetUpBoss();
}

// A second Stop in a row returns at once, so the teardown runs once per fight.
void MiniBoss13::Stop() {
    if (!isCanbeStop) return;
    isCanbeStop = false;
    OnDisableBoss();
}

void MiniBoss13::Settemplate() { Bosses::InterpolateDaily(templateBossDailyChallenger2); }

// The pools are made first, so they exist before any firing starts. SetfireRate comes last because
// it needs the fighter found here and the table chosen just before it.
void MiniBoss13::OnSetUpBoss() {
    BulleBoss13::EnsurePool();
    InfoBulletBossRender::EnsurePool();
    const Game::Core::PlayerController* fighter = Game::Core::PlayerController::Instance();
    player = fighter != nullptr ? fighter->Fighter() : nullptr;
    if (sky::SkeletonAnimation* skeleton = Boss.get()) {
        // The callback holds a plain this, so the connection must not outlive the fight;
        // OnDisableBoss disconnects it.
        m_events = skeleton->OnAnyEvent([this](const sky::AnimationEvent& e) { AllEvent(e.name); });
    }
    if (Game::Core::AudioManager* audio = Game::Core::AudioManager::Instance()) {
        audio->SettingSFX(shotSound);
        if (sky::ShotController* c = ctrl.get()) c->SetShotSound(audio->SourceSFX(shotSound.PlaySource));
    }
    Settemplate();
    BeGinSetUpBoss();
    // Saved before the daily table can replace InfoBoss, so OnDisableBoss can put the normal rows
    // back.
    cache2 = InfoBoss;
    if (IsDaily() && gameObject()->activeInHierarchy() && !templateBossDailyChallenger2.empty())
        InfoBoss = templateBossDailyChallenger2;
    SetfireRate();
}

void MiniBoss13::SetMau(float health) { missileHealth = health; }

void MiniBoss13::Setspeed() {
    for (size_t i = 0; i < kMissiles; ++i) {
        missileTurn[i] = static_cast<float>(TemplateVeloSpeed[i]) / heso;
        missileSpeed[i] = TemplateVelo[i] / heso;
    }
    missileLife = 6.0f / heso;
}

// The shot routine is stopped before its parameters change and started again once the shots have
// them. heso must be set before Setspeed, which divides by it.
void MiniBoss13::SetfireRate() {
    DefaultState();
    const Info_Dificulty_Boss& row = InfoRow();
    // A factor of zero would stop time for the missiles: the authored rows never have one.
    heso = row.HesoSpeed > 0.0f ? row.HesoSpeed : 1.0f;
    SetMau(row.HealthOfBullet);
    for (const auto& s : Shot) {
        sky::Shot* shot = s.get();
        if (shot == nullptr) continue;
        shot->params().bulletCount = row._BulletNum;
        shot->params().speed = row._BulletSpeed;
        shot->params().accelerationSpeed = row._AccelerationSpeed;
        if (const sky::GameObject* p = player.get()) shot->SetTarget(p->transform());
    }
    Setspeed();
    if (sky::ShotController* c = ctrl.get(); c != nullptr && c->gameObject()->activeInHierarchy()) c->StartShotRoutine();
    isFire = true;
}

// Hears every event of the rig but acts only on the name in Event[0], which ends the looping
// launch animation begun in Update.
void MiniBoss13::AllEvent(const std::string& name) {
    if (!Event.empty() && name == Event[0]) {
        if (sky::SkeletonAnimation* skeleton = Boss.get()) skeleton->SetAnimation(0, idle[0], true);
    }
}

void MiniBoss13::DefaultState() {
    // Sets the phase clock to its limit, so with heso unchanged and isFire set, the next passing
    // of time starts a launch phase. At heso 0.9 that limit is 9 * 0.9 = 8.1 seconds.
    Runtime = Firerate * heso;
    if (sky::ShotController* c = ctrl.get()) c->StopShotRoutine();
}

void MiniBoss13::OnDisableBoss() {
    if (!cache2.empty()) InfoBoss = cache2;
    DisableBoss();
    DefaultState();
    isFire = false;
    Fire2 = false;
    m_events.Disconnect();
    // The missiles go with their boss; being stopped, it hears nothing of their loss.
    for (auto& missile : bulleBoss13s) {
        if (BulleBoss13* m = missile.get()) ObjectPool::Recycle(m->gameObject());
        missile = {};
    }
}

// chanle rises by one when the sixth missile of a phase is out. A missile lost during the first
// phase's launches finds 0 and restarts the lines; one lost after the sixth launch finds 1, which
// stops the lines and makes the next phase due.
void MiniBoss13::OnMissileLost() {
    if (chanle % 2 == 0 && gameObject()->activeInHierarchy()) {
        if (sky::ShotController* c = ctrl.get(); c != nullptr && c->gameObject()->activeInHierarchy()) c->StartShotRoutine();
    } else {
        DefaultState();
    }
}

// The index must lie between 0 and kMissiles - 1; Update ends the phase at six, which keeps it
// there.
void MiniBoss13::LaunchMissile(int index) {
    const size_t i = static_cast<size_t>(index);
    const sky::Vec3 at = transform()->position() + sky::Vec3{0.0f, 1.0f, 0.0f};
    // The slot can still be in flight because OnMissileLost may have brought this phase forward.
    if (BulleBoss13* flying = bulleBoss13s[i].get()) {
        // Still out from the phase before: it is sent again from the launch point as it is.
        flying->transform()->SetPosition(at);
        return;
    }
    ObjectPool* pool = ObjectPool::instance();
    // Set before the missile wakes, so it wakes with this phase's numbers.
    BulleBoss13* missile = nullptr;
    sky::GameObject* object = ObjectPool::Spawn(BulleBoss13::Template(), pool->EnemyBulletParent.get(), at);
    if (object != nullptr) missile = object->GetComponent<BulleBoss13>();
    // A failed spawn leaves the slot empty and m_launched unchanged, but Update still counts it as
    // one of the six.
    if (missile == nullptr) return;
    missile->velospeed = missileTurn[i];
    missile->velo = missileSpeed[i];
    missile->Wait1 = missileLife;
    missile->MauBullet = missileHealth;
    // OnEnable takes its health from the MauBullet of that moment. If it ran during the spawn, it
    // used the old value, so the body is given this phase's health directly.
    if (Done_DestroyByContact* body = missile->Mau.get()) body->SetHealthToBoss(missileHealth);
    missile->closest = player.get();
    missile->boss13 = this;
    missile->transform()->SetPosition(at);
    bulleBoss13s[i] = missile;
    ++m_launched;
}

void MiniBoss13::TrackFighter() {
    sky::SkeletonAnimation* skeleton = Boss.get();
    const sky::GameObject* fighter = player.get();
    if (skeleton == nullptr || fighter == nullptr) return;
    // The bones are placed in the skeleton's own space, so the fighter's world position is
    // converted first. A flipped skeleton mirrors x, and a local x of 1.5 then has to be set as
    // -1.5.
    sky::Vec3 local = skeleton->transform()->InverseTransformPoint(fighter->transform()->position());
    if (skeleton->flipX()) local.x = -local.x;
    skeleton->SetBoneLocalPosition(boneName, {local.x, local.y});
    skeleton->SetBoneLocalPosition(boneName2, {local.x, local.y});
}

void MiniBoss13::Update() {
    BaseUpdate();
    const float dt = sky::Time::deltaTime();
    // The phase clock keeps running while missiles go out. At heso 1.1 a phase starts after 9 *
    // 1.1 = 9.9 seconds and its launches are 0.45 * 1.1 = 0.495 seconds apart, about 3 seconds for
    // all six.
    if (isFire) {
        Runtime += dt;
        if (Runtime > Firerate * heso) {
            Runtime = 0.0f;
            Fire2 = true;
            CountBigBullet = 0;
        }
    }
    if (Fire2) {
        Runtime2 += dt;
        if (Runtime2 > Firerate2 * heso) {
            Runtime2 = 0.0f;
            // The boss's moves are paused at the first launch and resumed below, once the sixth
            // has been counted.
            if (CountBigBullet == 0) {
                if (sky::SkeletonAnimation* skeleton = Boss.get()) skeleton->SetAnimation(0, idle[1], true);
                PauseMoves();
            }
            LaunchMissile(CountBigBullet);
            ++CountBigBullet;
            if (CountBigBullet >= kMissiles) {
                Fire2 = false;
                PlayMoves();
                ++chanle;
            }
        }
    }
    TrackFighter();
}
