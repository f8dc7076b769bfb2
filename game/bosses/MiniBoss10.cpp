/*
 * Runs a pair of twins who take turns throwing bullets that fly at the fighter and then come back.
 * Update keeps the beat and starts a twin's wind-up; the animation event calls HandleEvent, which
 * throws the bullet and starts comeBack, and while both twins stand SinhTrung releases an egg once
 * the bullet is home. A twin left alone throws and hops at twice the pace. ChanLe_Boss numbers the
 * current throw and links these steps, and Stop brings back the saved rows and hides the bullets.
 */
#include "game/bosses/MiniBoss10.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/PartKit.h"
#include "game/collection/ObjectPool.h"
#include "game/collection/SupportFunction.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/core/MGameManager.h"
#include "game/waves/MoveInLine.h"

using Game::Core::GameMode;
using Game::Core::MGameManager;
using Tovrin::Collection::ObjectPool;

namespace {

bool InDailyChallenge() {
    const MGameManager* manager = MGameManager::Instance();
    return manager != nullptr && manager->Mode() == GameMode::DailyChallenger;
}

}  // namespace

const MiniBoss10::Info_Dificulty_Boss& MiniBoss10::InfoRow() const {
    return Bosses::RowAt(InfoBoss, dokho, "MiniBoss10 InfoBoss", m_loggedRow);
}

void MiniBoss10::Awake() { Settemplate(); }

void MiniBoss10::Settemplate() {
    auto& daily = templateBossDailyChallenger2;
    if (daily.size() != static_cast<size_t>(kRaidRows)) return;
    const Info_Dificulty_Boss first = daily.front();
    const Info_Dificulty_Boss last = daily.back();
    for (int i = 0; i < kRaidRows; ++i) {
        // Row i lies i ninths of the way between the end rows: a HesoSpeed of 2 in row 0 and 1.1
        // in row 9 gives 1.5 in row 5.
        const float t = static_cast<float>(i) / 9.0f;
        Info_Dificulty_Boss& row = daily[static_cast<size_t>(i)];
        row.HesoSpeed = first.HesoSpeed + (last.HesoSpeed - first.HesoSpeed) * t;
        row._EggSpeed = first._EggSpeed + (last._EggSpeed - first._EggSpeed) * t;
    }
}

void MiniBoss10::Start() {
    for (int k = 0; k < kTwins; ++k) {
        sky::SkeletonAnimation* skeleton = TwinSkeleton(k);
        if (skeleton == nullptr) continue;
        m_events[static_cast<size_t>(k)] =
            skeleton->OnEvent(events[0], [this, k](const sky::AnimationEvent&) { HandleEvent(k); });
    }
}

void MiniBoss10::RunIMethorInGame() {
    isCanbeStop = true;
    OnSetUpBoss();
}

void MiniBoss10::OnSetUpBoss() {
    BeGinSetUpBoss();
    // Saved before the daily rows replace InfoBoss, so OnDisableBoss can restore it.
    cache2 = InfoBoss;
    if (InDailyChallenge() && gameObject()->activeInHierarchy() && !templateBossDailyChallenger2.empty())
        InfoBoss = templateBossDailyChallenger2;
    SetfireRate();
}

void MiniBoss10::DefaultState() {
    ResetTwins();
    for (const auto& ref : bullet) {
        sky::GameObject* throwable = ref.get();
        if (throwable == nullptr) continue;
        sky::Tweens::KillTweensOf(throwable);
        throwable->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        throwable->SetActive(false);
    }
}

void MiniBoss10::SetfireRate() {
    DefaultState();
    GiveTwinsHealth();
    // The difficulty must be set before InfoRow picks the row, since heso, the unit of time for
    // throws and hops, comes from it.
    if (const Done_DestroyByContact* body = Body()) dokho = body->doKhoBoss;
    heso = InfoRow().HesoSpeed;
    PauseMoves();
    isFire = true;
}

void MiniBoss10::Hop(int twin, float yMin, float yMax) {
    sky::Transform* t = Twin(twin);
    if (t == nullptr) return;
    const float aspect = SupportFunction::FixedScreenAspect();
    // A wider screen spreads the hops sideways and narrows their height: an aspect of 0.5 with
    // draws of -1 and 3 gives the point (-0.5, 6).
    const sky::Vec3 to{aspect * static_cast<float>(sky::Random::Range(-2, 2)), sky::Random::Range(yMin, yMax) / aspect, 0.0f};
    sky::Tweens::Move(t, to, heso * 0.5f);
}

void MiniBoss10::Fire(int twin) {
    Bosses::PlaySound(spinSound);
    PlayTwin(twin, animation_[1], false);
}

