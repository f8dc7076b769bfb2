#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/audio/MusicType.h"

namespace sky {
class AudioSource;
}
namespace Game::Data {
struct MusicData;
struct MusicInfo;
}  // namespace Game::Data

namespace Game::Audio {

// The music player: one source, fed from the music table. Asking for the track that is already
// playing lets it go on.
class BGMusic : public sky::Behaviour {
public:
    const Game::Data::MusicData* data = nullptr;
    sky::Ref<sky::AudioSource> source;  // its loop setting is authored

    void Play(MusicType type);
    void PlayRandom(MusicType type);
    void Mute(bool isMute);
    // No clip, volume 1, stopped.
    void Stop();

private:
    bool CanPlay() const;
    void PlayTrack(const Game::Data::MusicInfo& track);
};

}  // namespace Game::Audio
