/*
 * Runs a boss that wanders, turns toward the fighter and attacks in a repeating cycle of three
 * timed turns. RunIMethorInGame readies the sounds, the state and the difficulty row, then sets
 * isFire, which lets Update go past the wandering. Update counts each turn down, and
 * CountToFireBigLaze modulo 3 picks ctrl2, the two lasers or ctrl. The laser turn and Stop_Rotate
 * share FireOrDone; while it is true the boss keeps its facing.
 */
#include "game/bosses/MiniBoss11.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/InfoBulletBossRender.h"
#include "game/bosses/MiniBossKit.h"
#include "game/bosses/MiniBossRows.h"
#include "game/collection/SupportFunction.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/player/PlayerController.h"

namespace {

void StartController(const sky::Ref<sky::ShotController>& controller) {
    if (sky::ShotController* c = controller.get(); c != nullptr && c->gameObject()->activeInHierarchy()) c->StartShotRoutine();
}

// Rows are filled by position, so the values must follow the struct's field order; both
// acceleration fields are zero.
MiniBoss11::Info_Dificulty_Boss MakeRow(float heso, float speed, int count, float speed2, int count2) {
    return {heso, speed, count, 0.0f, speed2, count2, 0.0f};
}

}  // namespace

MiniBoss11::MiniBoss11() {
    // Normal, Hard, Hell; then the same from the thirtieth level on, a little quicker still.
    InfoBoss = {MakeRow(1.0f, 3.6f, 4, 4.6f, 3), MakeRow(0.88f, 4.1f, 5, 5.2f, 4), MakeRow(0.76f, 4.6f, 6, 5.8f, 5),
                MakeRow(0.84f, 4.3f, 5, 5.4f, 4), MakeRow(0.74f, 4.8f, 6, 6.0f, 5), MakeRow(0.66f, 5.2f, 7, 6.4f, 6)};
    const Info_Dificulty_Boss first = MakeRow(1.05f, 3.4f, 4, 4.4f, 3);
    const Info_Dificulty_Boss last = MakeRow(0.62f, 5.4f, 8, 6.6f, 6);
    for (int i = 0; i < BaseBoss::kRaidRows; ++i) {
        Info_Dificulty_Boss r;
        r.HesoSpeed = Bosses::DailyStep(first.HesoSpeed, last.HesoSpeed, i);
        r._BulletSpeed = Bosses::DailyStep(first._BulletSpeed, last._BulletSpeed, i);
        r._AccelerationSpeed = Bosses::DailyStep(first._AccelerationSpeed, last._AccelerationSpeed, i);
        r._BulletSpeed2 = Bosses::DailyStep(first._BulletSpeed2, last._BulletSpeed2, i);
        r._AccelerationSpeed2 = Bosses::DailyStep(first._AccelerationSpeed2, last._AccelerationSpeed2, i);
        r._BulletNum = Bosses::DailyCount(first._BulletNum, last._BulletNum, i);
        r._BulletNum2 = Bosses::DailyCount(first._BulletNum2, last._BulletNum2, i);
        // Row 9 is last itself, so it holds exactly the authored end values whatever the stepping
        // yields.
        templateBossDailyChallenger2.push_back(i == 9 ? last : r);
    }
    colliderMaskPlayer = Bosses::FighterMask();
}

void MiniBoss11::RunIMethorInGame() {
    isCanbeStop = true;
    OnSetUpBoss();
}

void MiniBoss11::OnSetUpBoss() {
    // It moves only by its own wandering.
    PauseMoves();
    if (Game::Core::AudioManager* audio = Game::Core::AudioManager::Instance()) {
        audio->SettingSFX(patternShootSound);
        sky::AudioSource* source = audio->SourceSFX(patternShootSound.PlaySource);
        for (const auto& shot : patternLinearShots)
            if (sky::Shot* s = shot.get()) s->SetBulletSound(source);
        for (const auto& shot : patternLinearLock)
            if (sky::Shot* s = shot.get()) s->SetBulletSound(source);
    }
    // DefaultState clears isFire and SetfireRate sets it at its end, so swapping the two would
    // leave Update without any turns.
    DefaultState();
    // The negative start delays the first wander: with heso 1 the timer climbs from -3 past 4,
    // about seven seconds, against four between later moves.
    isMove = -3.0f;
    BeGinSetUpBoss();
    Bosses::PlaySound(fly1Sound);
    SetfireRate();
}

