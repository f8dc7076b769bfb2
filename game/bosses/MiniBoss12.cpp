/*
 * Runs a boss that alternates between a round of six shells and a laser from each arm. Update's
 * clock only starts the shooting animations; the events those animations raise reach
 * HandleAnimEvent, which launches shells through Fire, switches the beams and picks the next
 * animation. CountBigBullet ties both sides together: Update raises it, six blocks further shells
 * and admits the laser phase, and the end of the second laser sets it back to zero. Update draws
 * the beams from the flags the events leave behind.
 */
#include "game/bosses/MiniBoss12.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/bosses/InfoBulletBossRender.h"
#include "game/bosses/MiniBossKit.h"
#include "game/bosses/MiniBossRows.h"
#include "game/collection/SupportFunction.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/player/PlayerController.h"

namespace {

// Spent shells wait at this far-off point until Fire brings them back to a launch point.
const sky::Vec3 kParked{1000.0f, 1000.0f, 1000.0f};

}  // namespace

MiniBoss12::MiniBoss12() {
    // The time factor shortens every wait and flight; rings grow denser and quicker.
    InfoBoss = {{1.0f, 2.4f, 12, 0.0f},  {0.88f, 2.8f, 14, 0.2f}, {0.76f, 3.2f, 16, 0.4f},
                {0.84f, 3.0f, 14, 0.2f}, {0.74f, 3.4f, 16, 0.4f}, {0.66f, 3.8f, 18, 0.6f}};
    // Values go in by position: time factor, bullet speed, ring count, acceleration. The first
    // five raid rows get rings of 12, the later ones 18.
    const Info_Dificulty_Boss first{1.05f, 2.3f, 12, 0.0f};
    const Info_Dificulty_Boss last{0.62f, 4.0f, 18, 0.6f};
    for (int i = 0; i < BaseBoss::kRaidRows; ++i) {
        // The ring's count is authored per row, not stepped.
        templateBossDailyChallenger2.push_back({Bosses::DailyStep(first.HesoSpeed, last.HesoSpeed, i),
                                                Bosses::DailyStep(first._BulletSpeed, last._BulletSpeed, i),
                                                i < 5 ? first._BulletNum : last._BulletNum,
                                                Bosses::DailyStep(first._AccelerationSpeed, last._AccelerationSpeed, i)});
    }
    colliderMaskPlayer = Bosses::FighterMask();
}

void MiniBoss12::RunIMethorInGame() {
    isCanbeStop = true;
    OnSetUpBoss();
}

void MiniBoss12::OnSetUpBoss() {
    // Wandering waits for this timer to pass 4.5 * heso, so with heso 1 the first move comes after
    // about 7.5 seconds instead of 4.5.
    isMove = -3.0f;
    BeGinSetUpBoss();
    SetfireRate();
    if (Game::Core::PlayerController* fighter = Game::Core::PlayerController::Instance()) player = fighter->gameObject();
}

void MiniBoss12::SetfireRate() {
    Bosses::ChooseRows(InfoBoss, cache2, templateBossDailyChallenger2, gameObject()->activeInHierarchy(), dokho, "MiniBoss12");
    // This clears isFire, so it has to run before the last line of the method sets the flag.
    DefaultState();
    const Info_Dificulty_Boss& row = Bosses::RowAt(InfoBoss, dokho, "MiniBoss12 rows", m_loggedRow);
    heso = row.HesoSpeed > 0.01f ? row.HesoSpeed : 1.0f;
    // The ring's step is a whole-number division: 12 bullets give 30 degrees and close the circle,
    // while 14 give 25, so the last and first bullets stand 35 degrees apart.
    for (const auto& shot : patternNwayShot) {
        if (sky::Shot* s = shot.get()) {
            s->params().bulletCount = row._BulletNum;
            s->params().wayCount = row._BulletNum;
            // Whole degrees: a count that does not divide 360 leaves a gap in the ring.
            s->params().angleStep = row._BulletNum != 0 ? static_cast<float>(360 / row._BulletNum) : 0.0f;
            s->params().speed = row._BulletSpeed;
            s->params().accelerationSpeed = row._AccelerationSpeed;
        }
    }
    PauseMoves();
    isFire = true;
}

void MiniBoss12::DefaultState() {
    countLaze = 0;
    lazetrai = false;
    lazephai = false;
    isFire = false;
    for (int k = 0; k < kBigBullets; ++k) {
        if (sky::GameObject* big = BigBullet[static_cast<size_t>(k)].get()) big->transform()->SetPosition(kParked);
        if (sky::ShotController* c = patternShotCtrls[static_cast<size_t>(k)].get()) c->StopShotRoutine();
    }
    CountBigBullet = 0;
    for (const auto& laser : line) Bosses::ClearLine(laser.get());
}

