/*
 * Checks sound playback against an output that records instead of playing: a start leaves a record
 * with clip, volume, source and frame, and the gain of a live voice can be read back. The fixture
 * puts one source on an object; tests give it generated clips, call Play or PlayOneShot and step
 * frames of 1/60 second. Clip lengths are chosen so that the end falls on a known frame. The last
 * test drives the SDL output directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using sky::AudioClip;
using sky::AudioGroup;
using sky::AudioMixer;
using sky::AudioSource;

constexpr int kRate = 22050;

// A clip of the given length in whole samples of a quiet square wave.
std::shared_ptr<AudioClip> Tone(const std::string& name, double seconds, int channels = 1) {
    // Rounds to the nearest frame, so a product that lands a hair under a whole number doesn't
    // lose one.
    auto frames = static_cast<size_t>(std::lround(seconds * kRate));
    // Channels are interleaved: 0.2 s of stereo is 4410 frames but 8820 values.
    std::vector<int16_t> samples(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = ((i / 50) % 2 == 0) ? 2000 : -2000;
    return AudioClip::FromPcm(name, std::move(samples), kRate, channels);
}

// A minimal 16-bit mono RIFF/WAVE file.
std::vector<uint8_t> WavFile(int rate, int frames) {
    std::vector<uint8_t> out;
    auto put32 = [&](uint32_t v) {
        // RIFF stores numbers low byte first, and shifting gives that order whatever the machine's
        // own is.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    uint32_t dataBytes = static_cast<uint32_t>(frames) * 2;
    tag("RIFF");
    // The size of what follows this field: 4 bytes for the WAVE tag, 24 for the format chunk with
    // its header, 8 for the data header, then the samples.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(static_cast<uint32_t>(rate));
    // Bytes per second, at two bytes for each mono frame. The next two values are the bytes per
    // frame and the bits per sample.
    put32(static_cast<uint32_t>(rate) * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(dataBytes);
    // The cast turns -3000 into 62536, which has the same 16 bits as the signed sample.
    for (int i = 0; i < frames; ++i) put16(static_cast<uint16_t>((i % 40) < 20 ? 3000 : -3000));
    return out;
}

class AudioTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mixer = &AudioMixer::Get();
        // Played goes straight through this pointer, so set-up stops here if it is null.
        ASSERT_NE(mixer->nullBackend(), nullptr) << "headless runs use the recording output";
        sourceObject = sky::GameObject::Create("speaker");
        source = sourceObject->AddComponent<AudioSource>();
    }

    // Records stay after their voice has ended, so the size counts the starts of the whole test.
    const std::vector<sky::NullAudioBackend::PlayRecord>& Played() const { return mixer->nullBackend()->played(); }

    AudioMixer* mixer = nullptr;
    sky::GameObject* sourceObject = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, ClipLengthIsKnownWithoutADevice) {
    auto mono = Tone("mono", 0.5);
    auto stereo = Tone("stereo", 0.2, 2);
    ASSERT_TRUE(mono && stereo);
    EXPECT_DOUBLE_EQ(mono->length(), 0.5);
    EXPECT_NEAR(stereo->length(), 0.2, 1e-12);
    EXPECT_EQ(stereo->sampleFrames(), kRate / 5);
    // Three samples don't divide into stereo frames. The call after it has a rate of 0, which
    // would leave the length without a divisor.
    EXPECT_EQ(AudioClip::FromPcm("bad", {1, 2, 3}, kRate, 2), nullptr) << "odd sample count for stereo";
    EXPECT_EQ(AudioClip::FromPcm("bad", {1, 2}, 0, 1), nullptr);
    EXPECT_TRUE(LogContains("bad PCM"));
}

TEST_F(AudioTest, WavDecodesToItsLengthAndAssetsLoadOnce) {
    // Integer division gives 8268 frames, or about 0.7499 s, hence the looser tolerance below.
    std::vector<uint8_t> wav = WavFile(11025, 11025 * 3 / 4);
    auto clip = AudioClip::LoadFromMemory("beep", wav.data(), wav.size());
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.75, 1e-3);
    EXPECT_EQ(AudioClip::LoadFromMemory("junk", "not a wave", 10), nullptr);

    auto first = mixer->LoadClip("Sounds/box_open");
    ASSERT_TRUE(first);
    EXPECT_GT(first->length(), 0.0);
    EXPECT_EQ(mixer->LoadClip("Sounds/box_open"), first) << "the same asset is the same clip";
    EXPECT_NE(mixer->LoadClip("Sounds/box_open.wav"), nullptr);
    EXPECT_EQ(mixer->LoadClip("Sounds/no_such_sound"), nullptr);
}

struct EndCase {
    const char* name;
    bool loop;
    int frames;
    bool playing;
};

// A 0.5 s clip: 30 frames of the 60 Hz step.
TEST_F(AudioTest, NonLoopingClipEndsAndLoopingClipGoesOn) {
    const EndCase kCases[] = {
        {"one-shot clip still playing before its end", false, 29, true},
        {"one-shot clip over at its length", false, 30, false},
        {"looping clip past its length", true, 30, true},
        {"looping clip many times over", true, 200, true},
    };
    auto clip = Tone("blip", 0.5);
    source->SetClip(clip);
    for (const EndCase& c : kCases) {
        source->SetLoop(c.loop);
        source->Play();
        Step(c.frames);
        EXPECT_EQ(source->isPlaying(), c.playing) << c.name;
        if (c.loop) {
            // The position wraps at the clip's end: after 200 frames, over 3 s, it must still be
            // below 0.5.
            EXPECT_LT(source->time(), 0.5f) << c.name;
        }
        // The same source serves the next case, so its voice is ended here and the looping ones
        // don't pile up.
        source->Stop();
        EXPECT_FALSE(source->isPlaying());
    }
    EXPECT_EQ(Played().size(), 4u);
    EXPECT_TRUE(Played().back().loop);
}

TEST_F(AudioTest, PlayRestartsFromTheBeginning) {
    source->SetClip(Tone("music", 0.5));
    source->Play();
    Step(20);
    EXPECT_NEAR(source->time(), 20.0f / 60.0f, 1e-5f);
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    Step(20);  // 40 frames since the first Play: past the clip's end had it not restarted
    EXPECT_TRUE(source->isPlaying());
    Step(10);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(Played().size(), 2u);
    // Records carry the frame of their start: 0 for the first Play, 20 for the restart.
    EXPECT_EQ(Played()[0].frame, 0);
    EXPECT_EQ(Played()[1].frame, 20);
    EXPECT_EQ(mixer->VoiceCount(), 0u) << "the restarted voice does not linger";
}

TEST_F(AudioTest, OneShotDoesNotInterruptTheClip) {
    source->SetClip(Tone("theme", 2.0));
    source->SetVolume(0.8f);
    source->Play();
    Step(5);
    // The click lasts 6 frames and the theme 120, so the later step of 6 outlives both clicks and
    // leaves the theme running.
    auto click = Tone("peg", 0.1);
    source->PlayOneShot(click, 0.3f);
    source->PlayOneShot(click, 0.6f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 5.0f / 60.0f, 1e-5f) << "the clip was not restarted";
    ASSERT_EQ(Played().size(), 3u);
    EXPECT_EQ(Played()[0].clip, "theme");
    EXPECT_FALSE(Played()[0].oneShot);
    EXPECT_FLOAT_EQ(Played()[0].volume, 0.8f);
    EXPECT_EQ(Played()[1].clip, "peg");
    EXPECT_TRUE(Played()[1].oneShot);
    // The record holds the volume passed in, 0.3, and not its product with the source's 0.8.
    EXPECT_FLOAT_EQ(Played()[1].volume, 0.3f);
    EXPECT_FLOAT_EQ(Played()[2].volume, 0.6f);
    EXPECT_EQ(Played()[1].source, "speaker");
    EXPECT_EQ(mixer->VoiceCount(), 3u);
    Step(6);
    EXPECT_EQ(mixer->VoiceCount(), 1u) << "the one-shots ended, the clip goes on";
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, OneShotRefusesANonFiniteVolume) {
    // Infinity times zero is NaN, so a silent source is the case where a bad volume would do the
    // most harm to the gain.
    source->SetVolume(0.0f);
    auto click = Tone("peg", 0.1);
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        source->PlayOneShot(click, bad);
        EXPECT_TRUE(Played().empty());
        EXPECT_EQ(mixer->VoiceCount(), 0u);
    }
    EXPECT_TRUE(LogContains("non-finite volume refused"));
    source->PlayOneShot(click, 2.0f);
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(mixer->nullBackend()->GainOf(1), 0.0f) << "a zero source volume keeps a loud one-shot silent";
}

TEST_F(AudioTest, MuteKeepsThePlayPosition) {
    source->SetClip(Tone("music", 1.0));
    source->Play();
    int voice = 1;  // the first voice of this engine's mixer
    EXPECT_FLOAT_EQ(mixer->nullBackend()->GainOf(voice), 1.0f);
    Step(10);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(mixer->nullBackend()->GainOf(voice), 0.0f);
    // The position runs on at zero gain: 10 frames before the mute and 20 during it make 30.
    // Another 30 complete the one-second clip.
    Step(20);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 30.0f / 60.0f, 1e-5f);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(mixer->nullBackend()->GainOf(voice), 1.0f);
    Step(30);
    EXPECT_FALSE(source->isPlaying()) << "muted time counted towards the end";
}

TEST_F(AudioTest, LinearVolumeToDecibelsHasASilentFloor) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float volume;
        float db;
    };
    // Half volume is 20 * log10(0.5) = -6.0206 dB. A volume of 1e-6 would come to -120 and is
    // raised to the floor, as is zero, whose logarithm has no finite value.
    const Case kCases[] = {
        {"zero", 0.0f, -80.0f},  {"negative", -0.5f, -80.0f}, {"NaN", nan, -80.0f},
        {"tiny", 1e-6f, -80.0f}, {"half", 0.5f, -6.0206f},    {"full", 1.0f, 0.0f},
        {"above full", 2.0f, 0.0f},
    };
    for (const Case& c : kCases) {
        float db = AudioMixer::LinearToDecibels(c.volume);
        EXPECT_NEAR(db, c.db, 1e-3f) << c.name;
        EXPECT_TRUE(std::isfinite(db)) << c.name;
    }
}

TEST_F(AudioTest, ExposedParametersClampAndDriveTheGroups) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float set;
        float stored;
        float gain;
    };
    // A level turns into a gain by 10^(dB/20), so -6.0206 gives 0.5. NaN counts as silence, and
    // levels above 0 are stored as 0, so the parameter can lower a group but not boost it.
    const Case kCases[] = {
        {"minus infinity", -inf, -80.0f, 0.0f}, {"NaN", nan, -80.0f, 0.0f},
        {"far below the floor", -200.0f, -80.0f, 0.0f}, {"at the floor", -80.0f, -80.0f, 0.0f},
        {"half volume", -6.0206f, -6.0206f, 0.5f}, {"full level", 0.0f, 0.0f, 1.0f},
        {"boost refused", 6.0f, 0.0f, 1.0f},      {"plus infinity", inf, 0.0f, 1.0f},
    };
    source->SetOutputGroup(AudioGroup::Music);
    source->SetClip(Tone("music", 5.0));
    source->SetVolume(0.5f);
    source->Play();
    for (const Case& c : kCases) {
        ASSERT_TRUE(mixer->SetFloat(AudioMixer::kMusicVolume, c.set)) << c.name;
        // No case stores 1, so a GetFloat that failed to write its result would be noticed.
        float stored = 1.0f;
        ASSERT_TRUE(mixer->GetFloat(AudioMixer::kMusicVolume, stored));
        EXPECT_NEAR(stored, c.stored, 1e-4f) << c.name;
        EXPECT_NEAR(mixer->GroupGain(AudioGroup::Music), c.gain, 1e-4f) << c.name;
        // The source's 0.5 is multiplied by the group's gain, giving 0.25 at half level, and the
        // running voice takes it up without a new Play.
        EXPECT_NEAR(mixer->nullBackend()->GainOf(1), 0.5f * c.gain, 1e-4f) << c.name << ": live voice follows";
        EXPECT_FLOAT_EQ(mixer->GroupGain(AudioGroup::Effects), 1.0f) << c.name << ": other group untouched";
    }
    float out = 0.0f;
    // An unknown parameter name is refused for writing and for reading.
    EXPECT_FALSE(mixer->SetFloat("MasterVolume", -3.0f));
    EXPECT_FALSE(mixer->GetFloat("MasterVolume", out));
    EXPECT_TRUE(LogContains("MasterVolume"));
}

TEST_F(AudioTest, SoundRunsOnRealTimeAndHoldsWhileTheAppIsPaused) {
    source->SetClip(Tone("music", 1.0));
    source->Play();
    sky::Time::SetTimeScale(0.0f);
    Step(30);
    EXPECT_NEAR(source->time(), 0.5f, 1e-5f) << "time scale 0 does not stop sound";
    engine->DeliverApplicationPause(true);
    EXPECT_TRUE(mixer->nullBackend()->paused());
    // Enough frames to carry the clip past its end, were it not held. It resumes at 0.5 s and
    // needs 30 more to finish.
    Step(100);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-5f);
    engine->DeliverApplicationPause(false);
    EXPECT_FALSE(mixer->nullBackend()->paused());
    Step(30);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DisabledOrInactiveSourcesStopAndRefuseToPlay) {
    source->SetClip(Tone("music", 1.0));
    source->Play();
    source->PlayOneShot(Tone("peg", 1.0));
    // Disabling has to end the one-shot along with the clip, hence the check of the voice count
    // besides isPlaying.
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer->VoiceCount(), 0u);
    source->Play();
    EXPECT_TRUE(LogContains("disabled"));
    EXPECT_EQ(mixer->VoiceCount(), 0u);
    source->SetEnabled(true);
    // A new voice is started before each further way of stopping, so that a count of zero is the
    // result of that stop and not left over.
    source->Play();
    sourceObject->SetActive(false);
    EXPECT_EQ(mixer->VoiceCount(), 0u);
    sourceObject->SetActive(true);
    source->Play();
    sky::GameObject::Destroy(sourceObject);
    Step(1);
    EXPECT_EQ(mixer->VoiceCount(), 0u);
}

TEST_F(AudioTest, ChangingTheClipStopsTheOldOne) {
    source->SetClip(Tone("a", 1.0));
    source->Play();
    source->SetClip(Tone("b", 1.0));
    EXPECT_FALSE(source->isPlaying());
    // A NaN must not reach the stored volume, which still reads 1. Ordinary values are clamped to
    // the range 0 to 1.
    source->SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
}

// The interactive output on SDL's dummy driver: converting and playing PCM must hold up.
TEST_F(AudioTest, SdlOutputPlaysGeneratedPcm) {
    // Built by hand beside the mixer's recording output. There is no sound to compare, so the test
    // shows that it opens and that the calls go through.
    sky::SdlAudioBackend sdl(true);
    ASSERT_TRUE(sdl.IsOpen());
    auto clip = Tone("stereo", 0.2, 2);
    ASSERT_NE(clip->Chunk(), nullptr);
    sky::AudioBackend::VoiceStart start;
    // The caller picks the id, and later calls name the voice by it.
    start.id = 7;
    start.clip = clip;
    start.gain = 0.5f;
    sdl.Start(start);
    sdl.SetGain(7, 0.25f);
    sdl.SetPaused(true);
    sdl.SetPaused(false);
    sdl.Stop(7);
    // Stopping the same id twice must be harmless, as the voice is already gone.
    sdl.Stop(7);
}

}  // namespace
