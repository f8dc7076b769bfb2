/*
 * Checks that the game's scenes load by name and build index with one root each, and that the
 * saves object started by the begin scene is kept across a reload. The tests request a load, step
 * the engine so that it takes effect, and then read the scene manager.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/save/PlayerSave.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/EngineFixture.h"

namespace {

using GameScenesTest = skytest::EngineTest;

// Gives the root's name only when the active scene has exactly one root, and an empty string
// otherwise, so one comparison with a scene name checks both the count and the name.
std::string OnlyRootName(const sky::SceneManager& scenes) {
    const sky::Scene* active = scenes.ActiveScene();
    if (active == nullptr || active->rootCount() != 1) return "";
    return active->GetRoot(0)->Name();
}

TEST_F(GameScenesTest, BootLoadsTheBeginSceneWithItsRoot) {
    BootGame();
    Step();
    EXPECT_EQ(engine->scenes().ActiveSceneName(), "BeginScene");
    EXPECT_EQ(OnlyRootName(engine->scenes()), "BeginScene");
    EXPECT_NE(sky::Camera::main(), nullptr);
}

TEST_F(GameScenesTest, TheBeginSceneStartsTheSavesOnceAndTheyOutliveItsReload) {
    BootGame();
    Step();
    Game::Save::PlayerSave* player = Game::Save::PlayerSave::Instance();
    ASSERT_NE(player, nullptr);
    // The reference reads false once its object is destroyed, which a raw pointer could not show,
    // so it is taken before the reload.
    sky::Ref<sky::GameObject> saves(player->gameObject());
    engine->scenes().LoadScene("BeginScene");
    Step(2);
    EXPECT_TRUE(saves) << "the kept saves object survives the reload";
    EXPECT_EQ(Game::Save::PlayerSave::Instance(), player) << "no second saves object";
}

struct SceneCase {
    int buildIndex;
    const char* name;
};

TEST_F(GameScenesTest, EachSceneIsRegisteredByNameAndBuildIndex) {
    RegisterGameScenes();
    // The begin scene comes last: its loading screen starts the held load of the home scene at
    // once, which a direct load in the next frame would be replaced by.
    const SceneCase cases[] = {{2, "GameplayScene"}, {1, "HomeScene"}, {0, "BeginScene"}};
    // Registration is checked by name but the load goes by index, so each pair proves that both
    // lead to the same scene: index 2 must activate GameplayScene.
    for (const SceneCase& c : cases) {
        EXPECT_TRUE(engine->scenes().HasScene(c.name)) << c.name;
        engine->scenes().LoadScene(c.buildIndex);
        Step();
        EXPECT_EQ(engine->scenes().ActiveSceneName(), c.name);
        EXPECT_EQ(engine->scenes().ActiveScene()->buildIndex(), c.buildIndex);
        EXPECT_EQ(OnlyRootName(engine->scenes()), c.name) << "one root named after the scene";
    }
}

}  // namespace
