/*
 * Checks how the game manager turns the player's choices into a mode, level, difficulty, boss and
 * fighter, and which of those choices start a level at once. The tests set the save and the
 * manager, make a choice, then read the manager back or step frames to see whether the gameplay
 * scene arrives. How many levels have been passed matters throughout: with none passed a campaign
 * choice goes straight into the first level, otherwise it only records what was chosen.
 */
#include <gtest/gtest.h>

#include "game/data/BossData.h"
#include "game/data/BounsType.h"
#include "game/data/ItemType.h"
#include "game/save/SaveLinks.h"
#include "tests/game/core/flow_fixture.h"

namespace {

using Game::Core::GameMode;
using Game::Core::GameState;
using Game::Data::DifficultType;
using Game::Data::ItemType;

class ManagerTest : public flowtest::FlowTest {
protected:
    // The base set-up has to run first, since Keep works on what it prepares.
    void SetUp() override {
        FlowTest::SetUp();
        Keep();
    }
    // A scene change was asked for: the loading screen of a scene, or the scene manager at once.
    bool GameplayRequested() {
        // Steps up to 200 frames and gives false if the scene never arrives. It really moves to
        // the gameplay scene, so checks that nothing has started must come before it.
        Step(2);
        return engine->StepUntil([&] { return SceneName() == "GameplayScene"; }, 200);
    }
};

// Neither the level set earlier (9) nor the one passed in (12) counts while no level is passed;
// both give way to 0.
TEST_F(ManagerTest, ANewPlayerPlaysTheFirstLevelAtOnceWhateverTheChoice) {
    Manager()->SetLevel(9);
    Manager()->ChooseGameMode(GameMode::Campaign, DifficultType::Hard, 12);
    EXPECT_EQ(Manager()->Level(), 0);
    EXPECT_EQ(Manager()->Difficult(), DifficultType::Hard) << "the difficulty passed in is kept";
    EXPECT_EQ(Manager()->Mode(), GameMode::Campaign);
    EXPECT_TRUE(GameplayRequested());
}

// A negative level means keep the current one, so 5 stays, while 8 replaces it. Three seconds of
// frames then give a wrongly requested scene time to appear.
TEST_F(ManagerTest, AReturningPlayersCampaignChoiceKeepsOrSetsTheLevelAndStartsNothing) {
    PassLevels(2);
    Manager()->SetLevel(5);
    Manager()->ChooseGameMode(GameMode::Campaign, DifficultType::Hard, -1);
    EXPECT_EQ(Manager()->Level(), 5);
    Manager()->ChooseGameMode(GameMode::Campaign, DifficultType::Normal, 8);
    EXPECT_EQ(Manager()->Level(), 8);
    Step(3 * kFps);
    EXPECT_NE(SceneName(), "GameplayScene") << "the equipment screen starts the level";
}

// Two conditions must hold for the move: an id of 16 or more and an unlock level of at least 30.
// Boss 3 fails the first, so the level stays 4 whatever its unlock level is.
TEST_F(ManagerTest, AMiniBossUnlockedLateMovesTheLevelToThirty) {
    const auto* bosses = Game::Data::BossData::Asset.Value();
    ASSERT_NE(bosses, nullptr);
    for (int id : {3, 16, 20, 29}) {
        // Set again on every pass, or a 30 left by one boss would hide a missing move for the
        // next.
        Manager()->SetLevel(4);
        Manager()->ChooseGameMode(GameMode::Boss, DifficultType::Normal, id);
        const int expected = id >= 16 && bosses->GetBoss(id).LevelUnlock >= 30 ? 30 : 4;
        EXPECT_EQ(Manager()->Level(), expected) << "boss " << id;
        EXPECT_EQ(Manager()->BossID(), id);
    }
    // The loop ended on boss 29, so that is the id a negative choice must leave in place.
    Manager()->ChooseGameMode(GameMode::Boss, DifficultType::Normal, -1);
    EXPECT_EQ(Manager()->BossID(), 29) << "a negative id keeps the boss";
}

// X4 and None only record the mode and difficulty, while X2 also starts the level. X2 is tried
// last because once the gameplay scene is loaded the checks that it is absent could no longer
// pass.
TEST_F(ManagerTest, ADailyChallengeStartsOnlyFromTheSecondTier) {
    for (auto state : {Game::Data::BounsType::X4, Game::Data::BounsType::None}) {
        Daily()->SetRaidState(state);
        Manager()->ChooseGameMode(GameMode::DailyChallenger, DifficultType::Hell, -1);
        EXPECT_EQ(Manager()->Mode(), GameMode::DailyChallenger);
        EXPECT_EQ(Manager()->Difficult(), DifficultType::Hell);
        Step(3);
        EXPECT_NE(SceneName(), "GameplayScene");
    }
    Daily()->SetRaidState(Game::Data::BounsType::X2);
    Manager()->ChooseGameMode(GameMode::DailyChallenger, DifficultType::Normal, -1);
    EXPECT_TRUE(GameplayRequested());
}

TEST_F(ManagerTest, ChosenItemsAreAListWithoutRepeats) {
    EXPECT_FALSE(Manager()->CheckIfItemBeUsed(ItemType::Heart)) << "before any choice";
    EXPECT_EQ(Manager()->GetItemBeUsed(ItemType::Heart), 0);
    Manager()->UseItem(ItemType::Heart);
    // The second use must not add a second entry, or the single removal below would leave one
    // behind.
    Manager()->UseItem(ItemType::Heart);
    EXPECT_TRUE(Manager()->CheckIfItemBeUsed(ItemType::Heart));
    Manager()->RemoveItem(ItemType::Heart);
    EXPECT_FALSE(Manager()->CheckIfItemBeUsed(ItemType::Heart)) << "one removal takes the only entry";
    // Removing an item that was never chosen must do no harm.
    Manager()->RemoveItem(ItemType::Rocket);
    Manager()->UseItem(ItemType::B);
    Manager()->ClearUsed();
    EXPECT_FALSE(Manager()->CheckIfItemBeUsed(ItemType::B));
}

// The start fighter is a zero-based id, so Fighter3 with Fighter5 gives 2 and Fighter3 is the one
// removed. Fighter1 counts only when it is alone: together with Fighter2 the start is 1 and
// Fighter2 is removed. With nothing chosen the start is 0 and the removal has nothing to take.
TEST_F(ManagerTest, TheStartFighterIsTheLowestChosenAndIsTheOneRemoved) {
    struct Case {
        std::vector<ItemType> chosen;
        int start;
        ItemType removed;
    };
    const Case cases[] = {
        {{}, 0, ItemType::None},
        {{ItemType::Fighter3, ItemType::Fighter5}, 2, ItemType::Fighter3},
        {{ItemType::Fighter7}, 6, ItemType::Fighter7},
        {{ItemType::Fighter1, ItemType::Fighter2}, 1, ItemType::Fighter2},
        {{ItemType::Fighter1}, 0, ItemType::Fighter1},
    };
    for (const Case& c : cases) {
        Manager()->ClearUsed();
        for (ItemType t : c.chosen) Manager()->UseItem(t);
        EXPECT_EQ(Manager()->GetStartFighter(), c.start);
        Manager()->RemoveStartFighter();
        for (ItemType t : c.chosen) {
            EXPECT_EQ(Manager()->CheckIfItemBeUsed(t), t != c.removed) << static_cast<int>(t);
        }
    }
}

// Begins from Lose to show that a finished level's state does not carry over; Setup is in place as
// soon as StartGame returns, before the scene loads.
TEST_F(ManagerTest, StartGameHoldsTheStateInSetupAndLoadsTheLevel) {
    Manager()->SetState(GameState::Lose);
    Manager()->StartGame();
    EXPECT_EQ(Manager()->State(), GameState::Setup);
    EXPECT_TRUE(GameplayRequested());
}

// The hook must give the current mode on each call, so switching back to campaign has to turn it
// off again.
TEST_F(ManagerTest, TheDailyRunHookOfTheFighterDataFollowsTheMode) {
    Manager()->SetMode(GameMode::DailyChallenger);
    EXPECT_TRUE(Game::Save::SaveLinks::IsDailyChallengerRun());
    Manager()->SetMode(GameMode::Campaign);
    EXPECT_FALSE(Game::Save::SaveLinks::IsDailyChallengerRun());
}

}  // namespace
