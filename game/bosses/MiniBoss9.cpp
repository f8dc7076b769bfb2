/*
 * Runs a fight against two twins joined by a beam. While both stand, Update sends them round newly
 * varied loops, makes the beam lethal for a time and then has both play an attack animation; once
 * one has fallen, the survivor moves between random points and attacks alone. Shots start in
 * HandleEvent, on an animation event, with the controllers chosen by how many twins are left.
 * RunIMethorInGame has to come first, since its setup fills the shots and raises isFire.
 */
#include "game/bosses/MiniBoss9.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/PartKit.h"
#include "game/collection/RVDebug.h"
#include "game/collection/SupportFunction.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/core/MGameManager.h"

using Game::Core::AudioManager;
using Game::Core::GameMode;
using Game::Core::MGameManager;

namespace {

bool InDailyChallenge() {
    // Without a manager the answer is no, and the ordinary rows stay in force.
    const MGameManager* manager = MGameManager::Instance();
    return manager != nullptr && manager->Mode() == GameMode::DailyChallenger;
}

}  // namespace

const MiniBoss9::Info_Dificulty_Boss& MiniBoss9::InfoRow() const {
    return Bosses::RowAt(InfoBoss, dokho, "MiniBoss9 InfoBoss", m_loggedRow);
}

void MiniBoss9::Awake() {
    Settemplate();
    // The scaling below changes the paths in place, so a second pass would apply it twice: with an
    // aspect of 1.2, x would grow by 1.44.
    if (m_aspectDone) return;
    m_aspectDone = true;
    // The loops span the screen whatever its shape.
    const float aspect = SupportFunction::FixedScreenAspect();
    for (auto* path : {&Path2, &Path3}) {
        for (sky::Vec3& p : *path) {
            p.x *= aspect;
            p.y /= aspect;
        }
    }
}

void MiniBoss9::Settemplate() {
    auto& daily = templateBossDailyChallenger2;
    // A table of any other length is left as it stands. Only its first and last rows serve as
    // input; the ones between are overwritten.
    if (daily.size() != static_cast<size_t>(kRaidRows)) return;
    // Copies, because the loop writes to both end rows while still reading these values.
    const Info_Dificulty_Boss first = daily.front();
    const Info_Dificulty_Boss last = daily.back();
    // Ninths of the span bring row 9 to b: from 2 to 5 the step is a third, and nine of them add
    // 3.
    auto lerp = [](float a, float b, int i) { return a + (b - a) / 9.0f * static_cast<float>(i); };
    // Counts step by a whole tenth of the span, so the last row lands nine steps on.
    const int step1 = (last._BulletNum - first._BulletNum) / 10;
    // Integer division drops the remainder: counts from 5 to 28 step by 2, so row 9 gets 23. A
    // span under ten gives a step of 0 and the same count in every row.
    const int step2 = (last._BulletNum2 - first._BulletNum2) / 10;
    for (int i = 0; i < kRaidRows; ++i) {
        Info_Dificulty_Boss& row = daily[static_cast<size_t>(i)];
        row.HesoSpeed = lerp(first.HesoSpeed, last.HesoSpeed, i);
        row._BulletSpeed = lerp(first._BulletSpeed, last._BulletSpeed, i);
        row._AccelerationSpeed = lerp(first._AccelerationSpeed, last._AccelerationSpeed, i);
        row._BulletSpeed2 = lerp(first._BulletSpeed2, last._BulletSpeed2, i);
        row._AccelerationSpeed2 = lerp(first._AccelerationSpeed2, last._AccelerationSpeed2, i);
        row._BulletNum = first._BulletNum + i * step1;
        row._BulletNum2 = first._BulletNum2 + i * step2;
    }
}

void MiniBoss9::Start() {
    for (int k = 0; k < kTwins; ++k) {
        sky::SkeletonAnimation* skeleton = TwinSkeleton(k);
        if (skeleton == nullptr) continue;
        // The captured k tells HandleEvent which twin's animation reached the event.
        m_events[static_cast<size_t>(k)] =
            skeleton->OnEvent(events[0], [this, k](const sky::AnimationEvent&) { HandleEvent(k); });
    }
}

void MiniBoss9::RunIMethorInGame() {
    isCanbeStop = true;
    OnSetUpBoss();
}

void MiniBoss9::OnSetUpBoss() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SettingSFX(patternShootSound, false);
        sky::AudioSource* source = audio->SourceSFX(patternShootSound.PlaySource);
        for (int k = 0; k < kTwins; ++k) {
            if (sky::Shot* shot = patternLinearLockOns[static_cast<size_t>(k)].get()) shot->SetBulletSound(source);
            if (sky::Shot* shot = patternNways[static_cast<size_t>(k)].get()) shot->SetBulletSound(source);
        }
    }
    BeGinSetUpBoss();
    // Saved before the daily rows can replace them, so that OnDisableBoss can put the ordinary
    // ones back.
    cache2 = InfoBoss;
    if (InDailyChallenge() && gameObject()->activeInHierarchy() && !templateBossDailyChallenger2.empty())
        InfoBoss = templateBossDailyChallenger2;
    SetfireRate();
}

