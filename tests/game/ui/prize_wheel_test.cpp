/*
 * Tests the prize wheel at two levels: the static functions that draw a slot and shape the turn,
 * with plain numbers, and the wheel screen in the home scene. On the screen, OpenWheel comes first
 * and stores the popup through which Controller and Wheel are reached. A spin is started by a
 * button for a free turn, an ad or coins; the slot is fixed at that moment, SpinToEnd steps until
 * the wheel rests, and the prize is compared with what the player held before. Setting forceReward
 * before the tap chooses the slot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/SimAdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/collection/PrizeWheel.h"
#include "game/data/CurrencyType.h"
#include "game/save/DailySave.h"
#include "game/save/TimeCountdown.h"
#include "game/services/QZ_Control.h"
#include "game/ui/popup/PopupLuckyWheel.h"
#include "tests/game/core/flow_fixture.h"

namespace {

namespace PW = Tovrin::Collection::MiniGames::PrizeWheel;
using Game::Data::CurrencyType;
using Game::UI::Popup::PopupLuckyWheel;
using Game::UI::Popup::PopupType;
using PW::PrizeWheel;

TEST(PrizeWheelPick, TheDrawFollowsTheWeightsOverManySeededSpins) {
    struct Case {
        std::vector<int> weights;
    };
    for (const Case& c : {Case{{1, 1, 2}}, Case{{28, 14, 12, 18, 7, 12, 4, 5}}, Case{{5, 0, 5, 0, 10}}}) {
        // A fixed seed gives the same draws on every run, so the statistical limit below cannot
        // fail by chance from one run to the next.
        sky::Rng rng(20261226u);
        constexpr int kSpins = 100000;
        std::vector<int> wins(c.weights.size(), 0);
        for (int i = 0; i < kSpins; ++i) {
            // Dividing a 32-bit number by 2^32 gives a value from 0 up to but not including 1. The
            // top end of 1.0 is covered by the edge cases in the next test.
            const double u = static_cast<double>(rng.NextU32()) / 4294967296.0;
            ++wins[static_cast<size_t>(PrizeWheel::PickIndex(c.weights, u, -1))];
        }
        double total = 0.0;
        for (int w : c.weights) total += w;
        double chi2 = 0.0;
        // The degrees of freedom are the slots that can win minus one, so the count starts at -1.
        // Weights 5, 0, 5, 0, 10 give 2.
        int freedom = -1;
        for (size_t i = 0; i < c.weights.size(); ++i) {
            // A weight of 0 has an expected count of 0, which would be a division by zero in the
            // sum below, so such a slot is checked on its own.
            if (c.weights[i] == 0) {
                EXPECT_EQ(wins[i], 0) << "a slot of weight 0 never wins";
                continue;
            }
            // Weights 1, 1, 2 over 100000 spins expect 25000, 25000 and 50000 wins. The squared
            // distance from that, relative to it, is added up over the slots.
            const double expected = kSpins * c.weights[i] / total;
            chi2 += (wins[i] - expected) * (wins[i] - expected) / expected;
            ++freedom;
        }
        // The 99.9 % point of chi-square for up to 7 degrees of freedom is below 24.4.
        EXPECT_LT(chi2, 24.4) << "freedom " << freedom;
    }
    sky::Rng rng(7u);
    int third = 0;
    for (int i = 0; i < 100000; ++i) {
        third += PrizeWheel::PickIndex({1, 1, 2}, static_cast<double>(rng.NextU32()) / 4294967296.0, -1) == 2;
    }
    // The last slot holds 2 of the 4 parts, so half of the spins. The margin of 0.01 is 1000
    // spins, about six standard deviations.
    EXPECT_NEAR(third / 100000.0, 0.5, 0.01);
}

TEST(PrizeWheelPick, TheEdgesOfTheDrawStayOnTheWheel) {
    struct Case {
        std::vector<int> weights;
        double u;
        int forced;
        int expected;
    };
    // The columns are the weights, the draw, the forced slot (-1 for none) and the slot expected.
    // With weights 1, 1, 2 a draw of 0.1 lies at 0.4 of 4, in slot 0, so a result of 1 can come
    // from the forcing alone. An empty wheel answers -1.
    for (const Case& c : {
             Case{{1, 1, 2}, 0.0, -1, 0},
             Case{{1, 1, 2}, 0.9999999, -1, 2},
             Case{{1, 1, 2}, 1.0, -1, 2},        // the very top of the range: the last slot, not past it
             Case{{1, 1, 0}, 1.0, -1, 1},        // ... and never a slot that weighs nothing
             Case{{0, 0, 0}, 0.5, -1, 2},        // nothing weighs: the last slot
             Case{{1, 1, 2}, 0.1, 1, 1},         // a forced slot wins outright
             Case{{1, 1, 2}, 0.1, 7, 0},         // a forced index off the wheel is ignored
             Case{{}, 0.5, -1, -1},
         }) {
        EXPECT_EQ(PrizeWheel::PickIndex(c.weights, c.u, c.forced), c.expected) << c.u << " forced " << c.forced;
    }
    EXPECT_EQ(PrizeWheel::StepOf(7), 51) << "seven slots step 51 degrees, leaving 3 after the last";
    EXPECT_EQ(PrizeWheel::StepOf(8), 45);
}

TEST(PrizeWheelPick, TheTurnAndTheSpringEndWhereTheyShould) {
    for (float s : {0.05f, 0.2f, 0.5f}) {
        EXPECT_FLOAT_EQ(PrizeWheel::Progress(0.0f, s, 5.0f), 0.0f);
        EXPECT_FLOAT_EQ(PrizeWheel::Progress(1.0f, s, 5.0f), 1.0f);
        // At time s the progress is also s, whatever s is. The slowing part takes over from this
        // point, so the turn has no jump there.
        EXPECT_NEAR(PrizeWheel::Progress(s, s, 5.0f), s, 1e-5f);
        float last = 0.0f;
        // A hundred samples across the whole turn; each may equal the one before but not fall
        // below it.
        for (int i = 1; i <= 100; ++i) {
            const float p = PrizeWheel::Progress(i / 100.0f, s, 5.0f);
            EXPECT_GE(p, last) << "the wheel never turns back while slowing";
            last = p;
        }
    }
    // The first argument is the time of the swing: 0 gives the start angle and 1 the end angle.
    EXPECT_FLOAT_EQ(PrizeWheel::GetElasticOut(0.0f, 20.0f, 0.0f, 0.0f, 0.0f), 20.0f);
    EXPECT_FLOAT_EQ(PrizeWheel::GetElasticOut(1.0f, 20.0f, 0.0f, 0.0f, 0.0f), 0.0f);
    // Wrapped: from 350 to 10 degrees is a 20-degree swing, not 340.
    EXPECT_NEAR(PrizeWheel::GetElasticOut(0.999f, 350.0f, 10.0f, 0.0f, 0.3f), 370.0f, 0.5f);
}

// The wheel in the home scene, reached from the home screen's spin button.
class PrizeWheelScreenTest : public flowtest::FlowTest {
protected:
    void OpenWheel() {
        OpenHome();
        ASSERT_TRUE(Popups()->IsShow(PopupType::Home));
        TapHomeButton("BtnSpin");
        ASSERT_TRUE(Popups()->IsShow(PopupType::LuckyWheel));
        EXPECT_FALSE(Popups()->IsShow(PopupType::Home));
        wheel = dynamic_cast<PopupLuckyWheel*>(Popups()->GetPopup(PopupType::LuckyWheel));
        ASSERT_NE(wheel, nullptr);
    }
    PW::PrizeWheelController* Controller() { return wheel->controller.get(); }
    PW::PrizeWheel* Wheel() { return wheel->prizeWheel.get(); }
    static bool Shown(const sky::Ref<sky::Button>& b) { return b.get()->gameObject()->activeSelf(); }
    // Asks in the order free, ad, coins and answers 0, 1 or 2, or -1 when none is shown. An answer
    // of 1 therefore also says that the free button is hidden.
    int Shown() const {
        return Shown(wheel->btnFree) ? 0 : Shown(wheel->btnAds) ? 1 : Shown(wheel->btnCoin) ? 2 : -1;
    }
    // Runs a spin to its end and its new round; answers the slot it stopped on.
    int SpinToEnd() {
        // The spin must already have been started by the caller. The wait is bounded, so a wheel
        // that does not come to rest fails the check after it.
        EXPECT_TRUE(Wheel()->IsPlaying());
        EXPECT_FALSE(Controller()->IsEndGame());
        for (int i = 0; i < kFps * 8 && Wheel()->IsPlaying(); ++i) Step();
        EXPECT_FALSE(Wheel()->IsPlaying()) << "the spin ends within its time and the rock back";
        // Read as soon as the wheel rests, before the 2.5 s in which the prize is paid and the
        // round ends.
        const int under = Wheel()->SlotUnderSelector();
        Seconds(2.5);
        EXPECT_TRUE(Controller()->IsEndGame());
        return under;
    }
    int Held(Game::Data::ItemType type) const {
        if (type == Game::Data::ItemType::Coin) return Player()->Coin();
        if (type == Game::Data::ItemType::Gem) return Player()->Gem();
        return Player()->Item_Amount(type);
    }
    void MakeRewardedAdReady(sky::AdShowOutcome outcome) {
        if (!sky::SimAdMediation::Get().IsInitialized()) {
            sky::SimAdMediation::Get().Initialize([] {});
            Step(10);
        }
        sky::SimAdMediation::Get().SetReady(sky::AdFormat::Rewarded, VMSDK::QZ_Control::kRewardUnit, true);
        sky::SimAdMediation::Get().ScriptShowOutcome(sky::AdFormat::Rewarded, outcome);
    }
    // Steps until the ad is up, then until it is gone, and kFps steps more for its reward to start
    // the spin. MakeRewardedAdReady has to come before the tap.
    void WatchAd() {
        for (int i = 0; i < kFps * 8 && !sky::Sdk::IsShowingFullscreenAd(); ++i) Step();
        for (int i = 0; i < kFps * 8 && sky::Sdk::IsShowingFullscreenAd(); ++i) Step();
        Step(kFps);
    }
    PopupLuckyWheel* wheel = nullptr;
};

TEST_F(PrizeWheelScreenTest, EachSpinStopsOnThePickedSlotAndPaysIt) {
    OpenWheel();
    // Thirty free spins cover the twelve rounds, so the free button stays the one on offer.
    Player()->DAILY()->SetSpineWheelTime(30);
    Player()->Currency_Earn(CurrencyType::Coin, 100000, "test");
    // The last four rounds are real draws, and the seed makes them the same on every run.
    Wheel()->rng.Seed(99u);
    for (int round = 0; round < 12; ++round) {
        Controller()->UpdateRoundState();
        ASSERT_EQ(Shown(), 0);
        const int forced = round < 8 ? round : -1;  // every slot once, then the draw
        Wheel()->forceReward = forced;
        const int coinsBefore = Player()->Coin();
        std::vector<int> before;
        // The drawn rounds do not reveal their slot before the tap, so the amount behind every
        // slot is kept, indexed by slot.
        for (const auto type : Controller()->itemTypes) before.push_back(Held(type));
        TapObj(wheel->btnFree.get()->gameObject());
        // The slot is known right after the tap, while the wheel is still turning. The turn has to
        // end on it, as the comparison with SpinToEnd checks.
        const int picked = Wheel()->LastIndex();
        if (forced >= 0) {
            EXPECT_EQ(picked, forced);
        }
        EXPECT_EQ(SpinToEnd(), picked) << "round " << round;
        const auto type = Controller()->ItemOf(picked);
        const size_t slot = static_cast<size_t>(picked);
        EXPECT_EQ(Held(type) - before[slot], Controller()->ValueOf(picked)) << "round " << round;
        // A coin prize changes the coins itself and is already covered by the check above. For
        // other prizes, unchanged coins prove that no price was taken.
        if (type != Game::Data::ItemType::Coin) {
            EXPECT_EQ(Player()->Coin(), coinsBefore) << "a free spin costs nothing";
        }
    }
}

TEST_F(PrizeWheelScreenTest, FreeThenAdThenCoinsAndPressesDuringASpinAreIgnored) {
    OpenWheel();
    auto* daily = Player()->DAILY();
    daily->SetSpineWheelTime(2);
    Controller()->UpdateRoundState();
    ASSERT_EQ(Shown(), 0);

    TapObj(wheel->btnFree.get()->gameObject());
    EXPECT_EQ(daily->SpineWheelTime(), 1);
    // During the spin nothing else starts and the screen does not close.
    const int spins = daily->SpineWheelTime();
    // These calls go straight to the controller and the screen, past the buttons, so it is the
    // running spin that must turn them away and not a hidden button.
    Controller()->_PlayFreeRound();
    Controller()->_PlayCurrencyRound();
    wheel->_OnClick_Close();
    EXPECT_EQ(daily->SpineWheelTime(), spins);
    EXPECT_TRUE(Popups()->IsShow(PopupType::LuckyWheel));
    SpinToEnd();
    EXPECT_EQ(Shown(), 0) << "a second free spin is left";

    TapObj(wheel->btnFree.get()->gameObject());
    EXPECT_EQ(daily->SpineWheelTime(), 0);
    EXPECT_TRUE(Controller()->freeCD.get()->IsExist()) << "the last free spin starts the free cooldown";
    SpinToEnd();
    EXPECT_EQ(Shown(), 1) << "the ad spin is next";
    // Even with the free cooldown gone, no free spin is left today: the free button stays away.
    Controller()->freeCD.get()->Delete();
    // A free spin needs both a spin left today and no cooldown. With the cooldown deleted, the
    // count of 0 alone keeps the free button away.
    Controller()->UpdateRoundState();
    EXPECT_EQ(Shown(), 1);
    Controller()->_PlayFreeRound();
    EXPECT_FALSE(Wheel()->IsPlaying());

    // A skipped ad changes nothing; a watched one spins and starts the ad cooldown.
    MakeRewardedAdReady(sky::AdShowOutcome::NoReward);
    TapObj(wheel->btnAds.get()->gameObject());
    WatchAd();
    EXPECT_FALSE(Wheel()->IsPlaying());
    EXPECT_EQ(Shown(), 1);
    MakeRewardedAdReady(sky::AdShowOutcome::Completed);
    TapObj(wheel->btnAds.get()->gameObject());
    WatchAd();
    // WatchAd has already stepped beyond the end of the ad, so the round is under way by now.
    ASSERT_TRUE(Wheel()->IsPlaying() || !Controller()->IsEndGame());
    SpinToEnd();
    EXPECT_EQ(Shown(), 2) << "coins while the ad cooldown runs";

    // Coins: too few shows the not-enough dialog and spins nothing; enough pays the price.
    std::vector<CurrencyType> short_;
    Popups()->onNotEnoughCurrency.AddListener(nullptr, [&](CurrencyType c) { short_.push_back(c); });
    // Empties the coins first, so the 100 earned next are the whole balance and stay below the
    // price. The later 900 bring it to exactly 1000, the number the price is taken from.
    Player()->Currency_Spend(CurrencyType::Coin, Player()->Coin(), [] {}, [] {}, "test");
    Player()->Currency_Earn(CurrencyType::Coin, 100, "test");
    TapObj(wheel->btnCoin.get()->gameObject());
    EXPECT_FALSE(Wheel()->IsPlaying());
    ASSERT_EQ(short_.size(), 1u);
    EXPECT_EQ(short_.front(), CurrencyType::Coin);
    Popups()->Hide(PopupType::NotEnoughCurreny);
    Player()->Currency_Earn(CurrencyType::Coin, 900, "test");
    Wheel()->forceReward = 2;  // a booster: the coin count shows the price alone
    TapObj(wheel->btnCoin.get()->gameObject());
    EXPECT_EQ(Player()->Coin(), 1000 - Controller()->CoinToPlay());
    // Without a VIP reduction the price to pay equals the base price; the next test covers the
    // case where they differ.
    EXPECT_EQ(Controller()->CoinToPlay(), Controller()->CurrencyToPlay());
    SpinToEnd();

    wheel->_OnClick_Close();
    Step(30);
    EXPECT_FALSE(Popups()->IsShow(PopupType::LuckyWheel));
    EXPECT_TRUE(Popups()->IsShow(PopupType::Home));
}

TEST_F(PrizeWheelScreenTest, TheVipReductionIsWhatThePriceReadsAndWhatIsPaid) {
    Keep();
    // The level is set before the screen opens, so the price text is already built with the
    // reduction.
    Player()->Vip_SetValue(6);
    OpenWheel();
    const int price = Controller()->CoinToPlay();
    // Ten per cent off, cut down to whole coins: a base of 505 gives 454.5 and so 454. The same
    // float expression is used here to get the same rounding.
    EXPECT_EQ(price, static_cast<int>(Controller()->CurrencyToPlay() * (1.0f - 0.1f)));
    EXPECT_LT(price, Controller()->CurrencyToPlay());
    EXPECT_EQ(wheel->txtPrice.get()->text(), std::to_string(price));
    EXPECT_TRUE(wheel->objVipBenefit.get()->activeSelf());
}

TEST_F(PrizeWheelScreenTest, ASpinCutShortStillPays) {
    OpenWheel();
    Player()->DAILY()->SetSpineWheelTime(1);
    Controller()->UpdateRoundState();
    Wheel()->forceReward = 1;  // gems
    const int gems = Player()->Gem();
    TapObj(wheel->btnFree.get()->gameObject());
    Step(20);
    ASSERT_TRUE(Wheel()->IsPlaying());
    // Switches the wheel off in the middle of its turn. No frame is stepped before the checks, so
    // the prize must be paid and the round closed within this call.
    Wheel()->gameObject()->SetActive(false);
    EXPECT_EQ(Player()->Gem() - gems, Controller()->ValueOf(1));
    EXPECT_TRUE(Controller()->IsEndGame());
}

}  // namespace
