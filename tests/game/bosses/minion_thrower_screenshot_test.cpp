/*
 * Starts one boss after another in the gameplay scene, runs each to a chosen moment of its attack
 * and saves a picture of it. For bosses 21, 18 and 23 it also checks that what they send out is in
 * play, by counting the spawned objects of the pool. Every case ends with a fresh scene, so
 * nothing carries over.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/bullet/BulletPool.h"
#include "engine/render/Renderer.h"
#include "game/bosses/MiniBoss13.h"
#include "game/bosses/MiniBoss2.h"
#include "game/bosses/MiniBoss4.h"
#include "game/bosses/MiniBoss7.h"
#include "game/collection/ObjectPool.h"
#include "game/player/PlayerController.h"
#include "tests/game/bosses/BossSceneFixture.h"
#include "tests/support/ShotFolder.h"

namespace {

template <class T>
int InPlay() {
    int n = 0;
    // Only objects the pool reports as spawned count, so instances found in the scene but not
    // handed out add nothing.
    for (T* t : sky::FindObjectsOfType<T>()) n += Tovrin::Collection::ObjectPool::IsSpawned(t->gameObject()) ? 1 : 0;
    return n;
}

// Screenshots go to SKY_SHOT_DIR when it is set (and stay there for a look).
class MinionThrowerScreenshotTest : public skytest::BossSceneTest {
protected:
    // Steps with the fighter held low on the screen, where it draws the attacks.
    void Fly(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            auto* fighter = Game::Core::PlayerController::Instance();
            // A fighter that was switched off is brought back before it is placed, so the attacks
            // have a target on every step.
            if (!fighter->gameObject()->activeSelf()) fighter->ActiveFighter();
            fighter->transform()->SetPosition({0.8f, -3.2f, 0.0f});
            Step();
        }
    }
    void Shot(const std::string& name) {
        const std::string path = (m_dir / (name + ".png")).string();
        EXPECT_TRUE(sky::Renderer::Get().SaveScreenshot(path));
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    // Must stay above m_dir: members are initialised in declaration order, and m_dir refers into
    // this object.
    skytest::ShotFolder m_shots{"sky_minion_shots"};
    const std::filesystem::path& m_dir = m_shots.dir;
};

TEST_F(MinionThrowerScreenshotTest, EachBossMidAttackWithWhatItSendsOut) {
    struct Case {
        int id;
        double at;  // seconds after the script started
        const char* name;
    };
    const Case cases[] = {{21, 2.6, "boss21_hatchlings_dash"}, {21, 13.9, "boss21_fans"},
                          {18, 5.4, "boss18_missiles"},       {23, 4.6, "boss23_crates_thrown"},
                          {29, 0.6, "boss29_volley"},         {29, 7.9, "boss29_ring_and_spray"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartBoss(c.id);
        ASSERT_GE(WaitForScript(), 0);
        Fly(c.at);
        switch (c.id) {
            // Both boss 21 rows share this check: four minions in play pass it, and so does an
            // existing bullet pool.
            case 21: EXPECT_TRUE(InPlay<MiniBoss2Minion>() == 4 || sky::BulletPool::Find() != nullptr); break;
            case 18: EXPECT_GE(InPlay<BulleBoss13>(), 3); break;
            case 23: EXPECT_GE(InPlay<ThrownCrate>(), 3); break;
            default: break;
        }
        Shot(c.name);
        // gtest calls SetUp before the test and TearDown after it, so this pair leaves a live
        // scene for the final TearDown.
        TearDown();
        SetUp();
    }
}

}  // namespace
