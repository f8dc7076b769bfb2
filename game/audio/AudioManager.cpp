/*
 * Routes sound requests to one of two players, bgMusic for the music and sfxSound for the effect
 * channels, and keeps the two volumes. Build makes the object tree; Start then pushes the stored
 * volumes to the mixer and begins the home music. A volume change goes two ways, as a scaled
 * integer into the preference store and as decibels into the mixer. The players are held as Ref
 * and tested at each use, so a call made without them does nothing, or answers null or false.
 */
#include "game/audio/AudioManager.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Resources.h"
#include "game/audio/BGMusic.h"
#include "game/audio/MusicData.h"
#include "game/audio/SFXSound.h"

namespace Game::Core {
namespace {

using Game::Audio::SFXAudio;
using Game::Audio::SFXSource;

constexpr float kVolumeScale = 10000.0f;
// Default for a key that was never stored: 10000 / 10000 reads back as volume 1.
constexpr int kFullVolume = 10000;

// Loads the clip at once, so the mixer must be reachable before Build runs.
SFXAudio MakeEffect(SFXSource channel, const char* clipPath, float volume) {
    return SFXAudio{channel, sky::AudioMixer::Get().LoadClip(clipPath), volume};
}

// NaN and negatives are stored as 0 rather than as a garbage integer.
float Sanitised(float value) { return std::isnan(value) || value < 0.0f ? 0.0f : value; }

}  // namespace

void AudioManager::Build(sky::GameObject& root) {
    using namespace Game::Audio;
    AudioManager* front = root.AddComponent<AudioManager>();

    sky::GameObject* musicObject = sky::GameObject::Create("BGMusic", root.transform());
    auto* musicSource = musicObject->AddComponent<sky::AudioSource>();
    musicSource->SetOutputGroup(sky::AudioGroup::Music);
    // BGMusic never sets looping itself, so a track repeats only because of this.
    musicSource->SetLoop(true);
    auto* music = musicObject->AddComponent<BGMusic>();
    music->source = musicSource;
    music->data = sky::Resources::Load<Game::Data::MusicData>(Game::Data::MusicData::kPath);
    front->bgMusic = music;

    sky::GameObject* effectsObject = sky::GameObject::Create("SFXSound", root.transform());
    auto* effects = effectsObject->AddComponent<SFXSound>();
    // Relies on the channels being numbered 0 to kSFXSourceCount - 1 without gaps. Sources are
    // pushed in that order, so sources[k] belongs to channel k.
    for (int k = 0; k < kSFXSourceCount; ++k) {
        const auto channel = static_cast<SFXSource>(k);
        sky::GameObject* channelObject = sky::GameObject::Create(SFXSourceName(channel), effectsObject->transform());
        auto* source = channelObject->AddComponent<sky::AudioSource>();
        source->SetOutputGroup(sky::AudioGroup::Effects);
        effects->sources.push_back(SFXSourceInfo{channel, source});
    }
    front->sfxSound = effects;

    front->buttonSound = MakeEffect(SFXSource::Click, "Sounds/click", 1.0f);
    // Level start and claim share the Effect channel, while the button click has its own.
    front->startLevelSound = MakeEffect(SFXSource::Effect, "Sounds/level_start", 1.0f);
    front->claimSound = MakeEffect(SFXSource::Effect, "Sounds/claim", 1.0f);
}

// The mixer levels come from the stored volumes on the first frame, then the home music starts.
// A duplicate front on its way out stays quiet.
void AudioManager::Start() {
    if (Instance() != this) return;
    // Levels go in before PlayMusic, so the first track starts at the player's volume.
    ApplyLevel(SOUND_KEY, soundVolume());
    ApplyLevel(MUSIC_KEY, musicVolume());
    PlayMusic(Game::Audio::MusicType::Home);
}

// The mixer gets the exact value and the store a truncated one: 0.33339 plays as given now but is
// saved as 3333, so the next Start applies 0.3333.
void AudioManager::UpdateSoundMix(float value) {
    setSoundVolume(value);
    ApplyLevel(SOUND_KEY, Sanitised(value));
}

void AudioManager::UpdateMusicMix(float value) {
    setMusicVolume(value);
    ApplyLevel(MUSIC_KEY, Sanitised(value));
}

void AudioManager::PlayMusic(Game::Audio::MusicType type) {
    if (Game::Audio::BGMusic* music = bgMusic.get()) music->Play(type);
}

void AudioManager::PlayRandomMusic(Game::Audio::MusicType type) {
    if (Game::Audio::BGMusic* music = bgMusic.get()) music->PlayRandom(type);
}

void AudioManager::PlaySFX(const SFXAudio& audio, bool isLoop) {
    if (Game::Audio::SFXSound* effects = sfxSound.get()) {
        effects->Play(audio.PlaySource, audio.Clip, audio.Volume, isLoop);
    }
}

void AudioManager::SettingSFX(const SFXAudio& audio, bool isLoop) {
    if (Game::Audio::SFXSound* effects = sfxSound.get()) {
        effects->Setting(audio.PlaySource, audio.Clip, audio.Volume, isLoop);
    }
}

void AudioManager::StopSFX(SFXSource channel) {
    if (Game::Audio::SFXSound* effects = sfxSound.get()) effects->Stop(channel);
}

sky::AudioSource* AudioManager::SourceSFX(SFXSource channel) const {
    Game::Audio::SFXSound* effects = sfxSound.get();
    return effects != nullptr ? effects->Source(channel) : nullptr;
}

// A channel without a source counts as not playing.
bool AudioManager::IsSFXPlaying(SFXSource channel) const {
    const sky::AudioSource* source = SourceSFX(channel);
    return source != nullptr && source->isPlaying();
}

void AudioManager::StopAllIngame() {
    if (Game::Audio::SFXSound* effects = sfxSound.get()) effects->StopAllInGame();
}

void AudioManager::EnableSFXInGame() {
    if (Game::Audio::SFXSound* effects = sfxSound.get()) effects->EnableInGame();
}

void AudioManager::Stop() {
    if (Game::Audio::SFXSound* effects = sfxSound.get()) effects->Stop();
    if (Game::Audio::BGMusic* music = bgMusic.get()) music->Stop();
}

void AudioManager::Mute(bool isMute) {
    if (Game::Audio::BGMusic* music = bgMusic.get()) music->Mute(isMute);
    if (Game::Audio::SFXSound* effects = sfxSound.get()) effects->Mute(isMute);
}

void AudioManager::SFX_Button() { PlaySFX(buttonSound, false); }
void AudioManager::SFX_StartLevel() { PlaySFX(startLevelSound, false); }
void AudioManager::SFX_Claim() { PlaySFX(claimSound, false); }

float AudioManager::soundVolume() const { return ReadVolume(SOUND_KEY); }
float AudioManager::musicVolume() const { return ReadVolume(MUSIC_KEY); }
void AudioManager::setSoundVolume(float value) { WriteVolume(SOUND_KEY, value); }
void AudioManager::setMusicVolume(float value) { WriteVolume(MUSIC_KEY, value); }

float AudioManager::ReadVolume(const char* key) {
    // A stored 7500 reads as 0.75. Nothing is clamped here, so 15000 would read as 1.5.
    return static_cast<float>(sky::PrefStore::Current().GetInt(key, kFullVolume)) / kVolumeScale;
}

// Truncated toward zero, without flushing: the next save of any record takes it to storage.
void AudioManager::WriteVolume(const char* key, float value) {
    const float scaled = Sanitised(value) * kVolumeScale;
    // Far beyond any slider, but an integer must still come out of it.
    const float limited = scaled < 2.0e9f ? scaled : 2.0e9f;
    // 0.75 is stored as 7500. Infinity fails the comparison above and becomes 2000000000, which
    // still fits an int, where a float beyond the int range would make this cast undefined.
    sky::PrefStore::Current().SetInt(key, static_cast<int>(limited));
}

// Expects a volume already free of NaN and negatives, which both Update methods ensure with
// Sanitised. Half volume, 0.5, comes out near -6 dB.
void AudioManager::ApplyLevel(const char* parameter, float volume) {
    sky::AudioMixer::Get().SetFloat(parameter, sky::AudioMixer::LinearToDecibels(volume));
}

}  // namespace Game::Core
