/*
 * Plays sound effects on a fixed list of sources, where a channel's number is its index in
 * `sources`. Single-channel calls go through GetSource, which checks the range and the reference,
 * so callers only test for null. Stopping also unloads the clip, which makes the next Play take a
 * fresh volume and loop flag. The mute flag lives on the sources and is shared by Mute,
 * StopAllInGame and EnableInGame, so the last call wins.
 */
#include "game/audio/SFXSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace Game::Audio {

void SFXSound::Play(SFXSource channel, std::shared_ptr<sky::AudioClip> clip, float volume, bool isLoop) {
    sky::AudioSource* source = GetSource(channel);
    if (source == nullptr) return;
    // Clips are compared by pointer, not by content: a second clip object of the same sound counts
    // as new and is loaded.
    if (source->clip() != clip) {
        source->SetClip(std::move(clip));
        source->SetVolume(volume);
        source->SetLoop(isLoop);
    }
    source->Play();
}

void SFXSound::Setting(SFXSource channel, std::shared_ptr<sky::AudioClip> clip, float volume, bool isLoop) {
    sky::AudioSource* source = GetSource(channel);
    if (source == nullptr) return;
    source->SetClip(std::move(clip));
    source->SetVolume(volume);
    source->SetLoop(isLoop);
}

sky::AudioSource* SFXSound::Source(SFXSource channel) const { return GetSource(channel); }

void SFXSound::Stop(SFXSource channel) {
    if (sky::AudioSource* source = GetSource(channel)) Clear(*source);
}

void SFXSound::Stop() {
    for (int k = 0; k < static_cast<int>(sources.size()); ++k) Stop(static_cast<SFXSource>(k));
}

void SFXSound::Mute(bool isMute) {
    for (const SFXSourceInfo& info : sources) {
        if (sky::AudioSource* source = info.Source.get()) source->SetMute(isMute);
    }
}

void SFXSound::StopAllInGame() {
    // Starts at channel 2, leaving Effect and Click alone. Sources are read directly, so a missing
    // one is skipped without a warning.
    for (int k = kFirstInGameChannel; k < static_cast<int>(sources.size()); ++k) {
        sky::AudioSource* source = sources[static_cast<size_t>(k)].Source.get();
        if (source == nullptr) continue;
        Clear(*source);
        // Clear leaves the mute flag as it is, and Play never lifts it, so an effect requested
        // after this stays silent.
        source->SetMute(true);
    }
}

void SFXSound::EnableInGame() {
    for (int k = kFirstInGameChannel; k < static_cast<int>(sources.size()); ++k) {
        if (sky::AudioSource* source = sources[static_cast<size_t>(k)].Source.get()) source->SetMute(false);
    }
}

sky::AudioSource* SFXSound::GetSource(SFXSource channel) const {
    const int index = static_cast<int>(channel);
    if (index < 0 || index >= static_cast<int>(sources.size())) {
        sky::Log::Warningf("SFXSound: no source for channel %d", index);
        return nullptr;
    }
    sky::AudioSource* source = sources[static_cast<size_t>(index)].Source.get();
    if (source == nullptr) sky::Log::Warningf("SFXSound: the source of channel %s is gone", SFXSourceName(channel));
    return source;
}

void SFXSound::Clear(sky::AudioSource& source) {
    source.SetClip(nullptr);
    source.SetVolume(1.0f);
    source.SetLoop(false);
    source.Stop();
}

}  // namespace Game::Audio
