/*
 * Runs a boss fight on one timer counted up in Update: two beats out of three start the Fire1
 * coroutine, and the third plays an animation whose events place and launch the minions.
 * RunIMethorInGame picks the rows, copies the current one into the shots and raises is1, which
 * lets the timer run; Stop puts the saved rows back and resets the scene. Update and Fire1 share
 * m_gun, isRotate and the line's point count, so the aim line is laid frame by frame while the
 * coroutine sleeps.
 */
#include "game/bosses/MiniBoss8.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/bosses/BossLaser.h"
#include "game/bosses/InfoBulletBossRender.h"
#include "game/bosses/MiniBossKit.h"
#include "game/bosses/MiniBossRows.h"
#include "game/combat/Done_DestroyByContact.h"

MiniBoss8::MiniBoss8() {
    // The values are positional, in the order of the struct's fields, with the wait before firing
    // last. In the first row 2.6 makes a beat 2 * 2.6 + 1 = 6.2 seconds long; in the sixth 1.7
    // makes it 4.4.
    InfoBoss = {{1.0f, 4.0f, 6, 0.0f, 2.6f},  {0.88f, 4.6f, 7, 0.3f, 2.3f}, {0.76f, 5.2f, 8, 0.6f, 2.0f},
                {0.84f, 4.8f, 7, 0.3f, 2.2f}, {0.74f, 5.4f, 8, 0.6f, 1.9f}, {0.66f, 6.0f, 9, 0.8f, 1.7f}};
    const Info_Dificulty_Boss first{1.05f, 3.8f, 6, 0.0f, 2.7f};
    const Info_Dificulty_Boss last{0.62f, 6.2f, 10, 0.8f, 1.6f};
    for (int i = 0; i < BaseBoss::kRaidRows; ++i) {
        templateBossDailyChallenger2.push_back({Bosses::DailyStep(first.HesoTocdoTrieuHoi, last.HesoTocdoTrieuHoi, i),
                                                Bosses::DailyStep(first._BulletSpeed, last._BulletSpeed, i),
                                                Bosses::DailyCount(first._BulletNum, last._BulletNum, i),
                                                Bosses::DailyStep(first._AccelerationSpeed, last._AccelerationSpeed, i),
                                                Bosses::DailyStep(first.timeWaitToFire, last.timeWaitToFire, i)});
    }
    // Written outright, so the final row equals last exactly, whatever the steps rounded to.
    templateBossDailyChallenger2.back() = last;
}

const MiniBoss8::Info_Dificulty_Boss& MiniBoss8::Current() const {
    return Bosses::RowAt(InfoBoss, dokho, "MiniBoss8 rows", m_loggedRow);
}

void MiniBoss8::RunIMethorInGame() {
    isCanbeStop = true;
    OnSetUpBoss();
}

void MiniBoss8::OnSetUpBoss() {
    BeGinSetUpBoss();
    if (Game::Core::AudioManager* audio = Game::Core::AudioManager::Instance()) {
        audio->SettingSFX(patternShootSound);
        for (const auto& shot : patternLinearShots)
            if (sky::Shot* s = shot.get()) s->SetBulletSound(audio->SourceSFX(patternShootSound.PlaySource));
    }
    Bosses::ChooseRows(InfoBoss, cache2, templateBossDailyChallenger2, gameObject()->activeInHierarchy(), dokho, "MiniBoss8");
    SetfireRate();
}

void MiniBoss8::SetfireRate() {
    // The collider goes off before the values are written and comes back after SetHealthToBoss, so
    // no hit lands on a half-set boss. A boss without a body still gets its shots and timer.
    Done_DestroyByContact* body = Body();
    if (body != nullptr) body->SetToMyColider(false);
    const Info_Dificulty_Boss& row = Current();
    for (const auto& shot : patternLinearShots) {
        if (sky::Shot* s = shot.get()) {
            s->params().bulletCount = row._BulletNum;
            s->params().speed = row._BulletSpeed;
            s->params().accelerationSpeed = row._AccelerationSpeed;
        }
    }
    // heso multiplies the flight time in FlyGroup. A zero or tiny value falls back to 1, giving
    // flights of 2.5 seconds instead of instant ones.
    heso = row.HesoTocdoTrieuHoi > 0.01f ? row.HesoTocdoTrieuHoi : 1.0f;
    if (body != nullptr) {
        body->SetHealthToBoss(static_cast<float>(totalHealth));
        body->SetToMyColider(true);
    }
    // Raised last, since Update goes no further than BaseUpdate until it is set.
    is1 = true;
}

