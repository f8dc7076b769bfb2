/*
 * Runs a boss fight on a 6 s cycle in which two launches of four pooled minions are followed by
 * one volley of bullet fans. Set-up picks the difficulty table, copies its current row into the
 * shot patterns and opens the firing gate; Update then counts time and either calls TypeFire1 for
 * each minion number or starts the shot controller. A minion runs its own routine of slide, turn
 * and dash, and looks its boss up again after the first two waits because the boss may have
 * stopped meanwhile. DefaultState has to run before firing is opened, since it closes the gate and
 * recycles the minions.
 */
#include "game/bosses/MiniBoss2.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/BossTables.h"
#include "game/bosses/InfoBulletBossRender.h"
#include "game/collection/ObjectPool.h"
#include "game/combat/Done_DestroyByContact_For_Bullet.h"
#include "game/core/GameLayers.h"
#include "game/core/MGameManager.h"
#include "game/player/PlayerController.h"
#include "game/waves/EnemyLook.h"

using Game::Core::GameMode;
using Game::Core::MGameManager;
using Tovrin::Collection::ObjectPool;

namespace {

constexpr int kMinionSortingOrder = 13;
constexpr float kMinionRadius = 0.26f;
constexpr float kMinionScale = 1.3f;
constexpr float kSlideSeconds = 1.0f;
constexpr float kTurnSeconds = 1.0f;
constexpr float kTurnGap = 0.25f;
// Sideways offset from the boss, indexed by the minion's number: 0 and 1 go left, 2 and 3 go
// right. Zero is left out, so none of them stays in the boss's own column.
constexpr std::array<float, MiniBoss2::kMinions> kSlide = {-2.0f, -1.0f, 1.0f, 2.0f};

void BuildMinion(sky::GameObject& root) {
    root.SetName("Boss21Minion");
    root.SetTag(std::string(Game::Core::Tags::kDandich));
    root.SetLayer(Game::Core::Layers::kEnemyBullet);
    auto* collider = root.AddComponent<sky::CircleCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetRadius(kMinionRadius);
    // Moved by its tweens, never by the physics.
    auto* body = root.AddComponent<sky::Rigidbody2D>();
    body->SetBodyType(sky::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0.0f);
    // The contact side every enemy bullet has: it kills the fighter it touches, and a minion that
    // dashes past the screen's edge goes back to the pool.
    root.AddComponent<Done_DestroyByContact_For_Bullet>();
    sky::GameObject* anim = sky::GameObject::Create("Anim", root.transform());
    auto* skeleton = anim->AddComponent<sky::SkeletonAnimation>();
    EnemyLook::SetRig(*skeleton, "Boss/Boss21_minion");
    skeleton->SetInitialSkinName("default");
    skeleton->Initialize();
    anim->AddComponent<sky::SkeletonRenderer>()->SetSortingOrder(kMinionSortingOrder);
    // Only the child is scaled, so the collider on the root keeps its radius of 0.26.
    anim->transform()->SetLocalScale({kMinionScale, kMinionScale, 1.0f});
    skeleton->SetAnimation(0, "hover", true);
    // The rig sits on the child, so Launch and Run reach it through this handle on the root.
    root.AddComponent<MiniBoss2Minion>()->skeleton = skeleton;
}

// A missing manager counts as not daily, which keeps the ordinary table in use.
bool IsDaily() {
    const MGameManager* manager = MGameManager::Instance();
    return manager != nullptr && manager->Mode() == GameMode::DailyChallenger;
}

}  // namespace

namespace Bosses {

// Spreads the decimal columns evenly between the first and last row. A table of any other size, an
// empty one included, is left untouched.
void InterpolateDaily(std::vector<MiniBoss2::Info_Dificulty_Boss>& daily) {
    if (daily.size() != static_cast<size_t>(BaseBoss::kRaidRows)) return;
    // Copies and not references, because the loop below writes to the end rows as well.
    const MiniBoss2::Info_Dificulty_Boss first = daily.front();
    const MiniBoss2::Info_Dificulty_Boss last = daily.back();
    const int countStep = (last._BulletNum - first._BulletNum) / 10;
    for (int r = 0; r < BaseBoss::kRaidRows; ++r) {
        // Ten rows have nine gaps, so k runs from 0 to 1. With Heso going from 1.2 to 0.7, row 3
        // gets 1.2 - 0.5 * 3/9, about 1.03.
        const float k = static_cast<float>(r) / 9.0f;
        MiniBoss2::Info_Dificulty_Boss& row = daily[static_cast<size_t>(r)];
        row.Heso = first.Heso + (last.Heso - first.Heso) * k;
        row._BulletSpeed = first._BulletSpeed + (last._BulletSpeed - first._BulletSpeed) * k;
        row._AccelerationSpeed = first._AccelerationSpeed + (last._AccelerationSpeed - first._AccelerationSpeed) * k;
        row._BulletNum = first._BulletNum + r * countStep;
    }
}

}  // namespace Bosses

// --- The minion ------------------------------------------------------------------------------

