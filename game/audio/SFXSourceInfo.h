#pragma once

#include "engine/core/Object.h"
#include "game/audio/SFXSource.h"

namespace sky {
class AudioSource;
}

namespace Game::Audio {

// One entry of the effect player's channel list. The entry's place in the list is its channel;
// Type only documents it.
struct SFXSourceInfo {
    SFXSource Type = SFXSource::Effect;
    sky::Ref<sky::AudioSource> Source;
};

}  // namespace Game::Audio
