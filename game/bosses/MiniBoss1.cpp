/*
 * Drives a boss that fights first as a ring, then as two halves and then as loose quarters; Status
 * is 0 before the fight, 1 for the ring and 2 once it has broken. RunIMethorInGame resets the
 * parts through Default, then SetfireRate loads the difficulty row and starts the clock. Update
 * turns or dashes the parts during a timed window and starts an attack animation when it closes;
 * the animation's event reaches Event0, which starts the shots. Status2, Status3 and Status4 take
 * the parts away step by step, and CheckDestroy ends the boss.
 */
#include "game/bosses/MiniBoss1.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/PartKit.h"
#include "game/collection/RVDebug.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/core/MGameManager.h"

using Game::Core::AudioManager;
using Game::Core::GameMode;
using Game::Core::MGameManager;

namespace {

bool InDailyChallenge() {
    const MGameManager* manager = MGameManager::Instance();
    return manager != nullptr && manager->Mode() == GameMode::DailyChallenger;
}

void SetCollider(Done_DestroyByContact* body, bool on) {
    if (body != nullptr) body->SetToMyColider(on);
}

void ShowBar(const sky::Ref<sky::GameObject>& bar, bool shown) {
    if (sky::GameObject* b = bar.get()) b->SetActive(shown);
}

}  // namespace

const MiniBoss1::Info_Dificulty_Boss& MiniBoss1::InfoRow() const {
    return Bosses::RowAt(InfoBoss, dokho, "MiniBoss1 InfoBoss", m_loggedRow);
}

void MiniBoss1::Settemplate() {
    auto& daily = templateBossDailyChallenger2;
    if (daily.size() != static_cast<size_t>(kRaidRows)) return;
    const Info_Dificulty_Boss first = daily.front();
    const Info_Dificulty_Boss last = daily.back();
    const int step = (last._BulletNum - first._BulletNum) / 10;
    for (int r = 0; r < kRaidRows; ++r) {
        const float t = static_cast<float>(r) / 9.0f;
        Info_Dificulty_Boss& row = daily[static_cast<size_t>(r)];
        row._BulletSpeed = first._BulletSpeed + (last._BulletSpeed - first._BulletSpeed) * t;
        row._AccelerationSpeed = first._AccelerationSpeed + (last._AccelerationSpeed - first._AccelerationSpeed) * t;
        row._BulletNum = first._BulletNum + r * step;
    }
}

void MiniBoss1::Start() {
    for (int k = 0; k < kQuarters; ++k) {
        sky::SkeletonAnimation* skeleton = boss[static_cast<size_t>(k)].get();
        if (skeleton == nullptr) continue;
        m_events[static_cast<size_t>(k)] = skeleton->OnEvent(Event[1], [this, k](const sky::AnimationEvent&) { Event0(k); });
    }
}

void MiniBoss1::Event0(int quarter) {
    sky::SkeletonAnimation* skeleton = boss[static_cast<size_t>(quarter)].get();
    // Idle is put back before the checks below, so the skeleton leaves its attack pose even when
    // no shot is allowed.
    if (skeleton != nullptr) skeleton->SetAnimation(0, Animation[0], true);
    if (!isCanbeStop) return;
    sky::ShotController* controller = patternShotCtrls[static_cast<size_t>(quarter)].get();
    if (controller != nullptr && controller->gameObject()->activeInHierarchy()) controller->StartShotRoutine();
}

void MiniBoss1::ShowQuarterLook(int i, bool shown) {
    sky::SkeletonAnimation* skeleton = boss[static_cast<size_t>(i)].get();
    if (skeleton == nullptr) return;
    // While the ring is whole its own picture draws the quarters; the quarters keep animating
    // underneath so their attacks still fire on time.
    if (auto* renderer = skeleton->GetComponent<sky::SkeletonRenderer>()) renderer->SetEnabled(shown);
}

