/*
 * Checks how a level's waves, stored in separate basic, meteorite and boss lists, are put back
 * into one sequence by id. GetWave resolves a wave number to a record; Problems lists ids that are
 * doubled, unused or out of range, and loading logs these without withholding the table. Further
 * tests cover the constructor defaults, which also stand in for fields an asset omits, and the
 * lookups in the difficulty and fighter scale tables.
 */
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "game/data/DifficultConfig.h"
#include "game/data/FighterScaleConfig.h"
#include "game/data/TempLevelData.h"
#include "tests/game/data/DataFixture.h"

using namespace Game::Data;

namespace {

class LevelTest : public skytest::DataFixtureTest {};

TEST_F(LevelTest, WavesResolveAcrossTheThreeListsInIdOrder) {
    const TempLevelData* levels = TempLevelData::Load("Levels/ShortLevels");
    ASSERT_NE(levels, nullptr);
    const InfoLevel& level = levels->Get(0);
    EXPECT_EQ(level.GetCountBasic(), 3);
    EXPECT_EQ(level.GetCountMeteorite(), 1);
    EXPECT_EQ(level.GetCountBoss(), 1);
    EXPECT_EQ(level.GetCountWave(), 5);
    struct Case {
        int wave;
        WaveType type;
        int health;
    };
    // Wave numbers follow the ids, not one list after another: basic waves hold 0, 1 and 3, the
    // meteorite wave 2 and the boss 4. The health values all differ, so they prove which record
    // was found.
    const Case cases[] = {
        {0, WaveType::Basic, 10}, {1, WaveType::Basic, 12},    {2, WaveType::Meteorite, 4},
        {3, WaveType::Basic, 14}, {4, WaveType::Boss, 900},
    };
    for (const Case& c : cases) {
        const InfoLevel::WaveRef ref = level.GetWave(c.wave);
        ASSERT_NE(ref.wave, nullptr) << "wave " << c.wave;
        EXPECT_EQ(ref.type, c.type) << "wave " << c.wave;
        EXPECT_EQ(ref.wave->health, c.health) << "wave " << c.wave;
    }
    EXPECT_EQ(level.GetWave(4).bossWave->ID_BOSS, 0);
    EXPECT_TRUE(level.GetWave(2).meteoriteWave->isMeteorite);
    EXPECT_FLOAT_EQ(level.GetWave(1).wave->PresentChance(8), 10.0f);
    EXPECT_TRUE(level.Problems().empty());
}

TEST_F(LevelTest, DuplicateIdIsTheBasicWaveAndTheBrokenLevelIsLoggedById) {
    const TempLevelData* levels = TempLevelData::Load("Levels/ShortLevels");
    ASSERT_NE(levels, nullptr);
    // Level 2 uses id 2 twice (a basic and a meteorite wave) and never uses id 3.
    const std::vector<std::string> problems = levels->Problems();
    // Four waves call for ids 0 to 3; a doubled 2 leaves 3 unused, so one wrong id yields two
    // messages. They name the level by its id, 2, while Get below takes its position, 1.
    EXPECT_EQ(problems, (std::vector<std::string>{"level 2: wave id 2 is used 2 times", "level 2: no wave has id 3"}));
    const InfoLevel& level = levels->Get(1);
    const InfoLevel::WaveRef two = level.GetWave(2);
    EXPECT_EQ(two.type, WaveType::Basic);
    EXPECT_EQ(two.wave->health, 11);
    // No record for wave 3: the first basic wave stands in.
    const InfoLevel::WaveRef three = level.GetWave(3);
    EXPECT_EQ(three.type, WaveType::Basic);
    // Comparing addresses shows that the result points at the level's own record, not at a copy,
    // so it must not outlive the level.
    EXPECT_EQ(three.wave, &level.basic.front());
}

TEST_F(LevelTest, LoadingABrokenLevelLogsItByIdAndStillHandsTheTableOut) {
    // This table is loaded by no other test, so its one validation runs here.
    const TempLevelData* levels = TempLevelData::Load("Levels/BrokenLevels");
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->Count(), 1);
    EXPECT_TRUE(LogContains("level 2: wave id 2 is used 2 times"));
    EXPECT_TRUE(LogContains("Levels/BrokenLevels"));
}

TEST_F(LevelTest, WaveIdsOutsideTheLevelAreReported) {
    InfoLevel level;
    level.LevelId = 9;
    // Two waves allow ids 0 and 1. The first keeps id 0 and the second is moved to 5, which is out
    // of range and leaves 1 unused, hence two problems.
    level.basic.resize(2);
    level.basic[1].ID = 5;
    const std::vector<std::string> problems = level.Problems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "level 9: basic wave id 5 is outside 0..1");
    EXPECT_EQ(problems[1], "level 9: no wave has id 1");
}

