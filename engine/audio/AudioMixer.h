#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioGroup.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace sky {

class AudioBackend;
class AudioClip;
class AudioSource;
class NullAudioBackend;

// The engine's audio service: the Music and Effects groups with their exposed decibel parameters,
// every playing voice and the output (SDL_mixer interactively, a recording null output headless).
// Voices advance on the unscaled frame clock, so sound ignores the time scale; nothing advances
// while the application is paused.
class AudioMixer : public EngineService {
public:
    static constexpr float kSilenceDb = -80.0f;
    static constexpr float kMaxDb = 0.0f;
    static constexpr const char* kMusicVolume = "MusicVolume";
    static constexpr const char* kSoundVolume = "SoundVolume";

    AudioMixer();
    ~AudioMixer() override;

    static AudioMixer& Get() { return Engine::Get().GetService<AudioMixer>(); }

    // Exposed parameters by name, in dB. Below -80, -inf and NaN give the -80 floor (silence);
    // above 0 gives 0. An unknown name is logged and changes nothing.
    bool SetFloat(const std::string& name, float decibels);
    bool GetFloat(const std::string& name, float& decibels) const;
    float GroupGain(AudioGroup group) const;

    static float ClampDecibels(float decibels);
    // 10^(dB/20); the floor itself is silent.
    static float DecibelsToGain(float decibels);
    // 20·log10(v), the way the game's volume sliders write the parameters; 0, negative and NaN
    // give the floor.
    static float LinearToDecibels(float volume);

    // A clip asset by path, loaded once per engine, so repeated loads give the same clip.
    std::shared_ptr<AudioClip> LoadClip(const std::string& path);

    void SetPaused(bool paused);
    bool paused() const { return m_paused; }
    // The recording output of headless runs; null interactively.
    NullAudioBackend* nullBackend() const { return m_null; }
    size_t VoiceCount() const { return m_voices.size(); }

private:
    friend class AudioSource;

    struct Voice {
        int id = 0;
        Ref<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        float shotVolume = 1.0f;
        bool loop = false;
        bool oneShot = false;
        long long frames = 0;  // unscaled frames played
    };

    int StartVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, float shotVolume, bool oneShot);
    void StopVoice(int id);
    void StopVoicesOf(const AudioSource& source);
    bool IsPlaying(int id) const;
    double TimeOf(int id) const;
    void SetLoop(int id, bool loop);
    void RefreshGains(const AudioSource& source);
    void RefreshAllGains();
    float GainOf(const Voice& voice) const;
    const Voice* Find(int id) const;
    void Advance();
    void ApplyPause();

    std::unique_ptr<AudioBackend> m_backend;
    NullAudioBackend* m_null = nullptr;
    std::vector<Voice> m_voices;
    std::map<std::string, std::shared_ptr<AudioClip>> m_clips;
    float m_musicDb = 0.0f;
    float m_soundDb = 0.0f;
    int m_nextVoice = 1;
    bool m_paused = false;
    bool m_backendPaused = false;
    int m_systemId = 0;
};

}  // namespace sky