void MiniBoss1::SetPositionIdle() {
    for (int i = 0; i < kQuarters; ++i) {
        sky::GameObject* quarter = FourBoss[static_cast<size_t>(i)].get();
        if (quarter == nullptr) continue;
        // Quarter i sits at 90 * i degrees: with a radius of 0.95, quarter 0 is at (0.95, 0), 1 at
        // the top, 2 at the left and 3 at the bottom. Update relies on this order to choose the
        // quarter that attacks.
        const float a = 90.0f * static_cast<float>(i) * sky::Mathf::kDeg2Rad;
        quarter->transform()->SetLocalPosition({radius * std::cos(a), radius * std::sin(a), 0.0f});
    }
}

// Puts the parts back into one ring, with Status 0 and the counters cleared. It runs both before a
// fight and after one, so it must undo what Status2, Status3 and Status4 changed, whichever of
// them were reached.
void MiniBoss1::Default() {
    Settemplate();
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SettingSFX(patternShootSound, false);
        sky::AudioSource* source = audio->SourceSFX(patternShootSound.PlaySource);
        for (const auto& shot : patternLinearLockOns) {
            if (sky::Shot* s = shot.get()) s->SetBulletSound(source);
        }
    }
    if (sky::GameObject* whole = Group4Boss.get()) {
        whole->SetActive(true);
        whole->transform()->SetLocalRotation(sky::Quat::Identity());
    }
    ShowBar(HealthBigBoss, false);
    // From -1 the first closing window raises it to 0, and the ring's turning sound needs at least
    // 0, so the first window stays silent.
    isRunSound = -1;
    isSet1 = false;
    isSet2 = false;
    for (int h = 0; h < kHalves; ++h) {
        // Shown with its half, which stays hidden until the ring breaks.
        ShowBar(HeathTwentBoss[static_cast<size_t>(h)], true);
        if (sky::GameObject* half = GroupTachDoi[static_cast<size_t>(h)].get()) half->SetActive(false);
        if (sky::LineRenderer* line = Line[static_cast<size_t>(h)].get()) line->gameObject()->SetActive(true);
        SetCollider(Boss2[static_cast<size_t>(h)].get(), false);
        if (sky::Transform* pivot = GroupTachDoi2[static_cast<size_t>(h)].get()) pivot->SetLocalRotation(sky::Quat::Identity());
    }
    Start_status2 = false;
    SetPositionIdle();
    Status = 0;
    for (int i = 0; i < kQuarters; ++i) {
        sky::GameObject* quarter = FourBoss[static_cast<size_t>(i)].get();
        if (quarter == nullptr) continue;
        // A slide begun by Status2 may still be running and would go on moving the quarter after
        // it is back in the ring.
        sky::Tweens::KillTweensOf(quarter);
        if (sky::GameObject* whole = Group4Boss.get()) quarter->transform()->SetParent(whole->transform(), false);
        SetCollider(Boss_4[static_cast<size_t>(i)].get(), false);
        ShowBar(HealthEachBoss[static_cast<size_t>(i)], false);
        quarter->SetActive(true);
        quarter->transform()->SetRotation(sky::Quat::Identity());
        ShowQuarterLook(i, false);
        if (sky::ShotController* c = patternShotCtrls[static_cast<size_t>(i)].get()) c->StopShotRoutine();
    }
    SetPositionIdle();
    CountBossRun = 0;
    m_lost = {};
    m_halfBroken = {};
    // CheckDestroy clears this mark when the boss ends, so each new fight has to set it again.
    if (Done_DestroyByContact* body = Body()) body->specialBoss = SpecialBoss::MiniBoss1;
}

void MiniBoss1::RunIMethorInGame() {
    isCanbeStop = true;
    OnSetUpBoss();
}

// The order matters: Default sets Status to 0 and fills in the daily table, and SetfireRate then
// copies that table and sets Status to 1. Run the other way round, the fight would be reset as
// soon as it began.
void MiniBoss1::OnSetUpBoss() {
    Default();
    BeGinSetUpBoss();
    SetfireRate();
}

