/*
 * Produces sound clips of known length and gives the mixer a chunk to play. Files and memory
 * buffers are decoded at once, which needs an open mixer, and their chunk is already in the
 * mixer's format. PCM clips keep their samples and are converted on the first call to Chunk that
 * finds a mixer. Either way the clip frees its chunk in the destructor.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "engine/audio/MixerDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace sky {

namespace {
constexpr int kMaxRate = 384000;

bool EndsWith(const std::string& s, const char* tail) {
    size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

std::string Stem(const std::string& path) {
    // The directory is cut off first, so a dot in a folder name is not taken for the extension:
    // "Sounds/v1.2/beam" gives "beam".
    size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// With no engine running, decoding counts as headless, so Ensure goes straight to the dummy driver
// if no mixer is open yet.
bool Headless() {
    Engine* engine = Engine::Current();
    return engine == nullptr || engine->IsHeadless();
}

// Decodes through SDL_mixer into the mixer's own format; the length follows from the byte count.
std::shared_ptr<AudioClip> Decode(std::string name, SDL_RWops* rw) {
    if (rw == nullptr) {
        Log::Warning(Log::Format("AudioClip '%s' cannot be read: %s", name.c_str(), SDL_GetError()));
        return nullptr;
    }
    if (!MixerDevice::Ensure(Headless())) {
        SDL_RWclose(rw);
        Log::Warning(Log::Format("AudioClip '%s': no mixer to decode it", name.c_str()));
        return nullptr;
    }
    // Closed here rather than by the loader, which leaks the stream on some early failures.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
    if (chunk == nullptr) {
        Log::Warning(Log::Format("AudioClip '%s' does not decode: %s", name.c_str(), Mix_GetError()));
        return nullptr;
    }
    int frequency = 0;
    int channels = 0;
    int bytesPerFrame = 0;
    if (!MixerDevice::Format(frequency, channels, bytesPerFrame)) {
        Mix_FreeChunk(chunk);
        return nullptr;
    }
    // The frequency and channel count are those of the mixer, not of the source file. At 44100 Hz,
    // stereo, 16 bits, a frame takes 4 bytes, so 176400 bytes make 44100 frames, or one second.
    auto clip = std::make_shared<AudioClip>(std::move(name), frequency, channels,
                                            static_cast<int64_t>(chunk->alen) / bytesPerFrame);
    clip->AdoptChunk(chunk);  // the clip frees it
    return clip;
}
}  // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, int64_t frames)
    : m_name(std::move(name)),
      m_frequency(frequency),
      m_channels(channels),
      m_frames(frames),
      m_length(frequency > 0 ? static_cast<double>(frames) / frequency : 0.0) {}

AudioClip::~AudioClip() {
    // This body runs before the members are destroyed, so the chunk goes while m_converted, which
    // a PCM clip's chunk points into, still exists.
    if (m_chunk != nullptr) Mix_FreeChunk(m_chunk);
}

void AudioClip::AdoptChunk(Mix_Chunk* chunk) { m_chunk = chunk; }

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::string file = (EndsWith(path, ".wav") || EndsWith(path, ".ogg")) ? Resources::ResolvePath(path, {})
                                                                            : Resources::ResolvePath(path, {".wav", ".ogg"});
    if (file.empty()) {
        Log::Warning(Log::Format("AudioClip: no sound at '%s'", path.c_str()));
        return nullptr;
    }
    return Decode(Stem(path), SDL_RWFromFile(file.c_str(), "rb"));
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(std::string name, const void* data, size_t size) {
    // SDL takes the size as an int, hence the upper limit. The buffer is needed only until this
    // returns, since the whole sound is decoded here.
    if (data == nullptr || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        Log::Warning(Log::Format("AudioClip '%s': no data", name.c_str()));
        return nullptr;
    }
    return Decode(std::move(name), SDL_RWFromConstMem(data, static_cast<int>(size)));
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, std::vector<int16_t> samples, int rate, int channels) {
    if (rate <= 0 || rate > kMaxRate || (channels != 1 && channels != 2) || samples.empty() ||
        samples.size() % static_cast<size_t>(channels) != 0) {
        Log::Warning(Log::Format("AudioClip '%s': bad PCM (%zu samples, %d Hz, %d channels)", name.c_str(),
                                 samples.size(), rate, channels));
        return nullptr;
    }
    int64_t frames = static_cast<int64_t>(samples.size()) / channels;
    auto clip = std::make_shared<AudioClip>(std::move(name), rate, channels, frames);
    clip->m_pcm = std::move(samples);
    return clip;
}

Mix_Chunk* AudioClip::Chunk() {
    // Covers three cases: a chunk already there, a conversion that failed before and is not tried
    // again, and a clip with no PCM to convert.
    if (m_chunk != nullptr || m_chunkFailed || m_pcm.empty()) return m_chunk;
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    // A closed mixer is not recorded as a failure, so a later call can succeed once it is open.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(m_channels), m_frequency, format,
                          static_cast<Uint8>(channels), frequency) < 0) {
        Log::Warning(Log::Format("AudioClip '%s' cannot be converted: %s", m_name.c_str(), SDL_GetError()));
        m_chunkFailed = true;
        return nullptr;
    }
    const size_t bytes = m_pcm.size() * sizeof(int16_t);
    // SDL converts in place, so the buffer must hold the largest intermediate size, len_mult times
    // the input, with the source samples at its start.
    m_converted.assign(bytes * static_cast<size_t>(cvt.len_mult), 0);
    std::memcpy(m_converted.data(), m_pcm.data(), bytes);
    size_t size = bytes;
    if (cvt.needed) {
        cvt.len = static_cast<int>(bytes);
        cvt.buf = m_converted.data();
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Warning(Log::Format("AudioClip '%s' cannot be converted: %s", m_name.c_str(), SDL_GetError()));
            m_chunkFailed = true;
            return nullptr;
        }
        size = static_cast<size_t>(cvt.len_cvt);
    }
    // Trimmed before its address is taken. The quick-loaded chunk borrows this memory instead of
    // copying it, so m_converted must not be resized or reassigned while m_chunk exists.
    m_converted.resize(size);
    m_chunk = Mix_QuickLoad_RAW(m_converted.data(), static_cast<Uint32>(size));
    if (m_chunk == nullptr) m_chunkFailed = true;
    return m_chunk;
}

}  // namespace sky
