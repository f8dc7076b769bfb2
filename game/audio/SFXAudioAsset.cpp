/*
 * Copies channel and volume as written, and asks the mixer for a clip only when a path is given.
 */
#include "game/audio/SFXAudioAsset.h"

#include "engine/audio/AudioMixer.h"

namespace Game::Audio {

SFXAudio SFXAudioAsset::Load() const {
    SFXAudio audio;
    audio.PlaySource = PlaySource;
    audio.Volume = Volume;
    if (!Clip.empty()) audio.Clip = sky::AudioMixer::Get().LoadClip(Clip);
    return audio;
}

}  // namespace Game::Audio