void MiniBoss12::Stop() {
    if (!isCanbeStop) return;
    isCanbeStop = false;
    OnDisableBoss();
}

void MiniBoss12::OnDisableBoss() {
    DisableBoss();
    // When cache2 holds rows they replace InfoBoss, so the next fight chooses from them again.
    if (!cache2.empty()) InfoBoss = cache2;
    if (sky::SkeletonAnimation* skeleton = Boss.get()) skeleton->SetAnimation(0, a_Idle, true);
    DefaultState();
    // Ends each Fire still waiting for its shell to land, so no ring bursts after the fight.
    StopAllRoutines();
    Bosses::StopSound(lazeSound);
}

// Even counts shoot with the left arm and odd ones with the right. Update passes the count before
// raising it, so a round opens on the left.
void MiniBoss12::SetAniMationBoss(int count) {
    if (sky::SkeletonAnimation* skeleton = Boss.get()) skeleton->SetAnimation(0, count % 2 == 1 ? a_Shoot_R : a_Shoot_L, false);
}

// Runs before the beams are drawn, so they start from this frame's bone positions. A bone rotation
// of 0 puts the end 13 units straight below the start, and 90 puts it 13 units to the right.
void MiniBoss12::PlaceLasers() {
    const sky::SkeletonAnimation* skeleton = Boss.get();
    if (skeleton == nullptr) return;
    for (int k = 0; k < 2; ++k) {
        sky::Transform* start = StartPositon[static_cast<size_t>(k)].get();
        sky::Transform* end = EndFire[static_cast<size_t>(k)].get();
        if (start == nullptr || end == nullptr) continue;
        const sky::Vec3 from = skeleton->BoneWorldPosition(laserBones[static_cast<size_t>(k)]);
        start->SetPosition(from);
        // The arm points down; its laser swings with it.
        const float turn = skeleton->BoneWorldRotation(armBones[static_cast<size_t>(k)]) * 0.017453292f;
        end->SetPosition(from + sky::Vec3(std::sin(turn), -std::cos(turn), 0.0f) * kLaserReach);
    }
}

void MiniBoss12::FireLaser(sky::LineRenderer* laser, sky::Transform* start, sky::Transform* end) {
    if (laser == nullptr || start == nullptr || end == nullptr) return;
    laser->SetEnabled(true);
    Bosses::DrawBeam(*laser, start->position(), end->position(), look);
    // A miss leaves target as it was, so it keeps the last collider struck.
    if (sky::Collider2D* hit = Bosses::CastBeam(Body(), start->position(), end->position(), colliderMaskPlayer)) target = hit;
}

void MiniBoss12::HandleAnimEvent(const std::string& name) {
    sky::SkeletonAnimation* skeleton = Boss.get();
    // The event counts only once all six shells are out; earlier ones are ignored.
    if (name == e_Chuyen && CountBigBullet == kBigBullets && skeleton != nullptr) skeleton->SetAnimation(0, a_Laser_L, false);
    // Update has already raised the count when the event arrives, so a round uses shells 1 to 5
    // and then 0. Without the wrap the sixth would index past the arrays.
    if (name == e_Start_Shoot_L || name == e_Start_Shoot_R) StartRoutine(Fire(CountBigBullet == kBigBullets ? 0 : CountBigBullet));
    // Idle loops between shells but plays just once after the sixth.
    if ((name == e_End_Shoot_L || name == e_End_Shoot_R) && skeleton != nullptr)
        skeleton->SetAnimation(0, a_Idle, CountBigBullet != kBigBullets);
    if (name == e_Start_Laser_L || name == e_Start_Laser_R) {
        (name == e_Start_Laser_L ? lazetrai : lazephai) = true;
        Bosses::PlayLooped(lazeSound);
    }
    if (name == e_Stop_Laser_L || name == e_Stop_Laser_R) {
        (name == e_Stop_Laser_L ? lazetrai : lazephai) = false;
        Bosses::StopSound(lazeSound);
    }
    if (name == e_End_Laser_L || name == e_End_Laser_R) {
        // The first finished laser hands over to the other arm. The second returns the boss to
        // idle and reopens the shell round.
        ++countLaze;
        if (countLaze > 1) {
            if (skeleton != nullptr) skeleton->SetAnimation(0, a_Idle, true);
            CountBigBullet = 0;
        } else if (skeleton != nullptr) {
            skeleton->SetAnimation(0, name == e_End_Laser_L ? a_Laser_R : a_Laser_L, false);
        }
    }
}