TEST_F(LevelTest, LevelWithNoWavesHasNothingToFallBackOn) {
    const InfoLevel level;
    EXPECT_EQ(level.GetCountWave(), 0);
    EXPECT_TRUE(level.Problems().empty());
    // Problems accepts an empty level, yet GetWave answers with a null wave, so callers must test
    // the pointer.
    EXPECT_EQ(level.GetWave(0).wave, nullptr);
    EXPECT_TRUE(LogContains("no basic wave"));
}

TEST_F(LevelTest, NewRecordsCarryTheirConstructorDefaults) {
    const InfoLevel::Basic basic;
    EXPECT_FLOAT_EQ(basic.veloboom.speed, -0.1f);
    EXPECT_EQ(basic.veloboom.min, 1);
    EXPECT_EQ(basic.veloboom.max, 1);
    EXPECT_FLOAT_EQ(basic.veloboom.delay, 1.0f);
    EXPECT_FLOAT_EQ(basic.veloboom.fireRate, 1.0f);
    EXPECT_FALSE(basic.veloboom.isRandom);
    EXPECT_EQ(basic.mutibullet.bulletnum, 1);
    EXPECT_FLOAT_EQ(basic.mutibullet.bulletSpeed, 0.1f);
    EXPECT_FLOAT_EQ(basic.mutibullet.giancach, 0.1f);
    EXPECT_EQ(basic.mutibullet.wayNum, 0);
    EXPECT_EQ(basic.mypresent, std::vector<float>(9, 0.0f));
    EXPECT_FALSE(basic.findAndKill.isfindPlayer);
    const InfoLevel::Meteorite meteorite;
    EXPECT_EQ(meteorite.Setdanduoi._BulletNum, 0);
    EXPECT_EQ(meteorite.mypresent.size(), 9u);

    const Game::Core::DifficultConfig config;
    // Without this size check an empty list would skip the loop and pass with nothing compared.
    ASSERT_EQ(config.data.size(), 3u);
    for (const auto& entry : config.data) {
        EXPECT_FLOAT_EQ(entry.Basic.health, 0.0f);
        EXPECT_FLOAT_EQ(entry.Meteorite.fireRate, 0.0f);
    }
}

TEST_F(LevelTest, WaveFieldsLeftOutOfTheAssetKeepTheirDefaults) {
    const TempLevelData* levels = TempLevelData::Load("Levels/ShortLevels");
    ASSERT_NE(levels, nullptr);
    const InfoLevel::Basic& first = levels->Get(0).basic.front();
    EXPECT_FLOAT_EQ(first.veloboom.speed, -0.1f);
    EXPECT_EQ(first.mypresent.size(), 9u);
    EXPECT_EQ(first.TypeOfWave, 4);
}

TEST_F(LevelTest, GetConfigReturnsACopy) {
    const Game::Core::DifficultConfig* config = Game::Core::DifficultConfig::Load();
    ASSERT_NE(config, nullptr);
    Game::Core::LevelDifficultConfig hard = config->GetConfig(DifficultType::Hard);
    EXPECT_EQ(hard.Type, DifficultType::Hard);
    EXPECT_FLOAT_EQ(hard.Basic.health, 1.5f);
    // The write goes to the caller's copy. If it reached the loaded table, the two reads below, by
    // index and straight from data, would show 99.
    hard.Basic.health = 99.0f;
    EXPECT_FLOAT_EQ(config->GetConfig(1).Basic.health, 1.5f);
    EXPECT_FLOAT_EQ(config->data[1].Basic.health, 1.5f);
}

TEST_F(LevelTest, GetConfigOutsideTheTableIsNormalAndLogged) {
    const Game::Core::DifficultConfig* config = Game::Core::DifficultConfig::Load();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GetConfig(DifficultType::None).Type, DifficultType::Normal);
    EXPECT_TRUE(LogContains("DifficultConfig.GetConfig"));
}

TEST_F(LevelTest, FighterScaleIsByPosition) {
    Game::Data::FighterScaleConfig scales;
    scales.data = {{5, 0.8f}, {2, 1.1f}};
    // Position 1 holds the entry with Id 2. A lookup by id would find no 1 here. Position 7 is
    // past the end and gives the first entry, Id 5.
    EXPECT_FLOAT_EQ(scales.Get(1).Scale, 1.1f);
    EXPECT_EQ(scales.Get(7).Id, 5);
}

}  // namespace
