/*
 * Drives one weapon frame by frame: Update first puts out a spent muzzle flash, then passes the
 * frame time to the weapon's Fire while the game is playing and the weapon is switched on. Tick
 * times a shot, Spawn takes a bullet from the pool and Launch starts it. The level and the firing
 * switch are separate state, set together by SetBullet and Pow.
 */
#include "game/player/MainShoot.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/audio/AudioManager.h"
#include "game/collection/ObjectPool.h"
#include "game/collection/SupportFunction.h"
#include "game/core/GameState.h"
#include "game/core/GameplayControl.h"
#include "game/core/MGameManager.h"
#include "game/player/BuletPlayerController.h"

using Tovrin::Collection::ObjectPool;

void MainShoot::SetBullet(int amount) {
    m_level = amount;
    m_isFire = amount > 0;
}

void MainShoot::Pow() {
    m_level = PowerLevel();
    m_isFire = true;
}

void MainShoot::TurnOff() { m_isFire = false; }

void MainShoot::Start() { scale *= SupportFunction::FixedScreenAspect(); }

void MainShoot::Update() {
    const float dt = sky::Time::deltaTime();
    // Runs ahead of the state check, so a flash lit by the last shot can still go out after play
    // stops.
    if (Battat) {
        tatsang += dt;
        if (tatsang > kFlashSeconds) {
            if (loesang) loesang->SetActive(false);
            Battat = false;
            tatsang = 0.0f;
        }
    }
    const auto* manager = Game::Core::MGameManager::Instance();
    if (manager == nullptr || manager->State() != Game::Core::GameState::Playing || !m_isFire) return;
    // OnDisable clears the level but leaves m_isFire as it was, so a re-enabled weapon stays
    // silent here until SetBullet or Pow gives it a level.
    if (m_level == 0 && !FiresWithoutLevel()) return;
    Fire(dt);
}

void MainShoot::OnDisable() {
    ResetCountdowns();
    m_level = 0;
}

// With a period of 0.1 and frames of 0.04 the countdown reads 0.04, 0.08, 0.12 and fires on the
// third; the extra 0.02 is dropped, so a long frame gives one shot, not several.
bool MainShoot::Tick(float& countdown, float period, float dt) {
    countdown += dt;
    if (countdown <= period) return false;
    countdown = 0.0f;
    return true;
}

// For size 5, level 7 gives 4 and level -1 gives 0. The inner max keeps the upper bound from
// falling below 0, which std::clamp requires.
int MainShoot::LevelIndex(int size) const { return std::clamp(m_level, 0, std::max(size - 1, 0)); }

BuletPlayerController* MainShoot::Spawn(sky::Template* tpl, sky::Vec3 position, float degrees, int fighterId) {
    sky::Transform* parent = ObjectPool::instance()->BulletParent.get();
    // The pool places the bullet relative to its parent, so the world position is converted first.
    const sky::Vec3 local = parent != nullptr ? parent->InverseTransformPoint(position) : position;
    auto* bullet = ObjectPool::Spawn<BuletPlayerController>(tpl, parent, local, sky::Quat::Euler(0.0f, 0.0f, degrees));
    if (bullet != nullptr) bullet->SetInfoBullet(fighterId);
    return bullet;
}

// The factor is set before the bullet starts, so its start already sees it. Null is accepted, so
// the result of Spawn can be passed straight in.
void MainShoot::Launch(BuletPlayerController* bullet, float damageFactor) {
    if (bullet == nullptr) return;
    bullet->hesoDameTangdan = damageFactor;
    bullet->RunIMethorInGame();
    if (auto* level = Game::Core::GameplayControl::Instance()) level->AddNewMethor(bullet);
}

void MainShoot::Flash() {
    if (loesang) loesang->SetActive(true);
    Battat = true;
    tatsang = 0.0f;
}

void MainShoot::PlayShot(const Game::Audio::SFXAudio& audio) const {
    if (auto* sound = Game::Core::AudioManager::Instance()) sound->PlaySFX(audio);
}

sky::Vec3 MainShoot::MuzzleOf(const sky::Ref<sky::Transform>& muzzle) const {
    return muzzle ? muzzle->position() : transform()->position();
}