sky::Routine MiniBoss12::Fire(int n) {
    sky::GameObject* big = BigBullet[static_cast<size_t>(n)].get();
    const sky::Transform* launch = PositionFire[static_cast<size_t>(n % 2)].get();
    if (big == nullptr || launch == nullptr) co_return;
    // The shell can be gone by the time the wait ends, so it is looked up again through this
    // reference instead of the raw pointer.
    const sky::Ref<sky::GameObject> bigRef = big;
    big->SetActive(true);
    big->transform()->SetPosition(launch->position());
    big->transform()->SetRotation(sky::Quat::Identity());
    ++m_launched;
    const sky::Vec3 at = Bosses::PlayerPosition();
    sky::Vec3 d = at - launch->position();
    d = d.Length() > 1e-5f ? d.Normalized() : sky::Vec3(0.0f, -1.0f, 0.0f);
    // The shell's picture faces down; it turns to face where the fighter was.
    const float z = (d.y > 0.0f ? 180.0f : 0.0f) - (std::fabs(d.y) > 1e-6f ? std::atan(d.x / d.y) * 57.29578f : (d.x > 0 ? 90.0f : -90.0f));
    sky::Tweens::Rotate(big->transform(), {0.0f, 0.0f, z}, heso * 0.5f);
    // The callbacks capture copies of the sounds, so they do not reach back into the boss when the
    // tween runs them.
    const Game::Audio::SFXAudio fly = flySound;
    const Game::Audio::SFXAudio boom = exploreSound;
    sky::Tweens::Move(big->transform(), at, heso * 2.0f)
        .SetDelay(heso * 0.5f)
        .OnStart([fly] { Bosses::PlayLooped(fly); })
        .OnComplete([fly, boom] {
            Bosses::StopSound(fly);
            Bosses::PlaySound(boom);
        });
    // Matches the tweens: half a factor of turning plus two of flight. With heso 0.8 that is 0.4 +
    // 1.6 = 2 seconds, so the ring opens on landing.
    co_await sky::WaitSeconds(heso * 2.5f);
    if (sky::Shot* shot = patternNwayShot[static_cast<size_t>(n)].get()) {
        shot->params().accelerationTurn = static_cast<float>(sky::Random::Range(-10, 10));
    }
    sky::GameObject* still = bigRef.get();
    if (still == nullptr) co_return;
    // A shell switched off during its flight opens no ring, but it is still parked below.
    if (still->activeSelf()) {
        if (sky::ShotController* c = patternShotCtrls[static_cast<size_t>(n)].get()) {
            c->StartShotRoutine();
            ++m_bursts;
        }
    }
    still->SetActive(false);
    still->transform()->SetPosition(kParked);
}

void MiniBoss12::Update() {
    if (!m_started) {
        m_started = true;
        DefaultState();
        if (sky::SkeletonAnimation* skeleton = Boss.get()) {
            // The handler holds a reference and checks it on each event, so an event that outlives
            // the boss does nothing.
            const sky::Ref<MiniBoss12> self = this;
            m_events = skeleton->OnAnyEvent([self](const sky::AnimationEvent& e) {
                if (MiniBoss12* boss = self.get()) boss->HandleAnimEvent(e.name);
            });
        }
    }
    if (!isFire) return;
    const float dt = sky::Time::deltaTime();
    isMove += dt;
    if (isMove > EachTurnMove * heso) {
        isMove = 0.0f;
        const float aspect = SupportFunction::FixedScreenAspect() > 0.0f ? SupportFunction::FixedScreenAspect() : 1.0f;
        const sky::Vec3 to{sky::Random::Range(RandomXmin, RandomXmax) * aspect, sky::Random::Range(RandomYMin, RandomYMax) / aspect, 0.0f};
        sky::Tweens::Move(transform(), to, TimeMove * heso);
    }
    BaseUpdate();
    Runtime += dt;
    // Runtime keeps growing through the laser phase, so when the count returns to zero the next
    // round can open at once.
    if (CountBigBullet != kBigBullets && Runtime > Firerate * heso) {
        Runtime = 0.0f;
        SetAniMationBoss(CountBigBullet);
        // Cleared with each shell, so both lasers are counted from zero when the phase begins.
        countLaze = 0;
        ++CountBigBullet;
    }
    PlaceLasers();
    if (lazetrai) {
        FireLaser(line[0].get(), StartPositon[0].get(), EndFire[0].get());
    } else {
        Bosses::ClearLine(line[0].get());
    }
    if (lazephai) {
        FireLaser(line[1].get(), StartPositon[1].get(), EndFire[1].get());
    } else {
        Bosses::ClearLine(line[1].get());
    }
}