sky::Template* MiniBoss2Minion::Template() {
    // Defined on the first request and reused afterwards, so EnsurePool and TypeFire1 may ask for
    // it in any order.
    if (!sky::Templates::Has(kTemplate)) sky::Templates::Define(kTemplate, BuildMinion);
    return sky::Templates::Get(kTemplate);
}

void MiniBoss2Minion::EnsurePool() { ObjectPool::CreatePool(Template(), kPoolSize); }

// Run asks here after a wait instead of trusting an older pointer. Null covers both a boss that is
// gone and one that has stopped.
MiniBoss2* MiniBoss2Minion::Boss() const {
    MiniBoss2* boss = m_boss.get();
    return boss != nullptr && boss->IsFighting() ? boss : nullptr;
}

// A pooled minion may still hold the position, rotation and phase of an earlier run, so all of
// them are set again before the slide and the routine start.
void MiniBoss2Minion::Launch(MiniBoss2& boss, int no) {
    m_boss = &boss;
    m_no = no;
    m_phase = 0;
    transform()->SetPosition(boss.transform()->position());
    transform()->SetRotation(sky::Quat::Identity());
    if (sky::SkeletonAnimation* look = skeleton.get()) look->SetAnimation(0, boss.animation_[1], true);
    boss.leftOrRight = kSlide[static_cast<size_t>(no)];
    // The slide lasts 1 s and overlaps the turn, which starts after 0.25 s times the number. The
    // dash follows 1 s after that, at 1 s for minion 0 and 1.75 s for minion 3, so it does not
    // compete with the slide for the position.
    sky::Tweens::MoveX(transform(), transform()->position().x + boss.leftOrRight, kSlideSeconds).SetTarget(gameObject());
    StartRoutine("Run", Run());
}

sky::Routine MiniBoss2Minion::Run() {
    co_await sky::WaitSeconds(kTurnGap * static_cast<float>(m_no));
    if (Boss() == nullptr) {
        // Its boss stopped while it waited: it leaves with it.
        ObjectPool::Recycle(gameObject());
        co_return;
    }
    // The turn: toward where the fighter is at this moment.
    m_phase = 1;
    MiniBoss2* boss = Boss();
    if (boss != nullptr) Bosses::PlaySound(boss->spawnSound);
    // The aim is fixed here and the dash reuses diff, so a fighter who moves during the turn is
    // not followed.
    m_aimedAt = Bosses::PlayerPosition();
    const sky::Vec3 here = transform()->position();
    const sky::Vec3 diff = m_aimedAt - here;
    // Degrees from the positive x axis. Adding 270 points the minion's local up axis at the
    // fighter: straight below gives -90 + 270 = 180, straight to the right 0 + 270.
    const float angle = std::atan2(diff.y, diff.x) * 180.0f / 3.1415927f;
    const sky::Quat aim = sky::Quat::Euler(0.0f, 0.0f, angle + 90.0f + 180.0f);
    if (boss != nullptr) {
        const size_t i = static_cast<size_t>(m_no);
        boss->v_diff[i] = diff;
        boss->atan2[i] = angle;
        boss->quaternion[i] = aim;
    }
    sky::Tweens::Rotate(transform(), {0.0f, 0.0f, angle + 270.0f}, kTurnSeconds).SetTarget(gameObject());
    co_await sky::WaitSeconds(kTurnSeconds);
    // The dash: ten units along the aim, as slow as the boss's factor says.
    m_phase = 2;
    // The pointer from before the wait may be stale by now, so the boss is looked up anew.
    boss = Boss();
    if (boss == nullptr) {
        ObjectPool::Recycle(gameObject());
        co_return;
    }
    const float heso = boss != nullptr ? boss->heso : 1.0f;
    if (boss != nullptr) Bosses::PlaySound(boss->movingSound);
    if (sky::SkeletonAnimation* look = skeleton.get()) {
        const std::string dash = boss != nullptr ? boss->animation_[2] : "dash";
        Bosses::PlayOnce(look, 0, dash);
    }
    const float length = std::sqrt(diff.x * diff.x + diff.y * diff.y);
    // Scales diff to ten units whatever the distance: (3, -4) has length 5 and becomes (6, -8). A
    // fighter right on top of the minion gives no direction and would mean a division by zero, so
    // the minion then waits out the dash time in place.
    if (length >= 0.00001f) {
        const sky::Vec3 to = transform()->position() + diff * (kDashLength / length);
        sky::Tweens::Move(transform(), to, heso * kDashSecondsPerHeso).SetTarget(gameObject());
    }
    // Matches the duration of the tween above, 0.85 * 2.2 = 1.87 s at factor 0.85. The two must
    // change together, or the minion is recycled before it arrives or lingers afterwards.
    co_await sky::WaitSeconds(heso * kDashSecondsPerHeso);
    ObjectPool::Recycle(gameObject());
}

// --- The boss --------------------------------------------------------------------------------

