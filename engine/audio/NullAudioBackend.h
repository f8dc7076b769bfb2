#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace sky {

// Headless output: plays nothing and writes down what would have been heard.
class NullAudioBackend : public AudioBackend {
public:
    struct PlayRecord {
        std::string clip;
        std::string source;
        bool oneShot = false;
        bool loop = false;
        float volume = 1.0f;
        long long frame = 0;
    };

    void Start(const VoiceStart& voice) override;
    void Stop(int voiceId) override;
    void SetGain(int voiceId, float gain) override;
    void SetPaused(bool paused) override { m_paused = paused; }

    const std::vector<PlayRecord>& played() const { return m_played; }
    void ClearPlayed() { m_played.clear(); }
    // The gain a live voice is heard at; -1 for a voice that is not sounding.
    float GainOf(int voiceId) const;
    size_t SoundingCount() const { return m_gains.size(); }
    bool paused() const { return m_paused; }

private:
    std::vector<PlayRecord> m_played;
    std::map<int, float> m_gains;
    bool m_paused = false;
};

}  // namespace sky
