/*
 * Drives a boss whose big rig releases small bosses through animation events and then sends them
 * at the fighter in turn. RunIMethorInGame sets up the table and plays the release animation;
 * HandleEvent reacts to its events, letting out one small boss at a time and counting it in
 * CounBossRuning until SoMiniBoss are out, when isFire opens. Update then gives the slots their
 * turns to aim and charge, takes worn-down small bosses out of play, which starts a new release,
 * and ends the fight with the big body. Stop hides the small bosses and restores the ordinary
 * table.
 */
#include "game/bosses/MiniBoss3.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/PartKit.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/core/HealthBar.h"
#include "game/core/MGameManager.h"

using Game::Core::GameMode;
using Game::Core::MGameManager;

namespace {

bool InDailyChallenge() {
    const MGameManager* manager = MGameManager::Instance();
    return manager != nullptr && manager->Mode() == GameMode::DailyChallenger;
}

float Degrees(float y, float x) { return std::atan2(y, x) * sky::Mathf::kRad2Deg; }

}  // namespace

// Runs as the contact ends, when the body already has the velocity it leaves with. The turn points
// local down along it: falling straight gives -90 + 90 = 0, moving right 0 + 90. The charge in
// Update pushes along the same local axis, as Force defaults to (0, -6).
void MiniBoss3_small_Boss::OnCollisionExit2D(const sky::Collision2D& collision) {
    ++m_bounces;
    if (sky::Rigidbody2D* body = rigidbody2.get()) {
        const sky::Vec2 v = body->velocity();
        transform()->SetRotation(sky::Quat::Euler(0.0f, 0.0f, Degrees(v.y, v.x) + 90.0f));
    }
    // The object's name picks the sound, so renaming a wall changes what is heard.
    const bool isSide = collision.gameObject != nullptr && collision.gameObject->Name() == "1";
    Bosses::PlaySound(isSide ? bounceSound : bounce2Sound);
}

const MiniBoss3::Info_Dificulty_Boss& MiniBoss3::InfoRow() const {
    return Bosses::RowAt(InfoBoss, dokho, "MiniBoss3 InfoBoss", m_loggedRow);
}

// The active flag is the record of whether a slot is in use, and a missing object reads as not
// shown. The index is not checked here and must lie in 0 to 3.
bool MiniBoss3::IsSmallShown(int i) const {
    const Done_DestroyByContact* small = SmallBoss_Destroy[static_cast<size_t>(i)].get();
    return small != nullptr && small->gameObject()->activeSelf();
}

void MiniBoss3::Awake() {}

// Fills the rows between the first and the last in equal ninths: health of 120 and 210 at the ends
// would give row 3 150. CountSmallBoss is not interpolated and stays as each row has it. A table
// of another size is left alone.
void MiniBoss3::Settemplate() {
    auto& daily = templateBossDailyChallenger2;
    if (daily.size() != static_cast<size_t>(kRaidRows)) return;
    const Info_Dificulty_Boss first = daily.front();
    const Info_Dificulty_Boss last = daily.back();
    for (int r = 0; r < kRaidRows; ++r) {
        const float t = static_cast<float>(r) / 9.0f;
        Info_Dificulty_Boss& row = daily[static_cast<size_t>(r)];
        row.Health_SmallBoss = first.Health_SmallBoss + (last.Health_SmallBoss - first.Health_SmallBoss) * t;
        row.Force = first.Force + (last.Force - first.Force) * t;
        row.BounCiness = first.BounCiness + (last.BounCiness - first.BounCiness) * t;
    }
}

void MiniBoss3::Start() {
    // HandleEvent ignores events while isCanbeStop is false, so the connection can be made before
    // the fight and outlast it.
    if (sky::SkeletonAnimation* big = skeleton.get())
        m_bigEvents = big->OnAnyEvent([this](const sky::AnimationEvent& e) { HandleEvent(e.name); });
}

void MiniBoss3::RunIMethorInGame() {
    isCanbeStop = true;
    OnSetUpBoss();
}

void MiniBoss3::OnSetUpBoss() {
    Settemplate();
    BeGinSetUpBoss();
    // The copy must be taken before the swap, or OnDisableBoss would leave the daily table in
    // force for ordinary play.
    cache2 = InfoBoss;
    if (InDailyChallenge() && gameObject()->activeInHierarchy() && !templateBossDailyChallenger2.empty())
        InfoBoss = templateBossDailyChallenger2;
    SetfireRate();
}

// Called both when a fight starts and when it ends, so each one begins with no small boss in play
// and a count of zero.
void MiniBoss3::DefaultState() {
    isChangeColor = false;
    isFire = false;
    for (int i = 0; i < kSmall; ++i) {
        if (Done_DestroyByContact* small = SmallBoss_Destroy[static_cast<size_t>(i)].get()) small->gameObject()->SetActive(false);
        if (Game::Core::HealthBar* bar = HealthBar[static_cast<size_t>(i)].get()) bar->Disable();
    }
    if (sky::Collider2D* collider = collider2DBoss.get()) collider->SetEnabled(false);
    if (sky::ShotController* c = shotCtrl.get()) c->StopShotRoutine();
    if (sky::GameObject* picture = ImageBigBoss.get()) picture->SetActive(true);
    CounBossRuning = 0;
    m_smallEvents.clear();
}

