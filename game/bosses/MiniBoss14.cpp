/*
 * Drives a boss that fights with lasers in timed turns, and the small pods that fire for it. One
 * countdown in Update paces the turns: when it runs out, the firing pods and the big laser's aim
 * are chosen and then kept for the whole turn. Either the pods or the big laser are then driven
 * frame by frame. Pods have no update of their own and advance only when the boss calls Shoot.
 * Both kinds of laser show a warning line before the beam, for a time scaled by the difficulty
 * factor.
 */
#include "game/bosses/MiniBoss14.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/InfoBulletBossRender.h"
#include "game/bosses/MiniBossKit.h"
#include "game/bosses/MiniBossRows.h"
#include "game/combat/Done_DestroyByContact.h"

namespace {

// The target marker is hidden by moving it far above the field, so it is never switched off.
const sky::Vec3 kParked{0.0f, 1000.0f, 0.0f};

// The callers run every frame while a laser is on; without this test the sound would be started
// again each time.
void PlayUnlessPlaying(const Game::Audio::SFXAudio& sound) {
    if (!Bosses::IsPlaying(sound)) Bosses::PlaySound(sound);
}

}  // namespace

// --- One pod ----------------------------------------------------------------------------------

void MiniBoss14_Bullet::Inito(float reflexFactor, float coefficientFactor) {
    reflex = reflexFactor;
    // A zero factor would make the beam grow without bound in one frame.
    coefficient = coefficientFactor > 0.01f ? coefficientFactor : 1.0f;
}

// A pod without a muzzle link fires from its own position.
sky::Vec3 MiniBoss14_Bullet::Muzzle() const {
    if (const sky::Transform* muzzle = startShootPos.get()) return muzzle->position();
    return transform()->position();
}

// Must be called every frame while the pod is on, since each call advances its clock by one frame.
// Repeated calls with false just leave it reset.
void MiniBoss14_Bullet::Shoot(bool on) {
    if (sky::GameObject* signal = objSignal.get()) signal->SetActive(on);
    isShooting = on;
    if (on) {
        Shooting();
    } else {
        StopShoot();
    }
}

void MiniBoss14_Bullet::PlaySignalSound() const { PlayUnlessPlaying(gatheringSound); }
void MiniBoss14_Bullet::PlayShootingSound() const { PlayUnlessPlaying(fireSound); }

void MiniBoss14_Bullet::Shooting() {
    currentTimeCounted += sky::Time::deltaTime();
    // The animation is set only when it is not already playing, because setting it every frame
    // would keep starting the loop over.
    if (sky::SkeletonAnimation* skeleton = skeletonAnim.get(); skeleton != nullptr && skeleton->CurrentAnimationName(0) != a_Attack)
        skeleton->SetAnimation(0, a_Attack, true);
    const sky::Vec3 muzzle = Muzzle();
    // The warning lasts reflex * coefficient seconds, so 1 * 0.85 gives 0.85. A first frame with
    // zero delta time draws nothing and waits.
    if (currentTimeCounted > 0.0f && currentTimeCounted < reflex * coefficient) {
        PlaySignalSound();
        currentEndPositon = 0.0f;
        if (sky::LineRenderer* signal = lineSignal.get()) Bosses::DrawWarning(*signal, muzzle, muzzle - sky::Vec3(0.0f, kWarningLength, 0.0f));
        return;
    }
    if (currentTimeCounted <= reflex * coefficient) return;
    PlayShootingSound();
    Bosses::ClearLine(lineSignal.get());
    currentEndPositon += sky::Time::deltaTime();
    // The beam's length follows the time since the warning ended. At coefficient 1 it is 5 units
    // after one second and 10 after two; a smaller coefficient makes it grow faster.
    endShootPos = {0.0f, currentEndPositon * kGrowth / coefficient, 0.0f};
    const sky::Vec3 end = muzzle - endShootPos;
    if (sky::LineRenderer* beam = lineShoot.get()) Bosses::DrawBeam(*beam, muzzle, end, look);
    // The cast uses the same two points as the drawing, so the beam reaches no further than it is
    // seen.
    hit = Bosses::CastBeam(done_DBC.get(), muzzle, end, targetMask);
}

// Setting the clock back to zero makes the next Shoot(true) begin with a full warning again.
void MiniBoss14_Bullet::StopShoot() {
    if (sky::SkeletonAnimation* skeleton = skeletonAnim.get(); skeleton != nullptr && skeleton->CurrentAnimationName(0) != a_Idle)
        skeleton->SetAnimation(0, a_Idle, true);
    currentEndPositon = 0.0f;
    currentTimeCounted = 0.0f;
    endShootPos = {};
    Bosses::ClearLine(lineSignal.get());
    Bosses::ClearLine(lineShoot.get());
}

// --- The boss ---------------------------------------------------------------------------------

