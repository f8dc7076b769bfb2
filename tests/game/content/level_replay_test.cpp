#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "engine/bullet/BulletPool.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputTrack.h"
#include "engine/platform/SecureClock.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/core/GameMode.h"
#include "game/core/GameplayControl.h"
#include "game/core/MGameManager.h"
#include "game/data/DifficultType.h"
#include "game/player/PlayerController.h"
#include "game/save/PlayerSave.h"
#include "game/scenes/GameScenes.h"
#include "game/waves/WaveManager.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

using Game::Core::GameMode;

// What a run ended in: the level's tallies and a hash of where everything still in play is.
struct EndState {
    int score = 0;
    int coins = 0;
    int wave = 0;
    int state = 0;
    int purse = 0;
    int bodies = 0;
    size_t bullets = 0;
    uint64_t positions = 0;

    bool operator==(const EndState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const EndState& s) {
    return out << "{score " << s.score << ", coins " << s.coins << ", wave " << s.wave << ", state " << s.state
               << ", purse " << s.purse << ", bodies " << s.bodies << ", bullets " << s.bullets << ", hash "
               << s.positions << "}";
}

void Mix(uint64_t& hash, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        hash ^= (bits >> (8 * i)) & 0xffu;
        hash *= 1099511628211ull;
    }
}

EndState Capture() {
    EndState s;
    if (auto* level = Game::Core::GameplayControl::Instance()) {
        s.score = level->Score();
        s.coins = level->Coin();
    }
    if (auto* runner = WaveManager::Instance()) s.wave = runner->WaveOrder();
    if (auto* manager = Game::Core::MGameManager::Instance()) s.state = static_cast<int>(manager->State());
    if (auto* player = Game::Save::PlayerSave::Instance()) s.purse = player->Coin();
    s.positions = 1469598103934665603ull;
    for (Done_DestroyByContact* body : sky::FindObjectsOfType<Done_DestroyByContact>()) {
        const sky::Vec3 p = body->transform()->position();
        Mix(s.positions, p.x);
        Mix(s.positions, p.y);
        ++s.bodies;
    }
    if (auto* fighter = Game::Core::PlayerController::Instance()) {
        const sky::Vec3 p = fighter->transform()->position();
        Mix(s.positions, p.x);
        Mix(s.positions, p.y);
    }
    if (sky::BulletPool* pool = sky::BulletPool::Find()) {
        s.bullets = pool->LiveCount();
        pool->ForEachLive([&](const sky::Bullet& b, sky::BulletHandle) {
            Mix(s.positions, b.position.x);
            Mix(s.positions, b.position.y);
        });
    }
    return s;
}

// A level run in a fresh headless engine, from a fixed seed and a fixed clock: either played by
// the scripted player with its input recorded, or fed a recorded track and nothing else.
class LevelReplayTest : public testing::Test {
protected:
    static constexpr uint64_t kSeed = 20261226;

    EndState Run(const std::function<void()>& start, int frames, sky::InputTrack* record, const sky::InputTrack* replay) {
        sky::EngineConfig config;
        config.headless = true;
        config.seed = kSeed;
        auto engine = std::make_unique<sky::Engine>(config);
        // The same day for both runs; the clock moves with the engine's frames, not the machine's.
        sky::SecureClock::Get().SetUtcMicros(1798279200000000LL);
        RegisterGameScenes();
        start();
        engine->Step();
        if (record != nullptr) sky::Input::StartRecording();
        if (replay != nullptr) sky::Input::PlayTrack(*replay);
        const long long end = engine->time().frame + frames;
        skytest::ScriptedPlayer player(*engine);
        int homeFrames = 0;
        while (engine->time().frame < end) {
            // On the home screen the player taps to play, once it has been up for half a second.
            if (record != nullptr && engine->scenes().ActiveSceneName() == "HomeScene" && ++homeFrames == 30) {
                sky::Input::InjectMouseButton(sky::MouseButton::Left, true, {540.0f, 960.0f});
                engine->Step();
                sky::Input::InjectMouseButton(sky::MouseButton::Left, false, {540.0f, 960.0f});
                engine->Step();
                continue;
            }
            if (record != nullptr && !skytest::ScriptedPlayer::Ended()) {
                player.Frame();
            } else {
                engine->Step();
            }
        }
        if (record != nullptr) *record = sky::Input::StopRecording();
        const EndState state = Capture();
        engine.reset();
        return state;
    }

    void ExpectTheReplayEndsAlike(const std::function<void()>& start, int frames) {
        sky::InputTrack track;
        const EndState played = Run(start, frames, &track, nullptr);
        ASSERT_FALSE(track.events.empty()) << "the scripted player's input was recorded";
        EXPECT_TRUE(played.score > 0 || played.coins > 0) << "the played run shot something down: " << played;
        // The track goes through its file form, as --record-input and --replay-input carry it.
        const std::string path = testing::TempDir() + "/level_track.json";
        ASSERT_TRUE(track.Save(path));
        sky::InputTrack loaded;
        ASSERT_TRUE(sky::InputTrack::Load(path, loaded));
        const EndState replayed = Run(start, frames, nullptr, &loaded);
        EXPECT_EQ(replayed, played);
    }

    skytest::ScopedTimeZone m_zone{"UTC"};
};

// The first campaign level from the boot on: the loading screen, the tap to play and the level.
TEST_F(LevelReplayTest, TheFirstLevelFromTheBootReplaysToTheSameEnd) {
    ExpectTheReplayEndsAlike(
        [] {
            BootGame();
        },
        // The loading, the tap and two minutes of play.
        60 * 130);
}

// A boss-mode fight started the way the boss selection starts it.
TEST_F(LevelReplayTest, ABossLevelReplaysToTheSameEnd) {
    ExpectTheReplayEndsAlike(
        [] {
            EnsureKeptObjects();
            auto* manager = Game::Core::MGameManager::Instance();
            manager->SetMode(GameMode::Boss);
            manager->SetLevel(0);
            manager->SetBossID(0);
            manager->SetDifficult(Game::Data::DifficultType::Normal);
            sky::Engine::Get().scenes().LoadScene("GameplayScene");
        },
        60 * 60);
}

}  // namespace
