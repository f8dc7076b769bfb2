/*
 * Runs the gameplay scene to check what drops, when, and what it is worth: presents, drumsticks,
 * coins and gems. DropsTest opens a campaign level, stops the timed presents and clears the field,
 * so each test starts the drops it wants through ManageSpawPresent, by killing bodies, or by
 * restarting the timer. Results are read from the objects in play, found by component and tag, and
 * from the coin count and the save. Tests that start another level must fetch the spawner again,
 * because a new scene brings a new one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/collection/RVDebug.h"
#include "game/combat/AddForce.h"
#include "game/combat/DropCoin.h"
#include "game/combat/Infomation_of_boss.h"
#include "game/combat/ManageSpawPresent.h"
#include "game/combat/MoveGem.h"
#include "game/combat/Shield.h"
#include "game/core/GameplayControl.h"
#include "game/data/AchievementType.h"
#include "game/data/DifficultConfig.h"
#include "game/data/FighterType.h"
#include "game/data/TempLevelData.h"
#include "game/player/PlayerController.h"
#include "game/save/DailySave.h"
#include "game/save/PlayerSave.h"
#include "game/scenes/HazardTemplates.h"
#include "game/waves/InfoWave.h"
#include "game/waves/InstantiateMeteorite.h"
#include "game/waves/MoveInLine.h"
#include "tests/support/GameplaySceneFixture.h"

namespace {

using Game::Core::GameMode;
using Game::Data::FighterType;

// Presents and drumsticks in play this frame.
std::vector<MoveInLine*> Presents(const std::string& tag = "") {
    std::vector<MoveInLine*> found;
    // Waves also use this mover, so the tag decides what is a present: pow, congdan, or a name
    // that starts with type. An empty argument accepts the three groups together.
    for (MoveInLine* mover : sky::FindObjectsOfType<MoveInLine>()) {
        const std::string& t = mover->gameObject()->tag();
        const bool isPresent = t == "pow" || t == "congdan" || t.rfind("type", 0) == 0;
        if (isPresent && (tag.empty() || t == tag)) found.push_back(mover);
    }
    return found;
}

// Counts what the search finds in play; drumsticks switched off by ClearDrops no longer count.
int Drumsticks() { return static_cast<int>(sky::FindObjectsOfType<AddForce>().size()); }

// Locks the whole roster first and then opens the listed fighters, so what an earlier call
// unlocked does not linger.
void UnlockOnly(const std::vector<int>& fighters) {
    Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
    for (int f = 0; f < ManageSpawPresent::kFighters; ++f) save->Fighter_Unlock(static_cast<FighterType>(f), false);
    for (int f : fighters) save->Fighter_Unlock(static_cast<FighterType>(f), true);
}

// Starts each test in level index 0 with no waves running and nothing falling.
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
    // Switches the drops off rather than destroying them. The searches above skip them at once,
    // without a step in between.
    void ClearDrops() {
        for (MoveInLine* present : Presents()) present->gameObject()->SetActive(false);
        for (AddForce* drumstick : sky::FindObjectsOfType<AddForce>()) drumstick->gameObject()->SetActive(false);
    }
    // The gameplay scene at level index 0, in play, without its waves.
    void OpenScene() {
        manager->SetMode(GameMode::Campaign);
        manager->SetLevel(0);
        engine->scenes().LoadScene("GameplayScene");
        // The scene needs frames to load before its objects can be found and the state set to
        // Playing.
        Step(2);
        manager->SetState(Game::Core::GameState::Playing);
    }
    void StartWaves() {
        // Clears the runner's state before the waves are set up for the mode.
        Runner()->Default();
        Runner()->SetupWave(GameMode::Campaign);
    }
    // Plays level `level` (0-based) up to the start of wave number `waveNumber` (1-based), shooting
    // every wave before it down; its drops are cleared on the way.
    void PlayToWave(int level, int waveNumber) {
        StartLevel(level);
        // StartLevel loads a new scene, so the spawner kept from SetUp is replaced here.
        drops = ManageSpawPresent::Instance();
        drops->StopSpawPresentOnBoss();
        // Gives up after 60 * 90 = 5400 frames, 90 s of play; the check after the loop then
        // reports the wave that was reached.
        for (int i = 0; i < 60 * 90 && Runner()->WaveOrder() < waveNumber; ++i) {
            if (!Alive().empty()) {
                KillWave();
                ClearDrops();
            }
            Step();
        }
        ASSERT_EQ(Runner()->WaveOrder(), waveNumber);
        ASSERT_TRUE(WaitForBodies(8.0)) << "wave " << waveNumber << " is out";
    }
    // The fighter alive at `at`, its entry and spawn shield over, so its hit circle collects.
    static Game::Core::PlayerController* PlaceFighter(sky::Vec3 at) {
        Game::Core::PlayerController* player = Game::Core::PlayerController::Instance();
        player->ActiveFighter();
        // The entry is a tween. It is ended before the position is set, or it would go on moving
        // the fighter away from the chosen spot.
        sky::Tweens::KillTweensOf(player->gameObject(), true);
        player->transform()->SetPosition(at);
        // Ends the spawn shield; a test that wants a shield switches it on again afterwards.
        if (Shield* shield = player->GetShield()) shield->Default();
        for (sky::CircleCollider2D* c : player->gameObject()->GetComponentsInChildren<sky::CircleCollider2D>(true)) {
            // The fighter's own hit circle is picked by its tag among the circles below it, so the
            // others keep their state.
            if (c->tag() == "Player") c->SetEnabled(true);
        }
        return player;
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
    // Wave 2 asks for 3 bullets in the lowest band, so 3 are enough at level 25. Level 35 adds
    // one, and 3 fall short of 4. Level 55 raises the minimum above 5, while level 60 is past the
    // bands and gives nothing.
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
    // The table is indexed by wave, and wave 9 takes the last entry, 2: one bullet is too few, two
    // are enough. Wave 11 is refused although one bullet is below that same entry.
    EXPECT_TRUE(drops->BulletPresentDue(9, 0, 1));
    EXPECT_FALSE(drops->BulletPresentDue(9, 0, 2));
    EXPECT_FALSE(drops->BulletPresentDue(11, 0, 1)) << "waves past the eleventh never ask";
}

TEST_F(DropsTest, TheKillCoolDownComesFromTheLevelTableAndFallsBackToItsLastEntry) {
    struct Case {
        int level;
        float seconds;
    };
    // Level 500 lies beyond the table and gets the same 6 s as level 45.
    for (const Case& c : {Case{0, 4.0f}, Case{12, 5.0f}, Case{45, 6.0f}, Case{500, 6.0f}}) {
        manager->SetLevel(c.level);
        drops->SetSoGiayDemDeRaQua();
        EXPECT_FLOAT_EQ(drops->SoGiayDemDeRaQua, c.seconds) << "level " << c.level;
    }
    // With just two entries, level 40 has to take the last one, 7.
    drops->listSecondsCount = {3, 7};
    manager->SetLevel(40);
    drops->SetSoGiayDemDeRaQua();
    EXPECT_FLOAT_EQ(drops->SoGiayDemDeRaQua, 7.0f);
}

// Goes through the reasons a kill gives no present, one at a time: the kind, the cool-down and the
// limit on power presents.
TEST_F(DropsTest, KillPresentsRespectTheFlownFighterTheCoolDownAndOnePowerPresentPerStretch) {
    auto* control = Game::Core::GameplayControl::Instance();
    // Fighter 0 is flown, which makes kind 0 the present that must be refused below.
    control->ChangeFighter(0);
    const sky::Vec3 at{0.5f, 2.0f, 0.0f};
    drops->SoGiayDemDeRaQua = 4.0f;

    // The refused kinds come first, since a present that does drop starts the cool-down and would
    // hide why the next ones fail.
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

    // Just over the 4 s set above, so the cool-down ends on its own.
    StepSeconds(4.1);
    EXPECT_FALSE(drops->IsDangRaQua());
    // The rest happens between two wave starts: the cool-downs are ended by hand.
    drops->SpawPresenOnKillEnemy(7, at);
    const size_t pows = Presents("pow").size();
    EXPECT_EQ(pows, 1u);
    // With the cool-down cleared, the refusal that follows can come only from the limit on power
    // presents.
    drops->isDangRaQua = false;
    drops->SpawPresenOnKillEnemy(7, at);
    EXPECT_EQ(Presents("pow").size(), pows) << "one kill-dropped power present per stretch of waves";
    drops->isDangRaQua = false;
    drops->SpawPresenOnKillEnemy(3, at);
    ASSERT_EQ(Presents("type3").size(), 1u) << "other kinds still drop";
    const MoveInLine* fighterPresent = Presents("type3").front();
    // Negative is downwards.
    EXPECT_FLOAT_EQ(fighterPresent->speedy, -ManageSpawPresent::kKillPresentFall);
}

TEST_F(DropsTest, ThePBoosterMarkDropsAPowerPresentAtTheMarkedKill) {
    Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
    // The mark is copied from the kill count, so with both at 17 the next kill is the marked one.
    save->Achievement_SetProgess(Game::Data::AchievementType::KillEnemy, 17);
    drops->SetCountEnemytoSpawPow();
    EXPECT_EQ(drops->GetCountEnemytoSpawPow(), 17);
    StartWaves();
    ASSERT_TRUE(WaitForBodies(8.0));
    Done_DestroyByContact* body = Alive().front();
    // The body's own present is taken away, so a power present can come only from the mark.
    body->type_of_present = ManageSpawPresent::kNoPresent;
    // Set to false beforehand, so the check after the kill shows that this drop turned it on.
    drops->IsPowBuy = false;
    body->TakeDamage(1.0e7f);
    EXPECT_EQ(Presents("pow").size(), 1u);
    EXPECT_TRUE(drops->IsPowBuy) << "the power that follows lasts the booster's 12 s";
}

TEST_F(DropsTest, TheTimedPresentDrawsOnlyOwnedFightersAndGivesACoinWhenThereIsNone) {
    // With nobody to choose from, the draw falls back to a drumstick worth 3 coins.
    UnlockOnly({});
    drops->RandomOfPresent();
    EXPECT_TRUE(Presents().empty());
    ASSERT_EQ(Drumsticks(), 1) << "no fighter owned: a coin falls instead";
    const AddForce* coin = sky::FindObjectsOfType<AddForce>().front();
    EXPECT_EQ(coin->sotien, 3) << "worth a big drumstick";
    EXPECT_EQ(coin->picture->sprite(), coin->looks[2]) << "and it looks like one";
    ClearDrops();

    UnlockOnly({4});
    // The presents are not cleared between the draws, so the five add up and each must be of the
    // one owned fighter.
    for (int i = 0; i < 5; ++i) drops->RandomOfPresent();
    EXPECT_EQ(Presents("type4").size(), 5u);
    ClearDrops();

    UnlockOnly({0, 1, 2, 3, 4, 5, 6});
    std::set<std::string> kinds;
    // Sixty draws among seven kinds: if the draw is even, one is missed in fewer than one run in a
    // thousand. Each present is switched off after it has been noted.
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
    // Level index 3 is the last with the fixed 10 s, and index 4 the first with 15 to 19 s.
    // Endless mode takes the longer range even at index 0.
    const Case cases[] = {{GameMode::Campaign, 0, 10.0f, 10.0f}, {GameMode::Campaign, 3, 10.0f, 10.0f},
                          {GameMode::Campaign, 4, 15.0f, 19.0f}, {GameMode::Endless, 0, 15.0f, 19.0f}};
    for (const Case& c : cases) {
        manager->SetMode(c.mode);
        manager->SetLevel(c.level);
        // The longer delay is random, so it is drawn twenty times and checked for range and whole
        // seconds.
        for (int i = 0; i < 20; ++i) {
            const float delay = drops->TimedPresentDelay();
            EXPECT_GE(delay, c.min);
            EXPECT_LE(delay, c.max);
            EXPECT_EQ(delay, static_cast<float>(static_cast<int>(delay))) << "whole seconds";
        }
    }
    manager->SetMode(GameMode::Campaign);
    drops->isMiniBoss = true;
    // The delay is twice this value, 5 s, though the last row left level index 0, which would
    // otherwise give 10 s.
    drops->delay_each_turn_fire = 2.5f;
    EXPECT_FLOAT_EQ(drops->TimedPresentDelay(), 5.0f) << "a mini-boss fight hurries the presents";
}

TEST_F(DropsTest, AfterABossStopsNoTimedPresentFallsAgain) {
    UnlockOnly({0, 1});
    // Asks for the timer again, which SetUp had stopped.
    drops->isrd = true;
    // Long enough for the present at 10 s and too short for a second at 20 s.
    StepSeconds(10.5);
    // Either of the two owned fighters may be drawn, so the two counts are added.
    EXPECT_EQ(Presents("type0").size() + Presents("type1").size(), 1u) << "level 1 gives a timed present after 10 s";
    ClearDrops();
    drops->StopSpawPresentOnBoss();
    // Longer than the longest delay of 19 s, so a timer still running would have given something.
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
        // The coins still stand at the cap and drumsticks fall all the same, so the cap is applied
        // before this method is reached.
        drops->ThaDuiGa({0.0f, 3.0f, 0.0f});
        thrown += Drumsticks();
        // Cleared after each call, so no drumstick is counted twice.
        ClearDrops();
    }
    // 3 in 40 throw one, 2 in 40 throw two: 70 expected from 400 kills.
    EXPECT_GT(thrown, 40);
    EXPECT_LT(thrown, 110);
}

TEST_F(DropsTest, ABossDeathThrowsTenDrumsticksWorthThreeEach) {
    // Without an explosion point, the second argument is where the drumsticks appear.
    drops->ThaNhieuDuiGa(nullptr, {0.0f, 2.0f, 0.0f});
    std::vector<AddForce*> shower = sky::FindObjectsOfType<AddForce>();
    ASSERT_EQ(shower.size(), 10u);
    for (AddForce* drumstick : shower) EXPECT_EQ(drumstick->sotien, 3);
    ClearDrops();
    // A boss whose explosion shows elsewhere showers its drumsticks there.
    sky::GameObject* effect = sky::GameObject::Create("ExplosionPoint");
    effect->transform()->SetPosition({1.5f, 3.0f, 0.0f});
    drops->ThaNhieuDuiGa(effect->transform(), {0.0f, 2.0f, 0.0f});
    shower = sky::FindObjectsOfType<AddForce>();
    ASSERT_EQ(shower.size(), 10u);
    for (AddForce* drumstick : shower) {
        // Read without a step in between, so the drumsticks are still exactly where they were
        // thrown from.
        EXPECT_NEAR(drumstick->transform()->position().x, 1.5f, 1e-4f);
        EXPECT_NEAR(drumstick->transform()->position().y, 3.0f, 1e-4f);
    }
}

TEST_F(DropsTest, ADrumstickOnTheFighterPaysItsValueOnce) {
    Game::Core::PlayerController* player = Game::Core::PlayerController::Instance();
    player->ActiveFighter();
    player->transform()->SetPosition({0.0f, -2.0f, 0.0f});
    auto* control = Game::Core::GameplayControl::Instance();
    control->SetCoin(0);
    // Look 0 is the plain drumstick worth 1 coin.
    AddForce* drumstick = drops->ThrowDrumstick({0.0f, -2.0f, 0.0f}, 0);
    ASSERT_NE(drumstick, nullptr);
    // Without the speed of the throw it stays on the fighter, where it can be collected.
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
    // Gives each of the nine kinds a chance, so a zero afterwards must have been written by the
    // spawner.
    record.mypresent = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    shower->SetupFromRecord(record, Game::Core::Meteorite_DifficultConfig{1, 1, 1, 1, 1, 1, 1, 1, 1}, 2, 0);
    shower->RunIMethorInGame();
    // Fighter 4 is locked, so its chance is 0 in the spawner's list, while the record passed in
    // and the level's data keep theirs.
    EXPECT_FLOAT_EQ(shower->xaxsuat_raqua[4], 0.0f);
    EXPECT_FLOAT_EQ(record.mypresent[4], 1.0f);
    EXPECT_EQ(data->Data[2].meteorite.front().mypresent, before);
    shower->Stop();
}

}  // namespace

namespace {

// Fighter presents and coin presents (drumsticks worth 3) in play: what the timer gives. The
// level's first wave runs meanwhile, with the fighter parked aside so nothing is killed.
std::vector<MoveInLine*> FighterPresents() {
    std::vector<MoveInLine*> found;
    for (MoveInLine* present : Presents()) {
        // Leaves out pow and congdan, which the timer does not give.
        if (present->gameObject()->tag().rfind("type", 0) == 0) found.push_back(present);
    }
    return found;
}

std::vector<AddForce*> CoinPresents() {
    std::vector<AddForce*> found;
    for (AddForce* drumstick : sky::FindObjectsOfType<AddForce>()) {
        // Drumsticks from ordinary kills are worth 1, so the value alone tells the timer's coin
        // apart.
        if (drumstick->sotien == 3) found.push_back(drumstick);
    }
    return found;
}

TEST_F(DropsTest, TheLevelClockGivesTheTimedPresentOfOwnedFightersOrACoin) {
    struct Case {
        const char* what;
        std::vector<int> owned;
    };
    const Case cases[] = {{"no fighter", {}}, {"one fighter", {5}}, {"every fighter", {0, 1, 2, 3, 4, 5, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnlockOnly(c.owned);
        ClearDrops();
        // Starts the clock anew for this row; the row before it ended by stopping the timer.
        drops->isrd = true;
        // Stops half a second before the 10 s are up, and the next step of 1 s goes half a second
        // beyond.
        StepWithTheFighterAside(9.5);
        EXPECT_TRUE(FighterPresents().empty() && CoinPresents().empty()) << "nothing before the level's 10 s";
        StepWithTheFighterAside(1.0);
        if (c.owned.empty()) {
            EXPECT_TRUE(FighterPresents().empty());
            ASSERT_EQ(CoinPresents().size(), 1u);
            const AddForce* coin = CoinPresents().front();
            // One more second of falling shows whether it drifts sideways and whether it has come
            // down below y = 5.
            StepWithTheFighterAside(1.0);
            EXPECT_NEAR(coin->transform()->position().x, 0.0f, 1e-4f) << "it falls straight, into view";
            EXPECT_LT(coin->transform()->position().y, 5.0f);
        } else {
            EXPECT_TRUE(CoinPresents().empty());
            const std::vector<MoveInLine*> given = FighterPresents();
            ASSERT_EQ(given.size(), 1u);
            const std::string tag = given.front()->gameObject()->tag();
            // The last character of the tag is the fighter's number, so type5 gives 5.
            const int kind = tag.back() - '0';
            EXPECT_NE(std::find(c.owned.begin(), c.owned.end(), kind), c.owned.end()) << tag << " is owned";
            EXPECT_FLOAT_EQ(given.front()->speedy, -ManageSpawPresent::kTopFall);
        }
        drops->StopSpawPresentOnBoss();
    }
}

TEST_F(DropsTest, TheCoinCapFollowsTheLevelAndWhetherItWasPassed) {
    struct Case {
        int level;
        bool passed;
        int cap;
    };
    // Saves carry over from row to row, so the new state of a level has to come before its passed
    // state.
    const Case cases[] = {{0, false, 100}, {0, true, 15}, {10, false, 300}, {10, true, 165}};
    Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.passed ? " passed" : " new"));
        if (c.passed) save->Level_SetState(c.level, Game::Data::DifficultType::Normal, false);
        StartLevel(c.level);
        ASSERT_TRUE(WaitForBodies(8.0));
        Done_DestroyByContact* body = Alive().front();
        // The cap is read after the killing blow, from the body that died, and before another step
        // is taken.
        body->TakeDamage(1.0e7f);
        EXPECT_EQ(body->tienGioiHan, c.cap);
        // At the cap a whole wave of kills throws nothing.
        drops = ManageSpawPresent::Instance();
        // That kill may have thrown a drumstick itself, so the field is cleared before the wave is
        // tested.
        ClearDrops();
        Game::Core::GameplayControl::Instance()->SetCoin(c.cap);
        KillWave();
        EXPECT_EQ(Drumsticks(), 0);
    }
}

TEST_F(DropsTest, DrumsticksOfKillsAreWorthOneAndLookPlain) {
    // One call in eight throws something, so 200 tries are practically certain to give a
    // drumstick, and the loop stops at the first.
    for (int i = 0; i < 200 && Drumsticks() == 0; ++i) drops->ThaDuiGa({0.0f, 3.0f, 0.0f});
    ASSERT_GT(Drumsticks(), 0);
    for (const AddForce* drumstick : sky::FindObjectsOfType<AddForce>()) {
        EXPECT_EQ(drumstick->sotien, 1);
        EXPECT_EQ(drumstick->picture->sprite(), drumstick->looks[0]);
    }
}

TEST_F(DropsTest, ABossBodyCarriesItsMarkerAndItsDeathShowersTenDrumsticks) {
    struct Case {
        int id;
        bool mini;
    };
    // One full boss and one mini-boss: the marker on the body must pass the difference on to the
    // spawner.
    for (const Case& c : {Case{0, false}, Case{16, true}}) {
        SCOPED_TRACE(testing::Message() << "boss " << c.id);
        StartLevel(c.id, GameMode::Boss);
        ASSERT_TRUE(WaitForBodies(10.0));
        drops = ManageSpawPresent::Instance();
        Done_DestroyByContact* boss = nullptr;
        for (Done_DestroyByContact* body : Alive()) {
            // A boss can arrive with other bodies, so it is picked by its flag and not by its
            // place in the list.
            if (body->isBoss) boss = body;
        }
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(boss->myInfoBoss.get(), nullptr);
        EXPECT_EQ(boss->myInfoBoss->isMiniBoss, c.mini);
        EXPECT_EQ(drops->isMiniBoss, c.mini) << "the marker started with the body";
        EXPECT_FLOAT_EQ(drops->delay_each_turn_fire, 2.5f);
        // The request may still be waiting or its routine may already have begun, so either one
        // counts.
        EXPECT_TRUE(drops->isrd || drops->SpawPresentBoss.IsRunning()) << "timed presents still come";

        ClearDrops();
        // Taken before the blow, since the body cannot be relied on once it has died.
        const sky::Vec3 at = boss->transform()->position();
        boss->TakeDamage(1.0e9f);
        Step();
        const std::vector<AddForce*> shower = sky::FindObjectsOfType<AddForce>();
        EXPECT_EQ(shower.size(), 10u);
        for (const AddForce* drumstick : shower) {
            EXPECT_EQ(drumstick->sotien, 3);
            EXPECT_EQ(drumstick->picture->sprite(), drumstick->looks[2]);
            // After one step the drumsticks have barely moved, so one unit is room enough.
            EXPECT_LT((drumstick->transform()->position() - at).Length(), 1.0f) << "where the boss blew up";
        }
        EXPECT_FALSE(drops->isrd) << "the stopped boss ends the timed presents";
        ClearDrops();
        // Longer than the longest timed delay of 19 s, so a timer that had survived the boss would
        // show.
        StepSeconds(22.0);
        EXPECT_TRUE(Presents().empty());
    }
}

TEST_F(DropsTest, AFighterIsIntroducedOnceAtItsLevelAndWaveWhileStillLocked) {
    // Fighter4 is introduced at the second wave of level 6 (index 5).
    UnlockOnly({0});
    // Fighters and levels are counted from 0, so index 5 is level 6 and kind 3 is Fighter4.
    PlayToWave(5, 2);
    EXPECT_EQ(Presents("type3").size(), 1u);
    EXPECT_TRUE(ManageSpawPresent::isGiven);
    // The introduction raises the damage factor of that fighter to 1.6; for an owner it stays at
    // 1.0, as checked below.
    EXPECT_FLOAT_EQ(drops->DameGivePresentToIntroduce[3], 1.6f);
    ClearDrops();
    // A second request in the same level finds the static flag set and gives nothing.
    drops->SpawFighterIntroduce();
    EXPECT_TRUE(Presents("type3").empty()) << "one introduction per level";

    // An owner of Fighter4 gets no introduction.
    UnlockOnly({0, 3});
    PlayToWave(5, 2);
    EXPECT_FALSE(ManageSpawPresent::isGiven) << "cleared again by the new scene";
    EXPECT_TRUE(Presents("type3").empty());
    EXPECT_FLOAT_EQ(drops->DameGivePresentToIntroduce[3], 1.0f);
}

TEST_F(DropsTest, APlayerWhoPassedOnlyTheFirstLevelGetsAPowerPresentAtTheFirstWave) {
    Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
    save->Level_SetState(0, Game::Data::DifficultType::Normal, false);
    // Index 0 is the first level, so 0 means one level passed and not none.
    ASSERT_EQ(save->HighestLevelPassed(), 0);
    StartLevel(1);
    ASSERT_TRUE(WaitForBodies(8.0));
    EXPECT_EQ(Presents("pow").size(), 1u);

    // With a second level passed the player no longer counts as a beginner, and the next level
    // starts without the gift.
    save->Level_SetState(1, Game::Data::DifficultType::Normal, false);
    StartLevel(2);
    ASSERT_TRUE(WaitForBodies(8.0));
    EXPECT_TRUE(Presents("pow").empty()) << "later players do without";
}

TEST_F(DropsTest, TheFreeDailyTierGetsAnAssistPresentEveryTenSeconds) {
    Game::Save::DailySave* daily = Game::Save::PlayerSave::Instance()->DAILY();
    ASSERT_NE(daily, nullptr);
    // The X2 tier is the free one. Spaw reads the tier when it is called, so it has to come after
    // this line.
    daily->SetRaidState(Game::Data::BounsType::X2);
    manager->SetMode(GameMode::DailyChallenger);
    drops->Spaw();
    EXPECT_TRUE(drops->isHelpDailyChallengerFree);
    // Puts the assist clock at zero, so the steps below are measured from here: nothing at 9.9 s,
    // one present by 10.2 s.
    drops->Add = 0.0f;
    StepSeconds(9.9);
    EXPECT_TRUE(Presents().empty());
    StepSeconds(0.3);
    // Which of the two kinds falls is not fixed, so they are counted together.
    const size_t given = Presents("pow").size() + Presents("congdan").size();
    EXPECT_EQ(given, 1u);
    EXPECT_EQ(Presents().size(), given) << "only bullet or power presents";

    manager->SetState(Game::Core::GameState::Pause);
    ClearDrops();
    // More than a full period of 10 s, so a clock that ran on during the pause would have given a
    // present.
    StepSeconds(12.0);
    EXPECT_TRUE(Presents().empty()) << "paused, the clock holds";

    manager->SetState(Game::Core::GameState::Playing);
    daily->SetRaidState(Game::Data::BounsType::X4);
    // Calling it again after the tier has changed switches the help off.
    drops->Spaw();
    EXPECT_FALSE(drops->isHelpDailyChallengerFree) << "a bought tier gets no help";
}

TEST_F(DropsTest, ADrumstickTouchingTheShieldedFighterPaysOnce) {
    Game::Core::PlayerController* player = PlaceFighter({0.0f, -2.0f, 0.0f});
    ASSERT_NE(player->GetShield(), nullptr);
    // The shield and the hit circle now cover the same spot and could both touch the drumstick.
    // Paying for each would give 6 coins instead of 3.
    player->GetShield()->Active();
    auto* control = Game::Core::GameplayControl::Instance();
    control->SetCoin(0);
    AddForce* drumstick = drops->ThrowDrumstick({0.0f, -2.0f, 0.0f}, 2);
    ASSERT_NE(drumstick, nullptr);
    drumstick->myRigibody->SetVelocity({0.0f, 0.0f});
    StepSeconds(1.0);
    EXPECT_EQ(control->Coin(), 3);
}

TEST_F(DropsTest, TheGemShowerSendsOneGemToTheFighterAndCreditsNothing) {
    PlaceFighter({1.0f, -3.0f, 0.0f});
    Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
    const int gems = save->Gem();
    drops->ShowGemEgect();
    // Stops just short of the 3 s wait; the loop then looks at up to 12 single frames, 0.2 s, to
    // catch the gem in its first one.
    StepSeconds(2.9);
    EXPECT_TRUE(sky::FindObjectsOfType<MoveGem>().empty()) << "the gem waits 3 s";
    std::vector<MoveGem*> flying;
    for (int i = 0; i < 12 && flying.empty(); ++i) {
        Step();
        flying = sky::FindObjectsOfType<MoveGem>();
    }
    ASSERT_EQ(flying.size(), 1u);
    MoveGem* gem = flying.front();
    EXPECT_TRUE(gem->isRun);
    EXPECT_EQ(gem->transform()->parent(), drops->transform());
    // Kept from the first frame in which the gem exists, so it serves both as the starting point
    // and as the measure for getting closer.
    const sky::Vec3 first = gem->transform()->position();
    EXPECT_LT((first - sky::Vec3{0.0f, 2.0f, 0.0f}).Length(), 0.2f) << "it starts above the middle";
    StepSeconds(0.25);
    const sky::Vec3 target{1.0f, -3.0f, 0.0f};
    EXPECT_LT((gem->transform()->position() - target).Length(), (first - target).Length()) << "it homes in";
    StepSeconds(3.0);
    EXPECT_TRUE(sky::FindObjectsOfType<MoveGem>().empty()) << "gone on reaching the fighter";
    // The gem is for show: the saved count is the same as before the shower.
    EXPECT_EQ(save->Gem(), gems);
}

TEST_F(DropsTest, ACoinIsDrawnOntoTheFighterThatTouchesItAndCreditsNothing) {
    // The claim is reported through the debug log at information level, so both switches have to
    // be on for the message to be found. They outlast the test and are set back at its end.
    RVDebug::Show();
    sky::Log::SetMinLevel(sky::LogLevel::Info);
    PlaceFighter({0.0f, -1.0f, 0.0f});
    auto* control = Game::Core::GameplayControl::Instance();
    control->SetCoin(0);
    // The coin starts about 0.42 units from the fighter, close enough to touch it, and has 60
    // frames to be drawn in.
    sky::GameObject* coin = sky::Instantiate(*sky::Templates::Get(HazardTemplates::kCoin), {0.3f, -0.7f, 0.0f},
                                             sky::Quat::Identity());
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(coin->GetComponent<DropCoin>(), nullptr);
    bool gone = false;
    for (int i = 0; i < 60 && !gone; ++i) {
        Step();
        gone = sky::FindObjectsOfType<DropCoin>().empty();
    }
    EXPECT_TRUE(gone) << "claimed by the fighter";
    EXPECT_TRUE(LogContains("BE CLAIMED"));
    // Being claimed ends the coin but adds nothing to the count.
    EXPECT_EQ(control->Coin(), 0);
    sky::Log::SetMinLevel(sky::LogLevel::Warning);
    RVDebug::Hide();
}

TEST_F(DropsTest, TheBasicWaveReadsItsPresentChancesFromACopy) {
    UnlockOnly({0});
    const Game::Data::TempLevelData* data = Runner()->dataCampaign;
    ASSERT_NE(data, nullptr);
    const std::vector<float> before = data->Data[0].basic.front().mypresent;
    StartWaves();
    ASSERT_TRUE(WaitForBodies(8.0));
    const InfoWave* wave = Spawner();
    // Kinds 3 to 6 belong to locked fighters, so their chances in the wave's own list are 0.
    for (int k = 3; k <= 6; ++k) EXPECT_FLOAT_EQ(wave->xaxsuat_raqua[static_cast<size_t>(k)], 0.0f) << "kind " << k;
    // Compared with the copy taken before the waves began, which shows that the zeros were not
    // written into the shared level data.
    EXPECT_EQ(data->Data[0].basic.front().mypresent, before) << "the level's record is untouched";
}

}  // namespace