void MiniBoss3::SetfireRate() {
    DefaultState();
    // dokho picks the row, so it is refreshed before InfoRow is called.
    if (const Done_DestroyByContact* body = Body()) dokho = body->doKhoBoss;
    const Info_Dificulty_Boss& row = InfoRow();
    for (const auto& ref : SmallBoss_Destroy) {
        if (Done_DestroyByContact* small = ref.get()) small->SetHealthToBoss(row.Health_SmallBoss);
    }
    if (Done_DestroyByContact* body = Body()) body->SetHealthToBoss(static_cast<float>(totalHealth));
    if (physicMaterial) physicMaterial->SetBounciness(row.BounCiness);
    // Update divides by SoMiniBoss and indexes the slots with it, so it has to stay within 1 to 4.
    // A row that asks for 6 gets 4 and a warning.
    SoMiniBoss = sky::Mathf::Clamp(row.CountSmallBoss, 1, kSmall);
    if (SoMiniBoss != row.CountSmallBoss) sky::Log::Warningf("MiniBoss3: %d small bosses asked for; %d fly", row.CountSmallBoss, SoMiniBoss);
    Bosses::PlayOnce(skeleton.get(), 0, animation_[1]);
}

// Brings the lowest free slot below SoMiniBoss into play and returns. With no slot free it does
// nothing.
void MiniBoss3::ReleaseOne() {
    const Info_Dificulty_Boss& row = InfoRow();
    for (int i = 0; i < SoMiniBoss; ++i) {
        if (IsSmallShown(i)) continue;
        Done_DestroyByContact* small = SmallBoss_Destroy[static_cast<size_t>(i)].get();
        if (small == nullptr) continue;
        small->SetCurrentHealth(row.Health_SmallBoss);
        const sky::Vec3 at = Ga ? Ga->position() : transform()->position();
        small->transform()->SetPosition(at);
        small->transform()->SetRotation(sky::Quat::Identity());
        small->gameObject()->SetActive(true);
        small->CanbeStop = true;
        if (sky::Rigidbody2D* body = Rigid_SmallBoss[static_cast<size_t>(i)].get()) {
            body->SetVelocity({0.0f, 0.0f});
            body->SetGravityScale(0.5f);
            // row.Force is the sideways push at release, not the member Force used for the
            // charges. Even slots go left and odd ones right. The velocity is cleared first, so a
            // reused body does not add its old speed.
            body->AddForce({i % 2 == 0 ? -row.Force : row.Force, 0.0f}, sky::ForceMode2D::Impulse);
        }
        if (Game::Core::HealthBar* bar = HealthBar[static_cast<size_t>(i)].get()) bar->Setup(row.Health_SmallBoss);
        ++m_released;
        return;
    }
}

void MiniBoss3::HandleEvent(const std::string& name) {
    if (!isCanbeStop) return;
    if (name == events[0]) {
        CountTimeIdle1 = 0;
        if (CounBossRuning < SoMiniBoss) ReleaseOne();
    }
    if (name == events[1]) {
        // Counted only here, after events[0] has let the small boss out, so a slot is shown a
        // little before it is counted.
        ++CounBossRuning;
        if (sky::SkeletonAnimation* big = skeleton.get()) big->SetAnimation(0, animation_[0], true);
        // With the full number out, the big rig stops its moves, slides to x = 0 within half a
        // second and the charges begin. When a replacement completes the number again, isFire is
        // already true.
        if (CounBossRuning >= SoMiniBoss) {
            SetEvent();
            PauseMoves();
            sky::Tweens::MoveX(transform(), 0.0f, 0.5f);
            isFire = true;
        }
    }
    if (name == events[2]) {
        ++CountTimeIdle1;
        // events[0] resets this counter, so the second events[2] after a release starts the next
        // one while any are still missing.
        if (CountTimeIdle1 > 1 && CounBossRuning < SoMiniBoss) Bosses::PlayOnce(skeleton.get(), 0, animation_[1]);
    }
}

void MiniBoss3::SetEvent() {
    const int k = SoMiniBoss >= 2 && SoMiniBoss <= kSmall ? SoMiniBoss - 1 : 0;
    sky::SkeletonAnimation* small = Small[static_cast<size_t>(k)].get();
    if (small == nullptr) return;
    m_smallEvents.push_back(small->OnEvent(events_small, [this, k](const sky::AnimationEvent&) { HandleEvent_Small(k); }));
}

void MiniBoss3::HandleEvent_Small(int k) {
    isChangeColor = false;
    if (sky::SkeletonAnimation* small = Small[static_cast<size_t>(k)].get()) small->SetAnimation(0, animation_small[0], true);
}

