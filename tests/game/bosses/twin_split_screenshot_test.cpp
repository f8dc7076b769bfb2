/*
 * Takes pictures of the four fights at telling moments and checks that each picture file was
 * written. What the pictures show is not compared. Tests steer by script state where they can,
 * such as an active sickle or a finished release, then wait a little so that the moment is clearly
 * visible. Names carry the boss id, which keeps the pictures apart in one folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/render/Renderer.h"
#include "game/bosses/MiniBoss1.h"
#include "game/bosses/MiniBoss10.h"
#include "game/bosses/MiniBoss3.h"
#include "game/bosses/MiniBoss9.h"
#include "tests/game/bosses/BossSceneFixture.h"
#include "tests/support/ShotFolder.h"

namespace {

// Screenshots go to SKY_SHOT_DIR when it is set (and stay there for a look).
class TwinSplitScreenshotTest : public skytest::BossSceneTest {
protected:
    // The caller must check for null, since a failed cast is only recorded here.
    template <class T>
    T* Start(int id) {
        StartBoss(id);
        auto* boss = dynamic_cast<T*>(Script());
        EXPECT_NE(boss, nullptr);
        EXPECT_GE(WaitForScript(), 0);
        return boss;
    }
    void Shot(const std::string& name) {
        const std::string path = (m_dir / (name + ".png")).string();
        EXPECT_TRUE(sky::Renderer::Get().SaveScreenshot(path));
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    skytest::ShotFolder m_shots{"sky_twin_split_shots"};
    // Refers into m_shots, which must stay declared before it so that it is constructed first.
    const std::filesystem::path& m_dir = m_shots.dir;
};

TEST_F(TwinSplitScreenshotTest, TheBeamTwinsWithTheirBeamLethalAndAtRest) {
    auto* boss = Start<MiniBoss9>(25);
    ASSERT_NE(boss, nullptr);
    StepSeconds(2.0);
    ASSERT_TRUE(boss->IsBeamLethal());
    Shot("boss25_lethal_beam");
    // Together with the wait above this makes 9.5 s, inside the beam's rest.
    StepSeconds(7.5);
    ASSERT_FALSE(boss->IsBeamLethal());
    Shot("boss25_resting_beam_volley");
}

TEST_F(TwinSplitScreenshotTest, TheReapersWithASickleInFlight) {
    auto* boss = Start<MiniBoss10>(26);
    ASSERT_NE(boss, nullptr);
    auto flying = [&] {
        for (const auto& s : boss->bullet) {
            if (s->activeSelf()) return true;
        }
        return false;
    };
    for (int i = 0; i < 6 * 60 && !flying(); ++i) Step();
    // The loop stops on the frame the sickle appears, and this wait lets it get clear of the
    // reaper.
    StepSeconds(0.4);
    Shot("boss26_sickle");
    for (int i = 0; i < 4 * 60 && boss->EggsLaid() == 0; ++i) Step();
    StepSeconds(0.3);
    Shot("boss26_egg");
}

TEST_F(TwinSplitScreenshotTest, TheRingWholeThenInHalvesThenInQuarters) {
    auto* boss = Start<MiniBoss1>(20);
    ASSERT_NE(boss, nullptr);
    StepSeconds(4.0);
    Shot("boss20_whole");
    // Broken straight through the death handling, whatever the quarters' shots did to the fighter.
    auto breakPart = [](Done_DestroyByContact* part) {
        // The health is put below zero before the break, so the part is already dead when
        // BreakObject runs, without going through TakeDamage.
        part->SetCurrentHealth(-1.0f);
        part->BreakObject();
    };
    breakPart(Body());
    StepSeconds(2.4);
    Shot("boss20_split_halves");
    for (const auto& half : boss->Boss2) breakPart(half.get());
    // The quarters come free only when both halves are broken.
    ASSERT_TRUE(boss->isSet1 && boss->isSet2);
    StepSeconds(3.0);
    Shot("boss20_split_quarters");
}

TEST_F(TwinSplitScreenshotTest, TheKnightWithItsChicksOut) {
    auto* boss = Start<MiniBoss3>(28);
    ASSERT_NE(boss, nullptr);
    StepSeconds(1.0);
    Shot("boss28_release");
    for (int i = 0; i < 20 * 60 && !boss->isFire; ++i) Step();
    StepSeconds(3.5);
    Shot("boss28_chicks_out");
}

}  // namespace
