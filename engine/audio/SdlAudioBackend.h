#pragma once

#include <map>

#include "engine/audio/AudioBackend.h"

namespace sky {

// Interactive output through SDL_mixer: each voice plays on a mixer channel at its gain.
class SdlAudioBackend : public AudioBackend {
public:
    // Opens the device; check IsOpen() before use.
    explicit SdlAudioBackend(bool headless);
    ~SdlAudioBackend() override;

    bool IsOpen() const { return m_open; }
    void Start(const VoiceStart& voice) override;
    void Stop(int voiceId) override;
    void SetGain(int voiceId, float gain) override;
    void SetPaused(bool paused) override;

    static constexpr int kInitialChannels = 32;

private:
    bool m_open = false;
    int m_channelCount = 0;
    std::map<int, int> m_channelOf;  // voice id -> mixer channel
};

}  // namespace sky
