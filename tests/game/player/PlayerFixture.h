#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/collection/ObjectPool.h"
#include "game/collection/SupportFunction.h"
#include "game/combat/Done_DestroyByContact1.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/core/GameLayers.h"
#include "game/core/GameMode.h"
#include "game/core/GameState.h"
#include "game/core/GameplayControl.h"
#include "game/core/MGameManager.h"
#include "game/player/FighterPoolControl.h"
#include "game/player/PlayerController.h"
#include "game/save/SaveObjects.h"
#include "game/scenes/GameScenes.h"
#include "game/waves/InfoWave.h"
#include "game/waves/WaveManager.h"
#include "tests/support/EngineFixture.h"

namespace playertest {

// The gameplay scene in a headless engine, with the run-wide objects a level finds when it loads
// (the saves and the game manager), and helpers to touch the screen and to place enemy bodies.
class PlayerTest : public skytest::EngineTest {
protected:
    void SetUp() override { Boot(1080, 1920); }

    void Boot(int width, int height) {
        engine.reset();
        sky::EngineConfig cfg;
        cfg.headless = true;
        cfg.seed = 12345;
        cfg.screenWidth = width;
        cfg.screenHeight = height;
        engine = std::make_unique<sky::Engine>(cfg);
        sky::Log::RemoveSink(sinkId);
        sinkId = sky::Log::AddSink([this](sky::LogLevel, std::string_view line) { logLines.emplace_back(line); });
        RegisterGameScenes();
        Game::Save::CreateSaveObject();
        sky::GameObject* run = sky::GameObject::Create("Run");
        // The fighter is tried out in a level without waves: nothing flies in to shoot or be shot.
        run->AddComponent<Game::Core::MGameManager>()->SetMode(Game::Core::GameMode::TestWave);
        sky::DontDestroyOnLoad(run);
        engine->scenes().LoadScene("GameplayScene");
        Step(2);
        // The level flies the fighter in first; play starts when the entry is over. The entry's
        // short shield is taken down at once so each case starts unshielded.
        ASSERT_TRUE(engine->StepUntil([] { return Manager()->State() == Game::Core::GameState::Playing; }, 300))
            << "the fighter's entry ends in play";
        // The entry's glide back down outlasts the start of play a little.
        constexpr float kEntrySeconds = Game::Core::PlayerController::kEntryReturnDelay + Game::Core::PlayerController::kEntryGlide;
        engine->StepUntil([] { return sky::Time::time() > kEntrySeconds + 0.1f; }, 300);
        if (auto* contact = Player()->GetComponent<Done_DestroyByContact1>()) {
            contact->CancelInvoke("bat");
            contact->DefaultImmotal();
            if (contact->fighterCollider) contact->fighterCollider->SetEnabled(true);
        }
        // The level arms the fighter as it arrives; a case that wants it firing flies it itself.
        // Its shots already in the air are let fly out of sight.
        Level()->Turn_Off_Fire();
        Step(60);
        DefineEnemyTemplate();
        // Two idle bodies: a recycled one is the next handed out once both are in play.
        Tovrin::Collection::ObjectPool::CreatePool(sky::Templates::Get(kEnemyTemplate), 2);
    }

    static Game::Core::PlayerController* Player() { return Game::Core::PlayerController::Instance(); }
    static Game::Core::MGameManager* Manager() { return Game::Core::MGameManager::Instance(); }
    static Game::Core::GameplayControl* Level() { return Game::Core::GameplayControl::Instance(); }
    static FighterPoolControl* Pool() { return Player()->GetComponent<FighterPoolControl>(); }
    static InfoWave* Wave() { return WaveManager::Instance()->InforWave(); }
    static void SetState(Game::Core::GameState state) { Manager()->SetState(state); }

    // The fighter flying fighter `id` at `level`, the level being played.
    void Fly(int id, int level) {
        SetState(Game::Core::GameState::Playing);
        Pool()->SetBullet(id, level);
    }

    static sky::Vec2 ToScreen(sky::Vec2 world) {
        return sky::Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f}).XY();
    }
    static void Touch(int finger, sky::Vec2 world, sky::Input::TouchAction action) {
        sky::Input::InjectTouch(finger, ToScreen(world), action);
    }
    // A finger put down, moved to each point in turn (one step each) and left down.
    void Drag(int finger, sky::Vec2 from, std::initializer_list<sky::Vec2> path) {
        Touch(finger, from, sky::Input::TouchAction::Down);
        Step();
        for (sky::Vec2 p : path) {
            Touch(finger, p, sky::Input::TouchAction::Move);
            Step();
        }
    }

    static constexpr const char* kEnemyTemplate = "TestEnemyBody";

    static void DefineEnemyTemplate() {
        if (sky::Templates::Has(kEnemyTemplate)) return;
        sky::Templates::Define(kEnemyTemplate, [](sky::GameObject& root) {
            root.SetLayer(Game::Core::Layers::kEnemy);
            root.SetTag(std::string(Game::Core::Tags::kEnemy));
            auto* collider = root.AddComponent<sky::CircleCollider2D>();
            collider->SetRadius(0.45f);
            collider->SetIsTrigger(true);
            root.AddComponent<Done_DestroyByContact>()->SetCurrentHealth(1.0e6f);
        });
    }

    // An enemy body from the pool at a point, listed in the wave's bodies still in play.
    Done_DestroyByContact* Enemy(sky::Vec2 at, float radius = 0.45f) {
        sky::Template* tpl = sky::Templates::Get(kEnemyTemplate);
        auto* body = Tovrin::Collection::ObjectPool::Spawn<Done_DestroyByContact>(tpl, sky::Vec3(at.x, at.y, 0.0f));
        body->GetComponent<sky::CircleCollider2D>()->SetRadius(radius);
        body->SetCurrentHealth(1.0e6f);
        Wave()->ListDone.emplace_back(body);
        return body;
    }
    static float Damage(const Done_DestroyByContact* body) { return 1.0e6f - body->CurrentHealth(); }
};

}  // namespace playertest
