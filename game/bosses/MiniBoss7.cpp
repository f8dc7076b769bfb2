/*
 * Drives the boss through a loop of animation clips whose events trigger the attacks. The start
 * plays clip 3, event 4 leads on to clip 1, event 0 throws a volley, and event 1 repeats clip 1 or
 * drops to idle. Update then waits and plays clip 2; event 2 fires the random spray, event 3
 * returns to idle, and after another wait clip 3 begins the round again. Both waits share
 * CountSeconds, so only one of isFire and isFire2 should be up at a time. Hatchlings come from a
 * pool and are tracked by use-checked handles, so a stop can take back those still flying.
 */
#include "game/bosses/MiniBoss7.h"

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
#include "engine/tween/Tweens.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/BossTables.h"
#include "game/collection/ObjectPool.h"
#include "game/combat/Done_DestroyByContact_For_Bullet.h"
#include "game/core/GameLayers.h"
#include "game/core/MGameManager.h"

using Game::Core::GameMode;
using Game::Core::MGameManager;
using Tovrin::Collection::ObjectPool;

namespace {

constexpr int kHatchlingSortingOrder = 13;
constexpr float kHatchlingRadius = 0.18f;

// Builds a carrier whose visible, touchable part is a child hung kReach below its root. Turning
// the root therefore swings the hatchling round the origin, which is how a volley gets its shape.
// The body is kinematic without gravity because a tween moves it.
void BuildCarrier(sky::GameObject& root) {
    root.SetName("Boss29Hatchling");
    auto* body = root.AddComponent<sky::Rigidbody2D>();
    body->SetBodyType(sky::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0.0f);
    sky::GameObject* chick = sky::GameObject::Create("Hatchling", root.transform());
    chick->SetTag(std::string(Game::Core::Tags::kDandich));
    chick->SetLayer(Game::Core::Layers::kEnemyBullet);
    chick->transform()->SetLocalPosition({0.0f, -VolleyHatchling::kReach, 0.0f});
    auto* renderer = chick->AddComponent<sky::SpriteRenderer>();
    renderer->SetSprite(sky::SpriteLibrary::Load("Sprites/Boss/Boss29/hatchling"));
    renderer->SetSortingOrder(kHatchlingSortingOrder);
    auto* collider = chick->AddComponent<sky::CircleCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetRadius(kHatchlingRadius);
    // It kills the fighter it touches; the carrier goes back to the pool, never the hatchling alone.
    chick->AddComponent<Done_DestroyByContact_For_Bullet>()->DontRecicle = true;
    root.AddComponent<VolleyHatchling>();
}

bool IsDaily() {
    const MGameManager* manager = MGameManager::Instance();
    return manager != nullptr && manager->Mode() == GameMode::DailyChallenger;
}

}  // namespace

namespace Bosses {

void InterpolateDaily(std::vector<MiniBoss7::Info_Dificulty_Boss>& daily) {
    // A table of any other size is left untouched, which also protects front and back from an
    // empty vector.
    if (daily.size() != static_cast<size_t>(BaseBoss::kRaidRows)) return;
    // The end rows are copied by value because the loop overwrites them as well.
    const MiniBoss7::Info_Dificulty_Boss a = daily.front();
    const MiniBoss7::Info_Dificulty_Boss b = daily.back();
    // Integer division. Counts of 10 and 30 give a step of 2, so the rows run 10, 12, 14 and reach
    // 28 at row 9. Since the last row's count is rewritten too, a second pass over the same table
    // would step by only 1; refill the table before running this again.
    const int countStep = (b._BulletNum - a._BulletNum) / 10;
    for (int r = 0; r < BaseBoss::kRaidRows; ++r) {
        const float k = static_cast<float>(r) / 9.0f;
        MiniBoss7::Info_Dificulty_Boss& row = daily[static_cast<size_t>(r)];
        row.Heso = a.Heso + (b.Heso - a.Heso) * k;
        row._BulletSpeed = a._BulletSpeed + (b._BulletSpeed - a._BulletSpeed) * k;
        row._AccelerationSpeed = a._AccelerationSpeed + (b._AccelerationSpeed - a._AccelerationSpeed) * k;
        row._RandomSpeedMin = a._RandomSpeedMin + (b._RandomSpeedMin - a._RandomSpeedMin) * k;
        row._RandomSpeedMax = a._RandomSpeedMax + (b._RandomSpeedMax - a._RandomSpeedMax) * k;
        row._BulletNum = a._BulletNum + r * countStep;
    }
}

}  // namespace Bosses