void MiniBoss8::DefaultState() {
    isBanDan = true;
    if (sky::SkeletonAnimation* skeleton = Boss.get()) skeleton->SetAnimation(0, animation_[0], true);
    // Starting at 5 instead of 0 brings the first attack forward: with a wait of 2.6 the limit is
    // 6.2, so 1.2 seconds remain.
    CountSeconds = 5.0f;
    is1 = false;
    for (const auto& minion : twoTwin) {
        if (sky::GameObject* m = minion.get()) {
            sky::Tweens::KillTweensOf(m);
            m->SetActive(false);
        }
    }
    for (const auto& aim : line) Bosses::ClearLine(aim.get());
    if (sky::Transform* marker = Target.get()) marker->gameObject()->SetActive(false);
    Bosses::StopSound(findSound);
}

void MiniBoss8::Stop() {
    // A second Stop without a new RunIMethorInGame does nothing.
    if (!isCanbeStop) return;
    isCanbeStop = false;
    OnDisableBoss();
}

void MiniBoss8::OnDisableBoss() {
    // Copying an empty cache2 would leave InfoBoss with no rows.
    if (!cache2.empty()) InfoBoss = cache2;
    DisableBoss();
    DefaultState();
    // A volley under way ends with the fight.
    StopAllRoutines();
    // A stream already started runs in its controller, so ending Fire1 alone would not halt it.
    for (const auto& c : PatternShotCtrl)
        if (sky::ShotController* controller = c.get()) controller->StopShotRoutine();
}

void MiniBoss8::OnDestroy() { Bosses::StopSound(findSound); }

// Places 0 to 2 lie on the left and 3 to 5 on the right, the split that FlyGroup's first = 0 or 3
// depends on. An index outside the table returns the place handed out last.
sky::Vec3 MiniBoss8::NOofEnemy(int i) {
    static const sky::Vec3 kPlaces[kMinions] = {{-2.0f, 1.5f, 0.0f}, {-3.0f, 1.5f, 0.0f}, {-3.0f, 0.5f, 0.0f},
                                                {2.0f, 1.5f, 0.0f},  {3.0f, 1.5f, 0.0f},  {3.0f, 0.5f, 0.0f}};
    if (i >= 0 && i < kMinions) leftOrRight = kPlaces[i];
    return leftOrRight;
}

sky::Routine MiniBoss8::Fire1() {
    // The gun follows the parity of CountTime, which reaches here without its multiples of three:
    // beats 1, 2, 4 and 5 use guns 1, 0, 0 and 1. m_gun passes the choice to Update.
    const int k = CountTime % 2 == 1 ? 1 : 0;
    m_gun = k;
    ++m_volleys;
    // A copy, because the coroutine sleeps twice and a reference could dangle if InfoBoss were
    // assigned meanwhile.
    const Info_Dificulty_Boss row = Current();
    sky::Transform* marker = Target.get();
    if (marker != nullptr) {
        marker->SetPosition({sky::Random::Range(-2.5f, 2.5f), sky::Random::Range(-4.0f, 4.0f), 0.0f});
        // The fighter's position is read once, so the marker glides to where the fighter was when
        // the volley began. One second is less than the shortest wait in the rows above, 1.6, so
        // it has settled before the stream starts.
        sky::Tweens::Move(marker, Bosses::PlayerPosition(), 1.0f);
        marker->gameObject()->SetActive(true);
        marker->SetLocalScale({5.0f, 5.0f, 1.0f});
        sky::Tweens::Scale(marker, 1.0f, 1.0f);
        sky::Tweens::Rotate(marker, {0.0f, 0.0f, 180.0f}, 1.0f);
    }
    Bosses::PlayLooped(findSound);
    PauseMoves();
    if (sky::Shot* shot = patternLinearShots[static_cast<size_t>(k)].get()) shot->SetTarget(marker);
    // The whisk's aim line runs toward the marker while the volley is under way.
    if (sky::LineRenderer* aim = line[static_cast<size_t>(k)].get()) aim->SetPositionCount(2);
    co_await sky::WaitSeconds(row.timeWaitToFire);
    if (sky::ShotController* c = PatternShotCtrl[static_cast<size_t>(k)].get(); c != nullptr && c->gameObject()->activeInHierarchy())
        c->StartShotRoutine();
    // As long again for the stream before the cleanup. Two waits of 2.6 end at 5.2 seconds, one
    // second before Update's limit of 6.2, so volleys don't overlap.
    co_await sky::WaitSeconds(row.timeWaitToFire);
    isRotate = true;
    PlayMoves();
    if (marker != nullptr) marker->gameObject()->SetActive(false);
    Bosses::StopSound(findSound);
    Bosses::ClearLine(line[static_cast<size_t>(k)].get());
}