void MiniBoss1::SetfireRate() {
    Cache2 = InfoBoss;
    if (InDailyChallenge() && gameObject()->activeInHierarchy() && !templateBossDailyChallenger2.empty())
        InfoBoss = templateBossDailyChallenger2;
    SetPositionIdle();
    if (const Done_DestroyByContact* body = Body()) dokho = body->doKhoBoss;
    const Info_Dificulty_Boss& row = InfoRow();
    sky::Transform* fighter = Bosses::FighterTransform();
    for (const auto& ref : patternLinearLockOns) {
        sky::Shot* shot = ref.get();
        if (shot == nullptr) continue;
        shot->params().bulletCount = row._BulletNum;
        shot->params().speed = row._BulletSpeed;
        shot->params().accelerationSpeed = row._AccelerationSpeed;
        shot->SetTarget(fighter);
    }
    // The ring takes a third of the total, each half a sixth and each quarter a twelfth: of 1200
    // that is 400, twice 200 and four times 100, which adds up to 1200 again.
    if (Done_DestroyByContact* body = Body()) body->SetHealthToBoss(static_cast<float>(totalHealth / 3));
    ShowBar(HealthBigBoss, true);
    Status = 1;
    isFire = true;
    // The clock starts at the end of the rest, so the first window opens on the next update and
    // the first attack follows about 3 seconds later.
    MainTime = static_cast<float>(TimeForFire);
}

void MiniBoss1::TurnToward(sky::Transform* t, float degrees) const {
    if (t == nullptr) return;
    // Each frame closes a share of the remaining angle, 0.05 at 60 frames a second, so the turn
    // slows as it nears the target. The clamp keeps a frame longer than a third of a second from
    // overshooting.
    const float k = sky::Mathf::Clamp01(3.0f * sky::Time::deltaTime());
    t->SetRotation(sky::Quat::Slerp(t->rotation(), sky::Quat::Euler(0.0f, 0.0f, degrees), k));
}

void MiniBoss1::Rotate(sky::Transform* part) {
    if (part == nullptr) return;
    TurnToward(part, Bosses::FacingAngle(part->position(), Bosses::FighterPosition()));
}

void MiniBoss1::CloseWindow() {
    isRun = false;
    isRotate = false;
    MainTime = 0.0f;
}

void MiniBoss1::Update() {
    if (!isFire) return;
    const float dt = sky::Time::deltaTime();
    MainTime += dt;
    const float open = static_cast<float>(TimeForFire);
    // With TimeForFire at 2 the parts rest from 0 to 2 seconds and move from 2 to 5; then the
    // window closes, the attack starts and the clock returns to 0, which makes a cycle of 5
    // seconds.
    isRun = MainTime > open && MainTime < open + kWindowSeconds;
    if (MainTime >= open + kWindowSeconds) {
        CloseWindow();
        ++isRunSound;
        // The dash targets are fixed here, each up to 2 units from the fighter on either axis, so
        // loose quarters head for where the fighter was before the rest and not for where it is
        // now.
        const sky::Vec3 fighter = Bosses::FighterPosition();
        for (sky::Vec3& target : RandomVector3)
            target = fighter + sky::Vec3{sky::Random::Range(-2.0f, 2.0f), sky::Random::Range(-2.0f, 2.0f), 0.0f};
        auto attack = [this](int q) {
            if (sky::SkeletonAnimation* s = boss[static_cast<size_t>(q)].get()) Bosses::PlayOnce(s, 0, Animation[1]);
        };
        if (Status == 1) {
            // The ring has turned toward -90 * SOTHUTU degrees, which brings this quarter to the
            // bottom: at 0 it is quarter 3, at 1 quarter 0. The second modulo keeps the index in 0
            // to 3 for a negative SOTHUTU too.
            attack(((SOTHUTU + 3) % 4 + 4) % 4);
        } else if (Status == 2) {
            // The pivots turn toward 180 * SOTHUTU degrees, so on even counts quarters 2 and 3,
            // which slid down, are at the bottom, and on odd counts 0 and 1 are.
            if (SOTHUTU % 2 == 0) {
                attack(2);
                attack(3);
            } else {
                attack(0);
                attack(1);
            }
        }
        ++SOTHUTU;
    }
    if (Status == 1) {
        for (const auto& q : Boss_4) SetCollider(q.get(), false);
        if (!isRun) return;
        if (!isRotate && isRunSound >= 0) {
            Bosses::PlaySound(rotateSound);
            isRotate = true;
        }
        if (sky::GameObject* whole = Group4Boss.get()) TurnToward(whole->transform(), -90.0f * static_cast<float>(SOTHUTU));
        for (const auto& q : FourBoss) {
            // The ring's turn would tilt its children, so their world rotation is reset and the
            // pictures stay upright.
            if (sky::GameObject* quarter = q.get()) quarter->transform()->SetRotation(sky::Quat::Identity());
        }
        return;
    }
    const std::array<std::array<int, 2>, kHalves> members{{{0, 2}, {1, 3}}};
    if (Status == 2) DrawLines(members);
    if (Status != 2 || !isRun) return;
    for (int h = 0; h < kHalves; ++h) {
        // The flags are crossed: isSet2 belongs to half 0 and isSet1 to half 1, as Status3 sets
        // them.
        const bool broken = h == 0 ? isSet2 : isSet1;
        if (!broken) {
            TurnToward(GroupTachDoi2[static_cast<size_t>(h)].get(), 180.0f * static_cast<float>(SOTHUTU));
            for (int q : members[static_cast<size_t>(h)]) {
                if (sky::GameObject* quarter = FourBoss[static_cast<size_t>(q)].get()) quarter->transform()->SetRotation(sky::Quat::Identity());
            }
            if (h == 0 && !isRotate) {
                Bosses::PlaySound(rotateSound);
                isRotate = true;
            }
            continue;
        }
        for (int q : members[static_cast<size_t>(h)]) {
            sky::GameObject* quarter = FourBoss[static_cast<size_t>(q)].get();
            if (quarter == nullptr || !quarter->activeSelf()) continue;
            ShowBar(HealthEachBoss[static_cast<size_t>(q)], true);
            sky::Transform* t = quarter->transform();
            Rotate(t);
            t->SetPosition(sky::Vec3::MoveTowards(t->position(), RandomVector3[static_cast<size_t>(q)], kDashSpeed * dt));
        }
    }
}

