/*
 * Runs the AudioManager and checks music, effect channels and volumes through what the audio
 * sources, the mixer and the null backend report. SetUp builds the manager but runs no frame
 * itself; starting the home music and copying stored volumes to the mixer wait for the first Step.
 * Tests that need the music running therefore step first, and tests of stored or default volumes
 * prepare their values before stepping. The backend's list of played clips tells a restarted track
 * from one left running. The last test checks the music table without a manager.
 */
#include "game/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Random.h"
#include "game/audio/BGMusic.h"
#include "game/audio/MusicData.h"
#include "game/audio/PlaySelectBGM.h"
#include "game/audio/SFXSound.h"
#include "tests/support/EngineFixture.h"

namespace {

using Game::Audio::MusicType;
using Game::Audio::SFXAudio;
using Game::Audio::SFXSource;
using Game::Core::AudioManager;

class AudioManagerTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sky::GameObject* root = sky::GameObject::Create("AudioManager");
        // Built while inactive, so that activation finds the components already in place. Instance
        // is read after activation for the same reason.
        root->SetActive(false);
        AudioManager::Build(*root);
        root->SetActive(true);
        audio = AudioManager::Instance();
        ASSERT_NE(audio, nullptr);
    }

    static std::shared_ptr<sky::AudioClip> Clip(const char* path) { return sky::AudioMixer::Get().LoadClip(path); }
    sky::AudioSource* Music() const { return audio->bgMusic->source.get(); }
    sky::AudioSource* Channel(SFXSource channel) const { return audio->SourceSFX(channel); }
    static float Level(const char* parameter) {
        // Starts at 1 rather than 0, so a value that GetFloat never wrote cannot pass for the 0 dB
        // of full volume.
        float db = 1.0f;
        EXPECT_TRUE(sky::AudioMixer::Get().GetFloat(parameter, db));
        return db;
    }
    // Counts starts recorded so far, not voices sounding now. The record holds the bare clip name:
    // a clip loaded as Sounds/music_home is counted as music_home.
    static size_t PlaysOf(const std::string& clip) {
        size_t n = 0;
        for (const auto& record : sky::AudioMixer::Get().nullBackend()->played()) n += record.clip == clip ? 1 : 0;
        return n;
    }

    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, AFreshInstallPlaysAtFullVolumeAndStartsTheHomeMusic) {
    // Both levels are moved away from 0 dB first; otherwise a mixer that already stood there would
    // pass without the first frame setting anything.
    sky::AudioMixer::Get().SetFloat(AudioManager::SOUND_KEY, -30.0f);
    sky::AudioMixer::Get().SetFloat(AudioManager::MUSIC_KEY, -30.0f);
    Step();
    EXPECT_FLOAT_EQ(audio->SoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Level(AudioManager::SOUND_KEY), 0.0f);
    EXPECT_FLOAT_EQ(Level(AudioManager::MUSIC_KEY), 0.0f);
    EXPECT_EQ(Music()->clip(), Clip("Sounds/music_home"));
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_TRUE(Music()->loop());
    EXPECT_EQ(Music()->outputGroup(), sky::AudioGroup::Music) << "the music slider must reach the music";
    for (int k = 0; k < Game::Audio::kSFXSourceCount; ++k) {
        EXPECT_EQ(Channel(static_cast<SFXSource>(k))->outputGroup(), sky::AudioGroup::Effects) << "channel " << k;
    }
}

TEST_F(AudioManagerTest, ADuplicateFrontLeavesTheMusicToTheFirst) {
    sky::GameObject* copy = sky::GameObject::Create("AudioManager copy");
    copy->SetActive(false);
    AudioManager::Build(*copy);
    copy->SetActive(true);
    Step();
    EXPECT_EQ(AudioManager::Instance(), audio);
    EXPECT_EQ(PlaysOf("music_home"), 1u);
}

TEST_F(AudioManagerTest, AskingForThePlayingTrackLetsItGoOn) {
    Step(30);
    // No frame runs between this reading and the comparison, so the position must match exactly. A
    // restart would put it back to 0 and add a second play record.
    const float into = Music()->time();
    ASSERT_GT(into, 0.0f);
    audio->PlayMusic(MusicType::Home);
    EXPECT_EQ(PlaysOf("music_home"), 1u) << "the same clip must not restart";
    EXPECT_FLOAT_EQ(Music()->time(), into);

    audio->bgMusic->Stop();
    // Stop unloads the clip as well, so the repeated PlayMusic no longer meets a track that is
    // already loaded and begins it from 0.
    EXPECT_EQ(Music()->clip(), nullptr);
    audio->PlayMusic(MusicType::Home);
    EXPECT_EQ(PlaysOf("music_home"), 2u) << "after a stop the same call starts it again";
    EXPECT_FLOAT_EQ(Music()->time(), 0.0f);
    EXPECT_TRUE(Music()->isPlaying());
}

