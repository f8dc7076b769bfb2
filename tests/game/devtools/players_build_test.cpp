/*
 * Checks what is left of the cheat tools when the build flag is off. The first two tests pass the
 * flag by hand, so the player's case runs even in a build that carries the tools. The last one
 * takes the flag from the build itself, loads the registered scenes and expects the tools exactly
 * where the flag is true.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/debug/DebugGui.h"
#include "engine/ui/Button.h"
#include "game/devtools/HackInGame.h"
#include "game/devtools/HackMode.h"
#include "game/devtools/PopupHack.h"
#include "game/devtools/QZ_FPS.h"
#include "game/save/APrefs.h"
#include "game/save/SaveObjects.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/EngineFixture.h"

namespace {

using Game::Hack::HackMode;
using Tovrin::Collection::APrefs;

// What a player's build (no cheat tools) does, checked in every build type.
class PlayersBuildTest : public skytest::EngineTest {};

TEST_F(PlayersBuildTest, WithoutTheCheatToolsTheStoredSwitchReadsOffAndCannotBeWritten) {
    // Written straight to the store, past the setter, so the two reads below differ in nothing but
    // the flag.
    APrefs::SetInt(HackMode::KEY_ENABLE, 1);
    EXPECT_FALSE(HackMode::EnableIn(false)) << "a hand-edited store grants nothing";
    EXPECT_TRUE(HackMode::EnableIn(true));
    // The key has to go first: left over from the write above, it would hide whether the refused
    // write stored anything.
    APrefs::DeleteKey(HackMode::KEY_ENABLE);
    HackMode::SetEnableIn(false, true);
    EXPECT_FALSE(APrefs::HasKey(HackMode::KEY_ENABLE));
    EXPECT_FALSE(HackMode::EnableIn(true)) << "a fresh install reads off";
}

TEST_F(PlayersBuildTest, WithoutTheCheatToolsNoSceneGetsAWayIn) {
    sky::GameObject* home = sky::GameObject::Create("HomeScene");
    EXPECT_EQ(Game::Hack::BuildHomeDevTools(*home, false), nullptr);
    sky::GameObject* level = sky::GameObject::Create("GameplayScene");
    EXPECT_EQ(Game::Hack::BuildGameplayDevTools(*level, false), nullptr);
    Step();
    EXPECT_EQ(sky::FindObjectOfType<Game::Hack::PopupHack>(true), nullptr);
    EXPECT_EQ(sky::FindObjectOfType<sky::Button>(true), nullptr) << "no hidden buttons to tap";
    EXPECT_EQ(sky::FindObjectOfType<Game::Hack::HackInGame>(true), nullptr);
    EXPECT_EQ(sky::FindObjectOfType<QZ_FPS>(true), nullptr);
}

TEST_F(PlayersBuildTest, ThisBuildCarriesTheCheatToolsExactlyWhenItCarriesTheDeveloperWindow) {
    EXPECT_EQ(Game::Hack::kCheatsBuilt, sky::DebugGui::kCompiledIn);
#ifdef NDEBUG
    EXPECT_FALSE(Game::Hack::kCheatsBuilt) << "an optimised build is a player's build";
#endif
    Game::Save::CreateSaveObject();
    RegisterGameScenes();
    // The stored switch is on in either build, so a missing panel can't be put down to the switch
    // and has to come from the flag.
    APrefs::SetInt(HackMode::KEY_ENABLE, 1);
    EXPECT_EQ(HackMode::Enable(), Game::Hack::kCheatsBuilt);
    engine->scenes().LoadScene("HomeScene");
    Step(2);
    EXPECT_EQ(sky::FindObjectOfType<Game::Hack::PopupHack>(true) != nullptr, Game::Hack::kCheatsBuilt);
    engine->scenes().LoadScene("GameplayScene");
    Step(2);
    EXPECT_EQ(sky::FindObjectOfType<Game::Hack::HackInGame>(true) != nullptr, Game::Hack::kCheatsBuilt);
}

}  // namespace
