#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/render/Renderer.h"
#include "tests/game/bosses/BossSceneFixture.h"
#include "tests/support/ShotFolder.h"

namespace {

// Screenshots go to SKY_SHOT_DIR when it is set (and stay there for a look).
class BossScreenshotTest : public skytest::BossSceneTest, public testing::WithParamInterface<int> {
protected:
    skytest::ShotFolder m_shots{"sky_boss_shots"};
    const std::filesystem::path& m_dir = m_shots.dir;
};

// Each boss in the middle of its first attack, then of its second, with its own bullets in the air.
TEST_P(BossScreenshotTest, ABossMidAttackFillsTheScreenWithItsOwnBullets) {
    const int id = GetParam();
    StartBoss(id);
    ASSERT_GE(WaitForScript(), 0);
    // The first shot once a volley is well in the air, the second a little later as the next
    // attack leaves.
    for (int i = 0; i < 100 && BulletCount() < 14; ++i) StepSeconds(0.1);
    const std::pair<double, const char*> shots[] = {{0.3, "first"}, {2.6, "second"}};
    for (auto [wait, name] : shots) {
        StepSeconds(wait);
        EXPECT_GE(BulletCount(), 6) << "boss " << id << " is firing (" << name << " shot)";
        const std::string path = (m_dir / ("boss" + std::to_string(id) + "_" + name + "_attack.png")).string();
        EXPECT_TRUE(sky::Renderer::Get().SaveScreenshot(path));
        EXPECT_TRUE(std::filesystem::exists(path));
    }
}

INSTANTIATE_TEST_SUITE_P(LevelBosses, BossScreenshotTest, testing::Values(0, 1, 2, 3, 4));

}  // namespace
