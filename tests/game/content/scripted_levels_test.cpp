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

// Every run ends well within this: a level that is neither won nor lost by then never ends.
constexpr double kLimitSeconds = 10 * 60.0;

enum class Expect { Win, Lose, End };

struct Case {
    int level;   // 0-based
    bool steer;  // the scripted player, or a fighter whose finger goes down on it and never moves
    Expect expect;
};

// The first three levels are winnable but not trivial: the scripted player wins each, and a
// fighter that never moves loses where the enemies aim at it. The first level stays gentle (and
// a new player flies it with endless lives), so there the still fighter wins in the end.
const Case kCases[] = {
    {0, true, Expect::Win},  {1, true, Expect::Win},  {2, true, Expect::Win},
    {0, false, Expect::End}, {1, false, Expect::End}, {2, false, Expect::Lose},
};

class ScriptedLevelTest : public ScriptedLevelsTest, public testing::WithParamInterface<Case> {};

TEST_P(ScriptedLevelTest, TheLevelEndsAsExpectedAtNormal) {
    const Case c = GetParam();
    const Outcome outcome = Play(c.level, c.steer, kLimitSeconds);
    const std::string detail = "level " + std::to_string(c.level + 1) + " ended in state " +
                               std::to_string(static_cast<int>(Manager()->State())) + " at wave " +
                               std::to_string(outcome.wave) + " after " + std::to_string(outcome.gameSeconds) +
                               " s, " + std::to_string(outcome.tally.deaths) + " deaths, " +
                               std::to_string(outcome.tally.revivals) + " revivals";
    ASSERT_TRUE(outcome.won || outcome.lost) << "the level never ended: " << detail;
    if (c.expect == Expect::Win) {
        EXPECT_TRUE(outcome.won) << detail;
    }
    if (c.expect == Expect::Lose) {
        EXPECT_TRUE(outcome.lost) << detail;
    }
    EXPECT_EQ(Player()->Level_CheckPassed(c.level, DifficultType::Normal), outcome.won) << detail;
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, ScriptedLevelTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return "Level" + std::to_string(info.param.level + 1) +
                                    (info.param.steer ? "Scripted" : "StillFighter");
                         });

}  // namespace