TEST_F(AudioManagerTest, MusicWithoutATableIsLoggedAndWithoutASourceIsQuiet) {
    Step();
    audio->bgMusic->Stop();
    // The table and the source are taken away one at a time and put back afterwards, because the
    // two gaps are answered differently: a missing table is logged, a missing source is passed
    // over in silence.
    const auto* table = audio->bgMusic->data;
    audio->bgMusic->data = nullptr;
    audio->PlayMusic(MusicType::Home);
    audio->PlayRandomMusic(MusicType::Home);
    EXPECT_FALSE(Music()->isPlaying());
    EXPECT_EQ(PlaysOf("music_home"), 1u) << "only the first frame's start";
    EXPECT_TRUE(LogContains("BGMusic: no music table"));

    audio->bgMusic->data = table;
    sky::Ref<sky::AudioSource> source = audio->bgMusic->source;
    audio->bgMusic->source = {};
    // Drops the line logged for the missing table, so that the check for an empty log covers just
    // the two calls without a source.
    logLines.clear();
    audio->PlayMusic(MusicType::Home);
    audio->PlayRandomMusic(MusicType::Home);
    EXPECT_EQ(PlaysOf("music_home"), 1u);
    EXPECT_TRUE(logLines.empty()) << "no source means the music is off, not broken";

    audio->bgMusic->source = source;
    audio->PlayRandomMusic(MusicType::Home);
    EXPECT_TRUE(Music()->isPlaying());
}

TEST_F(AudioManagerTest, AnotherSlotSwitchesTheTrackWithItsVolume) {
    Step();
    audio->PlayMusic(MusicType::Boss3);
    EXPECT_EQ(Music()->clip(), Clip("Sounds/music_boss"));
    const auto* table = audio->bgMusic->data;
    ASSERT_NE(table, nullptr);
    // The expected volume is read from the table row itself, so retuning the music data does not
    // break the test.
    EXPECT_FLOAT_EQ(Music()->volume(), table->Get(MusicType::Boss3).Volume);
}

TEST_F(AudioManagerTest, ReplayingTheLoadedClipRestartsItWithItsLoadedLoopFlag) {
    const SFXAudio laser{SFXSource::FighterShoot, Clip("Sounds/laser_beam"), 0.8f};
    audio->PlaySFX(laser, true);
    Step(10);
    // Same clip and channel, but asking for volume 0.3 and no loop. A clip that is already loaded
    // is restarted from 0 and keeps its first settings, here 0.8 and looping. New settings take
    // hold with a different clip, as the next test shows.
    audio->PlaySFX(SFXAudio{SFXSource::FighterShoot, laser.Clip, 0.3f}, false);
    sky::AudioSource* source = Channel(SFXSource::FighterShoot);
    EXPECT_TRUE(source->loop()) << "the loaded clip keeps the loop flag it was loaded with";
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    EXPECT_FLOAT_EQ(source->time(), 0.0f) << "the replay starts from the beginning";
    EXPECT_EQ(PlaysOf("laser_beam"), 2u);
}

TEST_F(AudioManagerTest, TheSecondEffectOnAChannelCutsOffTheFirst) {
    audio->PlaySFX({SFXSource::EnemyHit_Die, Clip("Sounds/explosion_small"), 1.0f});
    audio->PlaySFX({SFXSource::EnemyHit_Die, Clip("Sounds/hit_enemy"), 0.5f});
    sky::AudioSource* source = Channel(SFXSource::EnemyHit_Die);
    EXPECT_EQ(source->clip(), Clip("Sounds/hit_enemy"));
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_TRUE(audio->IsSFXPlaying(SFXSource::EnemyHit_Die));
    // This counts voices across the whole mixer. No frame has run in this test, so the home music
    // has not started and the one voice is the second effect.
    EXPECT_EQ(sky::AudioMixer::Get().nullBackend()->SoundingCount(), 1u) << "only one voice left on the channel";
}