void MiniBoss2::OnRecord(const Bosses::BossRecord&) {
    // The hatchlings take 2.2 s at factor 1 for their ten-unit dash; Hard and Hell send them
    // faster and fan more, faster bullets. The late-campaign rows push a little further.
    // Fans come in lines of five, so the counts are whole lines.
    InfoBoss = {{1.15f, 2.2f, 10, 0.0f}, {1.0f, 2.6f, 15, 0.2f}, {0.85f, 3.0f, 20, 0.4f},
                {0.95f, 2.8f, 15, 0.3f}, {0.82f, 3.2f, 20, 0.5f}, {0.72f, 3.5f, 25, 0.6f}};
    // Only the end rows are filled here; Settemplate works out the ones between when the fight is
    // set up.
    templateBossDailyChallenger2 = std::vector<Info_Dificulty_Boss>(kRaidRows);
    templateBossDailyChallenger2.front() = {1.2f, 2.1f, 10, 0.0f};
    templateBossDailyChallenger2.back() = {0.7f, 3.6f, 30, 0.6f};
}

const MiniBoss2::Info_Dificulty_Boss& MiniBoss2::InfoRow() const {
    return Bosses::RowAt(InfoBoss, dokho, "MiniBoss2 InfoBoss", m_loggedRow);
}

void MiniBoss2::Start() { DefaultState(); }

void MiniBoss2::RunIMethorInGame() {
    isCanbeStop = true;
    OnSetUpBoss();
}

void MiniBoss2::Stop() {
    // A second call, or one before the start, does nothing. The flag drops before the clean-up, so
    // a minion that is still waiting finds no fighting boss and leaves.
    if (!isCanbeStop) return;
    isCanbeStop = false;
    OnDisableBoss();
}

void MiniBoss2::Settemplate() { Bosses::InterpolateDaily(templateBossDailyChallenger2); }

void MiniBoss2::OnSetUpBoss() {
    Settemplate();
    MiniBoss2Minion::EnsurePool();
    if (Game::Core::AudioManager* audio = Game::Core::AudioManager::Instance()) {
        audio->SettingSFX(patternShootSound);
        if (sky::ShotController* ctrl = PatternShotCtrl.get()) ctrl->SetShotSound(audio->SourceSFX(patternShootSound.PlaySource));
    }
    BeGinSetUpBoss();
    // Kept before the daily swap so that OnDisableBoss can put the ordinary table back.
    // SetfireRate has to follow the swap, as it reads its row from InfoBoss.
    cache2 = InfoBoss;
    if (IsDaily() && gameObject()->activeInHierarchy() && !templateBossDailyChallenger2.empty())
        InfoBoss = templateBossDailyChallenger2;
    SetfireRate();
}

// Takes the difficulty row over into heso and the shot patterns, skipping empty pattern slots.
// isFire goes up last, which lets Update start counting.
void MiniBoss2::SetfireRate() {
    const Info_Dificulty_Boss& row = InfoRow();
    heso = row.Heso;
    for (const auto& pattern : patterns) {
        sky::Shot* shot = pattern.get();
        if (shot == nullptr) continue;
        shot->params().bulletCount = row._BulletNum;
        shot->params().speed = row._BulletSpeed;
        shot->params().accelerationSpeed = row._AccelerationSpeed;
    }
    isFire = true;
}

void MiniBoss2::DefaultState() {
    if (sky::SkeletonAnimation* look = skeletonAnimation.get()) look->SetAnimation(0, animation_[0], true);
    // Five of the six seconds are already counted, so the first launch comes one second into the
    // fight.
    CountSeconds = 5.0f;
    isFire = false;
    for (auto& minion : twoTwin) {
        if (MiniBoss2Minion* m = minion.get()) ObjectPool::Recycle(m->gameObject());
        minion = {};
    }
}

void MiniBoss2::OnDisableBoss() {
    if (!cache2.empty()) InfoBoss = cache2;
    DisableBoss();
    DefaultState();
}

void MiniBoss2::Update() {
    BaseUpdate();
    if (!isFire) return;
    CountSeconds += sky::Time::deltaTime();
    if (CountSeconds < kCycleSeconds) return;
    ++CountTime;
    CountSeconds = 0.0f;
    // Counts 1 and 2 launch minions, 3 fires the fans, 4 and 5 launch again. The fan cycle also
    // lets the boss move, until the next launch pauses it.
    if (CountTime % 3 == 0) {
        if (sky::ShotController* ctrl = PatternShotCtrl.get(); ctrl != nullptr && ctrl->gameObject()->activeInHierarchy())
            ctrl->StartShotRoutine();
        PlayMoves();
        return;
    }
    ++m_launches;
    for (int no = 0; no < kMinions; ++no) TypeFire1(no);
}

void MiniBoss2::TypeFire1(int no) {
    if (no == 0) PauseMoves();
    auto* minion = ObjectPool::Spawn<MiniBoss2Minion>(MiniBoss2Minion::Template(), ObjectPool::instance()->EnemyBulletParent.get());
    if (minion == nullptr) return;
    // A minion of an earlier launch still dashing is let go: the pool has it back when it leaves.
    twoTwin[static_cast<size_t>(no)] = minion;
    minion->Launch(*this, no);
}
