/*
 * Records each started voice in a history and keeps the current gain of those still sounding, so
 * Stop drops the gain but leaves the history entry.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace sky {

void NullAudioBackend::Start(const VoiceStart& voice) {
    PlayRecord record;
    record.clip = voice.clip ? voice.clip->name() : std::string();
    record.source = voice.sourceName;
    record.oneShot = voice.oneShot;
    record.loop = voice.loop;
    record.volume = voice.volume;
    record.frame = Time::frameCount();
    m_played.push_back(std::move(record));
    m_gains[voice.id] = voice.gain;
}

void NullAudioBackend::Stop(int voiceId) { m_gains.erase(voiceId); }

void NullAudioBackend::SetGain(int voiceId, float gain) {
    auto it = m_gains.find(voiceId);
    // An unknown id is ignored rather than inserted, or a stopped voice would count as sounding
    // again.
    if (it != m_gains.end()) it->second = gain;
}

float NullAudioBackend::GainOf(int voiceId) const {
    auto it = m_gains.find(voiceId);
    return it == m_gains.end() ? -1.0f : it->second;
}

}  // namespace sky