TEST_F(AudioManagerTest, StopAllIngameSilencesTheLevelChannelsButNotTheMenus) {
    audio->bgMusic->Stop();
    const auto coin = Clip("Sounds/coin");
    // Channels from kFirstInGameChannel up belong to the level, and those below it, such as Effect
    // and Click, to the menus. Looping keeps the sounds going, so a channel found quiet later was
    // stopped and did not simply run out.
    for (int k = Game::Audio::kFirstInGameChannel; k < Game::Audio::kSFXSourceCount; ++k) {
        audio->PlaySFX({static_cast<SFXSource>(k), coin, 0.7f}, true);
    }
    audio->PlaySFX({SFXSource::Effect, Clip("Sounds/whoosh"), 1.0f}, true);

    audio->StopAllIngame();
    for (int k = Game::Audio::kFirstInGameChannel; k < Game::Audio::kSFXSourceCount; ++k) {
        sky::AudioSource* source = Channel(static_cast<SFXSource>(k));
        EXPECT_FALSE(source->isPlaying()) << "channel " << k;
        EXPECT_TRUE(source->mute()) << "channel " << k;
        EXPECT_EQ(source->clip(), nullptr) << "channel " << k;
        EXPECT_FALSE(source->loop()) << "channel " << k;
        EXPECT_FLOAT_EQ(source->volume(), 1.0f) << "channel " << k;
    }
    EXPECT_TRUE(audio->IsSFXPlaying(SFXSource::Effect)) << "the menu channels are left alone";

    // PlaySFX does not lift the mute left by StopAllIngame. Level effects that arrive late stay
    // unheard until EnableSFXInGame is called, so a new level has to call it.
    audio->PlaySFX({SFXSource::CoinCollect, coin, 1.0f});
    EXPECT_TRUE(Channel(SFXSource::CoinCollect)->mute()) << "a coin after the level ended stays silent";
    audio->SFX_Button();
    EXPECT_TRUE(audio->IsSFXPlaying(SFXSource::Click));
    EXPECT_FALSE(Channel(SFXSource::Click)->mute());
    EXPECT_EQ(Channel(SFXSource::Click)->clip(), Clip("Sounds/click"));

    audio->EnableSFXInGame();
    EXPECT_FALSE(Channel(SFXSource::CoinCollect)->mute());
}

TEST_F(AudioManagerTest, MuteAndStopReachTheMusicAndEveryChannel) {
    Step();
    // The claim sound plays on the Effect channel, which gives the checks below a running clip to
    // follow through the mute and the stop.
    audio->SFX_Claim();
    audio->Mute(true);
    EXPECT_TRUE(Music()->mute());
    for (int k = 0; k < Game::Audio::kSFXSourceCount; ++k) EXPECT_TRUE(Channel(static_cast<SFXSource>(k))->mute());
    EXPECT_TRUE(audio->IsSFXPlaying(SFXSource::Effect)) << "muting keeps the clip running silently";
    audio->Stop();
    EXPECT_FALSE(Music()->isPlaying());
    EXPECT_FALSE(audio->IsSFXPlaying(SFXSource::Effect));
    audio->Mute(false);
    EXPECT_FALSE(Music()->mute());
}

TEST_F(AudioManagerTest, VolumesAreStoredTimesTenThousandAndSetInDecibels) {
    struct Case {
        const char* name;
        float value;
        int stored;
        float decibels;
    };
    // The level is 20 times the base-10 logarithm of the volume: 0.5 gives -6.0206 dB and 0.1
    // gives -20. The stored number is the volume times 10000 cut to an integer, so 0.33333 becomes
    // 3333.3 and then 3333. Zero has no logarithm, so zero and anything below it take the
    // kSilenceDb floor.
    const Case kCases[] = {
        {"full", 1.0f, 10000, 0.0f},
        {"half", 0.5f, 5000, -6.0206f},
        {"a tenth", 0.1f, 1000, -20.0f},
        {"a third truncates", 0.33333f, 3333, -9.5425f},
        {"zero is the silent floor", 0.0f, 0, sky::AudioMixer::kSilenceDb},
        {"negative counts as zero", -0.5f, 0, sky::AudioMixer::kSilenceDb},
    };
    sky::PrefStore& prefs = sky::PrefStore::Current();
    for (const Case& c : kCases) {
        audio->UpdateSoundMix(c.value);
        audio->UpdateMusicMix(c.value);
        EXPECT_EQ(prefs.GetInt(AudioManager::SOUND_KEY), c.stored) << c.name;
        EXPECT_EQ(prefs.GetInt(AudioManager::MUSIC_KEY), c.stored) << c.name;
        // The tolerance covers the truncated case either way: 0.33333 gives -9.5425 dB and the
        // stored 0.3333 gives -9.5433.
        EXPECT_NEAR(Level(AudioManager::SOUND_KEY), c.decibels, 1e-3) << c.name;
        EXPECT_NEAR(Level(AudioManager::MUSIC_KEY), c.decibels, 1e-3) << c.name;
        // The getter answers from the stored integer, so 0.33333 reads back as 0.3333 and -0.5 as
        // 0.
        EXPECT_FLOAT_EQ(audio->SoundVolume(), static_cast<float>(c.stored) / 10000.0f) << c.name;
    }
}

