/*
 * Plays voices on SDL_mixer channels and remembers which channel each voice id was given, so that
 * later stop and gain calls can find it. An id leaves the map on Stop or when its channel is
 * handed to another voice, not when its sound runs out. If the device did not open, the map stays
 * empty and Stop and SetGain do nothing.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerDevice.h"
#include "engine/core/Log.h"

namespace sky {

namespace {
// Gains outside 0 to 1 are clamped, then scaled to the mixer's range: with a maximum of 128, a
// gain of 0.5 gives 64.
int ToMixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudioBackend::SdlAudioBackend(bool headless) {
    m_open = MixerDevice::Ensure(headless);
    if (m_open) m_channelCount = Mix_AllocateChannels(kInitialChannels);
}

SdlAudioBackend::~SdlAudioBackend() {
    for (const auto& [voice, channel] : m_channelOf) Mix_HaltChannel(channel);
}

void SdlAudioBackend::Start(const VoiceStart& voice) {
    if (!m_open || !voice.clip) return;
    Mix_Chunk* chunk = voice.clip->Chunk();
    if (chunk == nullptr) return;
    int channel = Mix_GroupAvailable(-1);
    // With all channels busy the count doubles, 32 to 64 the first time; sounds already playing
    // keep their channels.
    if (channel < 0) {
        m_channelCount = Mix_AllocateChannels(m_channelCount * 2);
        channel = Mix_GroupAvailable(-1);
    }
    if (channel < 0) {
        Log::Warning(Log::Format("audio: no free channel for '%s'", voice.clip->name().c_str()));
        return;
    }
    // A channel whose sound ran out is free again; whoever held it before has finished.
    for (auto it = m_channelOf.begin(); it != m_channelOf.end();) {
        it = it->second == channel ? m_channelOf.erase(it) : std::next(it);
    }
    // The level is set before the sound starts, so its first buffer is not heard at the old one.
    Mix_Volume(channel, ToMixerVolume(voice.gain));
    // A loop count of -1 repeats until halted, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, voice.loop ? -1 : 0) < 0) {
        Log::Warning(Log::Format("audio: '%s' does not play: %s", voice.clip->name().c_str(), Mix_GetError()));
        return;
    }
    m_channelOf[voice.id] = channel;
}

void SdlAudioBackend::Stop(int voiceId) {
    auto it = m_channelOf.find(voiceId);
    if (it == m_channelOf.end()) return;
    Mix_HaltChannel(it->second);
    m_channelOf.erase(it);
}

void SdlAudioBackend::SetGain(int voiceId, float gain) {
    auto it = m_channelOf.find(voiceId);
    if (it != m_channelOf.end()) Mix_Volume(it->second, ToMixerVolume(gain));
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (!m_open) return;
    if (paused) {
        // Channel -1 addresses all channels at once.
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

}  // namespace sky
