/*
 * Plays levels through the real level and manager objects and checks what a death, a victory, a
 * defeat, a pause or a power pickup leaves behind. A typical test sets the save up first, calls
 * Play to start a level with stub popups, then drives it with Die, Victory or Defeat and moves the
 * clock with Seconds. Results are read from the game state, the player's coins, the logged level
 * results and the counters on the stubs. Timed rules are checked just before and just after the
 * moment they fall due, so changing a duration in the game means moving both waits. Save progress
 * has to be set before Play, because the level takes its lives, bullets and revivals from it as it
 * starts.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/core/CurrencyCalculator.h"
#include "game/data/BounsType.h"
#include "game/data/ItemType.h"
#include "game/data/VipData.h"
#include "game/player/PlayerController.h"
#include "game/save/TimeSystem.h"
#include "tests/game/core/flow_fixture.h"

namespace {

using flowtest::StubPopup;
using Game::Core::GameMode;
using Game::Core::GameState;
using Game::Data::DifficultType;
using Game::Data::ItemType;
using Game::UI::Popup::PopupType;

// The number of revivals expected in the modes that sell them: the VIP benefit cut down to a whole
// number, plus one. With no VIP data or no such benefit the value is 0 and the result is 1; a
// benefit of 2 would give 3. Computing it here keeps the tables right whatever VIP level the test
// save has.
int VipRevivals() {
    const auto* vip = Game::Data::VipData::Asset.Value();
    const float value = vip != nullptr && vip->HasBenefit(Game::Data::VipBenefitType::MoreRespawnByGems)
                            ? vip->GetBenefitValue(Game::Data::VipBenefitType::MoreRespawnByGems)
                            : 0.0f;
    return static_cast<int>(value) + 1;
}

// Shared set-up for the level tests. Play assigns the three stub pointers again for every level it
// starts, so a test that plays several levels must read them after the latest Play and not keep
// copies. They are null until the first Play.
class LevelTest : public flowtest::FlowTest {
protected:
    // A level of the mode with stand-ins for the level's popups, its fighter in play.
    void Play(GameMode mode, int level, bool waitEntry = true) {
        StartLevel(mode, level);
        endGame = AddStub(PopupType::EndGame);
        bonus = AddStub(PopupType::BounsReward);
        revival = AddStub(PopupType::Revival);
        // The rating prompt and the game promotion stay out of the way unless a test asks for them.
        AddStub(PopupType::Rate);
        AddStub(PopupType::PushGame);
        // The level's own end offers stand aside for stand-ins that never decide to show.
        for (PopupType offer : {PopupType::Offer, PopupType::Donate, PopupType::RemoveAds}) AddStub(offer);
        // The entry takes 4 s, so 4.1 s lands just inside play. Tests that look at the entry
        // itself pass false and move the clock on their own.
        if (waitEntry) Seconds(4.1);
    }
    // A missing fighter counts as not live, so a test can ask at any moment of a respawn without a
    // null check.
    static bool FighterLive() {
        auto* player = Game::Core::PlayerController::Instance();
        return player != nullptr && player->IsLive();
    }
    static GameState State() { return Manager()->State(); }
    // The fighter is shot down, as its own death reports it.
    static void Die() {
        // The fighter is taken out of play before the level hears of the death, so the level never
        // handles a death while the old fighter is still live.
        if (auto* player = Game::Core::PlayerController::Instance()) player->DeactiveFighter();
        Level()->PlayerDead();
    }

    StubPopup* endGame = nullptr;
    StubPopup* bonus = nullptr;
    StubPopup* revival = nullptr;
};

// Runs one level per mode with the same choices made beforehand, so a difference between rows
// comes from the mode, or from the raid state in the daily rows. The Fighter3 item and start
// fighter 4 are both set every time, and the fighter column shows which of the two the mode
// listens to.
TEST_F(LevelTest, EachModeSetsUpItsFighterLivesBulletsAndRevivals) {
    struct Case {
        const char* name;
        GameMode mode;
        Game::Data::BounsType raid;
        int fighter;
        int life;
        int bullet;
        int maxRevival;
    };
    const int vip = VipRevivals();
    // Fighter ids count from zero: campaign takes the Fighter3 item and gets 2, the test flight
    // and the daily runs take the start fighter 4, and boss and test wave ignore both and get 0.
    // In the daily rows the raid state is one step past the tier in the name, so X2 goes with the
    // normal tier and no revival, X4 with one and None with two.
    const Case cases[] = {
        {"campaign", GameMode::Campaign, Game::Data::BounsType::X2, 2, 0, 1, vip},
        {"boss ignores the chosen fighter", GameMode::Boss, Game::Data::BounsType::X2, 0, 0, 13, vip},
        {"test flight", GameMode::TestFighter, Game::Data::BounsType::X2, 4, 10000, 10, 0},
        {"daily normal tier", GameMode::DailyChallenger, Game::Data::BounsType::X2, 4, 0, 11, 0},
        {"daily x2 tier", GameMode::DailyChallenger, Game::Data::BounsType::X4, 4, 1, 11, 1},
        {"daily x4 tier", GameMode::DailyChallenger, Game::Data::BounsType::None, 4, 1, 11, 2},
        {"test wave", GameMode::TestWave, Game::Data::BounsType::X2, 0, 0, 1, vip},
    };
    Keep();
    PassLevels(2);
    for (const Case& c : cases) {
        Daily()->SetRaidState(c.raid);
        // The chosen items outlive a level, so they are cleared to give each row exactly one item.
        Manager()->ClearUsed();
        Manager()->UseItem(ItemType::Fighter3);
        Manager()->SetStartFighterId(4);
        // The entry is not waited for here, because the Setup state can only be seen before its 4
        // s are over.
        Play(c.mode, 3, false);
        EXPECT_EQ(Level()->FighterId(), c.fighter) << c.name;
        EXPECT_EQ(Level()->Life(), c.life) << c.name;
        EXPECT_EQ(Level()->Bullet(), c.bullet) << c.name;
        EXPECT_EQ(Level()->MaxRevival(), c.maxRevival) << c.name;
        if (c.mode == GameMode::DailyChallenger) {
            EXPECT_EQ(Manager()->BossID(), Daily()->RaidBossId()) << c.name;
        }
        EXPECT_EQ(State(), GameState::Setup) << c.name;
        Seconds(4.1);
        EXPECT_EQ(State(), GameState::Playing) << c.name << ": the entry takes 4 s";
    }
}

// Follows one level through the whole order of losses: the spare life first, then each revival,
// then defeat. Two levels are passed beforehand because a player who has not passed the first one
// dies for free and would never reach the offer.
TEST_F(LevelTest, ADeathCostsASpareLifeThenOffersTheRevivalThenLoses) {
    Keep();
    PassLevels(2);
    Manager()->UseItem(ItemType::Heart);
    Play(GameMode::Campaign, 2);
    ASSERT_EQ(Level()->Life(), 1) << "the Heart booster";
    Die();
    EXPECT_EQ(Level()->Life(), 0);
    EXPECT_EQ(State(), GameState::Setup) << "the level waits for the fighter";
    EXPECT_EQ(revival->shows, 0) << "a spare life needs no revival";
    // The respawn is due 2 s after the death: at 1.9 s the fighter must still be away, at 2.1 s it
    // must be back.
    Seconds(1.9);
    EXPECT_FALSE(FighterLive());
    Seconds(0.2);
    EXPECT_TRUE(FighterLive()) << "back after 2 s";
    EXPECT_EQ(State(), GameState::Playing);

    // Uses up every revival the level grants. With a VIP benefit of 0 this is a single round; each
    // further point of the benefit adds one.
    for (int r = 0; r < Level()->MaxRevival(); ++r) {
        Die();
        EXPECT_EQ(revival->shows, r + 1) << "no spare life left: the revival offer";
        Level()->Revival();
        Level()->Revival();  // a second report of the same payment
        EXPECT_EQ(Level()->RevivalTime(), r + 1) << "one payment, one revival";
        Seconds(2.1);
        EXPECT_EQ(State(), GameState::Playing);
    }
    // Defeat comes within the call that reports the death, so no time has to pass before the
    // checks.
    Die();
    EXPECT_EQ(State(), GameState::Lose) << "no revival left";
    EXPECT_EQ(endGame->shows, 1);
    EXPECT_EQ(Level()->CoinEndGame(), 0) << "a defeat pays nothing";
}

// No level is passed here, and that is the condition for free deaths. Each one brings the fighter
// back after the usual 2 s with no life spent and no offer shown, and Life stays at 0 instead of
// going negative.
TEST_F(LevelTest, APlayerWhoNeverPassedTheFirstLevelDiesForFree) {
    Play(GameMode::Campaign, 0);
    for (int i = 0; i < 5; ++i) {
        Die();
        Seconds(2.1);
        EXPECT_EQ(State(), GameState::Playing) << "death " << i;
    }
    EXPECT_EQ(revival->shows, 0);
    EXPECT_EQ(endGame->shows, 0);
    EXPECT_EQ(Level()->Life(), 0);
}

// The Heart gives a spare life, so the respawn follows without a revival. Starting from 1, the
// death leaves 0 and the respawn lifts it to max(1, 0) = 1; starting from 3, it would drop to 2
// and stay there.
TEST_F(LevelTest, ACampaignDeathDropsABulletLevelThatTheRespawnRaisesBackToOne) {
    Keep();
    PassLevels(2);
    Manager()->UseItem(ItemType::Heart);
    Play(GameMode::Campaign, 2);
    const int start = Level()->Bullet();
    Die();
    EXPECT_EQ(Level()->Bullet(), start - 1);
    Seconds(2.1);
    EXPECT_EQ(Level()->Bullet(), std::max(1, start - 1));
}

// The victory arrives while the 2 s respawn is still pending. Waiting 2.5 s lets that respawn come
// due, and it must not set the state back to Playing; the late Defeat must not replace the win
// either.
TEST_F(LevelTest, AVictoryDuringARespawnStaysAVictory) {
    Keep();
    PassLevels(2);
    Manager()->UseItem(ItemType::Heart);
    Play(GameMode::Campaign, 2);
    Die();
    Level()->Victory();
    EXPECT_EQ(State(), GameState::Win);
    Seconds(2.5);
    EXPECT_EQ(State(), GameState::Win) << "the respawn does not reopen a won level";
    Level()->Defeat();
    EXPECT_EQ(State(), GameState::Win) << "a level ends once";
}

// The pause starts 1 s into the entry and the clock then runs to 4.5 s, past the 4 s at which the
// entry would normally switch to Playing. The state must still be Pause then.
TEST_F(LevelTest, APauseDuringTheEntryIsLeftForThePauseToEnd) {
    Play(GameMode::Campaign, 0, false);
    Seconds(1.0);
    Manager()->SetState(GameState::Pause);
    Seconds(3.5);
    EXPECT_EQ(State(), GameState::Pause);
}

// The waits that count are 5 + 4.8 = 9.8 s, still on, and 10.2 s, off. The 20 s in between run at
// time scale 0 and must add nothing, although they are twice the whole duration.
TEST_F(LevelTest, PowerModeLastsTenSecondsOfGameTimeAndAPauseHoldsIt) {
    Play(GameMode::Campaign, 0);
    Level()->Pow();
    EXPECT_TRUE(Level()->IsPow());
    Seconds(5.0);
    sky::Time::SetTimeScale(0.0f);
    Seconds(20.0);
    EXPECT_TRUE(Level()->IsPow()) << "a pause holds power mode";
    // Time has to run again before the next waits, or the remaining 5 s would never be used up.
    sky::Time::SetTimeScale(1.0f);
    Seconds(4.8);
    EXPECT_TRUE(Level()->IsPow());
    Seconds(0.4);
    EXPECT_FALSE(Level()->IsPow());
}

// The second pickup at 8 s moves the end from 10 s to 18 s. At 16 s power mode is on only because
// of it, and at 18.2 s it is off, which shows the time is replaced; added together, the two would
// last until 20 s.
TEST_F(LevelTest, ASecondPowerPickupRestartsTheDuration) {
    Play(GameMode::Campaign, 0);
    Level()->Pow();
    Seconds(8.0);
    Level()->Pow();
    Seconds(8.0);
    EXPECT_TRUE(Level()->IsPow());
    Seconds(2.2);
    EXPECT_FALSE(Level()->IsPow());
}

// One row of the pay-out test. Levels count from zero, collected is the coins picked up in the
// level, and paid is the whole sum expected, with those coins included.
struct PayCase {
    const char* name;
    int level;
    bool passedBefore;
    int collected;
    bool pass;
    bool doubler;
    int paid;
};

// The rows cross a first clear with a replay and the monthly pass with the coin doubler. In the
// replay without a bonus, 7 of the 132 coins are the collected ones and 125 are the level's
// reward.
TEST_F(LevelTest, AVictoryPaysTheRewardAndTheCollectedCoinsWithThePassAndTheDoubler) {
    const PayCase cases[] = {
        {"new level with pass and doubler", 0, false, 30, true, true, 2592},
        {"replayed level, no bonus", 0, true, 7, false, false, 132},
        {"new level 10, pass only", 10, false, 5, true, false, 3066},
        {"replay of level 10, doubler only", 10, true, 0, false, true, 550},
    };
    for (const PayCase& c : cases) {
        Keep();
        // The reset comes before the row's progress, doubler and pass are set, so nothing from the
        // row before changes the sum.
        Player()->ResetSave();
        // One more than the level's index, so that the level about to be played is itself among
        // the passed ones.
        if (c.passedBefore) PassLevels(c.level + 1);
        Player()->SetX2Coin(c.doubler);
        // The pass is switched by its date alone: 20 days ahead makes it active, 20 days back
        // makes it expired.
        Player()->SetMonthlyPassDateBuy(c.pass ? Tovrin::Collection::TimeSystem::Now().AddDays(20)
                                               : Tovrin::Collection::TimeSystem::Now().AddDays(-20));
        levelLogs.clear();
        Play(GameMode::Campaign, c.level);
        Level()->SetCoin(c.collected);
        const int before = Player()->Coin();
        // The end is reported twice on purpose; the second report must neither pay nor log again.
        Level()->Victory();
        Level()->Victory();
        EXPECT_EQ(Level()->CoinEndGame(), c.paid) << c.name;
        EXPECT_EQ(Player()->Coin() - before, c.paid) << c.name << ": paid once";
        EXPECT_TRUE(Player()->Level_CheckPassed(c.level, DifficultType::Normal)) << c.name;
        EXPECT_EQ(Level()->WasNewLevel(), !c.passedBefore) << c.name;
        ASSERT_EQ(levelLogs.size(), c.passedBefore ? 0u : 1u) << c.name << ": telemetry on a first clear only";
        if (!c.passedBefore) {
            // The log counts levels from one, the game from zero.
            EXPECT_EQ(levelLogs[0].level, c.level + 1);
            EXPECT_EQ(levelLogs[0].difficulty, "normal");
            EXPECT_EQ(levelLogs[0].status, "pass");
            EXPECT_EQ(levelLogs[0].where, "Campaign");
        }
    }
}

// Levels here count from zero, so indexes 0, 2, 3 and 7 are levels one, three, four and eight. The
// bonus reward is due 0.5 s after the pause, so it is checked 0.4 s and 0.6 s after it: for level
// 0 that is 6.4 s and 6.6 s.
TEST_F(LevelTest, TheVictoryFlightWaitsSixSecondsOnLevelsOneThreeAndEveryFourthElseFour) {
    struct Case {
        int level;
        double pause;
    };
    const Case cases[] = {{0, 6.0}, {1, 4.0}, {2, 6.0}, {3, 6.0}, {4, 4.0}, {5, 4.0}, {6, 4.0}, {7, 6.0}};
    for (const Case& c : cases) {
        Keep();
        Player()->ResetSave();
        PassLevels(c.level);
        Play(GameMode::Campaign, c.level);
        Level()->Victory();
        Seconds(c.pause + 0.4);
        EXPECT_EQ(bonus->shows, 0) << "level " << c.level << ": the flight first";
        Seconds(0.2);
        EXPECT_EQ(bonus->shows, 1) << "level " << c.level << ": the bonus reward 0.5 s after the flight";
        EXPECT_EQ(endGame->shows, 0) << "the end game waits for the bonus reward";
        bonus->Hide();
        Step(2);
        EXPECT_EQ(endGame->shows, 1) << "level " << c.level;
    }
}

// The offers are asked one by one and the first willing one ends the asking. The stubs count being
// asked (checks) apart from being shown (shows), which is how the order is proved: an offer behind
// the willing one must have no checks at all.
TEST_F(LevelTest, TheEndOfLevelChainShowsTheFirstOfferThatDecidesToShowThenTheEndGame) {
    struct Case {
        const char* name;
        bool win;
        std::vector<PopupType> willing;  // offers that decide to show
        PopupType expected;              // the offer that shows, None for straight to the end game
        std::vector<PopupType> notAsked;
    };
    // Most rows make two offers willing so that the order decides. After a win Rate comes before
    // RemoveAds and Donate before Offer; after a loss Offer comes before Donate, and Rate is not
    // asked even when it is willing.
    const Case cases[] = {
        {"win, rating first", true, {PopupType::Rate, PopupType::RemoveAds}, PopupType::Rate, {PopupType::PushGame}},
        {"win, donation", true, {PopupType::Donate, PopupType::Offer}, PopupType::Donate, {PopupType::Offer}},
        {"loss, pack offer", false, {PopupType::Offer, PopupType::Donate}, PopupType::Offer,
         {PopupType::Rate, PopupType::Donate}},
        {"loss, remove ads", false, {PopupType::RemoveAds, PopupType::Rate}, PopupType::RemoveAds, {PopupType::Rate}},
        {"nobody shows", true, {}, PopupType::None, {}},
    };
    const PopupType offers[] = {PopupType::Rate, PopupType::PushGame, PopupType::Offer, PopupType::Donate,
                                PopupType::RemoveAds};
    for (const Case& c : cases) {
        Keep();
        Player()->ResetSave();
        PassLevels(3);
        Play(GameMode::Campaign, 4);
        std::map<PopupType, StubPopup*> stubs;
        for (PopupType t : offers) {
            stubs[t] = AddStub(t);
            stubs[t]->showOnCheck = std::find(c.willing.begin(), c.willing.end(), t) != c.willing.end();
        }
        if (c.win) {
            Level()->Victory();
            // Index 4 has the 4 s flight, so the bonus reward is up at 4.5 s. It has to be showing
            // before it is hidden, since closing it is what lets the chain go on; a defeat starts
            // the chain at once.
            Seconds(4.6);
            bonus->Hide();
            Step(2);
        } else {
            Level()->Defeat();
        }
        for (PopupType t : offers) {
            EXPECT_EQ(stubs[t]->shows, t == c.expected ? 1 : 0) << c.name << ": offer " << static_cast<int>(t);
        }
        for (PopupType t : c.notAsked) EXPECT_EQ(stubs[t]->checks, 0) << c.name << ": " << static_cast<int>(t);
        // With no offer expected there is nothing to hide. Going on would look up None in the map,
        // which adds a null stub and then calls through it.
        if (c.expected == PopupType::None) {
            EXPECT_EQ(endGame->shows, 1) << c.name;
            continue;
        }
        EXPECT_EQ(endGame->shows, 0) << c.name << ": the end game follows the offer";
        stubs[c.expected]->Hide();
        EXPECT_EQ(endGame->shows, 1) << c.name;
    }
}

// First a player with only one level passed, who gets no offers, then the reminder for a daily
// gift whose double was not claimed. The daily values are set once, outside the loop, because the
// count of level ends has to carry over from one level to the next; the reminder shows at the
// second end and not again at the third.
TEST_F(LevelTest, TheFirstTwoLevelsAndTheDailyGiftReminderShapeTheChain) {
    Keep();
    PassLevels(1);
    Play(GameMode::Campaign, 1);
    StubPopup* rate = AddStub(PopupType::Rate);
    rate->showOnCheck = true;
    Level()->Defeat();
    EXPECT_EQ(rate->checks, 0) << "before the first two levels are passed no offer is asked";
    EXPECT_EQ(endGame->shows, 1);

    PassLevels(3);
    Daily()->SetClaimDaily(true);
    Daily()->SetClaimDailyX2(false);
    Daily()->SetShowClaimDailyX2(false);
    Daily()->SetShowDailyCount(0);
    for (int end = 1; end <= 3; ++end) {
        Play(GameMode::Campaign, 4);
        StubPopup* gift = AddStub(PopupType::DailyGift);
        Level()->Defeat();
        EXPECT_EQ(gift->shows, end == 2 ? 1 : 0) << "level end " << end << ": the reminder comes at the second";
        EXPECT_EQ(endGame->shows, end == 2 ? 0 : 1) << "level end " << end;
        if (end == 2) {
            gift->Hide();
            EXPECT_EQ(endGame->shows, 1);
        }
    }
}

// Endless and the daily challenge close with a popup of their own in place of the end-game one,
// and a test flight shows none and leaves for the home scene. The test flight comes last because
// it really changes the scene.
TEST_F(LevelTest, EachModeLosesItsOwnWay) {
    Keep();
    PassLevels(3);
    Play(GameMode::Endless, 0);
    StubPopup* endlessReward = AddStub(PopupType::EndlessReward);
    Level()->Defeat();
    EXPECT_EQ(endlessReward->shows, 1);
    EXPECT_EQ(endGame->shows, 0);
    ASSERT_FALSE(levelLogs.empty());
    EXPECT_EQ(levelLogs.back().where, "Endless");
    EXPECT_EQ(levelLogs.back().status, "fail");

    Play(GameMode::DailyChallenger, 0);
    StubPopup* dailyEnd = AddStub(PopupType::EndDailyChallenger);
    Level()->Defeat();
    EXPECT_EQ(dailyEnd->shows, 1);

    Play(GameMode::TestFighter, 0);
    Level()->Defeat();
    EXPECT_TRUE(Manager()->IsBackHome()) << "a test flight goes home at once";
    EXPECT_TRUE(RunUntilScene("HomeScene", 200));
}

// In endless mode Victory only marks the end of a group of waves: the state stays Playing, the
// bonus screen shows, and no coins or log entry are written.
TEST_F(LevelTest, AnEndlessWaveGroupsEndIsNoVictory) {
    Keep();
    PassLevels(3);
    Play(GameMode::Endless, 0);
    StubPopup* bonusScreen = AddStub(PopupType::EndlessBonus);
    const int before = Player()->Coin();
    Level()->Victory();
    EXPECT_EQ(State(), GameState::Playing);
    EXPECT_EQ(bonusScreen->shows, 1);
    EXPECT_EQ(Player()->Coin(), before);
    EXPECT_TRUE(levelLogs.empty());
}

TEST_F(LevelTest, ATestFlightVictoryGoesHomeAfterFourSeconds) {
    Play(GameMode::TestFighter, 0);
    Level()->Victory();
    Seconds(3.9);
    EXPECT_FALSE(Manager()->IsBackHome());
    Seconds(0.2);
    EXPECT_TRUE(Manager()->IsBackHome());
}

// The clock starts with the Playing state: 4 s of entry count for nothing, 3 s of play count in
// full, and 2 s of pause leave the value where it was.
TEST_F(LevelTest, PlayTimeRunsOnlyWhilePlaying) {
    Play(GameMode::Campaign, 0, false);
    Seconds(4.0);
    EXPECT_LT(Level()->TimePlayed(), 0.1f) << "the entry is not play time";
    Seconds(3.0);
    EXPECT_NEAR(Level()->TimePlayed(), 3.0f, 0.1f);
    Manager()->SetState(GameState::Pause);
    Seconds(2.0);
    EXPECT_NEAR(Level()->TimePlayed(), 3.0f, 0.1f);
}

}  // namespace
