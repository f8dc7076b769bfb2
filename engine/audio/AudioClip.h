#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace sky {

// A sound: decoded from WAV or OGG, or 16-bit PCM made in code. Clips are shared and compared by
// identity (the same shared_ptr); the length is known in every mode, so playback can be tracked
// without an audio device.
class AudioClip {
public:
    // A file under the resource root ("Sounds/laser_beam", with or without ".wav"/".ogg"); null
    // (logged) when it is missing or does not decode.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    static std::shared_ptr<AudioClip> LoadFromMemory(std::string name, const void* data, size_t size);
    // Interleaved samples; `channels` is 1 or 2. Null (logged) on a bad rate, channel count or length.
    static std::shared_ptr<AudioClip> FromPcm(std::string name, std::vector<int16_t> samples, int rate, int channels);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return m_name; }
    double length() const { return m_length; }  // seconds
    int frequency() const { return m_frequency; }
    int channels() const { return m_channels; }
    int64_t sampleFrames() const { return m_frames; }

    // The chunk the SDL mixer plays, built on first use from PCM clips; null without a mixer.
    Mix_Chunk* Chunk();

    // Use the factories; public only for make_shared and the decoder.
    AudioClip(std::string name, int frequency, int channels, int64_t frames);
    void AdoptChunk(Mix_Chunk* chunk);

private:
    std::string m_name;
    int m_frequency;
    int m_channels;
    int64_t m_frames;
    double m_length;
    std::vector<int16_t> m_pcm;      // PCM clips: the source samples
    std::vector<uint8_t> m_converted;  // PCM clips: the samples in the mixer's format
    Mix_Chunk* m_chunk = nullptr;
    bool m_chunkFailed = false;
};

}  // namespace sky