MiniBoss14::MiniBoss14() {
    // The time factor shortens every warning and quickens the sway at the harder difficulties.
    InfoBoss = {{1.0f}, {0.85f}, {0.72f}, {0.8f}, {0.7f}, {0.62f}};
    templateBossDailyChallenger2.resize(BaseBoss::kRaidRows);
    templateBossDailyChallenger2.front().HesoSpeed = 1.05f;
    templateBossDailyChallenger2.back().HesoSpeed = 0.6f;
    for (int i = 0; i < BaseBoss::kRaidRows; ++i) {
        templateBossDailyChallenger2[static_cast<size_t>(i)].HesoSpeed = Bosses::DailyStep(1.05f, 0.6f, i);
    }
    colliderMaskPlayer = Bosses::FighterMask();
}

void MiniBoss14::RunIMethorInGame() {
    isCanbeStop = true;
    BeGinSetUpBoss();
    SetfireRate();
}

// DefaultState runs first because it puts the pod parent back at its resting place, and
// IDLE_position is read from there. Read in the middle of a sway, the centre would shift from
// fight to fight. isFire is raised last, when everything Update needs is set.
void MiniBoss14::SetfireRate() {
    DefaultState();
    Bosses::ChooseRows(InfoBoss, cache2, templateBossDailyChallenger2, gameObject()->activeInHierarchy(), dokho, "MiniBoss14");
    heso = Bosses::RowAt(InfoBoss, dokho, "MiniBoss14 rows", m_loggedRow).HesoSpeed;
    if (heso <= 0.01f) heso = 1.0f;
    if (sky::GameObject* parent = ParentOfSmallLaze.get()) IDLE_position = parent->transform()->position().x;
    isFire = true;
}

void MiniBoss14::DefaultState() {
    if (sky::GameObject* center = Center.get()) center->SetActive(false);
    if (sky::GameObject* parent = ParentOfSmallLaze.get()) parent->transform()->SetLocalPosition({0.0f, -1.0f, 0.0f});
    CountToFireBigLaze = 1;
    isFire = false;
    Hide();
    FireOrDone = false;
    IndexMin = 0;
    count = 2;
    TimeBefore = 0.0f;
    Bosses::ClearLine(BiglineNotification.get());
    // A quarter turn, where the cosine is 0, so the sway starts at its centre without a jump.
    x = 1.5707964f;
}

void MiniBoss14::Stop() {
    if (!isCanbeStop) return;
    isCanbeStop = false;
    OnDisableBoss();
}

void MiniBoss14::OnDisableBoss() {
    if (!cache2.empty()) InfoBoss = cache2;
    DisableBoss();
    DefaultState();
    Bosses::StopSound(gatheringSound);
    // A stopped boss leaves no beam hanging on the screen.
    for (const sky::Ref<MiniBoss14_Bullet>& pod : children) {
        if (MiniBoss14_Bullet* p = pod.get()) p->Shoot(false);
    }
    Bosses::ClearLine(BigLine.get());
}

void MiniBoss14::Hide() {
    if (sky::GameObject* marker = Target.get()) marker->transform()->SetPosition(kParked);
}

// Lists the pods other than IndexMin and shuffles them. With IndexMin 2 the list starts as 0, 1,
// 3, 4. IndexMin must be a valid pod index: otherwise five entries would be written into an array
// of four.
void MiniBoss14::RandomDS() {
    int k = 0;
    for (int i = 0; i < kPods; ++i) {
        if (i != IndexMin) listRandom[static_cast<size_t>(k++)] = i;
    }
    for (int i = static_cast<int>(listRandom.size()) - 1; i > 0; --i) {
        const int j = sky::Random::Range(0, i + 1);
        std::swap(listRandom[static_cast<size_t>(i)], listRandom[static_cast<size_t>(j)]);
    }
}

// Only the horizontal distance counts, because the pods fire straight down. RandomDS has to come
// after the search, as it leaves out the pod found here.
void MiniBoss14::Min() {
    const float fighterX = Bosses::PlayerPosition().x;
    float best = 0.0f;
    IndexMin = 0;
    bool found = false;
    for (int i = 0; i < kPods; ++i) {
        const MiniBoss14_Bullet* pod = children[static_cast<size_t>(i)].get();
        if (pod == nullptr) continue;
        const float d = std::fabs(pod->transform()->position().x - fighterX);
        // Strictly nearer only: on a tie the lower index stays.
        if (!found || d < best) {
            best = d;
            IndexMin = i;
            found = true;
        }
    }
    count = sky::Random::Range(0, 4);
    RandomDS();
}

// Only the first count entries of the shuffled list join in. With IndexMin 2, count 2 and the list
// 4, 0, 3, 1 the result is 2, 4, 0.
std::vector<int> MiniBoss14::FiringPods() const {
    std::vector<int> pods{IndexMin};
    for (int i = 0; i < count && i < static_cast<int>(listRandom.size()); ++i) pods.push_back(listRandom[static_cast<size_t>(i)]);
    return pods;
}

// Fixes the aim once per turn, so the beam does not follow a fighter who moves during the warning.
// Target2 lies twice as far from the boss as the fighter: from (0, 3) with the fighter at (1, -2)
// it is (2, -7).
void MiniBoss14::ShowTarget() {
    const sky::Vec3 from = transform()->position();
    Position = Bosses::PlayerPosition();
    Target2 = from + (Position - from) * 2.0f;
}

