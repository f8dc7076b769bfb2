/*
 * Checks the endless mode from its number tables up to a whole run. The table tests work on plain
 * data; the others use the flow fixture and act on the real popups, the save and the wave runner.
 * OpenLobby leads through the home screen to the lobby, and ClearWave and PassWaves play a run by
 * shooting down what is on screen. The tests share one rhythm: write the save, open or reopen the
 * screen, act through its click handlers, step frames, then compare save and labels. A planet is
 * six waves long, and most expected numbers build on that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/sdk/SimAdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/bosses/BossTables.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/core/GameMode.h"
#include "game/core/GameState.h"
#include "game/data/CurrencyType.h"
#include "game/data/EndlessBonusData.h"
#include "game/data/EndlessHP.h"
#include "game/data/EndlessRewardData.h"
#include "game/data/ItemType.h"
#include "game/services/QZ_Control.h"
#include "game/ui/popup/PopupEndless.h"
#include "game/ui/popup/PopupEndlessRun.h"
#include "game/waves/InfoWave.h"
#include "game/waves/WaveManager.h"
#include "tests/game/core/flow_fixture.h"

namespace {

using Game::Core::GameMode;
using Game::Core::GameState;
using Game::Data::BonusRarity;
using Game::Data::BonusType;
using Game::Data::CurrencyType;
using Game::Data::EndlessBonus;
using Game::Data::ItemType;
using namespace Game::UI::Popup;

// The middle of a 1080 by 1920 screen.
constexpr sky::Vec2 kScreenCentre{540.0f, 960.0f};

class EndlessScreensTest : public flowtest::FlowTest {
protected:
    template <class T>
    static T* Screen(PopupType type) {
        // The cast gives null when the popup is absent or of another type, so tests check the
        // pointer once before they rely on it.
        return dynamic_cast<T*>(Popups()->GetPopup(type));
    }
    static PopupEndless* Lobby() { return Screen<PopupEndless>(PopupType::Endless); }
    static PopupEndlessBonus* Bonus() { return Screen<PopupEndlessBonus>(PopupType::EndlessBonus); }
    static PopupEndlessReward* RunEnd() { return Screen<PopupEndlessReward>(PopupType::EndlessReward); }
    static PopupEndlessRwWaveEnd* WaveEnd() { return Screen<PopupEndlessRwWaveEnd>(PopupType::EndlessRwWaveEnd); }
    // A label that is not set reads as an empty text, so a comparison fails with a message instead
    // of crashing the run.
    static std::string TextOf(const sky::Ref<sky::Text>& text) { return text.get() != nullptr ? text.get()->text() : ""; }
    // Looks at the label's own switch and not at its parents, so it tells whether the popup turned
    // the line on, not whether the popup itself is open.
    static bool Shown(const sky::Ref<sky::Text>& text) {
        return text.get() != nullptr && text.get()->gameObject()->activeSelf();
    }

    // Brings the game to an open lobby. The save is prepared before HomeScene loads, then a tap
    // leads to the home popup and the lobby is opened from there. It returns void because the
    // ASSERT macros return from the function they stand in. Tests that need other save values
    // change them afterwards.
    void OpenLobby() {
        Keep();
        PassLevels(12);
        SeeTodaysStartUpScreens();
        Load("HomeScene");
        Step();
        Tap(kScreenCentre);
        Step(2);
        ASSERT_TRUE(Popups()->IsShow(PopupType::Home));
        Popups()->Show(PopupType::Endless);
        Step(30);
        ASSERT_NE(Lobby(), nullptr);
        ASSERT_TRUE(Lobby()->IsShow());
    }

    static void MakeAdsReady(sky::AdFormat format, const std::string& unit, int count,
                             sky::AdShowOutcome outcome = sky::AdShowOutcome::Completed) {
        // Initializes the ad simulator once, however often a test calls this. One outcome is
        // scripted per expected ad, so count should match the number of ads the test will show.
        if (!sky::SimAdMediation::Get().IsInitialized()) sky::SimAdMediation::Get().Initialize([] {});
        sky::SimAdMediation::Get().SetReady(format, unit, true);
        for (int i = 0; i < count; ++i) sky::SimAdMediation::Get().ScriptShowOutcome(format, outcome);
    }

    // Ends the wave on screen the way the player does: every listed body is shot down.
    void ClearWave() {
        auto* runner = WaveManager::Instance();
        if (runner == nullptr) return;
        if (InfoWave* wave = runner->InforWave()) {
            // Works on a copy of the list, because a death during the loop may change the wave's
            // own list. A handle in the copy can lose its body meanwhile, so each one is checked
            // before use, and inactive bodies are passed over.
            const std::vector<sky::UseRef<Done_DestroyByContact>> bodies = wave->ListDone;
            for (const auto& handle : bodies) {
                if (Done_DestroyByContact* body = handle.get(); body != nullptr && body->gameObject()->activeInHierarchy()) {
                    // Deals exactly the health that is left, so a body dies by the normal damage
                    // path whatever its wave's health is.
                    body->TakeDamage(body->CurrentHealth());
                }
            }
        }
        // A meteorite wave is moved on by this call, as shooting down the listed bodies is not
        // relied on to end it.
        if (runner->waveType() == Game::Data::WaveType::Meteorite) runner->NextWaveMeteorite();
    }

    // Plays until `waves` more waves are passed or the bonus screen opens; false on a time-out.
    bool PassWaves(int waves, int maxFrames = 60 * 240) {
        // The target counts from the present wave: with 12 passed, two more waves mean 14.
        const int target = Endless()->HighestWaveCurrentPlay() + waves;
        for (int i = 0; i < maxFrames; ++i) {
            if (Endless()->HighestWaveCurrentPlay() >= target) return true;
            // An open bonus screen holds the run, so waiting on would just use up the frames. The
            // result is true only if the target was reached as well; a screen that opens too early
            // gives false.
            if (Bonus()->IsShow()) return Endless()->HighestWaveCurrentPlay() >= target;
            // Shoots on every tenth frame and only in the Playing state, which leaves the game
            // frames of its own to spawn bodies and change waves.
            if (Manager()->State() == GameState::Playing && i % 10 == 0) ClearWave();
            Step();
        }
        return false;
    }
};

// ---- Health and reward tables ------------------------------------------------------------------

TEST(EndlessTablesTest, HealthFollowsTheWaveAndTheLap) {
    const Game::Data::EndlessHP& hp = Game::Data::EndlessHP::Default();
    // Meteorite health grows by 12 a wave up to wave 90, so 45 gives 540 and 90 gives 1080. From
    // wave 91 on it is 10 a wave, which is why it drops to 910 there and reaches 1800 at 180. The
    // cases on both sides of 90 pin down that change.
    const struct {
        int wave, basic, meteor;
    } cases[] = {{1, 25, 12}, {2, 50, 24}, {3, 100, 36}, {4, 157, 48}, {10, 355, 120}, {45, 1263, 540},
                 {90, 1811, 1080}, {91, 1941, 910}, {135, 2097, 1350}, {180, 2347, 1800}};
    for (const auto& c : cases) {
        EXPECT_EQ(hp.GetBasicHP(c.wave), c.basic) << "wave " << c.wave;
        EXPECT_EQ(hp.GetMeteoriteHP(c.wave), c.meteor) << "wave " << c.wave;
    }
    const std::vector<int> table = Bosses::EndlessBossHP();
    ASSERT_EQ(table.size(), 30u);
    // Laps 1, 2 and 3 multiply the boss's base health by 1, 3 and 5.
    for (int lap = 1; lap <= 3; ++lap) {
        // Ids 0 and 29 are the two ends of the table of 30, so an index that is off by one shows
        // up here.
        for (int id : {0, 7, 29}) EXPECT_EQ(hp.GetBossHP(id, lap * 2 - 1), (lap * 2 - 1) * table[static_cast<size_t>(id)]);
    }
}

TEST(EndlessTablesTest, CardTextsFillTheirNumberedPlaces) {
    // A place that occurs twice is filled twice, and a text without places comes back unchanged
    // even though a value was given.
    EXPECT_EQ(Game::Data::FillNumbered("{0} and {1} and {0}", {"5", "7"}), "5 and 7 and 5");
    EXPECT_EQ(Game::Data::FillNumbered("none", {"5"}), "none");
}

TEST_F(EndlessScreensTest, LapRateGrowsEveryNinetyWaves) {
    Keep();
    // The rate starts at 1 and rises by 2 with each full 90 waves. The pairs 89 and 90, and 179
    // and 180, hold the step to the exact wave.
    const struct {
        int wave, rate;
    } cases[] = {{0, 1}, {89, 1}, {90, 3}, {179, 3}, {180, 5}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Endless()->SetHighestWaveCurrentPlay(c.wave));
        EXPECT_EQ(Endless()->LapRate(), c.rate) << c.wave;
    }
}

TEST_F(EndlessScreensTest, APassedWaveIsPaidWithItsRecordAndTheFirstPlanetPaysOnce) {
    Keep();
    const auto* rewards = Player()->endlessRewardData;
    ASSERT_NE(rewards, nullptr);
    // The wave count is set to 0 after the new run begins, so the loop below crosses the planet
    // borders at 6, 12 and 18.
    Endless()->PlayNewGame();
    ASSERT_TRUE(Endless()->SetHighestWaveCurrentPlay(0));
    const int coins = Player()->Coin();
    const int gems = Player()->Gem();
    const int pieces = Player()->Item_Amount(ItemType::TransformCard1);
    // Eighteen waves make three planets and stay inside the band from 0 to 44, so a single coin
    // rate applies to them all.
    for (int i = 0; i < 18; ++i) Endless()->SetPassWave();
    int planetCoins = 0;
    int planetGems = 0;
    for (int p = 1; p <= 3; ++p) {
        planetCoins += rewards->GetPassPlanetRwCurrency(p)->coins;
        planetGems += rewards->GetPassPlanetRwCurrency(p)->gems;
    }
    // Coins come from two sources, the 18 wave payments and the rewards of three planets, while
    // gems come from the planets alone.
    EXPECT_EQ(Player()->Coin() - coins, 18 * rewards->passWaveCoins0_44 + planetCoins);
    EXPECT_EQ(Player()->Gem() - gems, planetGems);
    EXPECT_EQ(Player()->Item_Amount(ItemType::TransformCard1) - pieces, 1) << "planet 3 pays the first piece entry";
    EXPECT_EQ(Endless()->PassPlanetCoinRw, planetCoins);
    // A second run over the same planets pays the waves again but no planet reward.
    Endless()->PlayNewGame();
    ASSERT_TRUE(Endless()->SetHighestWaveCurrentPlay(0));
    // The balance is read anew, so the first run's payments do not count. The record already
    // stands at 18 waves, and passing the same planets again does not raise it.
    const int again = Player()->Coin();
    for (int i = 0; i < 18; ++i) Endless()->SetPassWave();
    EXPECT_EQ(Player()->Coin() - again, 18 * rewards->passWaveCoins0_44);
    EXPECT_EQ(Endless()->PassPlanetGemRw, 0);
}

TEST_F(EndlessScreensTest, CountsNeverGoBelowZero) {
    Keep();
    Endless()->SetTicket(0);
    // Asks for -1 and expects 0, so a caller may subtract without checking the count first.
    Endless()->SetTicket(Endless()->Ticket() - 1);
    EXPECT_EQ(Endless()->Ticket(), 0);
    Endless()->SetFreeTurn(-3);
    EXPECT_EQ(Endless()->FreeTurn(), 0);
}

// ---- Lobby -------------------------------------------------------------------------------------

TEST_F(EndlessScreensTest, TheLobbyShowsTheDayAndStartsAFreeRunFromTheHomeScreen) {
    OpenLobby();
    PopupEndless* lobby = Lobby();
    EXPECT_NE(TextOf(lobby->txtFreeTurn).find("3/3"), std::string::npos) << TextOf(lobby->txtFreeTurn);
    EXPECT_NE(TextOf(lobby->txtPaidTurn).find("7/7"), std::string::npos);
    // With no wave passed, the record names the wave the player would start on, counted from 1.
    EXPECT_EQ(TextOf(lobby->txtRecord), "Best: planet 1, wave 1");
    EXPECT_FALSE(Shown(lobby->txtComeback));
    // Only the start of the text is compared, because the rest is a time that depends on the
    // clock.
    EXPECT_EQ(TextOf(lobby->txtTimeReset).rfind("New runs in ", 0), 0u) << TextOf(lobby->txtTimeReset);
    // Tickets are put in before the click to show the order of payment: a free turn goes first
    // even when a ticket is at hand.
    Endless()->SetTicket(2);
    lobby->OnClickPlay();
    ASSERT_TRUE(RunUntilScene("GameplayScene", 900));
    EXPECT_EQ(Manager()->Mode(), GameMode::Endless);
    EXPECT_EQ(Endless()->FreeTurn(), 2) << "the free turn pays";
    EXPECT_EQ(Endless()->Ticket(), 2) << "and the ticket is kept";
    EXPECT_EQ(Endless()->HighestWaveCurrentPlay(), 0);
}

TEST_F(EndlessScreensTest, WithoutFreeTurnsAGemTicketOpensTheChoiceAndAMissingGemOneDialog) {
    OpenLobby();
    Endless()->SetFreeTurn(0);
    Endless()->SetTicket(0);
    int dialogs = 0;
    // Counts the requests for the not-enough dialog, so a second one for the same click would be
    // noticed.
    Popups()->onNotEnoughCurrency.AddListener(nullptr, [&dialogs](CurrencyType) { ++dialogs; });
    PopupEndless* lobby = Lobby();
    lobby->OnClickPlay();
    Step(20);
    PopupEndlessBuyTicket* buy = lobby->popupEndlessBuyTicket.get();
    ASSERT_TRUE(buy->IsShow());
    // Spends the whole balance, so the next click has to fail whatever the ticket costs. The
    // failed attempt must leave both the tickets and the day's gem purchases as they were.
    Player()->Currency_Spend(CurrencyType::Gem, Player()->Gem(), nullptr, nullptr, "test");
    buy->OnClickSpendGem();
    EXPECT_EQ(dialogs, 1) << "one not-enough dialog";
    EXPECT_EQ(Endless()->Ticket(), 0);
    EXPECT_EQ(Endless()->TicketGemTurn(), Game::Save::EndlessSave::maxTicketGemTurn);
    Player()->Currency_Earn(CurrencyType::Gem, 3, "test");
    buy->OnClickSpendGem();
    // The ticket is bought and the run starts at once: no planet has been passed, so no choice.
    ASSERT_TRUE(RunUntilScene("GameplayScene", 900));
    EXPECT_EQ(Endless()->Ticket(), 0) << "bought and spent";
    EXPECT_EQ(Endless()->PaidTurn(), Game::Save::EndlessSave::maxPaidTurn - 1);
    EXPECT_EQ(Endless()->TicketGemTurn(), Game::Save::EndlessSave::maxTicketGemTurn - 1);
    // Three gems were earned on an empty balance and two are left, so the ticket cost one.
    EXPECT_EQ(Player()->Gem(), 2);
}

TEST_F(EndlessScreensTest, WithNoTurnsLeftPlayIsOffAndTheComebackLineShows) {
    OpenLobby();
    Endless()->SetFreeTurn(0);
    Endless()->SetPaidTurn(0);
    // Four tickets are left on purpose: a ticket needs a paid turn to be used with, so tickets
    // alone must not turn the play button on.
    Endless()->SetTicket(4);
    // The save was changed behind the open lobby, so the lobby is closed and opened again to set
    // up its button and lines from the new values.
    Lobby()->Hide();
    Step(30);
    Lobby()->Show();
    EXPECT_FALSE(Lobby()->btnPlay.get()->IsInteractable());
    EXPECT_TRUE(Shown(Lobby()->txtComeback));
    EXPECT_FALSE(Shown(Lobby()->txtFreeTurn));
}

TEST_F(EndlessScreensTest, MidnightRenewsTheTurnsWhileTheLobbyIsOpen) {
    // The clock starts at 23:00, so the two hours added below end at 01:00 on the next day and
    // cross midnight exactly once.
    SetClock(2026, 3, 7, 23);
    OpenLobby();
    Endless()->SetFreeTurn(0);
    // Lets the lobby take in the zero first. Otherwise the 3/3 from the opening could still be on
    // the label and satisfy the last check without any renewal.
    Lobby()->ConfigTxtTicket();
    sky::SecureClock::Get().Advance(2 * 3600.0);
    // The lobby stays open and gets no call from the test; it has to notice the new day by itself
    // while these frames run.
    Seconds(1.5);
    EXPECT_EQ(Endless()->FreeTurn(), Game::Save::EndlessSave::maxFreeTurn);
    EXPECT_NE(TextOf(Lobby()->txtFreeTurn).find("3/3"), std::string::npos);
}

TEST_F(EndlessScreensTest, TheRewardTableMarksTheCompletedPlanets) {
    OpenLobby();
    // Thirteen waves are two full planets and one wave more, so rows 0 and 1 are complete and row
    // 2 is not. The record is set before the table opens.
    Endless()->SetHighestWaveAllTime(13);
    Lobby()->OnClickRewards();
    Step(10);
    PopupRewardProcess* table = Lobby()->popupRewardProcess.get();
    ASSERT_EQ(table->rewards.size(), 60u);
    const struct {
        int row;
        bool complete;
        bool piece1;
        bool piece2;
    } cases[] = {{0, true, false, false}, {1, true, false, false}, {2, false, true, false}, {5, false, false, true}};
    for (const auto& c : cases) {
        ItemReward* row = table->rewards[static_cast<size_t>(c.row)].get();
        EXPECT_EQ(row->imgComplete.get()->activeSelf(), c.complete) << c.row;
        EXPECT_EQ(row->imgTfPieces[0].imgPiece.get()->activeSelf(), c.piece1) << c.row;
        EXPECT_EQ(row->imgTfPieces[1].imgPiece.get()->activeSelf(), c.piece2) << c.row;
        EXPECT_EQ(TextOf(row->txtPlanet), "Planet " + std::to_string(c.row + 1));
    }
}

// ---- The run -----------------------------------------------------------------------------------

TEST_F(EndlessScreensTest, ADrawAfterAnEpicOrALegendaryCardLowersTheRareWeights) {
    StartLevel(GameMode::Campaign, 0);
    PopupEndlessBonus* bonus = Bonus();
    ASSERT_NE(bonus, nullptr);
    Step(2);
    // Only the weights decide here: a draw from pools of one card each shows which pool it came from.
    bonus->currentDatas.commonBonuses = {EndlessBonus{"", 1, "c", "", BonusType::Coin, BonusRarity::common, 1, -1, 0}};
    bonus->currentDatas.epicBonuses = {EndlessBonus{"", 1, "e", "", BonusType::Coin, BonusRarity::epic, 1, -1, 0}};
    bonus->currentDatas.legendaryBonuses = {EndlessBonus{"", 1, "l", "", BonusType::Coin, BonusRarity::legendary, 1, -1, 0}};
    const std::vector<EndlessBonus> epic = {bonus->currentDatas.epicBonuses[0]};
    const std::vector<EndlessBonus> legendary = {bonus->currentDatas.legendaryBonuses[0]};
    // Each case gives the cards already drawn and the weights expected for the next draw. After an
    // epic card, for example, 60, 15 and 3 add up to 78, so an epic card should come up in 15 of
    // 78 draws, about 19%, instead of 30%.
    const struct {
        const std::vector<EndlessBonus>* drawn;
        double common, epic, legendary;
    } cases[] = {{nullptr, 60, 30, 10}, {&epic, 60, 15, 3}, {&legendary, 60, 7, 1}};
    for (const auto& c : cases) {
        int counts[3] = {0, 0, 0};
        // With 6000 draws the spread of a share is below 0.007, so the tolerances used here leave
        // room for chance and still tell the three cases apart.
        const int n = 6000;
        for (int i = 0; i < n; ++i) {
            const EndlessBonus* card = bonus->DrawCard(c.drawn != nullptr ? *c.drawn : std::vector<EndlessBonus>{});
            ASSERT_NE(card, nullptr);
            // Uses the rarity's enum value as the index, which needs common, epic and legendary to
            // be 0, 1 and 2.
            ++counts[static_cast<int>(card->bonusRarity)];
        }
        const double total = c.common + c.epic + c.legendary;
        EXPECT_NEAR(counts[0] / double(n), c.common / total, 0.03);
        EXPECT_NEAR(counts[1] / double(n), c.epic / total, 0.03);
        EXPECT_NEAR(counts[2] / double(n), c.legendary / total, 0.02);
    }
    // A granted card at the end of its limit empties the epic pool: no epic card comes up again,
    // not even after a legendary card lowered the weights.
    bonus->currentDatas.epicBonuses[0].limit = 1;
    bonus->currentDatas.epicBonuses[0].uid = 77;
    auto* granted = sky::GameObject::Create("Granted")->AddComponent<Game::UI::Popup::ItemEndlessBonus>();
    // The copy is taken after limit and uid are set, so the granted card and the card in the pool
    // agree on both.
    granted->endlessBonus = bonus->currentDatas.epicBonuses[0];
    bonus->chooseItems = {sky::Ref<Game::UI::Popup::ItemEndlessBonus>(granted)};
    // Counts the cards in chooseItems against their limits. One grant uses up the limit of 1, so
    // the card leaves the pool, and the epic weight drops to 0 with the last card.
    bonus->CountBonuses();
    bonus->chooseItems.clear();
    EXPECT_TRUE(bonus->currentDatas.epicBonuses.empty());
    EXPECT_EQ(bonus->epicChance, 0);
    for (int i = 0; i < 500; ++i) {
        const EndlessBonus* card = bonus->DrawCard(legendary);
        ASSERT_NE(card, nullptr);
        EXPECT_NE(card->bonusRarity, BonusRarity::epic);
    }
    // Every pool empty: nothing is drawn.
    bonus->commonChance = bonus->epicChance = bonus->legendaryChance = 0;
    // Null is a proper result of a draw, so callers have to be ready for it.
    EXPECT_EQ(bonus->DrawCard({}), nullptr);
}

TEST_F(EndlessScreensTest, AWholeRunCrossesPlanetsWithBonusCardsWaveRewardsAndTheRunEnd) {
    Keep();
    PassLevels(12);
    Player()->SetTutorialStartGame(true);
    const auto* rewards = Player()->endlessRewardData;
    ASSERT_NE(rewards, nullptr);
    Endless()->SetHighestWaveCurrentPlay(0);
    Endless()->PlayNewGame();
    StartLevel(GameMode::Endless, 0);
    ASSERT_NE(Bonus(), nullptr);
    // Read before the first wave, so the final comparison covers the gems of both planets.
    const int gemsBefore = Player()->Gem();
    for (int planet = 1; planet <= 2; ++planet) {
        // Six waves complete a planet. The count then stands at 6 or 12, the two points where the
        // bonus screen is due.
        ASSERT_TRUE(PassWaves(6)) << "planet " << planet << " at wave " << Endless()->HighestWaveCurrentPlay();
        Step(2);
        ASSERT_TRUE(Bonus()->IsShow()) << "planet " << planet;
        EXPECT_EQ(sky::Time::timeScale(), 0.0f) << "the bonus screen pauses the run";
        EXPECT_EQ(Bonus()->items.size(), 3u);
        // The roll runs on real time and grants one card.
        for (int i = 0; i < 60 * 8 && Bonus()->IsRolling(); ++i) Step();
        ASSERT_FALSE(Bonus()->IsRolling());
        // One of the three cards moves from items to chooseItems when it is granted, which leaves
        // two in items.
        ASSERT_EQ(Bonus()->chooseItems.size(), 1u);
        EXPECT_EQ(Bonus()->items.size(), 2u) << "two cards left for an ad";
        EXPECT_TRUE(Shown(Bonus()->txtMore));
        // The interstitial at the close plays out, then the next planet starts.
        Bonus()->_OnClick_Close();
        // It comes up after half a second of the busy screen, on real time.
        engine->StepUntil([] { return sky::SimAdMediation::Get().IsShowingFullscreen(); }, 60);
        // The simulated ad is closed by hand, and the steps after it let the bonus screen finish
        // its closing and release the paused time.
        sky::SimAdMediation::Get().Close();
        Step(30);
        EXPECT_FALSE(Bonus()->IsShow());
        EXPECT_EQ(sky::Time::timeScale(), 1.0f);
        // The next planet's first wave opens with the planet's reward on the wave-end panel.
        for (int i = 0; i < 60 * 10 && !WaveEnd()->IsShow(); ++i) Step();
        ASSERT_TRUE(WaveEnd()->IsShow()) << "planet " << planet;
        // The panel shows the coins of the last wave and of the planet in one sum: for planet 2
        // that is the payment for wave 12 plus the second planet's reward.
        const int expected = rewards->GetPassWaveRwCoins(planet * 6) + rewards->GetPassPlanetRwCurrency(planet)->coins;
        EXPECT_EQ(TextOf(WaveEnd()->txtCoins), "+" + std::to_string(expected));
        EXPECT_TRUE(Shown(WaveEnd()->txtGems));
        // No click is made, so the panel has to go by its own timer within this time.
        Seconds(2.5);
        EXPECT_FALSE(WaveEnd()->IsShow()) << "the panel closes itself";
    }
    EXPECT_EQ(Endless()->HighestWaveCurrentPlay(), 12);
    EXPECT_EQ(Endless()->HighestWaveAllTime(), 12);
    EXPECT_EQ(Player()->Gem() - gemsBefore, rewards->GetPassPlanetRwCurrency(1)->gems + rewards->GetPassPlanetRwCurrency(2)->gems);
    // Two waves into the third planet give 14 in all, so the totals below include a planet that is
    // not finished.
    ASSERT_TRUE(PassWaves(2));
    // Leaving the run shows its totals.
    Popups()->Show(PopupType::EndlessReward);
    Step(20);
    PopupEndlessReward* end = RunEnd();
    ASSERT_TRUE(end->IsShow());
    EXPECT_EQ(TextOf(end->txtCoinsWave), "+" + std::to_string(14 * rewards->passWaveCoins0_44));
    // The label names the wave being played and not the last one passed: 14 passed waves are two
    // planets and two waves, so the player stands at wave 3 of planet 3.
    EXPECT_EQ(TextOf(end->txtCurrentWave), "Planet 3 - Wave 3");
    EXPECT_EQ(TextOf(end->txtHighestWave), "Planet 3 - Wave 3");
    EXPECT_TRUE(end->imgNewRecord.get()->activeSelf());
    EXPECT_TRUE(end->objPassPlanetRw.get()->activeSelf());
    // The screen shows the record mark but has already cleared the flag in the save, so the mark
    // is not carried over to the next run.
    EXPECT_FALSE(Endless()->IsNewRecord);
    end->_OnClick_Home();
    EXPECT_TRUE(RunUntilScene("HomeScene", 900));
}

TEST_F(EndlessScreensTest, ASweepDealsThreeCardsPerSkippedPlanetAndGrantsThemAll) {
    Keep();
    PassLevels(12);
    Endless()->SetHighestWaveAllTime(24);
    // A best of 24 waves is four planets. The sweep skips three of them, 18 waves, and leaves the
    // last one to be played.
    ASSERT_TRUE(Endless()->StartSweepRun());
    EXPECT_EQ(Endless()->HighestWaveCurrentPlay(), 18);
    Endless()->PlayNewGame();
    // Read after the sweep is set up but before the level starts, so the difference shows that
    // starting the level pays for the skipped waves.
    const int coins = Player()->Coin();
    StartLevel(GameMode::Endless, 0);
    Step(3);
    PopupEndlessBonus* bonus = Bonus();
    ASSERT_TRUE(bonus->IsShow());
    // Three skipped planets with three cards each make nine, and a sweep grants them all instead
    // of one in three.
    EXPECT_EQ(bonus->items.size(), 9u);
    EXPECT_EQ(bonus->chooseItems.size(), 9u) << "all are granted";
    for (const auto& card : bonus->items) EXPECT_TRUE(card.get()->IsDone());
    // A lower bound and not an exact sum, because planet rewards or coin cards among the nine can
    // add more.
    EXPECT_GE(Player()->Coin() - coins, 18 * Player()->endlessRewardData->passWaveCoins0_44) << "the skipped waves are paid";
    // A watched ad redraws all nine.
    MakeAdsReady(sky::AdFormat::Rewarded, VMSDK::QZ_Control::kRewardUnit, 1);
    // The rewarded ad was made ready and its outcome scripted beforehand, since the redraw depends
    // on a watched ad. The redraw replaces the nine cards and does not add to them, so the count
    // stays at nine.
    bonus->OnClickRerollSweep();
    Step(90);
    EXPECT_EQ(bonus->chooseItems.size(), 9u);
    bonus->OnClickFightSweep();
    Step(10);
    EXPECT_FALSE(bonus->IsShow());
    EXPECT_FALSE(bonus->isSweepMode) << "the rest of the run uses the normal layout";
    EXPECT_EQ(sky::Time::timeScale(), 1.0f);
}

TEST_F(EndlessScreensTest, ABoosterCardLastsItsWaveSetUps) {
    StartLevel(GameMode::Endless, 0);
    Step(3);
    PopupEndlessBonus* bonus = Bonus();
    ASSERT_NE(bonus, nullptr);
    // Shield for two wave set-ups: the use at close and the one at the next wave, then gone.
    bonus->bonusCounts[BonusType::Shield] = 2;
    // The calls stand in for wave set-ups. The count of 2 covers the first and the second; the
    // third finds nothing left and has to switch the shield off.
    bonus->UseBonus();
    EXPECT_TRUE(Manager()->CheckIfItemBeUsed(ItemType::Shield));
    bonus->UseBonus();
    EXPECT_TRUE(Manager()->CheckIfItemBeUsed(ItemType::Shield));
    bonus->UseBonus();
    EXPECT_FALSE(Manager()->CheckIfItemBeUsed(ItemType::Shield));
    // Damage cards add up as a fraction; a revival card of any value adds one revival.
    bonus->AddBonus(EndlessBonus{"", 1, "d", "", BonusType::DmgBoost, BonusRarity::epic, 10, -1, 0});
    bonus->AddBonus(EndlessBonus{"", 1, "d", "", BonusType::DmgBoost, BonusRarity::common, 5, -1, 0});
    // Card values are percentages and the save holds a fraction: 10 and 5 give 0.15. Rarity plays
    // no part in the sum.
    EXPECT_FLOAT_EQ(Endless()->DmgBoost, 0.15f);
    // Taken as the starting point because the level has a revival limit of its own. The card below
    // carries a value of 2 and still raises the limit by one.
    const int revivals = Level()->MaxRevival();
    bonus->AddBonus(EndlessBonus{"", 1, "r", "", BonusType::MoreRevive, BonusRarity::legendary, 2, -1, 0});
    EXPECT_EQ(Level()->MaxRevival(), revivals + 1);
}

}  // namespace
