#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/bullet/BulletPool.h"
#include "engine/render/Renderer.h"
#include "tests/game/bosses/BossSceneFixture.h"
#include "tests/support/ShotFolder.h"

namespace {

// Screenshots go to SKY_SHOT_DIR when it is set (and stay there for a look).
class PatternBossScreenshotTest : public skytest::BossSceneTest, public testing::WithParamInterface<int> {
protected:
    skytest::ShotFolder m_shots{"sky_pattern_shots"};
    const std::filesystem::path& m_dir = m_shots.dir;
};

// Each pattern boss a few steps into its list, then further on, with its patterns in the air and
// the fighter below.
TEST_P(PatternBossScreenshotTest, APatternBossFillsTheScreenWithItsOwnPatterns) {
    const int id = GetParam();
    StartBoss(id);
    ASSERT_GE(WaitForScript(), 0);
    // The first picture once a pattern is well in the air, the second a few steps further on.
    for (int i = 0; i < 60 && sky::BulletPool::Get().LiveCount() < 16; ++i) StepSeconds(0.1);
    const std::pair<double, const char*> shots[] = {{0.4, "first"}, {3.5, "second"}};
    for (auto [wait, name] : shots) {
        StepSeconds(wait);
        EXPECT_GE(sky::BulletPool::Get().LiveCount(), 8u) << "boss " << id << " is firing (" << name << " shot)";
        const std::string path = (m_dir / ("pattern_boss" + std::to_string(id) + "_" + name + ".png")).string();
        EXPECT_TRUE(sky::Renderer::Get().SaveScreenshot(path));
        EXPECT_TRUE(std::filesystem::exists(path));
    }
}

INSTANTIATE_TEST_SUITE_P(PatternBosses, PatternBossScreenshotTest, testing::Range(5, 16));

}  // namespace