TEST_F(AudioManagerTest, StoredVolumesSetTheMixerOnTheFirstFrame) {
    // Written before the first Step, because that frame carries stored volumes to the mixer. The
    // two values differ so that swapped keys would show.
    sky::PrefStore::Current().SetInt(AudioManager::SOUND_KEY, 5000);
    sky::PrefStore::Current().SetInt(AudioManager::MUSIC_KEY, 1000);
    Step();
    EXPECT_NEAR(Level(AudioManager::SOUND_KEY), -6.0206f, 1e-3);
    EXPECT_NEAR(Level(AudioManager::MUSIC_KEY), -20.0f, 1e-3);
}

TEST_F(AudioManagerTest, AChannelOutsideTheListIsLoggedAndAnsweredWithNothing) {
    // 11 lies past the last channel and -1 before the first, so both bounds are tried. PlaySFX and
    // IsSFXPlaying have to cope with having no source.
    EXPECT_EQ(audio->SourceSFX(static_cast<SFXSource>(11)), nullptr);
    EXPECT_TRUE(LogContains("no source for channel 11"));
    audio->PlaySFX({static_cast<SFXSource>(-1), Clip("Sounds/coin"), 1.0f});
    EXPECT_FALSE(audio->IsSFXPlaying(static_cast<SFXSource>(-1)));
}

TEST_F(AudioManagerTest, AMusicSwitchPlaysItsSlotWhileEnabledAndTheLevelMusicAfter) {
    Step();
    sky::GameObject* screen = sky::GameObject::Create("BossScreen");
    screen->SetActive(false);
    auto* select = screen->AddComponent<Game::Audio::PlaySelectBGM>();
    // Set while the screen is still inactive, because PlaySelectBGM starts its track on being
    // enabled and would otherwise use whatever the field held before.
    select->enableMusic = MusicType::Boss1;
    screen->SetActive(true);
    EXPECT_EQ(Music()->clip(), Clip("Sounds/music_boss"));
    screen->SetActive(false);
    EXPECT_EQ(Music()->clip(), Clip("Sounds/music_ingame")) << "the first in-level track";
}

TEST_F(AudioManagerTest, MusicSwitchWithoutAnAudioFrontDoesNothing) {
    sky::GameObject::Destroy(audio->gameObject());
    // The step lets the destruction finish, so Instance is null again before the switch is added.
    Step();
    ASSERT_EQ(AudioManager::Instance(), nullptr);
    sky::GameObject* screen = sky::GameObject::Create("Screen");
    // The screen is already active, so the switch is enabled as soon as it is added, and
    // SetActive(false) then runs its disabling side. Both happen without a manager.
    screen->AddComponent<Game::Audio::PlaySelectBGM>();
    screen->SetActive(false);
    EXPECT_EQ(sky::AudioMixer::Get().nullBackend()->SoundingCount(), 0u);
}

TEST(MusicDataTest, RandomTracksComeFromTheirSlotWithEqualChance) {
    sky::Engine engine;
    Game::Data::MusicData table;
    table.data = {{MusicType::Home, "a", 1.0f}, {MusicType::Ingame, "b", 1.0f}, {MusicType::Ingame, "c", 1.0f}};
    int counts[2] = {0, 0};
    for (int i = 0; i < 2000; ++i) {
        const std::string& clip = table.GetRandom(MusicType::Ingame).Clip;
        ASSERT_TRUE(clip == "b" || clip == "c");
        ++counts[clip == "b" ? 0 : 1];
    }
    // Each clip is expected 1000 times in 2000 fair draws, with a standard deviation of about 22.
    // A count of 850 is more than six deviations below that, so a fair table practically never
    // fails here.
    EXPECT_GT(counts[0], 850);
    EXPECT_GT(counts[1], 850);
    EXPECT_EQ(table.Get(MusicType::Ingame).Clip, "b");
    EXPECT_EQ(table.Get(MusicType::Boss7).Clip, "a") << "an absent slot falls back to the first track";
    EXPECT_EQ(table.GetRandom(MusicType::Boss7).Clip, "a");
}

}  // namespace
