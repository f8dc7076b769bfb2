/*
 * Keeps the list of playing voices, works out how loud each is and when it ends, and passes
 * starts, stops, gains and pauses to an output backend. The list, not the backend, decides whether
 * a voice is playing. Advance runs as an engine system in the input phase, counts frames per voice
 * and stops those that are done. Sources start voices and refer to them by id, and volume, mute or
 * group changes reach the backend through the refresh methods.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sky {

namespace {
// After the input pass, so a pause delivered by the platform in this frame is already known.
constexpr int kAdvanceOrder = 100;
// Ends are judged on whole frames; this absorbs the rounding of frames × 1/60.
constexpr double kEndSlack = 1e-9;
}  // namespace

AudioMixer::AudioMixer() {
    Engine& engine = Engine::Get();
    if (!engine.IsHeadless()) {
        auto sdl = std::make_unique<SdlAudioBackend>(false);
        // An interactive run without a real device falls through to the null output too, so m_null
        // can be set outside headless runs.
        if (sdl->IsOpen() && !MixerDevice::IsDummy()) m_backend = std::move(sdl);
    }
    if (!m_backend) {
        auto silent = std::make_unique<NullAudioBackend>();
        m_null = silent.get();
        m_backend = std::move(silent);
    }
    m_systemId = engine.AddSystem(EnginePhase::Input, [this] { Advance(); }, kAdvanceOrder);
}

AudioMixer::~AudioMixer() {
    // The system's callback captures this, so it is removed first; the engine may already be gone.
    if (Engine* engine = Engine::Current()) engine->RemoveSystem(m_systemId);
    for (const Voice& v : m_voices) m_backend->Stop(v.id);
    m_voices.clear();
}

float AudioMixer::ClampDecibels(float decibels) {
    // NaN fails every ordering comparison, so it needs its own test. An input of 6 gives 0, and
    // -100 gives -80.
    if (std::isnan(decibels) || decibels < kSilenceDb) return kSilenceDb;
    return std::min(decibels, kMaxDb);
}

float AudioMixer::DecibelsToGain(float decibels) {
    float db = ClampDecibels(decibels);
    // The formula would still give 0.0001 at -80 dB, so the floor is cut to a true zero. At -20 dB
    // the result is 0.1.
    if (db <= kSilenceDb) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

float AudioMixer::LinearToDecibels(float volume) {
    // Written as a negation so that NaN lands here as well. A volume of 0.5 gives about -6.02 dB.
    if (!(volume > 0.0f)) return kSilenceDb;
    return ClampDecibels(20.0f * std::log10(volume));
}

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
    if (std::isnan(decibels)) Log::Warning("AudioMixer: NaN for '" + name + "' taken as silence");
    float db = ClampDecibels(decibels);
    if (name == kMusicVolume) {
        m_musicDb = db;
    } else if (name == kSoundVolume) {
        m_soundDb = db;
    } else {
        Log::Warning("AudioMixer: no exposed parameter named '" + name + "'");
        return false;
    }
    RefreshAllGains();
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& decibels) const {
    if (name == kMusicVolume) {
        decibels = m_musicDb;
    } else if (name == kSoundVolume) {
        decibels = m_soundDb;
    } else {
        Log::Warning("AudioMixer: no exposed parameter named '" + name + "'");
        return false;
    }
    return true;
}

float AudioMixer::GroupGain(AudioGroup group) const {
    return DecibelsToGain(group == AudioGroup::Music ? m_musicDb : m_soundDb);
}

std::shared_ptr<AudioClip> AudioMixer::LoadClip(const std::string& path) {
    // Keyed by the path exactly as written: the same file asked for with and without its extension
    // makes two clips, which compare as different.
    auto it = m_clips.find(path);
    if (it != m_clips.end()) return it->second;
    std::shared_ptr<AudioClip> clip = AudioClip::Load(path);
    if (clip) m_clips.emplace(path, clip);  // a missing clip is tried again next time
    return clip;
}

void AudioMixer::SetPaused(bool paused) {
    m_paused = paused;
    ApplyPause();
}

void AudioMixer::ApplyPause() {
    Engine* engine = Engine::Current();
    // Two independent reasons for silence are joined here, so ending one while the other holds
    // keeps the output paused.
    bool silent = m_paused || (engine != nullptr && engine->IsApplicationPaused());
    if (silent == m_backendPaused) return;
    m_backendPaused = silent;
    m_backend->SetPaused(silent);
}

float AudioMixer::GainOf(const Voice& voice) const {
    const AudioSource* source = voice.source.get();
    if (source == nullptr || source->mute()) return 0.0f;
    // A one-shot at 0.5 on a source at 0.8 in a group at -20 dB gives 0.5 × 0.8 × 0.1 = 0.04. The
    // source's own clip has a shotVolume of 1.
    return voice.shotVolume * source->volume() * GroupGain(source->outputGroup());
}

const AudioMixer::Voice* AudioMixer::Find(int id) const {
    for (const Voice& v : m_voices) {
        if (v.id == id) return &v;
    }
    return nullptr;
}

int AudioMixer::StartVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, float shotVolume, bool oneShot) {
    Voice v;
    // Ids count up from 1, so a source can use 0 for no voice, and an id kept after its voice has
    // ended matches nothing.
    v.id = m_nextVoice++;
    v.source = &source;
    v.clip = clip;
    v.shotVolume = shotVolume;
    v.loop = !oneShot && source.loop();
    v.oneShot = oneShot;
    m_voices.push_back(v);

    AudioBackend::VoiceStart start;
    start.id = v.id;
    start.clip = std::move(clip);
    start.sourceName = source.gameObject() != nullptr ? source.gameObject()->Name() : std::string();
    start.loop = v.loop;
    start.oneShot = oneShot;
    start.volume = oneShot ? shotVolume : source.volume();
    start.gain = GainOf(v);
    m_backend->Start(start);
    return v.id;
}

void AudioMixer::StopVoice(int id) {
    auto it = std::find_if(m_voices.begin(), m_voices.end(), [id](const Voice& v) { return v.id == id; });
    if (it == m_voices.end()) return;
    m_voices.erase(it);
    m_backend->Stop(id);
}

void AudioMixer::StopVoicesOf(const AudioSource& source) {
    // Ids are collected first because StopVoice erases from m_voices, which would break a loop
    // running over it.
    std::vector<int> ids;
    for (const Voice& v : m_voices) {
        if (v.source.get() == &source) ids.push_back(v.id);
    }
    for (int id : ids) StopVoice(id);
}

bool AudioMixer::IsPlaying(int id) const { return Find(id) != nullptr; }

double AudioMixer::TimeOf(int id) const {
    const Voice* v = Find(id);
    if (v == nullptr) return 0.0;
    double t = static_cast<double>(v->frames) * Time::kStep;
    double length = v->clip ? v->clip->length() : 0.0;
    // A looping 2 s clip after 150 frames has run for 2.5 s and reports 0.5. The length test keeps
    // a zero divisor out of fmod.
    return (v->loop && length > 0.0) ? std::fmod(t, length) : t;
}

void AudioMixer::SetLoop(int id, bool loop) {
    for (Voice& v : m_voices) {
        if (v.id == id && !v.oneShot) v.loop = loop;
    }
}

void AudioMixer::RefreshGains(const AudioSource& source) {
    for (const Voice& v : m_voices) {
        if (v.source.get() == &source) m_backend->SetGain(v.id, GainOf(v));
    }
}

void AudioMixer::RefreshAllGains() {
    for (const Voice& v : m_voices) m_backend->SetGain(v.id, GainOf(v));
}

// One frame of real time: every voice moves on by 1/60 s, whatever the time scale, and a clip
// that does not loop ends once its length has played.
void AudioMixer::Advance() {
    ApplyPause();
    if (m_backendPaused) return;
    std::vector<int> ended;
    for (Voice& v : m_voices) {
        if (v.source.get() == nullptr) {
            ended.push_back(v.id);
            continue;
        }
        ++v.frames;
        double length = v.clip ? v.clip->length() : 0.0;
        // The frame is counted before this test, so a 0.5 s clip ends on its 30th frame, and a
        // voice of zero length on its first.
        if (!v.loop && static_cast<double>(v.frames) * Time::kStep >= length - kEndSlack) ended.push_back(v.id);
    }
    for (int id : ended) StopVoice(id);
}

}  // namespace sky
