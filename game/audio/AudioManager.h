#pragma once

#include "engine/core/Object.h"
#include "game/audio/MusicType.h"
#include "game/audio/SFXAudio.h"
#include "game/audio/SFXSource.h"
#include "game/collection/Singleton.h"

namespace sky {
class AudioSource;
class GameObject;
}  // namespace sky
namespace Game::Audio {
class BGMusic;
class SFXSound;
}  // namespace Game::Audio

namespace Game::Core {

// The one front through which the game plays sound: the music player, the effect channels and the
// player's two volumes. The volumes are kept in the preference store as volume x 10000 and drive
// the mixer's two decibel parameters of the same names.
class AudioManager : public Tovrin::Collection::Singleton<AudioManager> {
public:
    static constexpr const char* SOUND_KEY = "SoundVolume";
    static constexpr const char* MUSIC_KEY = "MusicVolume";

    sky::Ref<Game::Audio::BGMusic> bgMusic;
    sky::Ref<Game::Audio::SFXSound> sfxSound;
    Game::Audio::SFXAudio buttonSound;
    Game::Audio::SFXAudio startLevelSound;
    Game::Audio::SFXAudio claimSound;

    // Fills an (inactive) root with the front's standard layout: a music player on a looping
    // music-group source, one effect source per channel, and the front's own three effects.
    static void Build(sky::GameObject& root);

    // The stored volumes, 0 to 1 (an absent key reads as 1).
    float SoundVolume() const { return soundVolume(); }
    float MusicVolume() const { return musicVolume(); }
    // Stores the volume and sets the mixer level to 20·log10(volume) dB. Volume 0 is silence (the
    // mixer's floor); a negative volume counts as 0.
    void UpdateSoundMix(float value);
    void UpdateMusicMix(float value);

    void PlayMusic(Game::Audio::MusicType type);
    void PlayRandomMusic(Game::Audio::MusicType type);
    void PlaySFX(const Game::Audio::SFXAudio& audio, bool isLoop = false);
    void SettingSFX(const Game::Audio::SFXAudio& audio, bool isLoop = false);
    void StopSFX(Game::Audio::SFXSource channel);
    // The channel's source, for callers that drive it themselves (null when there is none).
    sky::AudioSource* SourceSFX(Game::Audio::SFXSource channel) const;
    bool IsSFXPlaying(Game::Audio::SFXSource channel) const;
    void StopAllIngame();
    void EnableSFXInGame();
    // Every effect channel and the music.
    void Stop();
    void Mute(bool isMute);

    void SFX_Button();
    void SFX_StartLevel();
    void SFX_Claim();

    void Start() override;

private:
    float soundVolume() const;
    float musicVolume() const;
    void setSoundVolume(float value);
    void setMusicVolume(float value);
    static float ReadVolume(const char* key);
    static void WriteVolume(const char* key, float value);
    static void ApplyLevel(const char* parameter, float volume);
};

}  // namespace Game::Core
