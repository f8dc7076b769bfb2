/*
 * Switches the bubble object on, then plays its sound if an audio manager exists.
 */
#include "game/combat/ShieldController.h"

#include "game/audio/AudioManager.h"

void ShieldController::Open() {
    gameObject()->SetActive(true);
    if (auto* sound = Game::Core::AudioManager::Instance()) sound->PlaySFX(activeSound);
}
