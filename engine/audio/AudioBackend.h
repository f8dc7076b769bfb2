#pragma once

#include <memory>
#include <string>

namespace sky {

class AudioClip;

// What the mixer hands an output: one voice per playing clip, identified by the mixer's id.
// Play positions and ends are tracked by the mixer on the frame clock, the same in every mode.
class AudioBackend {
public:
    struct VoiceStart {
        int id = 0;
        std::shared_ptr<AudioClip> clip;
        std::string sourceName;
        bool loop = false;
        bool oneShot = false;
        float volume = 1.0f;  // as asked for: the source's volume, or the one-shot's
        float gain = 1.0f;    // what is heard: volume, mute and the group's level together
    };

    virtual ~AudioBackend() = default;
    virtual void Start(const VoiceStart& voice) = 0;
    virtual void Stop(int voiceId) = 0;
    virtual void SetGain(int voiceId, float gain) = 0;
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace sky
