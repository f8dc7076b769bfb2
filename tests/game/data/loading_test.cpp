/*
 * Checks what LoadData returns for BossData: null plus a log line naming the asset path when the
 * file is malformed or absent, and otherwise one table that a repeated load returns again.
 */
#include <gtest/gtest.h>

#include "engine/core/Paths.h"
#include "game/data/BossData.h"
#include "tests/game/data/DataFixture.h"

using namespace Game::Data;

namespace {

class LoadingTest : public skytest::DataFixtureTest {};

TEST_F(LoadingTest, MalformedAssetLogsItsPathAndYieldsNothing) {
    sky::Paths::SetResourceRoot(FixtureRoot() + "/Broken");
    EXPECT_EQ(skytest::LoadData<BossData>(), nullptr);
    EXPECT_TRUE(LogContains("Data/BossData"));
    // Asking again neither crashes nor hands out a half-read table.
    EXPECT_EQ(skytest::LoadData<BossData>(), nullptr);
}

TEST_F(LoadingTest, MissingAssetYieldsNothing) {
    sky::Paths::SetResourceRoot(FixtureRoot() + "/Levels");
    EXPECT_EQ(skytest::LoadData<BossData>(), nullptr);
    EXPECT_TRUE(LogContains("Data/BossData"));
}

TEST_F(LoadingTest, LoadedOnceAndKept) {
    const BossData* first = skytest::LoadData<BossData>();
    ASSERT_NE(first, nullptr);
    // Compares the pointers, not the contents, so a second parse that gave an equal table would
    // still fail.
    EXPECT_EQ(skytest::LoadData<BossData>(), first);
}

}  // namespace