sky::Template* VolleyHatchling::Template() {
    // Defined on first use only, so later calls share one template.
    if (!sky::Templates::Has(kTemplate)) sky::Templates::Define(kTemplate, BuildCarrier);
    return sky::Templates::Get(kTemplate);
}

void VolleyHatchling::EnsurePool() { ObjectPool::CreatePool(Template(), kPoolSize); }

void MiniBoss7::OnRecord(const Bosses::BossRecord&) {
    // The volley's fall takes 0.66 s at factor 1; the random spray's count and speeds grow with
    // the difficulty.
    InfoBoss = {{1.3f, 10, 2.0f, 0.0f, 1.4f, 2.6f}, {1.15f, 14, 2.4f, 0.2f, 1.7f, 3.0f},
                {1.0f, 18, 2.8f, 0.3f, 2.0f, 3.4f}, {1.1f, 16, 2.6f, 0.2f, 1.8f, 3.2f},
                {1.0f, 20, 3.0f, 0.3f, 2.1f, 3.6f}, {0.9f, 24, 3.3f, 0.4f, 2.3f, 3.9f}};
    templateBossDailyChallenger2 = std::vector<Info_Dificulty_Boss>(kRaidRows, Info_Dificulty_Boss{1.3f, 10, 2.0f, 0.0f, 1.4f, 2.6f});
    // Only the first and last rows need authored values; the interpolation replaces everything
    // between them.
    templateBossDailyChallenger2.back() = {0.9f, 30, 3.4f, 0.4f, 2.4f, 4.0f};
    // Settemplate runs when the object wakes.
    Settemplate();
}

const MiniBoss7::Info_Dificulty_Boss& MiniBoss7::InfoRow() const {
    return Bosses::RowAt(InfoBoss, dokho, "MiniBoss7 InfoBoss", m_loggedRow);
}

void MiniBoss7::Settemplate() { Bosses::InterpolateDaily(templateBossDailyChallenger2); }

void MiniBoss7::Start() {
    if (sky::SkeletonAnimation* skeleton = skeletonAnimation.get()) {
        m_events = skeleton->OnAnyEvent([this](const sky::AnimationEvent& e) { HandleEvent(e.name); });
    }
}

void MiniBoss7::RunIMethorInGame() {
    isCanbeStop = true;
    OnSetUpBoss();
}

void MiniBoss7::Stop() {
    if (!isCanbeStop) return;
    isCanbeStop = false;
    OnDisableBoss();
}

void MiniBoss7::OnSetUpBoss() {
    VolleyHatchling::EnsurePool();
    BeGinSetUpBoss();
    // The difficulty rows are saved before the daily ones can replace them, and OnDisableBoss puts
    // them back, so the next start again begins from the difficulty rows.
    cache2 = InfoBoss;
    if (IsDaily() && gameObject()->activeInHierarchy() && !templateBossDailyChallenger2.empty())
        InfoBoss = templateBossDailyChallenger2;
    DefaultState();
    SetfireRate();
}

// An index outside animation_ is ignored and the current clip plays on. No event would then come
// from the requested clip, and the loop of attacks would wait there.
void MiniBoss7::SetOnce(int index) {
    sky::SkeletonAnimation* skeleton = skeletonAnimation.get();
    if (skeleton == nullptr || index < 0 || index >= static_cast<int>(animation_.size())) return;
    skeleton->SetAnimation(0, animation_[static_cast<size_t>(index)], false);
}

// Ends a run of clips: the moves paused in SetfireRate resume, and the shared clock is zeroed so
// that the wait the caller switches on next runs its full length.
void MiniBoss7::BackToIdle() {
    if (sky::SkeletonAnimation* skeleton = skeletonAnimation.get()) skeleton->SetAnimation(0, animation_[0], true);
    PlayMoves();
    CountSeconds = 0.0f;
}

void MiniBoss7::SetfireRate() {
    if (sky::SkeletonAnimation* skeleton = skeletonAnimation.get()) skeleton->SetAnimation(0, animation_[0], true);
    const Info_Dificulty_Boss& row = InfoRow();
    speed = row.Heso;
    if (sky::Shot* spray = shot2.get()) {
        sky::ShotParams& p = spray->params();
        p.bulletCount = row._BulletNum;
        p.speed = row._BulletSpeed;
        p.accelerationSpeed = row._AccelerationSpeed;
        p.randomSpeedMin = row._RandomSpeedMin;
        p.randomSpeedMax = row._RandomSpeedMax;
    }
    // The boss holds still through the opening clips, until the first BackToIdle.
    PauseMoves();
    Bosses::PlaySound(spinSound);
    SetOnce(3);
}

