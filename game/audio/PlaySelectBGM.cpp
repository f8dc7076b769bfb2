/*
 * Requests one music slot on start and the in-level slot on stop; what played before is neither
 * remembered nor restored.
 */
#include "game/audio/PlaySelectBGM.h"

#include "game/audio/AudioManager.h"

namespace Game::Audio {

void PlaySelectBGM::Play() {
    if (Game::Core::AudioManager* audio = Game::Core::AudioManager::Instance()) audio->PlayMusic(enableMusic);
}

void PlaySelectBGM::Stop() {
    if (Game::Core::AudioManager* audio = Game::Core::AudioManager::Instance()) audio->PlayMusic(MusicType::Ingame);
}

}  // namespace Game::Audio
