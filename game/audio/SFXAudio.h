#pragma once

#include <memory>

#include "game/audio/SFXSource.h"

namespace sky {
class AudioClip;
}

namespace Game::Audio {

// One configured sound effect: the channel it plays on, its clip and its volume (0 to 1).
// Components that make sounds keep their own and pass them by value.
struct SFXAudio {
    SFXSource PlaySource = SFXSource::Effect;
    std::shared_ptr<sky::AudioClip> Clip;
    float Volume = 1.0f;
};

}  // namespace Game::Audio
