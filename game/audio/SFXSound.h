#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/audio/SFXSource.h"
#include "game/audio/SFXSourceInfo.h"

namespace sky {
class AudioClip;
class AudioSource;
}  // namespace sky

namespace Game::Audio {

// The effect player: one audio source per channel, entry k of `sources` being channel k. Playing
// on a channel cuts off whatever it was playing.
class SFXSound : public sky::Behaviour {
public:
    std::vector<SFXSourceInfo> sources;

    // Loads the clip (with this volume and loop flag) unless the channel already holds it, then
    // starts it from the beginning. Replaying the loaded clip keeps the volume and loop flag it was
    // loaded with.
    void Play(SFXSource channel, std::shared_ptr<sky::AudioClip> clip, float volume, bool isLoop);
    // Loads clip, volume and loop flag without starting.
    void Setting(SFXSource channel, std::shared_ptr<sky::AudioClip> clip, float volume, bool isLoop);
    // The channel's source; null (logged) for a channel without one.
    sky::AudioSource* Source(SFXSource channel) const;
    // Stops the channel and clears it: no clip, volume 1, loop off.
    void Stop(SFXSource channel);
    void Stop();
    void Mute(bool isMute);
    // The in-level channels: stopped, cleared and muted, so nothing of the level sounds until
    // EnableInGame; the menu channels stay as they are.
    void StopAllInGame();
    void EnableInGame();

private:
    sky::AudioSource* GetSource(SFXSource channel) const;
    void Clear(sky::AudioSource& source);
};

}  // namespace Game::Audio
