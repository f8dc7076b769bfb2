#pragma once

#include <string>

#include "engine/core/Json.h"
#include "game/audio/SFXAudio.h"
#include "game/audio/SFXSource.h"

namespace Game::Audio {

// A sound effect as a data table writes it: the channel, the clip's resource path ("Sounds/coin")
// and the volume. Load() turns it into the effect the audio front plays.
struct SFXAudioAsset {
    SFXSource PlaySource = SFXSource::Effect;
    std::string Clip;
    float Volume = 1.0f;

    // A missing or empty clip gives an effect that plays nothing (the mixer logs the path).
    SFXAudio Load() const;
};

SKY_RECORD(SFXAudioAsset, PlaySource, Clip, Volume)

}  // namespace Game::Audio
