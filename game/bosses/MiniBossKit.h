#pragma once

#include "engine/core/Behaviour.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SFXAudio.h"
#include "game/bosses/BossKit.h"
#include "game/combat/Done_DestroyByContact_For_Bullet.h"

// What the mini-bosses' own parts share: their sound channels and the touch that kills.
namespace Bosses {

inline bool IsPlaying(const Game::Audio::SFXAudio& sound) {
    const Game::Core::AudioManager* audio = Game::Core::AudioManager::Instance();
    return audio != nullptr && audio->IsSFXPlaying(sound.PlaySource);
}

inline void PlayLooped(const Game::Audio::SFXAudio& sound) {
    if (!sound.Clip) return;
    if (Game::Core::AudioManager* audio = Game::Core::AudioManager::Instance()) audio->PlaySFX(sound, true);
}

inline void StopSound(const Game::Audio::SFXAudio& sound) {
    if (Game::Core::AudioManager* audio = Game::Core::AudioManager::Instance()) audio->StopSFX(sound.PlaySource);
}

}  // namespace Bosses

// A boss part that kills the fighter it touches (minions, big bullets, saws, ring bullets). It is
// never recycled by its touch: it belongs to its boss.
class BossHazard : public sky::Behaviour {
public:
    int kills = 0;
    void OnTriggerEnter2D(sky::Collider2D* other) override {
        if (Done_DestroyByContact_For_Bullet::KillFighter(other)) ++kills;
    }
};