void MiniBoss14::BeforeBigLaze(bool isRun) {
    if (sky::GameObject* center = Center.get()) center->SetActive(isRun);
}

// Called every frame of a big-laser turn. The part with isRun false also runs through the whole
// rest, which resets the clock for the next big laser and lets the boss move again.
void MiniBoss14::FireType2(bool isRun) {
    BeforeBigLaze(isRun);
    if (!isRun) {
        TimeBefore = 0.0f;
        Bosses::ClearLine(BigLine.get());
        PlayMoves();
        Hide();
        return;
    }
    PauseMoves();
    TimeBefore += sky::Time::deltaTime();
    const sky::Vec3 from = transform()->position();
    // The beam reaches the edge of the play field along the aim, measured from the field's centre.
    const sky::Vec3 end = Target2.Length() > 1e-4f ? Target2.Normalized() * 10.0f : sky::Vec3(0.0f, -10.0f, 0.0f);
    // At heso 0.8 the warning lasts 0.8 seconds and the beam the remaining 2.4 of the 3.2 seconds.
    // The end point falls back to straight down when Target2 is at the origin and has no
    // direction, as with the boss at (0, 4) and the fighter at (0, 2).
    if (TimeBefore > 0.0f && TimeBefore < PhanXa * heso) {
        PlayUnlessPlaying(gatheringSound);
        if (sky::LineRenderer* warning = BiglineNotification.get()) Bosses::DrawWarning(*warning, from, end);
        if (sky::GameObject* marker = Target.get()) marker->transform()->SetPosition(Position);
        return;
    }
    if (TimeBefore <= PhanXa * heso) return;
    PlayUnlessPlaying(fireSound);
    Bosses::ClearLine(BiglineNotification.get());
    Hide();
    if (sky::LineRenderer* beam = BigLine.get()) Bosses::DrawBeam(*beam, from, end, look);
    target = Bosses::CastBeam(Body(), from, end, colliderMaskPlayer);
}

void MiniBoss14::HandleEvent2(const std::string& name) {
    if (name != Event[0]) return;
    if (sky::SkeletonAnimation* skeleton = Boss.get()) skeleton->SetAnimation(0, idle[0], true);
}

void MiniBoss14::Update() {
    // Done once in the boss's life, not once per fight, so the event handler is not connected
    // twice.
    if (!m_started) {
        m_started = true;
        if (sky::SkeletonAnimation* skeleton = Boss.get()) {
            const sky::Ref<MiniBoss14> self = this;
            m_events = skeleton->OnAnyEvent([self](const sky::AnimationEvent& e) {
                if (MiniBoss14* boss = self.get()) boss->HandleEvent2(e.name);
            });
        }
        // The pods take the time factor the boss holds before its fight's row is applied.
        for (const sky::Ref<MiniBoss14_Bullet>& pod : children) {
            if (MiniBoss14_Bullet* p = pod.get()) p->Inito(PhanXa, heso);
        }
    }
    if (!isFire) return;
    const float dt = sky::Time::deltaTime();
    x += dt * 0.5f / heso;
    if (sky::GameObject* parent = ParentOfSmallLaze.get()) {
        sky::Vec3 p = parent->transform()->position();
        // The pods swing one unit to each side of the centre, moving left first. At heso 1 a full
        // swing takes about 12.6 seconds, and at 0.62 about 7.8.
        p.x = IDLE_position + std::cos(x);
        parent->transform()->SetPosition(p);
    }
    timeOnShow_EachLaze -= dt;
    if (timeOnShow_EachLaze <= 0.0f) {
        // Added rather than assigned, so the overshoot carries over: from -0.02 the next turn
        // starts at 4.78, and turns keep their average length of 4.8 seconds.
        timeOnShow_EachLaze += timeTurnOff + timeTurnOn;
        Min();
        ++CountToFireBigLaze;
        ShowTarget();
        if (sky::SkeletonAnimation* skeleton = Boss.get()) {
            // The counter is 2 on the first turn, so the charge animation plays on turns 2 and 3,
            // the big-laser turn and the one before it, and the plain idle on turn 4.
            const std::string& name = (CountToFireBigLaze - 1) % 3 == 0 ? idle[0] : idle[1];
            if (skeleton->HasAnimation(name)) skeleton->SetAnimation(0, name, true);
        }
    }
    if (CountToFireBigLaze % 3 == 0) {
        FireOrDone = timeOnShow_EachLaze > timeTurnOn;
        FireType2(FireOrDone);
        return;
    }
    // The pods are on while more than 1.6 seconds remain, which is the first 3.2 seconds of the
    // turn. In the rest that follows, the same pods get Shoot(false); this must happen before Min
    // picks others, or a pod left out would keep its beam on the screen.
    FireOrDone = timeOnShow_EachLaze > timeTurnOn;
    if (FireOrDone) Hide();
    for (int index : FiringPods()) {
        if (MiniBoss14_Bullet* pod = children[static_cast<size_t>(index)].get()) pod->Shoot(FireOrDone);
    }
}
