/*
 * Pins the coin and gem amounts CurrencyCalculator returns for level rewards, boss rewards and
 * revivals. The level and revival tests run tables of inputs and worked results, and these build
 * on each other: a level's reward is the base of its first revival price, which RevivalCoin
 * returns at a count of zero. The boss test runs on the engine fixture because it takes its
 * expected values from the boss catalogue.
 */
#include <gtest/gtest.h>

#include "game/core/CurrencyCalculator.h"
#include "game/data/BossData.h"
#include "tests/support/EngineFixture.h"

namespace {

using Game::Core::CurrencyCalculator;
using Game::Core::GameMode;
using Game::Data::DifficultType;

struct RewardCase {
    int level;
    DifficultType difficulty;
    bool isNew;
    int coins;
};

TEST(CurrencyCalculatorTest, LevelRewardIsTheDifficultyTimesTheLevelBaseTruncated) {
    // The rows fit a base of 1050 + 150 per level when new and 125 + 15 per level on replay, times
    // 1, 1.1 or 1.2 by difficulty. Level 0 Hard on replay gives 125 * 1.1 = 137.5, cut to 137, so
    // rounding up would fail that row.
    const RewardCase cases[] = {
        {0, DifficultType::Normal, true, 1050}, {0, DifficultType::Hard, true, 1155},
        {0, DifficultType::Hell, true, 1260},   {0, DifficultType::Hard, false, 137},
        {10, DifficultType::Hell, true, 3060},  {10, DifficultType::Normal, false, 275},
        {5, DifficultType::None, true, 1800},   {63, DifficultType::Hell, false, 1284},
    };
    for (const RewardCase& c : cases) {
        EXPECT_EQ(CurrencyCalculator::RewardCoin(c.level, c.difficulty, c.isNew), c.coins)
            << "level " << c.level << " difficulty " << static_cast<int>(c.difficulty) << " new " << c.isNew;
    }
}

TEST(CurrencyCalculatorTest, NormalRevivalPriceUsesTheLevelFactorAndTheDifficulty) {
    // Level 15 costs 3300 * 0.8 = 2640 and level 16 costs 3450 * 0.7 = 2415, so the price falls
    // across a band edge. Past level 60 the factor is 1 again, which doubles 5025 to about 10200.
    const RewardCase cases[] = {
        {10, DifficultType::Normal, true, 2040}, {10, DifficultType::Hard, true, 2244},
        {20, DifficultType::Normal, false, 297}, {70, DifficultType::Hell, true, 13860},
        {15, DifficultType::Normal, true, 2640}, {16, DifficultType::Normal, true, 2415},
        {60, DifficultType::Normal, true, 5025}, {61, DifficultType::Normal, true, 10200},
        // A difficulty outside the three has no level factor.
        {10, DifficultType::None, true, 2550},
    };
    for (const RewardCase& c : cases) {
        EXPECT_EQ(CurrencyCalculator::RevialCoinNormal(c.level, c.difficulty, c.isNew), c.coins)
            << "level " << c.level << " difficulty " << static_cast<int>(c.difficulty) << " new " << c.isNew;
    }
}

TEST(CurrencyCalculatorTest, LaterRevivalsCostFixedCoinsAndTheFirstByItsFormula) {
    struct Case {
        int revivals;
        GameMode mode;
        int coins;
    };
    // The other arguments stay at level 10, Normal, new, so count 0 repeats the 2040 of the
    // formula test. The out-of-range -1 costs the same 10000 as count 4.
    const Case cases[] = {{0, GameMode::Campaign, 2040}, {1, GameMode::Campaign, 2000}, {2, GameMode::Endless, 4000},
                          {3, GameMode::Boss, 8000},     {4, GameMode::Campaign, 10000}, {-1, GameMode::Campaign, 10000}};
    for (const Case& c : cases) {
        EXPECT_EQ(CurrencyCalculator::RevivalCoin(c.revivals, c.mode, 10, 0, DifficultType::Normal, true), c.coins)
            << c.revivals;
    }
}

TEST(CurrencyCalculatorTest, RevivalGemsByCountAndMode) {
    struct Case {
        int revivals;
        GameMode mode;
        int gems;
    };
    // Campaign's counts 0 and 5 both lie outside 1 to 4 and cost 50, while Endless asks 2 at count
    // 0 and at 9.
    const Case cases[] = {
        {0, GameMode::Campaign, 50},        {1, GameMode::Campaign, 6},         {2, GameMode::Campaign, 10},
        {3, GameMode::Boss, 20},            {4, GameMode::Boss, 30},            {5, GameMode::Campaign, 50},
        {1, GameMode::DailyChallenger, 60}, {2, GameMode::DailyChallenger, 30}, {4, GameMode::DailyChallenger, 30},
        {9, GameMode::Endless, 2},          {0, GameMode::Endless, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CurrencyCalculator::RevivalGem(c.revivals, c.mode), c.gems)
            << c.revivals << " in mode " << static_cast<int>(c.mode);
    }
}

using CurrencyCalculatorBossTest = skytest::EngineTest;

TEST_F(CurrencyCalculatorBossTest, BossRewardsComeFromTheCatalogueAndATenthOnReplay) {
    const auto* bosses = Game::Data::BossData::Asset.Value();
    ASSERT_NE(bosses, nullptr);
    for (int id : {0, 7, 16, 29}) {
        const auto& boss = bosses->GetBoss(id);
        struct Case {
            DifficultType difficulty;
            int coins;
        };
        const Case cases[] = {{DifficultType::Normal, boss.CoinRewardNormal},
                              {DifficultType::Hard, boss.CoinRewardHard},
                              {DifficultType::Hell, boss.CoinRewardHell},
                              {DifficultType::None, boss.CoinRewardNormal}};
        for (const Case& c : cases) {
            // Both cuts are integer divisions: a reward of 1250 would give 625 for a revival and
            // 62 on replay. The level 3 passed to RevivalCoin has no effect in boss mode.
            EXPECT_EQ(CurrencyCalculator::BounsCoinBoss(id, c.difficulty, true), c.coins) << id;
            EXPECT_EQ(CurrencyCalculator::BounsCoinBoss(id, c.difficulty, false), c.coins / 10) << id;
            EXPECT_EQ(CurrencyCalculator::RevivalCoinBoss(id, c.difficulty, true), c.coins / 2) << id;
            EXPECT_EQ(CurrencyCalculator::RevivalCoinBoss(id, c.difficulty, false), c.coins / 2 / 10) << id;
            EXPECT_EQ(CurrencyCalculator::RevivalCoin(0, GameMode::Boss, 3, id, c.difficulty, true), c.coins / 2) << id;
        }
    }
}

TEST(CurrencyCalculatorTest, TheBalancingHelpersFollowTheirBands) {
    EXPECT_FLOAT_EQ(CurrencyCalculator::CoefficientCoinLevel(15), 0.8f);
    EXPECT_FLOAT_EQ(CurrencyCalculator::CoefficientCoinLevel(30), 0.7f);
    EXPECT_FLOAT_EQ(CurrencyCalculator::CoefficientCoinLevel(45), 0.6f);
    EXPECT_FLOAT_EQ(CurrencyCalculator::CoefficientCoinLevel(60), 0.5f);
    EXPECT_FLOAT_EQ(CurrencyCalculator::CoefficientCoinLevel(61), 1.0f);
    // The results match the last level of the band below: 15 gives level 14's 3150 * 0.8 = 2520,
    // 44 gives level 29's 560 * 0.7 = 392, and 60 gives level 44's 7650 * 0.6 = 4590. Level 14 has
    // no band below it, hence 0.
    EXPECT_EQ(CurrencyCalculator::MaxRevivalCoinLevel(15, true), 2520);
    EXPECT_EQ(CurrencyCalculator::MaxRevivalCoinLevel(44, false), 392);
    EXPECT_EQ(CurrencyCalculator::MaxRevivalCoinLevel(60, true), 4590);
    EXPECT_EQ(CurrencyCalculator::MaxRevivalCoinLevel(14, true), 0);
}

}  // namespace
