/*
 * Forks a child that plays the game on a store file, kills it after a random delay and checks that
 * the file still opens and holds at least the coins last reported as committed. The child writes a
 * line with its coin count to a pipe after each commit it notices; the parent kills it, reads the
 * pipe to its end and only then opens the store. Each of the eight rounds has its own store file,
 * so damage in one cannot hide or cause a failure in another.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/PrefStore.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SecureClock.h"
#include "game/core/GameMode.h"
#include "game/core/MGameManager.h"
#include "game/data/DifficultType.h"
#include "game/save/PlayerDataSave.h"
#include "game/save/PlayerSave.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

// The coins of a committed player record (play only ever adds to them here); -1 for none.
int CoinsOf(const std::string& stored) {
    Game::Save::PlayerDataSave record;
    // Empty and unparsable records both give -1, which the parent treats as no coins reported.
    if (stored.empty() || !sky::Json::Read(stored, record)) return -1;
    return record.Coin;
}

// The child: the game on a store file, playing level after level with the scripted player. Each
// time the store has just committed (nothing unsaved), it tells the parent what the committed
// player record holds.
[[noreturn]] void PlayUntilKilled(const std::string& storePath, int reportFd) {
    std::unique_ptr<sky::PrefStore> store = sky::PrefStore::Open(storePath);
    // Made current before the engine and the game objects exist, so that they read and write this
    // file from the start.
    sky::PrefStore::SetCurrent(store.get());
    sky::EngineConfig config;
    config.headless = true;
    // The process id differs from child to child, so the rounds do not all play the same run.
    config.seed = static_cast<uint64_t>(getpid());
    auto engine = std::make_unique<sky::Engine>(config);
    sky::SecureClock::Get().SetUtcMicros(1798279200000000LL);
    RegisterGameScenes();
    EnsureKeptObjects();
    uint64_t commits = store->CommitCount();
    // Goes round levels 0, 1 and 2 without an exit; the function ends by the kill or by a failed
    // write.
    for (int level = 0;; level = (level + 1) % 3) {
        auto* manager = Game::Core::MGameManager::Instance();
        manager->SetMode(Game::Core::GameMode::Campaign);
        manager->SetLevel(level);
        manager->SetDifficult(Game::Data::DifficultType::Normal);
        engine->scenes().LoadScene("GameplayScene");
        skytest::ScriptedPlayer player(*engine);
        for (int frame = 0; frame < 60 * 600 && !skytest::ScriptedPlayer::Ended(); ++frame) {
            player.Frame();
            // A new commit alone is not enough: with changes pending, GetString could return coins
            // that are not on disk yet, and the parent would demand coins that were never durable.
            if (store->CommitCount() != commits && !store->HasUnsavedChanges()) {
                commits = store->CommitCount();
                const int coins = CoinsOf(store->GetString(Game::Save::PlayerSave::SAVE_KEY));
                const std::string line = std::to_string(coins) + "\n";
                // Leaves at once, without running the exit handlers copied from the parent. The
                // parent sees a normal exit instead of SIGKILL and fails the round.
                if (write(reportFd, line.data(), line.size()) < 0) _exit(3);
            }
        }
        engine->StepFrames(240);
    }
}

// A game killed (SIGKILL) at random moments of a level: the store it leaves opens, its records
// parse, and nothing a commit had made durable is missing.
TEST(KillSafetyTest, AGameKilledAtAnyMomentLeavesSavesThatOpenWithEveryFlushedCoin) {
    skytest::ScopedTimeZone zone{"UTC"};
    const std::string dir = testing::TempDir() + "/kill_safety_" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    // A fixed seed repeats the same eight delays on every run, though how far the game gets in
    // them depends on the machine.
    std::mt19937 random(99);
    std::uniform_int_distribution<int> moment(300, 6000);  // milliseconds into the run
    int flushedSeen = 0;
    for (int round = 0; round < 8; ++round) {
        const std::string path = dir + "/prefs_" + std::to_string(round) + ".db";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // Output still buffered at the fork would be copied into the child and could be printed
        // twice.
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PlayUntilKilled(path, fds[1]);
        }
        // The parent must drop its own writing end, or the read loop below would never see the end
        // of the pipe.
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ran until it was killed";

        // The last record the game had made durable.
        int lastFlushedCoins = -1;
        std::string reported;
        char buffer[256];
        // What the child wrote stays in the pipe after its death, so reading can wait until the
        // child is gone.
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) reported.append(buffer, static_cast<size_t>(n));
        close(fds[0]);
        // Only lines closed by a newline count, so a report cut short by the kill is dropped:
        // "120\n13" gives 120, not 13.
        for (size_t start = 0, end; (end = reported.find('\n', start)) != std::string::npos; start = end + 1) {
            lastFlushedCoins = std::stoi(reported.substr(start, end - start));
            ++flushedSeen;
        }

        std::unique_ptr<sky::PrefStore> store = sky::PrefStore::Open(path);
        EXPECT_TRUE(store->IsPersistent()) << "round " << round << ": the store opens";
        EXPECT_FALSE(std::filesystem::exists(path + ".corrupt")) << "round " << round << ": the store was not damaged";
        const std::string stored = store->GetString(Game::Save::PlayerSave::SAVE_KEY);
        if (lastFlushedCoins >= 0) {
            Game::Save::PlayerDataSave record;
            ASSERT_TRUE(sky::Json::Read(stored, record)) << "round " << round << ": the player record parses";
            // More coins than reported are fine, since the kill can fall between a commit and its
            // report. After a report of 40, a stored 45 passes and 35 fails.
            EXPECT_GE(record.Coin, lastFlushedCoins) << "round " << round << ": a flushed coin was lost";
        } else if (!stored.empty()) {
            Game::Save::PlayerDataSave record;
            EXPECT_TRUE(sky::Json::Read(stored, record)) << "round " << round << ": the player record parses";
        }
    }
    // If each child died before its first commit, the coin comparison would never have run and the
    // test would prove little.
    EXPECT_GT(flushedSeen, 0) << "some rounds ran long enough to commit";
    std::filesystem::remove_all(dir);
}

}  // namespace
