#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "game/scenes/FormationBuilder.h"
#include "game/waves/Type1.h"
#include "game/waves/Type8.h"
#include "tests/support/GameplaySceneFixture.h"

namespace {

// The first campaign level played by the wave runner with the formation scripts in the scene:
// wave 1 is formation 1 with the sway, wave 2 formation 8 with the five-group dive.
class FormationLevelTest : public skytest::GameplaySceneTest {
protected:
    void StartFirstLevel() {
        manager->SetMode(Game::Core::GameMode::Campaign);
        manager->SetLevel(0);
        manager->SetDifficult(Game::Data::DifficultType::Normal);
        engine->scenes().LoadScene("GameplayScene");
        Step(2);
        ASSERT_NE(Runner(), nullptr);
        BuildFormations(*Runner(), *Spawner());
        HoldTheFightersFire();
        manager->SetState(Game::Core::GameState::Playing);
        Runner()->Default();
        Runner()->SetupWave(Game::Core::GameMode::Campaign);
    }
    template <class T>
    T* Formation(int id) {
        return dynamic_cast<T*>(Runner()->formations[static_cast<size_t>(id)].get());
    }
};

TEST_F(FormationLevelTest, TheRunnerFliesEachWaveInItsFormationAndStopsItWhenTheWaveIsOver) {
    StartFirstLevel();
    ASSERT_TRUE(WaitForBodies(6.0));
    // The formation starts 1 s after the spawner; its rows are full 11.6 s later.
    StepSeconds(1.0 + 12.0);
    std::set<int> rows;
    for (Done_DestroyByContact* body : Alive()) {
        const float y = body->transform()->position().y;
        rows.insert(static_cast<int>(std::lround(y / 0.8f)));
        EXPECT_NEAR(y / 0.8f, std::round(y / 0.8f), 0.02f) << "on a row 0.8 apart";
        EXPECT_LT(std::fabs(body->transform()->position().x), 2.8f) << "inside a portrait screen";
    }
    EXPECT_EQ(rows, (std::set<int>{0, 1, 2, 3, 4}));
    Type1* first = Formation<Type1>(1);
    EXPECT_TRUE(first->isRunUpdate);
    EXPECT_EQ(first->newOption, 4) << "the record's row drop";

    KillWave();
    EXPECT_EQ(Runner()->WaveOrder(), 2);
    EXPECT_FALSE(first->isRunUpdate) << "the wave's end stopped its formation";
    ASSERT_TRUE(WaitForBodies(3.0));
    StepSeconds(1.0 + 2.1);
    // Formation 8: a centre column at x 0 from 2.8 down to -1.4 and the two staircases.
    int centre = 0;
    for (Done_DestroyByContact* body : Alive()) {
        const sky::Vec3 p = body->transform()->position();
        if (std::fabs(p.x) < 0.02f) ++centre;
        EXPECT_NEAR(p.x / 0.7f, std::round(p.x / 0.7f), 0.02f) << "on a column 0.7 apart";
    }
    EXPECT_EQ(centre, 7);
    EXPECT_EQ(Formation<Type8>(8)->newOption, 1) << "the record's five-group dive";
}

}  // namespace
