#include <gtest/gtest.h>

#include <string>

#include "game/core/GameMode.h"
#include "game/core/GameState.h"
#include "game/data/DifficultType.h"
#include "game/waves/WaveManager.h"
#include "tests/game/core/flow_fixture.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

using Game::Core::GameMode;
using Game::Core::GameState;
using Game::Data::DifficultType;

// The first campaign levels at Normal, played through the real gameplay scene by the scripted
// player.
class ScriptedLevelsTest : public flowtest::FlowTest {
protected:
    struct Outcome {
        bool won = false;
        bool lost = false;
        skytest::ScriptedPlayer::Tally tally;
        int wave = 0;
        double gameSeconds = 0.0;
    };

    Outcome Play(int level, bool steer, double seconds = 15 * 60.0) {
        Keep();
        PassLevels(level);
        Manager()->SetDifficult(DifficultType::Normal);
        StartLevel(GameMode::Campaign, level);
        skytest::ScriptedPlayer player(*engine);
        player.steer = steer;
        player.takeRevivals = steer;
        const long long firstFrame = engine->time().frame;
        Outcome outcome;
        outcome.won = player.PlayUntilTheLevelEnds(seconds);
        outcome.lost = Manager()->State() == GameState::Lose;
        outcome.tally = player.tally();
        outcome.wave = WaveManager::Instance() != nullptr ? WaveManager::Instance()->WaveOrder() : -1;
        outcome.gameSeconds = static_cast<double>(engine->time().frame - firstFrame) / kFps;
        return outcome;
    }
};

class ScriptedLevelTest : public ScriptedLevelsTest, public testing::WithParamInterface<int> {};

TEST_P(ScriptedLevelTest, TheScriptedPlayerWinsTheLevelAtNormal) {
    const int level = GetParam();
    const Outcome outcome = Play(level, true);
    EXPECT_TRUE(outcome.won) << "level " << level + 1 << " ended in state " << static_cast<int>(Manager()->State())
                             << " at wave " << outcome.wave << " after " << outcome.gameSeconds << " s, "
                             << outcome.tally.deaths << " deaths, " << outcome.tally.revivals << " revivals";
    EXPECT_TRUE(Player()->Level_CheckPassed(level, DifficultType::Normal));
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, ScriptedLevelTest, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace
