/*
 * Drives the developer cheats inside a loaded gameplay scene, through injected keys and by calling
 * the button handlers directly. Each test starts level 0, gets the cheat object from the scene,
 * triggers a cheat and reads the effect from the player, the enemy bodies, the log or the save.
 * Hack mode and the damage log switch are static and outlive a scene, so they are reset before and
 * after a test. Tests that need enemies wait for bodies to spawn first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/collection/RVDebug.h"
#include "game/combat/Shield.h"
#include "game/core/GameMode.h"
#include "game/core/GameState.h"
#include "game/core/GameplayControl.h"
#include "game/devtools/HackInGame.h"
#include "game/devtools/HackMode.h"
#include "game/player/PlayerController.h"
#include "game/save/CustomPrefs.h"
#include "game/save/EndlessSave.h"
#include "game/save/EndlessSaveData.h"
#include "game/save/PlayerSave.h"
#include "tests/support/GameplaySceneFixture.h"

namespace {

using Game::Core::GameplayControl;
using Game::Core::GameState;
using Game::Hack::HackInGame;
using Game::Hack::HackMode;
using sky::KeyCode;

// The cheats of a real gameplay scene, driven by injected keys and by their buttons.
class HackInGameTest : public skytest::GameplaySceneTest {
protected:
    void SetUp() override {
        GameplaySceneTest::SetUp();
        // Skipping here also skips the test body, but TearDown still runs, so the base set-up
        // above is undone as usual.
        if (!Game::Hack::kCheatsBuilt) GTEST_SKIP() << "a player's build carries no cheat tools";
        HackMode::ResetLaunchSwitches();
    }
    void TearDown() override {
        HackMode::ResetLaunchSwitches();
        GameplaySceneTest::TearDown();
    }
    // Searches the scene on each call instead of keeping a pointer, because the endless cheat
    // reloads the level and replaces the object.
    static HackInGame* Cheats() {
        return sky::FindObjectOfType<HackInGame>();
    }
    // One frame with the key down and one with it up, so that pressing the same key again counts
    // as a new press.
    void Press(KeyCode key) {
        sky::Input::InjectKey(key, true);
        Step();
        sky::Input::InjectKey(key, false);
        Step();
    }
    static GameplayControl* Control() { return GameplayControl::Instance(); }
};

TEST_F(HackInGameTest, InHackModeTheKeysDriveTheLevelAndOtherwiseDoNothing) {
    StartLevel(0);
    ASSERT_NE(Cheats(), nullptr) << "the gameplay scene carries the cheats";
    Game::Core::PlayerController* player = Game::Core::PlayerController::Instance();
    ASSERT_NE(player, nullptr);
    // Off comes first, so its unchanged values can't be the result of cheats used in the other
    // pass.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "hack mode on" : "hack mode off");
        HackMode::SetEnable(on);
        const int bullet = Control()->Bullet();
        Press(KeyCode::B);
        EXPECT_EQ(Control()->Bullet(), bullet + (on ? 1 : 0));
        const int fighter = Control()->FighterId();
        for (int i = 0; i < 7; ++i) {
            // Relies on the digit key codes being consecutive: keys 1 to 7 select fighters 0 to 6.
            Press(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + i));
            EXPECT_EQ(Control()->FighterId(), on ? i : fighter) << "key " << i + 1;
        }
        // The last key left fighter 6 selected when hack mode is on. Both passes go back to
        // fighter 0 and a reset shield, so S alone decides whether it is active.
        Control()->ChangeFighter(0);
        Shield* shield = player->GetShield();
        ASSERT_NE(shield, nullptr);
        shield->Default();
        Step();
        Press(KeyCode::S);
        EXPECT_EQ(shield->IsActive(), on);
    }
}

TEST_F(HackInGameTest, TheDamageLogButtonFlipsTheLoggingOfEveryHit) {
    StartLevel(0);
    ASSERT_TRUE(WaitForBodies(8.0));
    // Logging is opened up before the first hit, so a missing damage line means the switch is off,
    // not that the log level dropped it.
    RVDebug::Show();
    sky::Log::SetMinLevel(sky::LogLevel::Info);
    HackInGame* cheats = Cheats();
    ASSERT_NE(cheats, nullptr);
    Done_DestroyByContact* body = Alive().front();
    body->TakeDamage(1.0f);
    EXPECT_FALSE(LogContains("dame::"));
    cheats->OnClickDebugBulletDmg();
    EXPECT_TRUE(HackMode::IsDebugDmg) << "the button works without hack mode";
    body->TakeDamage(2.0f);
    EXPECT_TRUE(LogContains("dame::"));
    cheats->OnClickDebugBulletDmg();
    EXPECT_FALSE(HackMode::IsDebugDmg);
    sky::Log::SetMinLevel(sky::LogLevel::Warning);
}

TEST_F(HackInGameTest, NextWaveHitsEveryListedBodyOnceWithItsOwnHealth) {
    StartLevel(0);
    ASSERT_TRUE(WaitForBodies(8.0));
    // Copied before the cheat runs, since bodies that go down may leave the spawner's list.
    const std::vector<Done_DestroyByContact*> bodies = Alive();
    ASSERT_FALSE(bodies.empty());
    Cheats()->HackNextWave();
    for (Done_DestroyByContact* body : bodies) {
        // A body passes if it has left the list or has no health left. List membership is asked
        // first, so health is read only from a body that is still listed.
        EXPECT_FALSE(Spawner()->IsInListDone(body) && body->CurrentHealth() > 0.0f) << "every listed body is down";
    }
}

TEST_F(HackInGameTest, NextWaveWhilePausedKillsNothing) {
    StartLevel(0);
    ASSERT_TRUE(WaitForBodies(8.0));
    manager->SetState(GameState::Pause);
    const std::vector<Done_DestroyByContact*> bodies = Alive();
    std::vector<float> health;
    for (Done_DestroyByContact* body : bodies) health.push_back(body->CurrentHealth());
    Cheats()->HackNextWave();
    // No frame runs between the two readings, so untouched health is exactly equal and needs no
    // tolerance.
    for (size_t i = 0; i < bodies.size(); ++i) EXPECT_EQ(bodies[i]->CurrentHealth(), health[i]);
}

TEST_F(HackInGameTest, NextPlanetJumpsAnEndlessRunToThePlanetsBossWave) {
    StartLevel(0);
    Game::Save::EndlessSave* endless = Game::Save::PlayerSave::Instance()->ENDLESS();
    ASSERT_NE(endless, nullptr);
    struct Case {
        const char* name;
        int wave;
        int expect;
    };
    // The run moves up to the next boss wave and stays put when it is already on one; 5 and 11 are
    // the boss waves covered here.
    const std::vector<Case> cases = {{"wave 8 goes to 11", 8, 11}, {"wave 11 stays", 11, 11}, {"wave 0 goes to 5", 0, 5}};

    // Outside the endless mode it does nothing.
    endless->SetHighestWaveCurrentPlay(8);
    Cheats()->HackNextPlanetEndless();
    EXPECT_EQ(endless->HighestWaveCurrentPlay(), 8);

    manager->SetMode(Game::Core::GameMode::Endless);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A best of 9 lies between the two targets: reaching wave 11 raises it to 11, while
        // reaching wave 5 has to leave it at 9.
        endless->SetHighestWaveAllTime(9);
        endless->SetHighestWaveCurrentPlay(c.wave);
        HackInGame* cheats = Cheats();
        ASSERT_NE(cheats, nullptr);
        cheats->HackNextPlanetEndless();
        Step(2);
        EXPECT_EQ(endless->HighestWaveCurrentPlay(), c.expect);
        const int best = c.expect > 9 ? c.expect : 9;
        EXPECT_EQ(endless->HighestWaveAllTime(), best);
        const auto stored = CustomPrefs::GetObjectValue<Game::Save::EndlessSaveData>(Game::Save::EndlessSave::KEY_SAVE);
        EXPECT_EQ(stored.HighestWaveAllTime, best) << "the best wave is saved";
        EXPECT_NE(Cheats(), nullptr) << "the level was loaded again";
        // After the reload the old pointer is only compared, never dereferenced.
        EXPECT_NE(Cheats(), cheats);
    }
}

}  // namespace
