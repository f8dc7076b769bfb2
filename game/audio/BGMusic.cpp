#include "game/audio/BGMusic.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/audio/MusicData.h"

namespace Game::Audio {

void BGMusic::Play(MusicType type) {
    if (CanPlay()) PlayTrack(data->Get(type));
}

void BGMusic::PlayRandom(MusicType type) {
    if (CanPlay()) PlayTrack(data->GetRandom(type));
}

// Without a source the music is simply off; a missing table is an authoring fault worth a line.
bool BGMusic::CanPlay() const {
    if (source.get() == nullptr) return false;
    if (data == nullptr) {
        sky::Log::Warning("BGMusic: no music table", gameObject());
        return false;
    }
    return true;
}

void BGMusic::Mute(bool isMute) {
    if (sky::AudioSource* s = source.get()) s->SetMute(isMute);
}

void BGMusic::Stop() {
    sky::AudioSource* s = source.get();
    if (s == nullptr) return;
    s->SetClip(nullptr);
    s->SetVolume(1.0f);
    s->Stop();
}

void BGMusic::PlayTrack(const Game::Data::MusicInfo& track) {
    sky::AudioSource* s = source.get();
    std::shared_ptr<sky::AudioClip> clip = sky::AudioMixer::Get().LoadClip(track.Clip);
    if (!clip) return;  // the mixer has logged the missing file
    if (s->clip() == clip && s->isPlaying()) return;
    s->SetClip(std::move(clip));
    s->SetVolume(track.Volume);
    s->Play();
}

}  // namespace Game::Audio