// Launches three minions from index first, 0.1 seconds apart, along directions taken from one
// reading of the fighter's position. With heso at 0.66 a flight lasts 1.65 seconds. Without
// hideOnArrival they stay active after landing.
void MiniBoss8::FlyGroup(int first, bool hideOnArrival) {
    Bosses::PlaySound(webSound);
    const sky::Vec3 fighter = Bosses::PlayerPosition();
    for (int j = 0; j < 3; ++j) {
        sky::GameObject* minion = twoTwin[static_cast<size_t>(first + j)].get();
        if (minion == nullptr) continue;
        sky::Vec3 d = fighter - minion->transform()->position();
        // A minion right on top of the fighter has no direction to normalize, so it goes straight
        // down.
        d = d.Length() > 1e-5f ? d.Normalized() : sky::Vec3(0.0f, -1.0f, 0.0f);
        sky::Tween flight = sky::Tweens::Move(minion->transform(), d * 10.0f, heso * 2.5f).SetDelay(static_cast<float>(j) * 0.1f);
        if (hideOnArrival) {
            // The callback runs after this method has returned, so it looks the minion up again
            // through the handle.
            const sky::Ref<sky::GameObject> handle = minion;
            flight.OnComplete([handle] {
                if (sky::GameObject* m = handle.get()) m->SetActive(false);
            });
        }
    }
}

void MiniBoss8::HandleEvent_Tu(const std::string& name) {
    sky::SkeletonAnimation* skeleton = Boss.get();
    if (name == events[2]) {
        if (skeleton != nullptr) skeleton->SetAnimation(0, animation_[2], false);
        for (int i = 0; i < kMinions; ++i) {
            sky::GameObject* minion = twoTwin[static_cast<size_t>(i)].get();
            if (minion == nullptr) continue;
            sky::Tweens::KillTweensOf(minion);
            minion->transform()->SetLocalPosition(NOofEnemy(i));
            minion->transform()->SetRotation(sky::Quat::Identity());
            minion->SetActive(true);
        }
    }
    if (name == events[4]) FlyGroup(3, false);
    if (name == events[3] && skeleton != nullptr) skeleton->SetAnimation(0, animation_[1], false);
    if (name == events[5]) FlyGroup(0, true);
    if (name == events[1]) {
        if (skeleton != nullptr) skeleton->SetAnimation(0, animation_[0], true);
        // Restarts the timer that Update held for the summoning; without this event no further
        // attack would begin.
        isBanDan = true;
    }
}

void MiniBoss8::Update() {
    if (!m_started) {
        m_started = true;
        if (sky::SkeletonAnimation* skeleton = Boss.get()) {
            const sky::Ref<MiniBoss8> self = this;
            m_events = skeleton->OnAnyEvent([self](const sky::AnimationEvent& e) {
                if (MiniBoss8* boss = self.get()) boss->HandleEvent_Tu(e.name);
            });
        }
        DefaultState();
    }
    BaseUpdate();
    if (!is1) return;
    if (isBanDan) CountSeconds += sky::Time::deltaTime();
    if (CountSeconds >= 2.0f * Current().timeWaitToFire + 1.0f) {
        ++CountTime;
        CountSeconds = 0.0f;
        // Beats 1 and 2 fire, 3 summons, 4 and 5 fire, 6 summons. A summoning has no fixed length
        // here, so isBanDan holds the timer until the animation's idle event.
        if (CountTime % 3 != 0) {
            isRotate = false;
            if (sky::SkeletonAnimation* skeleton = Boss.get()) skeleton->SetAnimation(0, animation_[0], true);
            StartRoutine("Fire1", Fire1());
        } else {
            ++m_summons;
            isBanDan = false;
            Bosses::PlaySound(spawnSound);
            if (sky::SkeletonAnimation* skeleton = Boss.get()) skeleton->SetAnimation(0, animation_[3], false);
        }
    }
    if (!isRotate) {
        sky::LineRenderer* aim = line[static_cast<size_t>(m_gun)].get();
        const sky::Transform* gun = Gun[static_cast<size_t>(m_gun)].get();
        const sky::Transform* marker = Target.get();
        // Fire1 gives the line two points, so a count above zero marks an aim under way. The
        // points are laid anew each frame because the marker moves, and the line runs 10 units
        // from the gun, not just to the marker.
        if (aim != nullptr && aim->positionCount() > 0 && gun != nullptr && marker != nullptr) {
            sky::Vec3 d = marker->position() - gun->position();
            d = d.Length() > 1e-5f ? d.Normalized() : sky::Vec3(0.0f, -1.0f, 0.0f);
            aim->SetPositions({gun->position(), gun->position() + d * 10.0f});
        }
    }
}
