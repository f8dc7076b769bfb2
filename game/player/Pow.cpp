/*
 * Shows the wings and counts down power time. Active opens the wings and Inito sets the time; both
 * are needed, since Update closes the wings in power mode when no time is left. Near the end
 * Update switches once to the closing look, then calls Deactive when the time runs out or the
 * level leaves power mode.
 */
#include "game/player/Pow.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameState.h"
#include "game/core/GameplayControl.h"
#include "game/core/GameplayUIControl.h"
#include "game/core/MGameManager.h"

namespace Game::Core {

void Pow::Active() {
    if (auto* sound = AudioManager::Instance()) sound->PlaySFX(activeSound);
    if (!wingAnimation) return;
    wingAnimation->SetActive(true);
    isPlayEndAnimation = false;
    StopRoutine("Blink");
    // A stopped Blink may have left the sprite switched off, which would keep reopened wings
    // invisible.
    if (auto* sprite = wingAnimation->GetComponent<sky::SpriteRenderer>()) sprite->SetEnabled(true);
    Loop(animStart);
}

// Replaces the remaining time instead of adding to it.
void Pow::Inito(float time) {
    timeLeft = time;
    if (auto* hud = GameplayUIControl::Instance()) hud->ShowVipEffect(Game::Data::VipBenefitType::ExtraSuperTime);
}

void Pow::Deactive() {
    StopRoutine("Blink");
    if (wingAnimation) wingAnimation->SetActive(false);
    timeLeft = 0.0f;
    isPlayEndAnimation = false;
}

void Pow::Update() {
    const auto* manager = MGameManager::Instance();
    // Outside Playing the countdown stands still, so a pause costs no power time.
    if (manager == nullptr || manager->State() != GameState::Playing) return;
    const auto* level = GameplayControl::Instance();
    const bool pow = level != nullptr && level->IsPow();
    if (pow && timeLeft > 0.0f) {
        timeLeft -= sky::Time::deltaTime();
        // With Inito(10) the closing look begins after about 8 s; the flag keeps later frames from
        // restarting it.
        if (timeLeft < kEndWarning && !isPlayEndAnimation) {
            isPlayEndAnimation = true;
            Loop(animEnd);
        }
        return;
    }
    // Covers time that has run out and also wings still showing after the level has left power
    // mode.
    if (pow || WingsShown()) Deactive();
}

void Pow::Loop(const std::string& name) {
    if (!wingAnimation) return;
    if (auto* skeleton = wingAnimation->GetComponent<sky::SkeletonAnimation>()) {
        skeleton->SetAnimation(0, name, true);
        return;
    }
    // Wings drawn as a sprite: the closing look is a flicker.
    if (name == animEnd) StartRoutine("Blink", Blink());
}

sky::Routine Pow::Blink() {
    auto* sprite = wingAnimation ? wingAnimation->GetComponent<sky::SpriteRenderer>() : nullptr;
    if (sprite == nullptr) co_return;
    sky::Ref<sky::SpriteRenderer> wings(sprite);
    // Has no end of its own while the sprite exists; Active and Deactive stop it by name.
    while (wings) {
        wings->SetEnabled(!wings->enabled());
        co_await sky::WaitSeconds(kBlinkSeconds);
    }
}

}  // namespace Game::Core
