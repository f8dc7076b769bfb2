/*
 * Checks buying card packs and the table of card rates against the real popups and the player's
 * save. SetUp opens the card-pack screen and keeps pointers to it and to the box-opening popup,
 * which shows the cards after a purchase. A test buys through a pack's click handler, compares
 * coins, card totals and daily counters before and after, then calls Claim so that the next
 * purchase starts with the opening popup closed. Premium packs go through OfferGate, a shared hook
 * that the test replaces and TearDown clears.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/CurrencyType.h"
#include "game/save/DailySave.h"
#include "game/ui/popup/PopupLuckyBox.h"
#include "game/ui/popup/PopupOpenBox.h"
#include "game/ui/popup/PopupTransformCard.h"
#include "tests/game/core/flow_fixture.h"

namespace {

using Game::Data::CurrencyType;
using Game::Data::ItemType;
using Game::UI::Popup::FrameTransformerCardPack;
using Game::UI::Popup::OfferGate;
using Game::UI::Popup::PopupOpenBox;
using Game::UI::Popup::PopupTransformCard;
using Game::UI::Popup::PopupType;

class CardPackTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        OpenHome();
        Popups()->Hide(PopupType::Home);
        Popups()->Show(PopupType::TransformCard);
        Step(30);
        screen = dynamic_cast<PopupTransformCard*>(Popups()->GetPopup(PopupType::TransformCard));
        open = dynamic_cast<PopupOpenBox*>(Popups()->GetPopup(PopupType::OpenBox));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use both
        // pointers and the two packs without checking them again.
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(open, nullptr);
        ASSERT_EQ(screen->packs.size(), 2u);
    }
    void TearDown() override {
        // The hook outlives a test, while the lambda put there refers to a local variable of the
        // test body. It is cleared so that no later call reaches that dead variable.
        OfferGate::Current() = nullptr;
        FlowTest::TearDown();
    }
    FrameTransformerCardPack* Pack(int i) { return screen->packs[static_cast<size_t>(i)].get(); }
    // Adds up seven item types that follow TransformCard1 in the enum, so a random card shows as a
    // rise of one whichever type it is. The enum values must stay consecutive for this.
    static int Cards() {
        int sum = 0;
        for (int k = 0; k < 7; ++k) sum += Player()->Item_Amount(static_cast<ItemType>(static_cast<int>(ItemType::TransformCard1) + k));
        return sum;
    }
    void Claim() {
        // Waits up to six seconds of frames for stage 2 before closing.
        for (int i = 0; i < kFps * 6 && open->Stage() < 2; ++i) Step();
        open->_OnClick_Close();
        Step(20);
    }
    PopupTransformCard* screen = nullptr;
    PopupOpenBox* open = nullptr;
};

TEST_F(CardPackTest, TheCommonPackCostsItsPriceUntilTheDailyLimit) {
    FrameTransformerCardPack* common = Pack(0);
    // Earns one price more than the limit can use up. With a limit of 3, four prices are earned
    // and three spent, so the last click is refused for the limit and not for lack of coins.
    Player()->Currency_Earn(CurrencyType::Coin, common->Price.Value * (common->maxPerDay + 1), "test");
    for (int taken = 1; taken <= common->maxPerDay; ++taken) {
        const int coins = Player()->Coin();
        const int cards = Cards();
        common->_OnClick_Buy();
        EXPECT_EQ(coins - Player()->Coin(), common->Price.Value);
        EXPECT_EQ(Cards() - cards, 1);
        EXPECT_EQ(Player()->DAILY()->TCP_CommomCount(), taken);
        EXPECT_EQ(Player()->CardCount(), 0) << "the common pack never moves the bonus bar";
        ASSERT_TRUE(open->IsShow());
        EXPECT_EQ(open->openType, Game::UI::Popup::OpenType::Card);
        ASSERT_EQ(open->items.size(), 1u);
        Claim();
    }
    EXPECT_FALSE(common->btnBuy.get()->interactable()) << "nothing left today";
    const int coins = Player()->Coin();
    common->_OnClick_Buy();
    EXPECT_EQ(Player()->Coin(), coins);
}

TEST_F(CardPackTest, EveryFifthPremiumPackAddsTheBonusAndRestartsTheBar) {
    FrameTransformerCardPack* premium = Pack(1);
    // Raises the daily limit so that five purchases in one day fit and the limit cannot interfere
    // with the bonus count.
    premium->maxPerDay = 10;
    bool taken = true;
    // The hook answers at once and reads the variable by reference, so changing it below switches
    // between an offer refused and an offer taken.
    OfferGate::Current() = [&](Game::Data::IAP_Product, std::function<void(bool)> done) { done(taken); };
    taken = false;
    premium->_OnClick_Buy();
    EXPECT_EQ(Player()->DAILY()->TCP_PremiumCount(), 0) << "an offer not taken changes nothing";
    EXPECT_FALSE(open->IsShow());
    taken = true;
    for (int n = 1; n <= 5; ++n) {
        premium->_OnClick_Buy();
        ASSERT_TRUE(open->IsShow());
        if (n < 5) {
            EXPECT_EQ(open->items.size(), 1u);
            EXPECT_EQ(Player()->CardCount(), n);
            EXPECT_FALSE(open->isBouns);
        } else {
            ASSERT_EQ(open->items.size(), 2u) << "the card and the bonus";
            EXPECT_TRUE(open->isBouns);
            EXPECT_EQ(open->items[1].Value, 1);
            EXPECT_TRUE(open->items[1].Type == premium->bounsItem[0] || open->items[1].Type == premium->bounsItem[1]);
            EXPECT_EQ(Player()->CardCount(), 0);
            EXPECT_FLOAT_EQ(premium->progressBar.get()->Fill(), 0.0f);
        }
        Claim();
    }
}

TEST_F(CardPackTest, TheCardRatesShowOneFramePerEntryAndHideTheRest) {
    Game::Data::DropRateData table;
    table.data = {{ItemType::TransformCard1, 1, 1}, {ItemType::TransformCard2, 1, 1}, {ItemType::TransformCard3, 1, 2}};
    screen->ShowDropRate(table);
    Step(5);
    auto* rates = screen->dropRate.get();
    ASSERT_TRUE(rates->IsShow());
    ASSERT_EQ(rates->frames.size(), 7u);
    for (size_t i = 0; i < rates->frames.size(); ++i) {
        EXPECT_EQ(rates->frames[i].get()->gameObject()->activeSelf(), i < 3) << i;
    }
    // The third number of an entry acts as its weight: 2 out of 1 + 1 + 2 gives 50%.
    EXPECT_EQ(rates->frames[2].get()->txtPercent.get()->text(), "50%");
}

}  // namespace