void MiniBoss7::DefaultState() {
    CountSeconds = 0.0f;
    countFire1 = 0;
    isFire = false;
    isFire2 = false;
    MoveBuleet = {};
    lastVolleyBullet = {};
    // Handles whose carrier has already gone back to the pool read as null, so no carrier is
    // recycled twice.
    for (auto& carrier : m_inFlight) {
        if (VolleyHatchling* h = carrier.get()) ObjectPool::Recycle(h->gameObject());
    }
    m_inFlight.clear();
}

void MiniBoss7::OnDisableBoss() {
    if (!cache2.empty()) InfoBoss = cache2;
    DisableBoss();
    DefaultState();
}

void MiniBoss7::Update() {
    BaseUpdate();
    const float dt = sky::Time::deltaTime();
    // Wait after the volleys; when it runs out, clip 2 leads to the spray.
    if (isFire) {
        CountSeconds += dt;
        if (CountSeconds >= kWait) {
            isFire = false;
            CountSeconds = 0.0f;
            SetOnce(2);
        }
    }
    // Wait after the spray; when it runs out, clip 3 opens the next round of volleys.
    if (isFire2) {
        CountSeconds += dt;
        if (CountSeconds >= kWait) {
            isFire2 = false;
            CountSeconds = 0.0f;
            Bosses::PlaySound(spinSound);
            SetOnce(3);
        }
    }
}

void MiniBoss7::HandleEvent(const std::string& name) {
    // A stopped boss (or one not started yet) ignores what its rig still plays.
    if (!isCanbeStop || events.size() < 5) return;
    if (name == events[0]) Volley();
    if (name == events[1]) {
        // Event 4 plays clip 1 once and this branch replays it kWindUps times. If kWindUps were 2,
        // the clip would run three times before the boss goes idle.
        if (countFire1 < kWindUps) {
            SetOnce(1);
            ++countFire1;
        } else {
            BackToIdle();
            isFire = true;
        }
    }
    if (name == events[2]) {
        Bosses::PlaySound(shootSound);
        // Without this reset the next round would find the count used up and go idle after a
        // single clip.
        countFire1 = 0;
        // m_salvos counts only sprays that really start; an inactive controller skips the spray,
        // but the clips go on.
        if (sky::ShotController* c = ctrl.get(); c != nullptr && c->gameObject()->activeInHierarchy()) {
            c->StartShotRoutine();
            ++m_salvos;
        }
    }
    if (name == events[3]) {
        BackToIdle();
        isFire2 = true;
    }
    if (name == events[4]) SetOnce(1);
}

void MiniBoss7::Volley() {
    // The last hatchling of the volley before is stopped where it is; it would hang there, so it
    // goes back to the pool with its move.
    if (MoveBuleet.IsActive()) MoveBuleet.Kill();
    if (VolleyHatchling* last = lastVolleyBullet.get()) ObjectPool::Recycle(last->gameObject());
    // Runs after the recycle above, so that carrier's handle is dropped here too and the list
    // doesn't grow from volley to volley.
    std::erase_if(m_inFlight, [](const sky::UseRef<VolleyHatchling>& h) { return h.get() == nullptr; });
    Bosses::PlaySound(bombSound);
    ++m_volleys;
    ObjectPool* pool = ObjectPool::instance();
    const sky::Vec3 origin = transform()->position();
    const sky::Quat turn = transform()->rotation();
    for (float angle : BuletType1) {
        auto* carrier = ObjectPool::Spawn<VolleyHatchling>(VolleyHatchling::Template(), pool->EnemyBulletParent.get());
        if (carrier == nullptr) continue;
        carrier->transform()->SetPosition(origin);
        // The carriers share one start and one end, so the angle alone separates the hatchlings.
        // With the boss unturned, 0 degrees puts one kReach below the carrier and 90 degrees puts
        // it kReach to the right, and the pattern keeps its shape on the way down.
        carrier->transform()->SetRotation(turn * sky::Quat::Euler(0.0f, 0.0f, angle));
        // The completion callback holds a handle, not the raw pointer. If the carrier went back to
        // the pool early, the handle reads null and a late callback can't recycle a carrier that
        // is already in use again.
        const sky::UseRef<VolleyHatchling> handle(carrier);
        MoveBuleet = sky::Tweens::Move(carrier->transform(), volleyEnd, speed * kVolleySecondsPerHeso)
                         .SetTarget(carrier->gameObject())
                         .OnComplete([handle] {
                             if (VolleyHatchling* h = handle.get()) ObjectPool::Recycle(h->gameObject());
                         });
        // Overwritten on each pass, as MoveBuleet is, so after the loop both belong to the last
        // carrier spawned, the one the next volley cuts short.
        lastVolleyBullet = handle;
        m_inFlight.push_back(handle);
    }
}
