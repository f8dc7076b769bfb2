#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/devtools/HackMode.h"
#include "game/devtools/PopupHack.h"
#include "game/save/PlayerSave.h"
#include "game/save/SaveObjects.h"
#include "tests/support/EngineFixture.h"

namespace devtest {

// A headless engine with the kept saves, and every developer switch at its launch state. The cheat
// tools exist in development builds only: elsewhere these tests are skipped (the player's-build
// tests cover that side in every build).
class DevtoolsTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!Game::Hack::kCheatsBuilt) GTEST_SKIP() << "a player's build carries no cheat tools";
        Game::Hack::HackMode::ResetLaunchSwitches();
        Game::Hack::PopupHack::isShowed = false;
        Game::Save::CreateSaveObject();
        Step();
    }
    void TearDown() override {
        Game::Hack::HackMode::ResetLaunchSwitches();
        Game::Hack::PopupHack::isShowed = false;
        EngineTest::TearDown();
    }
    static Game::Save::PlayerSave* Save() { return Game::Save::PlayerSave::Instance(); }
};

}  // namespace devtest
