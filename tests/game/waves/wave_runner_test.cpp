/*
 * Plays levels frame by frame in the gameplay scene and checks when waves begin, spawn bodies and
 * end. StartLevel loads the scene and sets up the runner, stepping moves time on, and damage dealt
 * by hand removes the bodies that Alive lists. Between the last kill and the check on the wave
 * order at least one frame is stepped, so the runner can react. Seconds become frames at 60 to the
 * second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Text.h"
#include "game/data/TempLevelData.h"
#include "game/waves/Controler_Alpha.h"
#include "game/waves/InstantiateMeteorite.h"
#include "tests/support/GameplaySceneFixture.h"

namespace {

using WaveRunnerTest = skytest::GameplaySceneTest;

// The steps add up to 2.9, 3.1, 4.9 and 5.1 seconds, so the checks sit a tenth of a second to
// either side of the 3 s title and the 5 s spawn. Changing one step shifts all the later checks.
TEST_F(WaveRunnerTest, TheFirstWaveSpawnsFiveSecondsAfterItsTitleAndShowsTheTitleAfterThree) {
    StartLevel(0);
    EXPECT_EQ(Runner()->WaveOrder(), 1);
    EXPECT_EQ(Runner()->WaveCount(), 5);
    EXPECT_EQ(Runner()->ItemCount(), 3) << "title, spawner and the wave's formation";
    StepSeconds(2.9);
    sky::Text* title = Runner()->titleText->myText.get();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "") << "the first wave's title waits 3 s";
    StepSeconds(0.2);
    EXPECT_EQ(title->text(), "WAVE 1/5");
    StepSeconds(1.8);
    EXPECT_TRUE(Alive().empty()) << "no enemy before 5 s";
    StepSeconds(0.2);
    EXPECT_EQ(Alive().size(), 40u) << "formation 1 brings five rows of eight";
    for (Done_DestroyByContact* body : Alive()) {
        EXPECT_TRUE(Tovrin::Collection::ObjectPool::IsSpawned(body->gameObject())) << "bodies come from the pool";
        EXPECT_EQ(body->transform()->localPosition().y, 0.0f) << "spawned on its group";
    }
}

TEST_F(WaveRunnerTest, AWaveEndsWhenItsLastBodyLeavesAndTheNextSpawnsOneSecondAfterItsTitle) {
    StartLevel(0);
    ASSERT_TRUE(WaitForBodies(6.0));
    std::vector<Done_DestroyByContact*> bodies = Alive();
    // The size is unsigned, so size - 1 would wrap to a huge number for an empty list, while i + 1
    // does not. With the 40 bodies of this wave, indices 0 to 38 are hit and the last body stays.
    for (size_t i = 0; i + 1 < bodies.size(); ++i) bodies[i]->TakeDamage(1.0e6f);
    Step();
    EXPECT_EQ(Runner()->WaveOrder(), 1) << "one body left keeps the wave going";
    EXPECT_EQ(Alive().size(), 1u);
    bodies.back()->TakeDamage(1.0e6f);
    Step();
    EXPECT_EQ(Runner()->WaveOrder(), 2) << "the last body's death starts the next wave";
    EXPECT_FALSE(Runner()->IsFirstWave());
    StepSeconds(0.9);
    EXPECT_TRUE(Alive().empty());
    StepSeconds(0.2);
    EXPECT_FALSE(Alive().empty()) << "later waves spawn 1 s after their title";
}

TEST_F(WaveRunnerTest, ALevelOfBasicMeteoriteAndBossWavesPlaysInOrderToVictory) {
    struct Case {
        int level;
        std::vector<Game::Data::WaveType> order;
    };
    using Game::Data::WaveType;
    const Case cases[] = {
        {1, {WaveType::Basic, WaveType::Basic, WaveType::Basic, WaveType::Basic, WaveType::Boss}},
        {2, {WaveType::Basic, WaveType::Basic, WaveType::Meteorite, WaveType::Basic, WaveType::Basic}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        StartLevel(c.level);
        for (size_t w = 0; w < c.order.size(); ++w) {
            SCOPED_TRACE(w);
            ASSERT_EQ(Runner()->WaveOrder(), static_cast<int>(w) + 1);
            EXPECT_EQ(Runner()->waveType(), c.order[w]);
            EXPECT_FALSE(Runner()->IsLevelCleared());
            if (c.order[w] == WaveType::Meteorite) {
                // The shower starts after the title, throws for twenty seconds after a second's
                // lead-in and the wave lasts until its last rock is gone; the fighter keeps out of
                // the rocks' way so the shower's clock runs.
                InstantiateMeteorite* shower = Runner()->meteoriteController.get();
                ASSERT_NE(shower, nullptr);
                StepWithTheFighterAside(1.5);
                EXPECT_TRUE(shower->isRunUpdate) << "the shower started";
                // The shower is already running when this step begins, so 21.5 s covers its
                // one-second lead-in and twenty seconds of throwing, with half a second to spare.
                StepWithTheFighterAside(21.5);
                EXPECT_GT(shower->Thrown(), 0) << "the shower threw its rocks";
                EXPECT_EQ(Runner()->WaveOrder(), static_cast<int>(w) + 1) << "the wave waits for its last rock";
                KillWave();
                Step();
                EXPECT_FALSE(shower->isRunUpdate) << "the shower ended with its wave";
                // Going on to the code below would wait for the next wave's bodies and kill them,
                // which would leave the loop one wave behind the runner.
                continue;
            }
            ASSERT_TRUE(WaitForBodies(6.0));
            if (c.order[w] == WaveType::Boss) {
                ASSERT_EQ(Alive().size(), 1u) << "one boss body";
                Done_DestroyByContact* boss = Alive().front();
                EXPECT_TRUE(boss->isBoss);
                StepSeconds(4.5);
                EXPECT_GT(boss->CurrentHealth(), 0.0f) << "the boss fights once its entry is over";
            }
            // KillWave steps half a second after each round of damage. That is less than the
            // one-second delay of a later wave, so it finds the list empty and stops before it
            // could shoot the next wave's bodies too.
            KillWave();
            Step();
        }
        EXPECT_TRUE(Runner()->IsLevelCleared()) << "the victory is called after the last wave";
        EXPECT_EQ(Runner()->ItemCount(), 0);
    }
}

TEST_F(WaveRunnerTest, ABossFightEndsInVictoryWithItsOneBossWave) {
    // StartLevel passes its number on as both the level and the boss id, which is why ID_BOSS is
    // expected to be 4.
    StartLevel(4, Game::Core::GameMode::Boss);
    EXPECT_EQ(Runner()->waveType(), Game::Data::WaveType::Boss);
    ASSERT_TRUE(WaitForBodies(6.0));
    ASSERT_EQ(Alive().size(), 1u);
    Done_DestroyByContact* boss = Alive().front();
    EXPECT_EQ(boss->ID_BOSS, 4);
    StepSeconds(0.5);
    EXPECT_FALSE(boss->Mycollider2D->enabled()) << "no bullet reaches the boss during its entry";
    StepSeconds(4.0);
    EXPECT_TRUE(boss->Mycollider2D->enabled());
    EXPECT_FLOAT_EQ(boss->CurrentHealth(), 3650.0f) << "the boss record's health";
    boss->TakeDamage(1.0e7f);
    Step();
    EXPECT_TRUE(Runner()->IsLevelCleared());
}

TEST_F(WaveRunnerTest, TheWaveRecordsPresentChancesStayAsAuthoredWhenFightersAreLocked) {
    const Game::Data::TempLevelData* levels = Game::Data::TempLevelData::Load(Game::Data::TempLevelData::kCampaignPath);
    ASSERT_NE(levels, nullptr);
    // This has to be a copy. A reference would make the last check compare the list with itself,
    // and it would pass even if starting the level had written the locked fighter's zero into the
    // records.
    const std::vector<float> authored = levels->Data[0].basic[0].mypresent;
    ASSERT_GT(authored[4], 0.0f);
    StartLevel(0);
    ASSERT_TRUE(WaitForBodies(6.0));
    EXPECT_EQ(Spawner()->xaxsuat_raqua[4], 0.0f) << "fighter 5 is locked for a new player";
    EXPECT_EQ(Spawner()->xaxsuat_raqua[0], authored[0]);
    KillWave();
    EXPECT_EQ(levels->Data[0].basic[0].mypresent, authored);
}

TEST_F(WaveRunnerTest, AnUnplayableLevelOrFormationIsLoggedOnceAndDoesNotHoldTheLevel) {
    StartLevel(0);
    // Formation 8 (the second wave) without group sizes spawns nothing.
    Spawner()->countenemy[8].clear();
    ASSERT_TRUE(WaitForBodies(6.0));
    logLines.clear();
    KillWave();
    ASSERT_EQ(Runner()->WaveOrder(), 2);
    StepSeconds(3.1);
    int lines = 0;
    // Counting the matching lines tells one report from a report repeated on every frame, which
    // LogContains could not do.
    for (const std::string& line : logLines) lines += line.find("spawned no enemies") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(LogContains("InfoWave")) << "the spawner leaves the report to the runner";
    EXPECT_EQ(Runner()->WaveOrder(), 3) << "the empty wave ends and the third begins";

    struct Case {
        int id;
        Game::Core::GameMode mode;
        const char* line;
    };
    const Case cases[] = {{999, Game::Core::GameMode::Campaign, "campaign level 999 has no waves"},
                          {99, Game::Core::GameMode::Boss, "boss 99 has no waves"}};
    for (const Case& c : cases) {
        logLines.clear();
        StartLevel(c.id, c.mode);
        EXPECT_TRUE(LogContains(c.line)) << c.line;
        EXPECT_EQ(Runner()->ItemCount(), 0);
    }
}

TEST_F(WaveRunnerTest, AWaveSetUpBeforeTheTutorialEndsBeginsWhenTheTutorialIsDone) {
    // The fixture's SetUp marks the tutorial as done, so the flag is taken back here, before
    // StartLevel sets up the wave.
    Game::Save::PlayerSave::Instance()->SetTutorialStartGame(false);
    StartLevel(0);
    // Seven seconds outlast the first wave's 5 s delay, so an empty list means that the wave is
    // held back and not merely that it is not due yet.
    StepSeconds(7.0);
    EXPECT_TRUE(Alive().empty()) << "nothing spawns during the tutorial";
    Game::Save::PlayerSave::Instance()->SetTutorialStartGame(true);
    Step();
    EXPECT_TRUE(WaitForBodies(6.0));
}

TEST_F(WaveRunnerTest, ALastBodyThatLeavesWhilePlayIsHeldEndsTheWaveWhenPlayGoesOn) {
    StartLevel(0);
    ASSERT_TRUE(WaitForBodies(6.0));
    std::vector<Done_DestroyByContact*> bodies = Alive();
    manager->SetState(Game::Core::GameState::Setup);
    // Bodies leave play without a hit (a wave's lifetime, a "Destroy" border).
    for (Done_DestroyByContact* body : bodies) body->Huy();
    Step();
    EXPECT_EQ(Runner()->WaveOrder(), 1);
    manager->SetState(Game::Core::GameState::Playing);
    // No body leaves during this frame, so the wave's end has to be found from what happened while
    // play was held.
    Step();
    EXPECT_EQ(Runner()->WaveOrder(), 2);
}

}  // namespace
