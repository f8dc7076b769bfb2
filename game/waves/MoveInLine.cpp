/*
 * Each frame this either drifts an object along at its set speed or pulls it towards the fighter
 * once within range, and can slow the game while a hint is due. ControlSpeed sets the speed and
 * lifetime and may start the delayed routine that raises the hint flag; Update then moves the
 * object and passes nearness and that flag to HoldSlowMotion. The slow motion is shared through a
 * static count of holders, so Stop and OnDisable both give back this object's hold.
 */
#include "game/waves/MoveInLine.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/collection/ObjectPool.h"
#include "game/combat/DestroyAfterTime.h"
#include "game/combat/Done_DestroyByContact_For_Bullet.h"
#include "game/core/MGameManager.h"
#include "game/player/PlayerController.h"
#include "game/save/PlayerSave.h"

namespace {

constexpr const char* kPresentHintKey = "SpawPtutorial";
constexpr const char* kBulletHintKey = "SpawBtutorial";

// One unset key is enough to count as a first play, but a passed level, a finished tutorial or a
// missing save rules it out.
bool IsFirstPlay() {
    const Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
    if (save == nullptr || save->HighestLevelPassed() >= 0 || save->TutorialStartGame()) return false;
    const sky::PrefStore& prefs = sky::PrefStore::Current();
    return prefs.GetInt(kPresentHintKey, 0) == 0 || prefs.GetInt(kBulletHintKey, 0) == 0;
}

bool IsPlaying() {
    const Game::Core::MGameManager* manager = Game::Core::MGameManager::Instance();
    return manager != nullptr && manager->State() == Game::Core::GameState::Playing;
}

}  // namespace

void MoveInLine::Awake() {
    if (!renderer && transform()->childCount() > 0) {
        renderer = transform()->GetChild(0)->gameObject()->GetComponent<sky::SpriteRenderer>();
    }
    if (!afterTime) afterTime = GetComponent<DestroyAfterTime>();
    if (!DoneDestroyByContactForBullet) DoneDestroyByContactForBullet = GetComponent<Done_DestroyByContact_For_Bullet>();
}

void MoveInLine::ControlSpeed(float spx, float spy) {
    speedx = spx;
    speedy = spy;
    // Lifetime is distance over vertical speed, so doubling the speed halves it. A speed too close
    // to zero is replaced first, or the quotient would grow without bound.
    if (DestroyAfterTime* life = afterTime.get()) {
        if (std::fabs(spy) < kSlowestSpeed) speedy = kSlowestFall;
        life->SetTime(kLifeDistance / std::fabs(speedy));
    }
    if (!gameObject()->activeInHierarchy()) return;
    if (IsFirstPlay() || isCertaintyMoveToPlayer) {
        // Restarting makes the hint delay count from the latest call, with a single routine
        // pending.
        StopRoutine("Show");
        StartRoutine("Show", Show());
    }
}

sky::Routine MoveInLine::Show() {
    co_await sky::WaitSeconds(kHintDelay);
    isTimeScaleByTutorial = true;
}

void MoveInLine::RunIMethorInGame() { isCanbeStop = true; }

// Works once per RunIMethorInGame call; the flag drops before recycling, so a repeated call cannot
// return the object to the pool twice.
void MoveInLine::Stop() {
    if (!isCanbeStop) return;
    isCanbeStop = false;
    isTimeScaleByTutorial = false;
    HoldSlowMotion(false);
    Tovrin::Collection::ObjectPool::Recycle(gameObject());
}

void MoveInLine::OnDisable() {
    isTimeScaleByTutorial = false;
    HoldSlowMotion(false);
}

// Returns true when the fighter is in range, even if isPlayerDie keeps the object still. Range and
// pull ignore z, while the drift works in local space.
bool MoveInLine::Step(bool pulls, float range) {
    const Game::Core::PlayerController* player = Game::Core::PlayerController::Instance();
    const float dt = sky::Time::deltaTime();
    if (pulls && player != nullptr && player->IsLive()) {
        const sky::Vec3 target = player->CurrentPosition();
        const sky::Vec3 here = transform()->position();
        const sky::Vec2 offset{target.x - here.x, target.y - here.y};
        if (offset.Length() < range) {
            if (!isPlayerDie) {
                const sky::Vec2 next = sky::Vec2::MoveTowards({here.x, here.y}, {target.x, target.y}, kPullSpeed * dt);
                transform()->SetPosition({next.x, next.y, here.z});
            }
            return true;
        }
    }
    const sky::Vec3 local = transform()->localPosition();
    transform()->SetLocalPosition({local.x + kStepFactorX * speedx * dt, local.y + kStepFactorY * speedy * dt, local.z});
    return false;
}

void MoveInLine::Update() {
    bool nearFighter = Step(isMoveToPlayer, kPullRange);
    // Step stands left of the || so that it still runs when the first step already found the
    // fighter near.
    if (isCertaintyMoveToPlayer) nearFighter = Step(true, kCertainPullRange) || nearFighter;
    HoldSlowMotion(nearFighter && isTimeScaleByTutorial);
}

// The hint slows the game while something of the first play is near the fighter. It only ever
// turns normal play slow and gives back exactly what it took: a pause, an ad or the bonus screen
// (time scale 0) is never overridden, and the last mover to let go restores full speed.
void MoveInLine::HoldSlowMotion(bool wanted) {
    if (wanted && !m_holdsSlowMotion) {
        const float scale = sky::Time::timeScale();
        // With two holders the count goes 1, 2; the first release leaves 1 and the game slow, the
        // second reaches 0 and restores full speed.
        const bool alreadySlowed = s_slowMotionHolders > 0 && scale == kHintTimeScale;
        if (!IsPlaying() || (scale != 1.0f && !alreadySlowed)) return;
        m_holdsSlowMotion = true;
        ++s_slowMotionHolders;
        sky::Time::SetTimeScale(kHintTimeScale);
        return;
    }
    if (!wanted && m_holdsSlowMotion) {
        m_holdsSlowMotion = false;
        if (--s_slowMotionHolders > 0) return;
        s_slowMotionHolders = 0;
        // A scale changed by something else in the meantime, such as a pause at 0, is left as it
        // is.
        if (sky::Time::timeScale() == kHintTimeScale) sky::Time::SetTimeScale(1.0f);
        return;
    }
    // Play stopped while slowed (the fighter died, a popup paused): let go at once.
    if (m_holdsSlowMotion && !IsPlaying()) HoldSlowMotion(false);
}