void MiniBoss11::SetfireRate() {
    Bosses::ChooseRows(InfoBoss, cache2, templateBossDailyChallenger2, gameObject()->activeInHierarchy(), dokho, "MiniBoss11");
    const Info_Dificulty_Boss& row = Bosses::RowAt(InfoBoss, dokho, "MiniBoss11 rows", m_loggedRow);
    // The factor multiplies durations, so 0.66 cuts a five second turn to 3.3 seconds. A row value
    // of 0.01 or less counts as 1, which keeps the times from collapsing.
    heso = row.HesoSpeed > 0.01f ? row.HesoSpeed : 1.0f;
    sky::Transform* fighter = Game::Core::PlayerController::Instance() != nullptr
                                  ? Game::Core::PlayerController::Instance()->transform()
                                  : nullptr;
    for (const auto& shot : patternLinearShots) {
        if (sky::Shot* s = shot.get()) {
            s->params().bulletCount = row._BulletNum;
            s->params().speed = row._BulletSpeed;
            s->params().accelerationTurn = row._AccelerationSpeed;
            s->SetTarget(fighter);
        }
    }
    for (const auto& shot : patternLinearLock) {
        if (sky::Shot* s = shot.get()) {
            s->params().bulletCount = row._BulletNum2;
            s->params().speed = row._BulletSpeed2;
            s->params().accelerationTurn = row._AccelerationSpeed2;
            s->SetTarget(fighter);
        }
    }
    isFire = true;
}

void MiniBoss11::DefaultState() {
    // The first turn raises this to 2, so a fight opens with the ctrl2 volley.
    CountToFireBigLaze = 1;
    isFire = false;
    FireOrDone = false;
    TimeBefore = 0.0f;
    if (sky::ShotController* c = ctrl.get()) c->StopShotRoutine();
    for (int k = 0; k < 2; ++k) {
        Bosses::ClearLine(BigLine[static_cast<size_t>(k)].get());
        if (sky::GameObject* center = Center[static_cast<size_t>(k)].get()) center->SetActive(false);
    }
    Bosses::StopSound(lazeSound);
}

void MiniBoss11::Stop() {
    if (!isCanbeStop) return;
    isCanbeStop = false;
    OnDisableBoss();
}

void MiniBoss11::OnDisableBoss() {
    // When cache2 holds rows they go back into InfoBoss, so the next fight chooses from them
    // again.
    if (!cache2.empty()) InfoBoss = cache2;
    DisableBoss();
    DefaultState();
    Bosses::StopSound(fly1Sound);
    // No warning hangs on the screen after the fight.
    for (const auto& warning : line2) Bosses::ClearLine(warning.get());
    if (sky::ShotController* c = ctrl2.get()) c->StopShotRoutine();
}

sky::Vec3 MiniBoss11::LaunchPoint(int k) const {
    if (const sky::Transform* t = BeginBigLaze[static_cast<size_t>(k)].get()) return t->position();
    return transform()->position();
}

// Target2 is read as a direction from the world origin, so both beams end ten units from it: (3,
// -4) has length 5 and gives (6, -8). An aim too close to zero falls back to straight down.
sky::Vec3 MiniBoss11::LaserEnd(int k) const {
    const sky::Vec3 aim = Target2[static_cast<size_t>(k)];
    return aim.Length() > 1e-4f ? aim.Normalized() * 10.0f : sky::Vec3(0.0f, -10.0f, 0.0f);
}

// Called once as a turn begins, so the laser keeps aiming at where the fighter was then. Doubling
// the distance puts the point beyond the fighter: from (1, 3) with the fighter at (1, -1) it is
// (1, -5).
void MiniBoss11::ShowTarget() {
    const sky::Vec3 fighter = Bosses::PlayerPosition();
    for (int k = 0; k < 2; ++k) {
        const sky::Vec3 from = LaunchPoint(k);
        Target2[static_cast<size_t>(k)] = from + (fighter - from) * 2.0f;
    }
}

void MiniBoss11::BeforeBigLaze(bool isRun) {
    for (const auto& center : Center)
        if (sky::GameObject* c = center.get()) c->SetActive(isRun);
}

// Called on every frame of the laser turn. With heso 1 the warning lasts 1.1 seconds and the beam
// the other 2.1 of the 3.2 second firing part. A false isRun rewinds TimeBefore, so the next laser
// starts with its warning again.
void MiniBoss11::FireType2(bool isRun) {
    BeforeBigLaze(isRun);
    if (!isRun) {
        TimeBefore = 0.0f;
        for (const auto& beam : BigLine) Bosses::ClearLine(beam.get());
        return;
    }
    TimeBefore += sky::Time::deltaTime();
    const bool warning = TimeBefore > 0.0f && TimeBefore < PhanXa * heso;
    // Reached with TimeBefore still at zero, as when no time passes, or exactly on the limit;
    // neither line is drawn on that frame.
    if (!warning && TimeBefore <= PhanXa * heso) return;
    if (warning) {
        if (!Bosses::IsPlaying(gatheringSound)) Bosses::PlaySound(gatheringSound);
    } else if (!Bosses::IsPlaying(lazeSound)) {
        Bosses::PlaySound(lazeSound);
    }
    for (int k = 0; k < 2; ++k) {
        // The start follows the moving cannon from frame to frame, while the end stays fixed for
        // the turn.
        const sky::Vec3 from = LaunchPoint(k);
        const sky::Vec3 end = LaserEnd(k);
        sky::LineRenderer* warn = line2[static_cast<size_t>(k)].get();
        if (warning) {
            if (warn != nullptr) Bosses::DrawWarning(*warn, from, end);
            continue;
        }
        Bosses::ClearLine(warn);
        if (sky::LineRenderer* beam = BigLine[static_cast<size_t>(k)].get()) Bosses::DrawBeam(*beam, from, end, look);
        // A miss leaves target alone, so it holds the last collider struck.
        if (sky::Collider2D* hit = Bosses::CastBeam(Body(), from, end, colliderMaskPlayer)) target = hit;
    }
}

