/*
 * Holds the playback settings of one object and turns play and stop requests into mixer voices.
 * Only the voice of the source's own clip is remembered, in m_voice; one-shots are found by the
 * mixer through their source. Setters store the value first, then have the mixer apply it to what
 * is playing. The id may outlive its voice, so playback state is asked of the mixer each time.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace sky {

namespace {
// Null when there is no engine, so callers test the result; settings can then still be changed.
AudioMixer* RunningMixer() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->FindService<AudioMixer>() : nullptr;
}
}  // namespace

AudioSource::~AudioSource() {
    if (m_voice == 0) return;
    if (AudioMixer* mixer = RunningMixer()) mixer->StopVoicesOf(*this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) return;
    if (m_voice != 0) {
        // One-shots play on: just the voice of the source's own clip is stopped.
        if (AudioMixer* mixer = RunningMixer()) mixer->StopVoice(m_voice);
        m_voice = 0;
    }
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would let a NaN through, since its comparisons are false, so it is caught here
    // and the old volume stays.
    if (std::isnan(volume)) {
        Log::Warning("AudioSource::SetVolume: NaN refused", gameObject());
        return;
    }
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioMixer* mixer = RunningMixer()) mixer->RefreshGains(*this);
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    if (AudioMixer* mixer = RunningMixer(); mixer != nullptr && m_voice != 0) mixer->SetLoop(m_voice, loop);
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    if (AudioMixer* mixer = RunningMixer()) mixer->RefreshGains(*this);
}

void AudioSource::SetOutputGroup(AudioGroup group) {
    m_group = group;
    if (AudioMixer* mixer = RunningMixer()) mixer->RefreshGains(*this);
}

void AudioSource::Play() {
    if (!m_clip) {
        Log::Warning("AudioSource::Play: no clip", gameObject());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource::Play: the source is disabled or its object inactive", gameObject());
        return;
    }
    AudioMixer& mixer = AudioMixer::Get();
    // Without this the old voice would play on beside the new one, as m_voice holds a single id.
    if (m_voice != 0) mixer.StopVoice(m_voice);
    m_voice = mixer.StartVoice(*this, m_clip, 1.0f, false);
}

void AudioSource::Stop() {
    // Asked even when m_voice is 0, because one-shots may still be sounding.
    if (AudioMixer* mixer = RunningMixer()) mixer->StopVoicesOf(*this);
    m_voice = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource::PlayOneShot: no clip", gameObject());
        return;
    }
    // An infinite scale times a zero volume is NaN, which would reach the output as a gain.
    if (!std::isfinite(volumeScale)) {
        Log::Warning("AudioSource::PlayOneShot: non-finite volume refused", gameObject());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource::PlayOneShot: the source is disabled or its object inactive", gameObject());
        return;
    }
    // The returned id is dropped and m_voice stays as it was, so isPlaying and time ignore
    // one-shots. A negative scale becomes 0; one above 1 is passed on.
    AudioMixer::Get().StartVoice(*this, std::move(clip), std::max(0.0f, volumeScale), true);
}

bool AudioSource::isPlaying() const {
    AudioMixer* mixer = RunningMixer();
    return m_voice != 0 && mixer != nullptr && mixer->IsPlaying(m_voice);
}

float AudioSource::time() const {
    AudioMixer* mixer = RunningMixer();
    return (m_voice != 0 && mixer != nullptr) ? static_cast<float>(mixer->TimeOf(m_voice)) : 0.0f;
}

// The argument is not used: ApplyPause reads the engine's paused state itself, and repeated calls
// from several sources pass a change on once.
void AudioSource::OnApplicationPause(bool paused) {
    // No step runs while paused, so the output is told now rather than at the next frame.
    if (AudioMixer* mixer = RunningMixer()) mixer->ApplyPause();
}

void AudioSource::EngineOnDisable() { Stop(); }

void AudioSource::EngineOnDestroy() { Stop(); }

}  // namespace sky