// Runs both before a fight is set up and after it ends, so it has to halt whatever a fight may
// have left going: tweens, shot routines, the beam and the looping laser sound.
void MiniBoss9::DefaultState() {
    ResetTwins();
    for (const auto& bar : thanhmau) {
        if (sky::GameObject* b = bar.get()) b->SetActive(false);
    }
    for (int k = 0; k < kTwins; ++k) {
        if (Done_DestroyByContact* body = done_DestroyByContact_2[static_cast<size_t>(k)].get()) body->SetCurrentHealth(5000.0f);
        MoveBoss[static_cast<size_t>(k)].Kill();
        if (sky::ShotController* c = patternShotCtrls[static_cast<size_t>(k)].get()) c->StopShotRoutine();
        if (sky::ShotController* c = OnTwoBoss[static_cast<size_t>(k)].get()) c->StopShotRoutine();
    }
    if (Done_DestroyByContact* main = Body()) main->SetCurrentHealth(10000.0f);
    if (Done_DestroyByContact* first = done_DestroyByContact_2[0].get()) {
        first->StopElectric();
        first->partner = done_DestroyByContact_2[1].get();
    }
    isFire2 = false;
    time2 = 0.0f;
    if (AudioManager* audio = AudioManager::Instance()) audio->StopSFX(lazeSound.PlaySource);
}

void MiniBoss9::SetfireRate() {
    DefaultState();
    // Has to follow DefaultState, which sets each twin's current health to a flat 5000 and would
    // overwrite what is given here.
    GiveTwinsHealth();
    const Info_Dificulty_Boss& row = InfoRow();
    HesoSpeed = row.HesoSpeed;
    PauseMoves();
    isFire = true;
    sky::Transform* fighter = Bosses::FighterTransform();
    for (int k = 0; k < kTwins; ++k) {
        if (sky::Shot* shot = patternLinearLockOns[static_cast<size_t>(k)].get()) {
            shot->params().bulletCount = row._BulletNum;
            shot->params().speed = row._BulletSpeed;
            shot->params().accelerationSpeed = row._AccelerationSpeed;
            shot->SetTarget(fighter);
        }
        if (sky::Shot* shot = patternNways[static_cast<size_t>(k)].get()) {
            shot->params().bulletCount = row._BulletNum2;
            shot->params().speed = row._BulletSpeed2;
            shot->params().accelerationSpeed = row._AccelerationSpeed2;
            shot->SetTarget(fighter);
        }
    }
    if (Done_DestroyByContact* first = done_DestroyByContact_2[0].get()) {
        first->partner = done_DestroyByContact_2[1].get();
        // The beam opens in its resting set; Update switches it to the lethal one when the first
        // loop starts.
        SetBeam(1);
        first->SetElectric(2);
    }
    // Each twin first flies to the opening point of its own base path, taking HesoSpeed seconds.
    // Move later replaces these tweens with the loops.
    if (sky::Transform* t = Twin(0)) MoveBoss[0] = sky::Tweens::Move(t, Path2[0], HesoSpeed);
    if (sky::Transform* t = Twin(1)) MoveBoss[1] = sky::Tweens::Move(t, Path3[0], HesoSpeed);
}

// Set 0 is the lethal beam and 1 the resting one. Material, layer mask and tiling change together,
// so the look and the layers it acts on stay matched.
void MiniBoss9::SetBeam(int set) {
    Done_DestroyByContact* first = done_DestroyByContact_2[0].get();
    if (first == nullptr) return;
    const size_t s = static_cast<size_t>(set & 1);
    first->SetMaterial(material[s], layerMasks[s], set == 0 ? kLethalTiling : kRestingTiling);
}

