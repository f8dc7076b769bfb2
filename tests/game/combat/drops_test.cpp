#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/AddForce.h"
#include "game/combat/ManageSpawPresent.h"
#include "game/core/GameplayControl.h"
#include "game/data/AchievementType.h"
#include "game/data/FighterType.h"
#include "game/player/PlayerController.h"
#include "game/save/PlayerSave.h"
#include "game/waves/InstantiateMeteorite.h"
#include "game/waves/MoveInLine.h"
#include "game/data/DifficultConfig.h"
#include "game/data/TempLevelData.h"
#include "tests/support/GameplaySceneFixture.h"

namespace {

using Game::Core::GameMode;
using Game::Data::FighterType;

// Presents and drumsticks in play this frame.
std::vector<MoveInLine*> Presents(const std::string& tag = "") {
    std::vector<MoveInLine*> found;
    for (MoveInLine* mover : sky::FindObjectsOfType<MoveInLine>()) {
        const std::string& t = mover->gameObject()->tag();
        const bool isPresent = t == "pow" || t == "congdan" || t.rfind("type", 0) == 0;
        if (isPresent && (tag.empty() || t == tag)) found.push_back(mover);
    }
    return found;
}

int Drumsticks() { return static_cast<int>(sky::FindObjectsOfType<AddForce>().size()); }

void UnlockOnly(const std::vector<int>& fighters) {
    Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
    for (int f = 0; f < ManageSpawPresent::kFighters; ++f) save->Fighter_Unlock(static_cast<FighterType>(f), false);
    for (int f : fighters) save->Fighter_Unlock(static_cast<FighterType>(f), true);
}

class DropsTest : public skytest::GameplaySceneTest {
protected:
    void SetUp() override {
        GameplaySceneTest::SetUp();
        // A long-time player: the P booster's mark (0 without the booster) is far behind.
        Game::Save::PlayerSave::Instance()->Achievement_SetProgess(Game::Data::AchievementType::KillEnemy, 1000);
        OpenScene();
        drops = ManageSpawPresent::Instance();
        ASSERT_NE(drops, nullptr);
        // The tests below drop by hand: no timed present in between.
        drops->StopSpawPresentOnBoss();
        ClearDrops();
    }
    void ClearDrops() {
        for (MoveInLine* present : Presents()) present->gameObject()->SetActive(false);
        for (AddForce* drumstick : sky::FindObjectsOfType<AddForce>()) drumstick->gameObject()->SetActive(false);
    }
    // The gameplay scene at level index 0, in play, without its waves.
    void OpenScene() {
        manager->SetMode(GameMode::Campaign);
        manager->SetLevel(0);
        engine->scenes().LoadScene("GameplayScene");
        Step(2);
        manager->SetState(Game::Core::GameState::Playing);
    }
    void StartWaves() {
        Runner()->Default();
        Runner()->SetupWave(GameMode::Campaign);
    }
    ManageSpawPresent* drops = nullptr;
};

TEST_F(DropsTest, TheBulletPresentFollowsTheWaveTableAndTheLevelBand) {
    struct Case {
        const char* what;
        int wave;
        int level;
        int bullets;
        bool drops;
    };
    const Case cases[] = {
        {"short of the wave-2 minimum plus band 1", 2, 35, 3, true},
        {"at the wave-2 minimum in band 0", 2, 25, 3, false},
        {"band 3 raises the minimum", 2, 55, 5, true},
        {"above every band", 2, 60, 3, false},
        {"wave 0 asks for nothing", 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(drops->BulletPresentDue(c.wave, c.level, c.bullets), c.drops);
    }
    // A shorter authored table answers later waves with its last entry.
    drops->CapDoDanToiThieu = {0, 2};
    EXPECT_TRUE(drops->BulletPresentDue(9, 0, 1));
    EXPECT_FALSE(drops->BulletPresentDue(9, 0, 2));
    EXPECT_FALSE(drops->BulletPresentDue(11, 0, 1)) << "waves past the eleventh never ask";
}

TEST_F(DropsTest, TheKillCoolDownComesFromTheLevelTableAndFallsBackToItsLastEntry) {
    struct Case {
        int level;
        float seconds;
    };
    for (const Case& c : {Case{0, 4.0f}, Case{12, 5.0f}, Case{45, 6.0f}, Case{500, 6.0f}}) {
        manager->SetLevel(c.level);
        drops->SetSoGiayDemDeRaQua();
        EXPECT_FLOAT_EQ(drops->SoGiayDemDeRaQua, c.seconds) << "level " << c.level;
    }
    drops->listSecondsCount = {3, 7};
    manager->SetLevel(40);
    drops->SetSoGiayDemDeRaQua();
    EXPECT_FLOAT_EQ(drops->SoGiayDemDeRaQua, 7.0f);
}

TEST_F(DropsTest, KillPresentsRespectTheFlownFighterTheCoolDownAndOnePowerPresentPerStretch) {
    auto* control = Game::Core::GameplayControl::Instance();
    control->ChangeFighter(0);
    const sky::Vec3 at{0.5f, 2.0f, 0.0f};
    drops->SoGiayDemDeRaQua = 4.0f;

    drops->SpawPresenOnKillEnemy(9, at);
    drops->SpawPresenOnKillEnemy(42, at);
    drops->SpawPresenOnKillEnemy(0, at);
    EXPECT_TRUE(Presents().empty()) << "no kind, a bad kind and the flown fighter drop nothing";
    EXPECT_FALSE(drops->IsDangRaQua()) << "and start no cool-down";

    drops->SpawPresenOnKillEnemy(8, at);
    ASSERT_EQ(Presents("congdan").size(), 1u);
    EXPECT_TRUE(drops->IsDangRaQua());
    drops->SpawPresenOnKillEnemy(2, at);
    EXPECT_EQ(Presents().size(), 1u) << "a second kill inside the cool-down gives nothing";

    StepSeconds(4.1);
    EXPECT_FALSE(drops->IsDangRaQua());
    // The rest happens between two wave starts: the cool-downs are ended by hand.
    drops->SpawPresenOnKillEnemy(7, at);
    const size_t pows = Presents("pow").size();
    EXPECT_EQ(pows, 1u);
    drops->isDangRaQua = false;
    drops->SpawPresenOnKillEnemy(7, at);
    EXPECT_EQ(Presents("pow").size(), pows) << "one kill-dropped power present per stretch of waves";
    drops->isDangRaQua = false;
    drops->SpawPresenOnKillEnemy(3, at);
    ASSERT_EQ(Presents("type3").size(), 1u) << "other kinds still drop";
    const MoveInLine* fighterPresent = Presents("type3").front();
    EXPECT_FLOAT_EQ(fighterPresent->speedy, -ManageSpawPresent::kKillPresentFall);
}

TEST_F(DropsTest, ThePBoosterMarkDropsAPowerPresentAtTheMarkedKill) {
    Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
    save->Achievement_SetProgess(Game::Data::AchievementType::KillEnemy, 17);
    drops->SetCountEnemytoSpawPow();
    EXPECT_EQ(drops->GetCountEnemytoSpawPow(), 17);
    StartWaves();
    ASSERT_TRUE(WaitForBodies(8.0));
    Done_DestroyByContact* body = Alive().front();
    body->type_of_present = ManageSpawPresent::kNoPresent;
    drops->IsPowBuy = false;
    body->TakeDamage(1.0e7f);
    EXPECT_EQ(Presents("pow").size(), 1u);
    EXPECT_TRUE(drops->IsPowBuy) << "the power that follows lasts the booster's 12 s";
}

TEST_F(DropsTest, TheTimedPresentDrawsOnlyOwnedFightersAndGivesACoinWhenThereIsNone) {
    UnlockOnly({});
    drops->RandomOfPresent();
    EXPECT_TRUE(Presents().empty());
    EXPECT_EQ(Drumsticks(), 1) << "no fighter owned: a coin falls instead";
    ClearDrops();

    UnlockOnly({4});
    for (int i = 0; i < 5; ++i) drops->RandomOfPresent();
    EXPECT_EQ(Presents("type4").size(), 5u);
    ClearDrops();

    UnlockOnly({0, 1, 2, 3, 4, 5, 6});
    std::set<std::string> kinds;
    for (int i = 0; i < 60; ++i) {
        drops->RandomOfPresent();
        for (MoveInLine* present : Presents()) {
            kinds.insert(present->gameObject()->tag());
            present->gameObject()->SetActive(false);
        }
    }
    EXPECT_EQ(kinds.size(), 7u) << "every owned fighter comes up";
}

TEST_F(DropsTest, TheTimedPresentComesEveryTenSecondsEarlyInTheCampaignAndFifteenToNineteenLater) {
    struct Case {
        GameMode mode;
        int level;
        float min;
        float max;
    };
    const Case cases[] = {{GameMode::Campaign, 0, 10.0f, 10.0f}, {GameMode::Campaign, 3, 10.0f, 10.0f},
                          {GameMode::Campaign, 4, 15.0f, 19.0f}, {GameMode::Endless, 0, 15.0f, 19.0f}};
    for (const Case& c : cases) {
        manager->SetMode(c.mode);
        manager->SetLevel(c.level);
        for (int i = 0; i < 20; ++i) {
            const float delay = drops->TimedPresentDelay();
            EXPECT_GE(delay, c.min);
            EXPECT_LE(delay, c.max);
            EXPECT_EQ(delay, static_cast<float>(static_cast<int>(delay))) << "whole seconds";
        }
    }
    manager->SetMode(GameMode::Campaign);
    drops->isMiniBoss = true;
    drops->delay_each_turn_fire = 2.5f;
    EXPECT_FLOAT_EQ(drops->TimedPresentDelay(), 5.0f) << "a mini-boss fight hurries the presents";
}

TEST_F(DropsTest, AfterABossStopsNoTimedPresentFallsAgain) {
    UnlockOnly({0, 1});
    drops->isrd = true;
    StepSeconds(10.5);
    EXPECT_EQ(Presents("type0").size() + Presents("type1").size(), 1u) << "level 1 gives a timed present after 10 s";
    ClearDrops();
    drops->StopSpawPresentOnBoss();
    StepSeconds(25.0);
    EXPECT_TRUE(Presents().empty());
}

TEST_F(DropsTest, DrumsticksComeOutOfKillsOnlyUnderTheCoinCap) {
    StartWaves();
    ASSERT_TRUE(WaitForBodies(8.0));
    auto* control = Game::Core::GameplayControl::Instance();
    // Level index 0 not yet passed: the cap is 100 coins.
    control->SetCoin(100);
    KillWave();
    EXPECT_EQ(Drumsticks(), 0) << "at the cap no drumstick falls";

    int thrown = 0;
    for (int i = 0; i < 400; ++i) {
        drops->ThaDuiGa({0.0f, 3.0f, 0.0f});
        thrown += Drumsticks();
        ClearDrops();
    }
    // 3 in 40 throw one, 2 in 40 throw two: 70 expected from 400 kills.
    EXPECT_GT(thrown, 40);
    EXPECT_LT(thrown, 110);
}

TEST_F(DropsTest, ABossDeathThrowsTenDrumsticksWorthThreeEach) {
    drops->ThaNhieuDuiGa({0.0f, 2.0f, 0.0f});
    std::vector<AddForce*> shower = sky::FindObjectsOfType<AddForce>();
    ASSERT_EQ(shower.size(), 10u);
    for (AddForce* drumstick : shower) EXPECT_EQ(drumstick->sotien, 3);
}

TEST_F(DropsTest, ADrumstickOnTheFighterPaysItsValueOnce) {
    Game::Core::PlayerController* player = Game::Core::PlayerController::Instance();
    player->ActiveFighter();
    player->transform()->SetPosition({0.0f, -2.0f, 0.0f});
    auto* control = Game::Core::GameplayControl::Instance();
    control->SetCoin(0);
    AddForce* drumstick = drops->ThrowDrumstick({0.0f, -2.0f, 0.0f}, 0);
    ASSERT_NE(drumstick, nullptr);
    drumstick->myRigibody->SetVelocity({0.0f, 0.0f});
    Step(3);
    EXPECT_EQ(control->Coin(), 1);
    StepSeconds(1.0);
    EXPECT_EQ(control->Coin(), 1) << "paid once, however long the fighter stays on the spot";
    EXPECT_EQ(Drumsticks(), 0);
}

TEST_F(DropsTest, WavePresentsAndRecordsLeaveTheAuthoredDataUntouched) {
    // The presents of a fighter the player has not unlocked get no chance, on the spawner's own copy.
    UnlockOnly({0});
    const Game::Data::TempLevelData* data = Runner()->dataCampaign;
    ASSERT_NE(data, nullptr);
    const std::vector<float> before = data->Data[2].meteorite.front().mypresent;
    InstantiateMeteorite* shower = Runner()->meteoriteController.get();
    ASSERT_NE(shower, nullptr);
    Game::Data::InfoLevel::Meteorite record = data->Data[2].meteorite.front();
    record.mypresent = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    shower->SetupFromRecord(record, Game::Core::Meteorite_DifficultConfig{1, 1, 1, 1, 1, 1, 1, 1, 1}, 2, 0);
    shower->RunIMethorInGame();
    EXPECT_FLOAT_EQ(shower->xaxsuat_raqua[4], 0.0f);
    EXPECT_FLOAT_EQ(record.mypresent[4], 1.0f);
    EXPECT_EQ(data->Data[2].meteorite.front().mypresent, before);
    shower->Stop();
}

}  // namespace
