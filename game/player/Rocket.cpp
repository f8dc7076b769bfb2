/*
 * Launches a pooled bomb with its flight sound, while a routine times the blast sound separately
 * from the bomb.
 */
#include "game/player/Rocket.h"

#include "game/audio/AudioManager.h"
#include "game/collection/ObjectPool.h"
#include "game/player/AtomBoom.h"

namespace Game::Core {

void Rocket::SpawnAtomBoom() {
    atomBoomInstance = Tovrin::Collection::ObjectPool::Spawn<AtomBoom>(atomBoomTemplate, kLaunchPoint, sky::Quat::Identity());
    if (auto* sound = AudioManager::Instance()) sound->PlaySFX(flySound);
    StartRoutine("IE_Destroy", IE_Destroy());
}

// Handles sound alone: the blast plays 2 s after launch and is cut off 3.5 s later, at 5.5 s.
sky::Routine Rocket::IE_Destroy() {
    co_await sky::WaitSeconds(kBlastAfter);
    if (auto* sound = AudioManager::Instance()) sound->PlaySFX(exploreSound);
    co_await sky::WaitSeconds(kBlastSoundSeconds);
    if (auto* sound = AudioManager::Instance()) sound->StopSFX(exploreSound.PlaySource);
}

}  // namespace Game::Core