// Builds both loops from the base paths, which stay unchanged, so the random scaling doesn't pile
// up from one loop to the next. One index reads and writes all four paths, so they need the same
// length.
void MiniBoss9::Move() {
    const float r1 = sky::Random::Range(-1.0f, 1.0f);
    const float r2 = sky::Random::Range(-1.0f, 1.0f);
    RVDebug::Log("kttttt" + sky::Log::Format("%g", r2));
    const float s = r1 < 0.0f ? -1.0f : 1.0f;
    for (size_t i = 0; i < Path4.size(); ++i) {
        const size_t from = r2 > 0.0f ? i : Path4.size() - 1 - i;
        // A negative s turns the loop half way round the origin, and from may reverse its
        // direction; both twins share these two choices. The size varies point by point: (2, 1)
        // with 0.8 and s = -1 becomes (-1.6, -0.8).
        Path4[i] = Path2[from] * (sky::Random::Range(0.7f, 1.1f) * s);
        Path5[i] = Path3[from] * (sky::Random::Range(0.7f, 1.1f) * s);
    }
    sky::PathOptions options;
    options.type = sky::PathType::CatmullRom;
    options.resolution = 10;
    options.closed = true;
    // Equal to the interval Update waits between loops, so one closes as the next is due: 12
    // seconds at a HesoSpeed of 1.
    const float duration = 12.0f * HesoSpeed;
    for (int k = 0; k < kTwins; ++k) {
        // The old tween goes first, or two would steer the same twin.
        MoveBoss[static_cast<size_t>(k)].Kill();
        sky::Transform* t = Twin(k);
        if (t == nullptr) continue;
        const auto& path = k == 0 ? Path4 : Path5;
        MoveBoss[static_cast<size_t>(k)] =
            sky::Tweens::Path(t, std::vector<sky::Vec3>(path.begin(), path.end()), duration, options).SetEase(sky::Ease::Linear);
    }
}

// Which twin fell makes no difference, since both loops pause. The survivor gets new moves from
// Update.
void MiniBoss9::OnTwinFell(int /*i*/) {
    for (sky::Tween& loop : MoveBoss) loop.Pause();
    // The beam needs both ends.
    if (Done_DestroyByContact* first = done_DestroyByContact_2[0].get()) first->StopElectric();
}

void MiniBoss9::Update() {
    BaseUpdate();
    if (!isFire) return;
    const float dt = sky::Time::deltaTime();
    time += dt;
    if (CountBoss >= kTwins) {
        // A new loop, the lethal beam and its sound start together. isFire2 then times the lethal
        // part with time2, while time goes on counting toward the next loop.
        if (time > 12.0f * HesoSpeed) {
            if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && lazeSound.Clip) audio->PlaySFX(lazeSound, true);
            time = 0.0f;
            isFire2 = true;
            SetBeam(0);
            Move();
        }
        if (isFire2) {
            time2 += dt;
            if (time2 > kLethalSeconds) {
                if (AudioManager* audio = AudioManager::Instance()) audio->StopSFX(lazeSound.PlaySource);
                SetBeam(1);
                // The attack animation starts once the beam is back at rest; the shots themselves
                // wait for its event in HandleEvent.
                for (int k = 0; k < kTwins; ++k) PlayTwin(k, animation_[1], false);
                isFire2 = false;
                time2 = 0.0f;
            }
        }
        CheckTwinsFall();
        // If a twin falls in the check above, the survivor's branch begins on the next frame.
        return;
    }
    if (CountBoss == 1) {
        // The fall may come in the middle of a lethal spell, so its sound and flag are cleared
        // here instead of by the time2 limit.
        if (AudioManager* audio = AudioManager::Instance()) audio->StopSFX(lazeSound.PlaySource);
        isFire2 = false;
        if (time > 3.0f) {
            time = 0.0f;
            PlayTwin(BossType2, animation_[1], false);
            const float aspect = SupportFunction::FixedScreenAspect();
            // Width is multiplied by the aspect and height divided by it, as for the paths in
            // Awake. At an aspect of 1.2, x moves in steps of 1.2 and y stays within about 2.9 of
            // the centre.
            const sky::Vec3 to{aspect * static_cast<float>(sky::Random::Range(-2, 2)),
                               sky::Random::Range(-3.5f, 3.5f) / aspect, 0.0f};
            // The flight takes 2 of the 3 seconds between attacks, leaving the twin at rest for
            // about one.
            if (sky::Transform* t = Twin(BossType2)) MoveBoss[static_cast<size_t>(BossType2)] = sky::Tweens::Move(t, to, 2.0f);
        }
        if (TwinHealth(BossType2) < kSurvivorThreshold) EndAtTwin(BossType2);
    }
}

void MiniBoss9::HandleEvent(int twin) {
    // Animations can still raise events outside a fight, and those must not start shots.
    if (!isFire) return;
    sky::ShotController* controller =
        (CountBoss >= kTwins ? OnTwoBoss : patternShotCtrls)[static_cast<size_t>(twin)].get();
    if (controller != nullptr && controller->gameObject()->activeInHierarchy()) controller->StartShotRoutine();
    // Back to the looped animation even when no controller could fire, so the twin doesn't stay on
    // the last attack frame.
    PlayTwin(twin, animation_[0], true);
}

void MiniBoss9::Stop() {
    if (!isCanbeStop) return;
    isCanbeStop = false;
    OnDisableBoss();
}

void MiniBoss9::OnDisableBoss() {
    // The saved rows return before the reset, so daily rows don't carry over into the next
    // ordinary fight. An empty cache2 is skipped, as it would wipe InfoBoss.
    if (!cache2.empty()) InfoBoss = cache2;
    DisableBoss();
    DefaultState();
}