void MiniBoss10::Update() {
    BaseUpdate();
    if (!isFire) return;
    time += sky::Time::deltaTime();
    if (CountBoss >= kTwins) {
        if (time > 3.0f * heso) {
            time = 0.0f;
            Fire(ChanLe_Boss % 2);
            // The number moves on between the wind-up and the hop. From 0, twin 0 winds up, the
            // number becomes 1 and twin 1 hops; the event then throws bullet 1, comeBack returns
            // it to twin 1 and the egg comes from point 0.
            ChanLe_Boss = ChanLe_Boss >= kThrowables - 1 ? 0 : ChanLe_Boss + 1;
            // The twin that did not wind up hops, and the sickle comes back to it.
            Hop(ChanLe_Boss % 2, 0.0f, 3.5f);
        }
        CheckTwinsFall();
        return;
    }
    if (CountBoss == 1) {
        if (time > 1.5f * heso) {
            time = 0.0f;
            Fire(BossType2);
            ChanLe_Boss = ChanLe_Boss >= kThrowables - 1 ? 0 : ChanLe_Boss + 1;
            Hop(BossType2, -3.5f, 3.5f);
        }
        if (TwinHealth(BossType2) < kTwinThreshold) EndAtTwin(BossType2);
    }
}

void MiniBoss10::HandleEvent(int twin) {
    if (!isFire) return;
    Bosses::PlaySound(throwSound);
    const int number = ChanLe_Boss;
    sky::GameObject* throwable = bullet[static_cast<size_t>(number)].get();
    sky::Transform* from = Twin(twin);
    if (throwable != nullptr && from != nullptr) {
        // The bullet may still be flying from an earlier throw, and its old tweens would pull
        // against the new one.
        sky::Tweens::KillTweensOf(throwable);
        throwable->transform()->SetPosition(from->position());
        throwable->SetActive(true);
        // 36000 degrees in 50 seconds is two turns a second; the spin loops until the bullet is
        // home and its tweens are killed.
        sky::Tweens::LocalRotateBy(throwable->transform(), {0.0f, 0.0f, -36000.0f}, 50.0f)
            .SetEase(sky::Ease::Linear)
            .SetLoops(-1);
        sky::Tweens::Move(throwable->transform(), Bosses::FighterPosition(), heso);
        StartRoutine(comeBack(number));
    }
    PlayTwin(twin, animation_[0], true);
}

sky::Routine MiniBoss10::comeBack(int number) {
    co_await sky::WaitSeconds(1.0f);
    if (!isFire) co_return;
    // Read once as the return begins, so the way home and the egg follow the same state even if a
    // twin falls during the flight.
    const bool both = CountBoss >= kTwins;
    sky::Transform* home = Twin(both ? number % 2 : BossType2);
    sky::GameObject* throwable = bullet[static_cast<size_t>(number)].get();
    if (home == nullptr || throwable == nullptr) co_return;
    position = home->position();
    Bosses::PlaySound(returnSound);
    const sky::Ref<sky::GameObject> held = throwable;
    sky::Tweens::Move(throwable->transform(), position, heso * 0.25f).OnComplete([this, held, number, both] {
        sky::GameObject* t = held.get();
        if (t == nullptr) return;
        t->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        sky::Tweens::KillTweensOf(t);
        t->SetActive(false);
        // isFire is checked again because the fight may end while the bullet is returning.
        if (both && isFire) SinhTrung((number + 1) % 2);
    });
}

void MiniBoss10::SinhTrung(int eggPoint) {
    sky::Transform* point = spawnBulletPos[static_cast<size_t>(eggPoint)].get();
    ObjectPool* pool = ObjectPool::instance();
    if (moveIn == nullptr || point == nullptr || pool == nullptr) return;
    sky::GameObject* egg = ObjectPool::Spawn(moveIn, pool->EnemyBulletParent.get());
    MoveInLine* mover = egg != nullptr ? egg->GetComponent<MoveInLine>() : nullptr;
    if (mover == nullptr) return;
    egg->transform()->SetPosition(point->position());
    if (sky::SpriteRenderer* picture = mover->renderer.get(); picture != nullptr && Dan) picture->SetSprite(Dan);
    mover->ControlSpeed(0.0f, -InfoRow()._EggSpeed);
    ++m_eggs;
}

void MiniBoss10::Stop() {
    if (!isCanbeStop) return;
    isCanbeStop = false;
    OnDisableBoss();
}

void MiniBoss10::OnDisableBoss() {
    if (!cache2.empty()) InfoBoss = cache2;
    DisableBoss();
    DefaultState();
    // Ends the comeBack routines still waiting out their one second, which belong to the throws
    // just cleared.
    StopAllRoutines();
}