void MiniBoss1::DrawLines(const std::array<std::array<int, 2>, kHalves>& members) {
    // Each half is its two quarters joined by a crackling line until it breaks.
    for (int h = 0; h < kHalves; ++h) {
        sky::LineRenderer* line = Line[static_cast<size_t>(h)].get();
        if (line == nullptr || !line->gameObject()->activeInHierarchy()) continue;
        const sky::GameObject* a = FourBoss[static_cast<size_t>(members[static_cast<size_t>(h)][0])].get();
        const sky::GameObject* b = FourBoss[static_cast<size_t>(members[static_cast<size_t>(h)][1])].get();
        if (a == nullptr || b == nullptr) continue;
        line->SetPositionCount(2);
        line->SetPosition(0, a->transform()->position());
        line->SetPosition(1, b->transform()->position());
        const float t = static_cast<float>(sky::Time::time());
        line->material().mainTextureOffset = {sky::Mathf::Repeat(t * 2.0f, 1.0f), 0.0f};
        // The scale follows the length so the texture is not stretched, with a floor of 0.01 for
        // the moment when both quarters still sit on the pivot.
        line->material().mainTextureScale = {std::max((a->transform()->position() - b->transform()->position()).Length(), 0.01f), 1.0f};
    }
}

void MiniBoss1::Status2() {
    Status = 2;
    CloseWindow();
    ShowBar(HealthBigBoss, false);
    // A second call stops here, because giving the halves fresh health and sliding the quarters
    // again would restart the phase.
    if (Start_status2) return;
    Start_status2 = true;
    Done_DestroyByContact* whole = Body();
    SetCollider(whole, false);
    PauseMoves();
    if (sky::GameObject* ring = Group4Boss.get()) ring->SetActive(false);
    NoMiniBoss();
    for (int h = 0; h < kHalves; ++h) {
        if (sky::GameObject* half = GroupTachDoi[static_cast<size_t>(h)].get()) half->SetActive(true);
        if (Done_DestroyByContact* body = Boss2[static_cast<size_t>(h)].get()) body->SetHealthToBoss(static_cast<float>(totalHealth / 6));
    }
    // Quarters 0 and 1 slide up, 2 and 3 down; half 0, made of quarters 0 and 2, takes 2 seconds
    // to open and half 1 takes one.
    constexpr std::array<float, kQuarters> slide{1.0f, 1.0f, -1.0f, -1.0f};
    constexpr std::array<float, kQuarters> seconds{2.0f, 1.0f, 2.0f, 1.0f};
    for (int i = 0; i < kQuarters; ++i) {
        sky::GameObject* quarter = FourBoss[static_cast<size_t>(i)].get();
        sky::Transform* pivot = GroupTachDoi2[static_cast<size_t>(i % 2)].get();
        if (quarter == nullptr || pivot == nullptr) continue;
        sky::Transform* t = quarter->transform();
        t->SetLocalRotation(sky::Quat::Identity());
        t->SetParent(pivot, false);
        t->SetLocalPosition({0.0f, 0.0f, 0.0f});
        ShowQuarterLook(i, true);
        SetCollider(Boss_4[static_cast<size_t>(i)].get(), false);
        sky::Tween slideTween = sky::Tweens::LocalMoveY(t, slide[static_cast<size_t>(i)], seconds[static_cast<size_t>(i)]);
        if (i == 3) {
            // The callback holds a reference in place of a bare pointer, since the boss may be
            // gone when the slide ends.
            const sky::Ref<sky::Transform> root = transform();
            slideTween.OnComplete([root] {
                if (sky::Transform* r = root.get()) sky::Tweens::MoveX(r, 0.0f, 1.0f);
            });
        }
    }
}