// Holds the facing during the ctrl2 volley. The wait ignores heso, but with the default times the
// shortest authored turn, 5 * 0.62 = 3.1 seconds, outlasts it, so the reset does not fall into the
// laser turn.
sky::Routine MiniBoss11::Stop_Rotate() {
    FireOrDone = true;
    co_await sky::WaitSeconds(kStopAimSeconds);
    FireOrDone = false;
}

void MiniBoss11::RandomMove() {
    isMove += sky::Time::deltaTime();
    if (isMove <= EachTurnMove * heso) return;
    isMove = 0.0f;
    const float aspect = SupportFunction::FixedScreenAspect() > 0.0f ? SupportFunction::FixedScreenAspect() : 1.0f;
    // Width scales with the aspect and height against it: 0.5 gives x from -0.9 to 0.9 and y from
    // 2.4 to 6.8.
    const sky::Vec3 to{sky::Random::Range(RandomXmin, RandomXmax) * aspect, sky::Random::Range(RandomYMin, RandomYMax) / aspect, 0.0f};
    sky::Tweens::Move(transform(), to, TimeMove * heso).SetTarget(static_cast<const sky::Component*>(this));
}

void MiniBoss11::Aim() {
    const sky::Vec3 fighter = Bosses::PlayerPosition();
    if (sky::SkeletonAnimation* skeleton = Boss.get()) {
        sky::Vec3 local = skeleton->transform()->InverseTransformPoint(fighter);
        // On a mirrored skeleton the local x runs the other way, so it is negated before the bones
        // get it.
        if (skeleton->flipX()) local.x = -local.x;
        skeleton->SetBoneLocalPosition(boneName, local.XY());
        skeleton->SetBoneLocalPosition(boneName2, local.XY());
    }
    const sky::Vec3 from = transform()->position();
    const float angle = std::atan2(fighter.y - from.y, fighter.x - from.x) * 57.29578f;
    // The extra 90 degrees turns the underside to the fighter: one straight below gives an angle
    // of -90 and so a rotation of 0.
    const sky::Quat want = sky::Quat::Euler(0.0f, 0.0f, angle + 90.0f);
    // Each frame closes a share of the remaining turn, about 8 percent at 60 frames a second; the
    // cap at 1 prevents overshoot on a long frame.
    transform()->SetRotation(sky::Quat::Slerp(transform()->rotation(), want, std::min(5.0f * sky::Time::deltaTime(), 1.0f)));
}

void MiniBoss11::Update() {
    RandomMove();
    if (!isFire) return;
    if (!Bosses::IsPlaying(fly1Sound)) {
        if (!isSound1) {
            Bosses::PlaySound(fly2Sound);
            isSound1 = true;
        } else {
            Bosses::PlaySound(fly1Sound);
            isSound1 = false;
        }
    }
    BaseUpdate();
    timeOnShow_EachLaze -= sky::Time::deltaTime();
    if (timeOnShow_EachLaze <= 0.0f) {
        // Adding the period carries the overshoot along: with heso 1, -0.02 becomes 4.98, so late
        // frames do not make the cycle drift.
        timeOnShow_EachLaze += (timeTurnOff + timeTurnOn) * heso;
        ++CountToFireBigLaze;
        ShowTarget();
        switch (CountToFireBigLaze % 3) {
            case 2:
                StartController(ctrl2);
                StartRoutine("Stop_Rotate", Stop_Rotate());
                break;
            case 1: StartController(ctrl); break;
            default: break;
        }
    }
    if (CountToFireBigLaze % 3 == 0) {
        // The firing part comes first: with heso 1 the lasers run while the timer falls from 5 to
        // 1.8, then they are cleared and the boss aims again.
        FireOrDone = timeOnShow_EachLaze > timeTurnOn * heso;
        FireType2(FireOrDone);
    }
    if (!FireOrDone) Aim();
}
