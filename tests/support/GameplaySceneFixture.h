#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/collection/ObjectPool.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/core/GameplayControl.h"
#include "game/core/MGameManager.h"
#include "game/player/MainShoot.h"
#include "game/player/PlayerController.h"
#include "game/save/PlayerSave.h"
#include "game/save/SaveObjects.h"
#include "game/scenes/GameScenes.h"
#include "game/waves/InfoWave.h"
#include "game/waves/WaveManager.h"
#include "tests/support/EngineFixture.h"

namespace skytest {

// The real gameplay scene in a headless engine, with the kept objects a level needs (the saves
// and the game manager) and helpers to play its waves: the runner is reset and set up as the
// level controller does at a level start, then frames are stepped and enemies shot by hand.
class GameplaySceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Game::Save::CreateSaveObject();
        Game::Save::PlayerSave::Instance()->SetTutorialStartGame(true);
        sky::GameObject* managerObject = sky::GameObject::Create("MGameManager");
        manager = managerObject->AddComponent<Game::Core::MGameManager>();
        sky::DontDestroyOnLoad(managerObject);
        RegisterGameScenes();
    }

    // Loads the gameplay scene and starts the waves of `level` of `mode`.
    void StartLevel(int level, Game::Core::GameMode mode = Game::Core::GameMode::Campaign) {
        manager->SetMode(mode);
        manager->SetLevel(level);
        manager->SetBossID(level);
        manager->SetDifficult(Game::Data::DifficultType::Normal);
        engine->scenes().LoadScene("GameplayScene");
        Step(2);
        ASSERT_NE(Runner(), nullptr) << "the gameplay scene has a wave runner";
        HoldTheFightersFire();
        manager->SetState(Game::Core::GameState::Playing);
        Runner()->Default();
        Runner()->SetupWave(mode);
    }

    // The level flies the fighter in and arms it; these tests shoot the enemies by hand, so the
    // fighter stays in play but its weapons hold their fire.
    static void HoldTheFightersFire() {
        auto* fighter = Game::Core::PlayerController::Instance();
        ASSERT_NE(fighter, nullptr) << "the gameplay scene has a fighter";
        for (MainShoot* weapon : fighter->gameObject()->GetComponentsInChildren<MainShoot>(true)) weapon->SetEnabled(false);
    }

    // Steps with the fighter alive and parked off the side, out of the way of anything falling, so a
    // meteorite shower keeps its clock and nothing of the fighter's hits the wave.
    void StepWithTheFighterAside(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0)); ++i) {
            KeepTheFighterAside();
            Step();
        }
    }
    static void KeepTheFighterAside() {
        auto* fighter = Game::Core::PlayerController::Instance();
        if (fighter == nullptr) return;
        if (!fighter->gameObject()->activeSelf()) fighter->ActiveFighter();
        fighter->transform()->SetPosition({20.0f, -3.0f, 0.0f});
        if (auto* level = Game::Core::GameplayControl::Instance()) level->Turn_Off_Fire();
    }

    static WaveManager* Runner() { return WaveManager::Instance(); }
    static InfoWave* Spawner() { return Runner() != nullptr ? Runner()->InforWave() : nullptr; }
    static int Score() { return Game::Core::GameplayControl::Instance()->Score(); }

    void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 60.0))); }

    // The bodies of the wave still in play, this frame.
    static std::vector<Done_DestroyByContact*> Alive() {
        std::vector<Done_DestroyByContact*> bodies;
        for (const auto& handle : Spawner()->ListDone) {
            if (Done_DestroyByContact* body = handle.get()) bodies.push_back(body);
        }
        return bodies;
    }

    // Shoots every body of the wave down (eggs hatch and their chicks are shot too).
    void KillWave(float damage = 1.0e7f) {
        for (int guard = 0; guard < 10 && !Alive().empty(); ++guard) {
            for (Done_DestroyByContact* body : Alive()) body->TakeDamage(damage);
            StepSeconds(0.5);
        }
    }

    // Steps until the spawner has bodies out (at most `seconds`).
    bool WaitForBodies(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (!Alive().empty()) return true;
            Step();
        }
        return !Alive().empty();
    }

    Game::Core::MGameManager* manager = nullptr;
};

}  // namespace skytest