void MiniBoss1::Status3(int i) {
    if (i < 0 || i >= kHalves) {
        sky::Log::Warningf("MiniBoss1: no half %d", i);
        return;
    }
    // A half breaks once; a repeat would hand its quarters their starting health again.
    if (m_halfBroken[static_cast<size_t>(i)]) return;
    m_halfBroken[static_cast<size_t>(i)] = true;
    ShowBar(HeathTwentBoss[static_cast<size_t>(i)], false);
    NoMiniBoss();
    SetCollider(Boss2[static_cast<size_t>(i)].get(), false);
    if (sky::LineRenderer* line = Line[static_cast<size_t>(i)].get()) line->gameObject()->SetActive(false);
    if (i == 0) {
        isSet2 = true;
    } else {
        isSet1 = true;
    }
    for (int q : {i, i + 2}) {
        if (Done_DestroyByContact* body = Boss_4[static_cast<size_t>(q)].get()) body->SetHealthToBoss(static_cast<float>(totalHealth / 12));
    }
}

void MiniBoss1::Status4(int i) {
    if (i < 0 || i >= kQuarters) {
        sky::Log::Warningf("MiniBoss1: no quarter %d", i);
        return;
    }
    if (sky::GameObject* quarter = FourBoss[static_cast<size_t>(i)].get()) quarter->SetActive(false);
    // A quarter that reports again (hit once more below zero) is not lost twice.
    if (m_lost[static_cast<size_t>(i)]) return;
    m_lost[static_cast<size_t>(i)] = true;
    CheckDestroy(i);
}

void MiniBoss1::NoMiniBoss() { Bosses::PlaySound(dieSound); }

void MiniBoss1::CheckDestroy(int i) {
    // The count runs down from 0, so -1 to -3 only play the sound and -4 ends the boss.
    --CountBossRun;
    if (CountBossRun > -kQuarters) {
        NoMiniBoss();
        return;
    }
    Done_DestroyByContact* whole = Body();
    if (whole == nullptr) return;
    whole->specialBoss = SpecialBoss::None;
    whole->SetCurrentHealth(-1.0f);
    sky::GameObject* quarter = FourBoss[static_cast<size_t>(i)].get();
    // The last quarter is already inactive here, but its transform still gives the place where it
    // fell.
    whole->positionOfEffect_if_miniBosss = quarter != nullptr ? quarter->transform() : nullptr;
    RVDebug::Log("Vao day miniboss1");
    whole->BreakObject();
}

void MiniBoss1::Stop() {
    if (!isCanbeStop) return;
    isCanbeStop = false;
    OnDisableBoss();
}

void MiniBoss1::OnDisableBoss() {
    // Until SetfireRate has run Cache2 is empty, and copying it would wipe the rows.
    if (!Cache2.empty()) InfoBoss = Cache2;
    DisableBoss();
    Default();
    isFire = false;
}
