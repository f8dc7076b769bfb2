#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "game/player/PlayerController.h"
#include "game/scenes/FormationBuilder.h"
#include "game/waves/LV1_W1_ALL.h"
#include "tests/support/GameplaySceneFixture.h"

namespace skytest {

// The gameplay scene with the formation scripts in it and no level running: a test spawns a wave
// of its own group sizes through the real spawner and starts one formation on it, as the wave
// runner does. The level's own first wave is called off and the fighter stays in play (dives aim
// at it) with its weapons holding their fire, so nothing shoots the test's bodies down.
class FormationTest : public GameplaySceneTest {
protected:
    void SetUp() override {
        GameplaySceneTest::SetUp();
        manager->SetMode(Game::Core::GameMode::Campaign);
        manager->SetLevel(0);
        engine->scenes().LoadScene("GameplayScene");
        Step(2);
        ASSERT_NE(Runner(), nullptr);
        ASSERT_NE(Spawner(), nullptr);
        BuildFormations(*Runner(), *Spawner());
        Runner()->Default();
        Spawner()->Stop();
        HoldTheFightersFire();
        // Its entry flight ends where it is, so a dive aims at a fighter that holds still.
        if (auto* fighter = Game::Core::PlayerController::Instance()) fighter->StopStartMove();
        Step(2);
    }

    template <class T>
    T* Formation(int id) {
        return dynamic_cast<T*>(Runner()->formations[static_cast<size_t>(id)].get());
    }

    // Spawns bodies into the groups as the spawner does for a basic wave of formation `id`.
    void Spawn(int id, const std::vector<int>& sizes, int bulletChase = 0, float extraTime = 0.0f) {
        InfoWave* wave = Spawner();
        wave->_typeOfWave = id;
        wave->arrCountEnemyEachGroup = sizes;
        wave->IsBossOnSpaw = false;
        wave->health = 1;
        wave->bulletChase = bulletChase;
        wave->TIME = extraTime;
        wave->instan.clear();
        wave->SetChickenDone();
        wave->RunIMethorInGame();
    }

    // Spawns the wave and starts formation `id` on this screen factor.
    template <class T>
    T* Start(int id, const std::vector<int>& sizes, float aspect = 1.0f, int option = 5, int electric = 0,
             float timeRun = 0.7f, int bulletChase = 0) {
        T* formation = Formation<T>(id);
        EXPECT_NE(formation, nullptr) << "formation " << id << " is in the scene";
        if (formation == nullptr) return nullptr;
        formation->tyle = aspect;
        Spawn(id, sizes, bulletChase);
        formation->SetTime(timeRun, electric, option);
        formation->RunIMethorInGame();
        return formation;
    }

    // Ends the wave as the wave runner does: the formation stops, then the spawner.
    void EndWave(int id) {
        if (auto* formation = dynamic_cast<LV1_W1_ALL*>(Runner()->formations[static_cast<size_t>(id)].get())) {
            formation->Stop();
        }
        Spawner()->Stop();
        Step(2);
    }

    // The bodies the spawner put into group g, in spawn order.
    static std::vector<Done_DestroyByContact*> Group(int g) {
        std::vector<Done_DestroyByContact*> bodies;
        if (g >= static_cast<int>(Spawner()->ListAllColor.size())) return bodies;
        for (const auto& handle : Spawner()->ListAllColor[static_cast<size_t>(g)].listDone) {
            bodies.push_back(handle.get());
        }
        return bodies;
    }

    static sky::Vec3 At(Done_DestroyByContact* body) {
        return body != nullptr ? body->transform()->position() : sky::Vec3{1.0e9f, 1.0e9f, 1.0e9f};
    }

    static void ExpectNear(sky::Vec3 actual, sky::Vec3 expected, const std::string& what, float tol = 0.02f) {
        EXPECT_NEAR(actual.x, expected.x, tol) << what;
        EXPECT_NEAR(actual.y, expected.y, tol) << what;
    }
};

}  // namespace skytest
