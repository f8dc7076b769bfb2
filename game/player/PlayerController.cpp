/*
 * Holds the scene's fighter instance and ties together its control, wings, shield and rocket,
 * which Awake looks up on the same object when they are not already set. Update does nothing but
 * Tilt, which compares the current x with a remembered one to bank the fighter's animation. The
 * entry and victory flights are tweens on the transform, so touch control has to be stopped or the
 * tweens killed before the other takes over the position.
 */
#include "game/player/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/collection/SupportFunction.h"
#include "game/combat/Shield.h"
#include "game/core/GameplayControl.h"
#include "game/core/GameplayUIControl.h"
#include "game/player/FighterAnimation.h"
#include "game/player/PlayerControll.h"
#include "game/player/Pow.h"
#include "game/player/Rocket.h"

namespace Game::Core {

namespace {

bool PointerWentDown() { return sky::Input::touchCount() > 0 && sky::Input::GetTouch(0).phase == sky::TouchPhase::Began; }

// A cancelled touch counts as lifted too, so an interrupted drag does not leave the fighter
// banked.
bool PointerWentUp() {
    if (sky::Input::touchCount() == 0) return false;
    const sky::TouchPhase phase = sky::Input::GetTouch(0).phase;
    return phase == sky::TouchPhase::Ended || phase == sky::TouchPhase::Canceled;
}

}  // namespace

bool PlayerController::IsLive() const { return gameObject()->activeSelf(); }
sky::Vec3 PlayerController::CurrentPosition() const { return transform()->position(); }
void PlayerController::SetFighterAnim(FighterAnimation* anim) { m_fighterAnim = anim; }
Pow* PlayerController::GetPow() const { return GetComponent<Pow>(); }
Shield* PlayerController::GetShield() const { return GetComponent<Shield>(); }
FighterAnimation* PlayerController::FighterAnim() const { return m_fighterAnim.get(); }

void PlayerController::Awake() {
    s_instance = this;
    if (!oldControl) oldControl = GetComponent<PlayerControll>();
    if (!pow) pow = GetComponent<Pow>();
    if (!shield) shield = GetComponent<Shield>();
    if (!rocket) rocket = GetComponent<Rocket>();
}

void PlayerController::Start() {
    if (oldControl) oldControl->iscontrol = true;
}

// The fighter is deactivated before the level is told, so IsLive is already false when PlayerDead
// runs.
void PlayerController::Dead() {
    if (auto* sound = AudioManager::Instance()) sound->PlaySFX(deadSound);
    DeactiveFighter();
    if (auto* level = GameplayControl::Instance()) level->PlayerDead();
}

// Parking it now means that ActiveFighter, which sets no position, brings it back at the start
// point.
void PlayerController::DeactiveFighter() {
    gameObject()->SetActive(false);
    transform()->SetPosition(kParkPosition);
}

void PlayerController::ActiveFighter() { gameObject()->SetActive(true); }

void PlayerController::LevelUPEffect() {
    if (particlelvUp) particlelvUp->Play();
}

// The rise takes 2.5 s and the return waits 3.5 s, so the fighter hovers for 1 s at the top and is
// back after 6 s. The scale tweens keep the same timing, and their targets include the aspect
// factor that PlayerControll::Start applies.
void PlayerController::StartMove() {
    sky::Transform* t = transform();
    t->SetPosition(kParkPosition);
    const float aspect = SupportFunction::FixedScreenAspect();
    startMove1 = sky::Tweens::Move(t, kEntryTop, kEntryGlide).SetTarget(gameObject());
    startMove2 = sky::Tweens::Move(t, kParkPosition, kEntryGlide).SetDelay(kEntryReturnDelay).SetTarget(gameObject());
    m_scaleUp = sky::Tweens::Scale(t, kEntryScale * aspect, kEntryGlide).SetTarget(gameObject());
    m_scaleDown = sky::Tweens::Scale(t, kSettledScale * aspect, kEntryGlide).SetDelay(kEntryReturnDelay).SetTarget(gameObject());
}

void PlayerController::StopStartMove() {
    // The finger takes over the position at once; the size settles on its own.
    startMove1.Kill();
    startMove2.Kill();
}

void PlayerController::VictoryMove() {
    if (oldControl) oldControl->iscontrol = false;
    // The delayed return tween may still be waiting and would drag the fighter back to the park
    // position during the victory flight.
    StopStartMove();
    const sky::Vec3 here = transform()->position();
    sky::Tweens::Move(transform(), {here.x, here.y + kVictoryRise, 0.0f}, kVictorySeconds)
        .SetEase(sky::Ease::Linear)
        .SetTarget(gameObject())
        .OnComplete([] {
            if (auto* hud = GameplayUIControl::Instance()) hud->ShowTitleVictory(false);
        });
}

void PlayerController::SpawnAtomBoom() {
    if (rocket) rocket->SpawnAtomBoom();
}

void PlayerController::Update() { Tilt(); }

void PlayerController::Tilt() {
    FighterAnimation* anim = m_fighterAnim.get();
    const float x = transform()->position().x;
    // A new touch measures travel from where the fighter is now, so earlier drift cannot trigger a
    // bank.
    if (PointerWentDown()) lastPosX = x;
    if (anim == nullptr) return;
    if (PointerWentUp()) {
        anim->SetNextAnimation(anim->CurrentAnimation());
        countTime = 0.0f;
        return;
    }
    // lastPosX moves along with each trigger. With tileDistance 0.85 and a start at 0, reaching
    // 0.9 banks right; from there another trigger needs x above 1.75, or below 0.05 for a left
    // bank.
    if (x > lastPosX + tileDistance) {
        lastPosX = x;
        countTime = 0.0f;
        // Skipped when already banked that way, so a long sweep does not restart the tilt; the
        // timer above is still reset.
        if (!anim->IsTiltRight()) anim->TiltRight();
    } else if (x < lastPosX - tileDistance) {
        lastPosX = x;
        countTime = 0.0f;
        if (!anim->IsTiltLeft()) anim->TiltLeft();
    } else {
        // Runs when the fighter has stayed within tileDistance for longer than timeAutoBack. The
        // timer then starts over, so the request repeats while the fighter stays still.
        if (countTime > timeAutoBack) {
            anim->SetNextAnimation(anim->CurrentAnimation());
            countTime = 0.0f;
        }
        countTime += sky::Time::deltaTime();
    }
}

}  // namespace Game::Core