// The caller has to know that slot i is shown: a hidden one would still lower CounBossRuning and
// so call for a release too many.
void MiniBoss3::SetHealthMiniBoss(int i) {
    if (i < 0 || i >= kSmall) return;
    Done_DestroyByContact* small = SmallBoss_Destroy[static_cast<size_t>(i)].get();
    if (small == nullptr) return;
    const sky::Vec3 at = small->transform()->position();
    small->gameObject()->SetActive(false);
    small->SetHealthToBoss(InfoRow().Health_SmallBoss);
    if (Game::Core::HealthBar* bar = HealthBar[static_cast<size_t>(i)].get()) bar->Disable();
    Bosses::SpawnExplosion(at, effectScale);
    Bosses::PlaySound(dieSound);
    // Brings the count below SoMiniBoss, which is what lets HandleEvent release a replacement.
    --CounBossRuning;
    Bosses::PlayOnce(skeleton.get(), 0, animation_[1]);
}

void MiniBoss3::Update() {
    BaseUpdate();
    if (sky::Transform* w = walls.get()) w->SetPosition({0.0f, 0.0f, 0.0f});
    for (int i = 0; i < kSmall; ++i) {
        Game::Core::HealthBar* bar = HealthBar[static_cast<size_t>(i)].get();
        const Done_DestroyByContact* small = SmallBoss_Destroy[static_cast<size_t>(i)].get();
        if (bar == nullptr || small == nullptr || !bar->gameObject()->activeSelf()) continue;
        sky::Transform* holder = bar->transform()->parent();
        if (holder != nullptr) {
            // The bar's parent is placed in world space just above the small boss and kept
            // upright, since the small boss turns with its flight.
            holder->SetPosition(small->transform()->position() + sky::Vec3{0.0f, 0.1f, 0.0f});
            holder->SetRotation(sky::Quat::Identity());
        }
        bar->UpdateHeath(small->CurrentHealth());
    }
    // Armed from construction, but the fight waits for the start: before it the big body has no
    // health yet and would end itself at once.
    if (!isFire || !isCanbeStop) return;
    const float dt = sky::Time::deltaTime();
    TimeCount += dt;
    // The second remainder keeps the slot from going negative: with two in play, -1 % 2 is -1, and
    // adding 2 gives 1. Counts 0, 1, 2, 3 give slots 0, 1, 0, 1.
    const int k = ((leftOrRight % SoMiniBoss) + SoMiniBoss) % SoMiniBoss;
    Done_DestroyByContact* turn = SmallBoss_Destroy[static_cast<size_t>(k)].get();
    if (TimeCount >= 3.0f && IsSmallShown(k) && turn != nullptr) {
        if (sky::Rigidbody2D* body = Rigid_SmallBoss[static_cast<size_t>(k)].get()) body->SetGravityScale(0.0f);
        sky::Transform* t = turn->transform();
        const float target = Bosses::FacingAngle(t->position(), Bosses::FighterPosition());
        // Closes a share of the remaining angle each frame, 5 * 0.02 = 0.1 at 50 frames a second.
        // The clamp stops a long frame from overshooting.
        t->SetRotation(sky::Quat::Slerp(t->rotation(), sky::Quat::Euler(0.0f, 0.0f, target), sky::Mathf::Clamp01(5.0f * dt)));
        // Update runs many times during the aim, so this flag keeps the charge animation from
        // restarting on each frame; HandleEvent_Small clears it.
        if (!isChangeColor) {
            isChangeColor = true;
            Bosses::PlayOnce(Small[static_cast<size_t>(k)].get(), 0, animation_small[1]);
        }
    }
    // The turn is used up even if its small boss is out of play, so an empty slot costs 4 s and
    // does not block the others.
    if (TimeCount >= 4.0f) {
        TimeCount = 0.0f;
        if (IsSmallShown(k)) {
            if (sky::Rigidbody2D* body = Rigid_SmallBoss[static_cast<size_t>(k)].get()) body->AddRelativeForce(Force, sky::ForceMode2D::Impulse);
        }
        Bosses::PlaySound(spawnSound);
        ++leftOrRight;
    }
    for (int i = 0; i < SoMiniBoss; ++i) {
        const Done_DestroyByContact* small = SmallBoss_Destroy[static_cast<size_t>(i)].get();
        // Health counts as spent below kThreshold and not at zero: a small boss with 120 falls
        // after losing more than 20. A row with Health_SmallBoss under 100 would lose its small
        // bosses as soon as the charges are running.
        if (small != nullptr && IsSmallShown(i) && small->CurrentHealth() < kThreshold) SetHealthMiniBoss(i);
    }
    Done_DestroyByContact* big = Body();
    // The HasDied test keeps a body that has already died from being ended again.
    if (big != nullptr && big->CurrentHealth() < kThreshold && !big->HasDied()) {
        big->SetCurrentHealth(-1.0f);
        big->BreakObject();
    }
}

void MiniBoss3::Stop() {
    if (!isCanbeStop) return;
    // Lowered before the clean-up, so events the rig still raises are ignored and a second call
    // returns at once.
    isCanbeStop = false;
    OnDisableBoss();
}

void MiniBoss3::OnDisableBoss() {
    DisableBoss();
    if (!cache2.empty()) InfoBoss = cache2;
    DefaultState();
}
