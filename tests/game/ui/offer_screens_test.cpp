/*
 * Checks the screens that offer purchases in the home scene: the donation packs, the pack offer's
 * badge and the daily fighter sale. A test sets remote values with Remote, calls CheckShow as
 * start-up does, steps frames and looks at what is shown. Purchases go through the simulated
 * store, which takes a queued outcome or else pays, and answers during Settle. Amounts are read
 * with Before ahead of the purchase and compared by ExpectGranted after it. FighterSaleTest adds
 * control of the clock, since the sale moves on with new days and ends after a set length.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/loc/LocalizedText.h"
#include "engine/platform/SecureClock.h"
#include "engine/sdk/SimStore.h"
#include "engine/ui/Text.h"
#include "game/collection/BasicToggleGroup.h"
#include "game/collection/SupportFunction.h"
#include "game/data/SaleFighterData.h"
#include "game/save/TimeCountdown.h"
#include "game/save/TimeSystem.h"
#include "game/services/RemoteConfig.h"
#include "game/services/RemoteSetting.h"
#include "game/ui/popup/PopupDonate.h"
#include "game/ui/popup/PopupFighter.h"
#include "game/ui/popup/PopupOffer.h"
#include "game/ui/popup/PopupSaleFighter.h"
#include "tests/game/core/flow_fixture.h"

namespace {

using Game::Data::FighterType;
using Game::Data::IAP_Product;
using Game::Data::ItemType;
using Game::Data::ItemValue;
using Game::Data::SaleFighterData;
using Game::UI::Popup::PopupDonate;
using Game::UI::Popup::PopupOffer;
using Game::UI::Popup::PopupSaleFighter;
using Game::UI::Popup::PopupType;
using sky::PurchaseResult;

class OfferScreensTest : public flowtest::FlowTest {
protected:
    // The fixture prepares the player before the scene is loaded, so the home screen's start-up
    // already works with that state. The two steps afterwards let it run.
    void OpenHomeScene() {
        Keep();
        PassLevels(1);
        SeeTodaysStartUpScreens();
        Load("HomeScene");
        Step(2);
    }
    // Sets remote values as a received configuration does.
    static void Remote(const std::function<void(VMNetWork::DataRemote&)>& edit) {
        // Edits a copy of the current configuration, so values the caller does not touch keep
        // their setting. The new configuration must be stored before GetRemoteConfig, which has
        // the live settings read it again. A RemoteSetting must exist, so the scene is loaded
        // first.
        VMNetWork::RemoteConfigData config = VMNetWork::RemoteConfigManager::Config();
        edit(config.data);
        VMNetWork::RemoteConfigManager::SetConfig(config);
        ASSERT_NE(VMNetWork::RemoteSetting::current(), nullptr);
        VMNetWork::RemoteSetting::current()->GetRemoteConfig();
    }
    // Both getters ask the popup manager afresh and give null when the popup is absent or of
    // another type, which is why tests check the result before using it.
    static PopupDonate* Donate() { return dynamic_cast<PopupDonate*>(Popups()->GetPopup(PopupType::Donate)); }
    static PopupSaleFighter* Sale() { return dynamic_cast<PopupSaleFighter*>(Popups()->GetPopup(PopupType::SaleFighter)); }
    // Lets the store answer.
    void Settle() { Step(30); }
    static int Amount(ItemType type) {
        if (type == ItemType::Coin) return Player()->Coin();
        if (type == ItemType::Gem) return Player()->Gem();
        return Player()->Item_Amount(type);
    }
    // What a list grants of each kind it names, with coins and gems raised by the VIP benefits.
    static std::vector<int> Before(const std::vector<ItemValue>& items) {
        // One amount per entry in the list's order, so before[i] belongs to items[i]. A kind named
        // twice has its amount recorded twice.
        std::vector<int> out;
        for (const ItemValue& v : items) out.push_back(Amount(v.Type));
        return out;
    }
    // The amounts in before must come from the same list, read ahead of the purchase. A times of 0
    // checks that nothing was granted, 1 that it was granted once.
    static void ExpectGranted(const std::vector<ItemValue>& items, const std::vector<int>& before, int times) {
        const std::vector<ItemValue> granted = SupportFunction::ConvertValueForVip(items);
        for (size_t i = 0; i < granted.size(); ++i) {
            if (granted[i].Type == ItemType::VipPoint) continue;
            int expected = before[i];
            // Adds up every entry of the same kind, since the player holds them as one amount. For
            // coins 100, gems 5 and coins 50, a player with 20 coins must end with 170, and both
            // coin entries expect that total.
            for (const ItemValue& g : granted) expected += g.Type == granted[i].Type ? g.Value * times : 0;
            EXPECT_EQ(Amount(granted[i].Type), expected) << "item " << static_cast<int>(granted[i].Type);
        }
    }
    static std::string Term(const sky::LocalizedText* loc) { return loc != nullptr ? loc->term() : std::string(); }
};

// ---- Donation ------------------------------------------------------------------------------------

TEST_F(OfferScreensTest, TheDonationComesAtTheFourthCheckThenEveryThirdWithItsOwnStepAfterABuy) {
    OpenHomeScene();
    ASSERT_NE(Donate(), nullptr);
    struct Case {
        const char* name;
        int first, afterShow, afterBuy;
        bool buyAtFirstShowing;
        std::vector<int> shownAt;
    };
    // The columns are the check of the first showing, the step after a showing and the step after
    // a purchase. Taken at check 4 with a step of 2 gives 6, 8 and 10. In the last row 2 + 5 = 7,
    // and the next showing would be at 12, past the ten checks made here.
    const Case cases[] = {
        {"not taken", 4, 3, 3, false, {4, 7, 10}},
        {"taken at the first showing", 4, 3, 2, true, {4, 6, 8, 10}},
        {"shown late, taken never", 2, 5, 1, false, {2, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player()->ResetSave();
        // The check count and the first-showing mark live in PrefStore under their own keys, so
        // each case clears them along with the save.
        sky::PrefStore::Current().DeleteKey(PopupDonate::KEY_COUNT);
        sky::PrefStore::Current().DeleteKey(PopupDonate::KEY_FIRST_SHOW);
        Remote([&](VMNetWork::DataRemote& d) {
            d.donate_level_show = c.first;
            d.step_donate_affterShow = c.afterShow;
            d.step_donate_afterBuy = c.afterBuy;
        });
        std::vector<int> shownAt;
        for (int check = 1; check <= 10; ++check) {
            Donate()->CheckShow();
            Step(20);
            if (!Donate()->IsShow()) continue;
            shownAt.push_back(check);
            EXPECT_TRUE(PopupDonate::FirstShow());
            // A showing puts the count back to 0, and the next step is counted from there. After a
            // showing at check 4, a step of 3 is reached at check 7.
            EXPECT_EQ(PopupDonate::Count(), 0);
            // One pack is bought and two remain, so the later showings still have something to
            // offer.
            if (c.buyAtFirstShowing && shownAt.size() == 1) {
                Donate()->_OnClick_Buy();
                Settle();
                EXPECT_TRUE(Player()->Donate());
            }
            // Hidden before the next check, so that IsShow then reports a new showing and not this
            // one left open.
            Donate()->Hide();
            Step(20);
        }
        EXPECT_EQ(shownAt, c.shownAt);
    }
}

TEST_F(OfferScreensTest, TheDonationPacksFollowInOrderEachGrantedOnceAndOnlyWhenPaid) {
    OpenHomeScene();
    PopupDonate* donate = Donate();
    ASSERT_NE(donate, nullptr);
    ASSERT_EQ(donate->data.Count(), 3);
    const struct Pack {
        IAP_Product iap;
        const char* term;
        sky::Color colour;
        // A function and not a stored value, because it has to read the save again after every
        // purchase attempt.
        std::function<bool()> taken;
    } packs[] = {
        {IAP_Product::zkv_pack_donate, "_donate_pack", sky::Color::White(), [] { return Player()->Donate(); }},
        {IAP_Product::zkv_pack_goodhearted, "_goodhearted_pack", {1.0f, 0.92156863f, 0.015686275f, 1.0f},
         [] { return Player()->Goodhearted(); }},
        {IAP_Product::zkv_pack_kindness, "_kindness_pack", {0.0f, 1.0f, 1.0f, 1.0f}, [] { return Player()->Kindness(); }},
    };
    // The order of the loop matters: the screen offers the first pack not yet taken, so buying
    // pack 0 is what brings pack 1 in the next round.
    for (int id = 0; id < 3; ++id) {
        const Pack& pack = packs[id];
        SCOPED_TRACE(pack.term);
        Popups()->Show(PopupType::Donate);
        Step(20);
        ASSERT_TRUE(donate->IsShow());
        EXPECT_EQ(donate->shownPack, id);
        EXPECT_EQ(donate->iapName, pack.iap);
        EXPECT_EQ(Term(donate->locTitle.get()), pack.term);
        const sky::Color colour = donate->locTitle->gameObject()->GetComponent<sky::Text>()->color();
        EXPECT_FLOAT_EQ(colour.g, pack.colour.g);
        EXPECT_FLOAT_EQ(colour.b, pack.colour.b);
        for (int f = 0; f < 3; ++f) EXPECT_EQ(donate->frames[static_cast<size_t>(f)]->activeSelf(), f == id);
        EXPECT_FALSE(donate->objThank->activeSelf());
        const std::vector<ItemValue>& items = donate->data.Get(id).Items;
        // Read once before the three outcomes. The cancelled and failed purchases must leave these
        // amounts unchanged, and the paid one is measured from the same start.
        const std::vector<int> before = Before(items);
        for (PurchaseResult outcome : {PurchaseResult::Cancelled, PurchaseResult::Failed}) {
            // A queued outcome is used up by the next purchase. Nothing is queued for the buys
            // after this loop, so the store pays them.
            sky::SimStore::Get().QueueOutcome(outcome);
            donate->_OnClick_Buy();
            Settle();
            ExpectGranted(items, before, 0);
            EXPECT_FALSE(pack.taken());
            EXPECT_FALSE(donate->objThank->activeSelf());
        }
        donate->_OnClick_Buy();
        donate->_OnClick_Buy();  // a second tap while the store is open sells nothing more
        Settle();
        // The second wait gives another sale time to arrive, in case the second tap had started
        // one.
        Settle();
        ExpectGranted(items, before, 1);
        EXPECT_TRUE(pack.taken());
        EXPECT_TRUE(donate->objThank->activeSelf()) << "the thanks follow a paid pack";
        // The thanks name the pack that comes next while there is one.
        EXPECT_EQ(donate->txtBtnNamePack->gameObject()->activeSelf(), id < 2);
        // After the last pack the name's object is switched off, but its term still reads the
        // kindness name set after the pack before, so the last entry repeats it.
        const char* nextName[] = {"_goodheart_pack_name", "_kindness_pack_name", "_kindness_pack_name"};
        EXPECT_EQ(Term(donate->txtBtnNamePack->gameObject()->GetComponent<sky::LocalizedText>()), nextName[id]);
        donate->_OnClick_Close();
        Step(20);
    }
    EXPECT_EQ(PopupDonate::NextPack(), -1);
    // With every pack taken a due showing does not come, and a direct one closes at once.
    sky::PrefStore::Current().SetInt(PopupDonate::KEY_COUNT, 50);
    // With no pack to show, the count goes from 50 to 51 and is not put back to 0 as it is at a
    // showing.
    donate->CheckShow();
    Step(20);
    EXPECT_FALSE(donate->IsShow());
    EXPECT_EQ(PopupDonate::Count(), 51) << "the checks still count";
    Popups()->Show(PopupType::Donate);
    Step(20);
    EXPECT_FALSE(donate->IsShow());
}

// ---- Pack offer's sale badge --------------------------------------------------------------------

TEST_F(OfferScreensTest, ThePackOfferBadgeShowsEachPacksDiscountAndAllPacksOwnedShowNothing) {
    OpenHomeScene();
    auto* offer = dynamic_cast<PopupOffer*>(Popups()->GetPopup(PopupType::Offer));
    ASSERT_NE(offer, nullptr);
    offer->Show();
    Step(20);
    for (int id = 0; id < 3; ++id) {
        offer->ShowOffer(id);
        // The term is built from the pack's own Precent text: "50" would give "offer_sale_50".
        // ShowOffer switches packs while the screen stays open.
        EXPECT_EQ(Term(offer->locSale.get()), "offer_sale_" + offer->data.Get(id).Precent);
        EXPECT_TRUE(offer->locSale->transform()->parent()->gameObject()->activeSelf());
    }
    offer->Hide();
    Step(20);
    // Marks the three packs as bought straight in PrefStore, without going through the store,
    // since this part is about the check alone.
    for (const char* key : {PopupOffer::KEY_BOUGHT_START_PACK, PopupOffer::KEY_BOUGHT_GREAT_PACK,
                            PopupOffer::KEY_BOUGHT_SUPER_PACK}) {
        sky::PrefStore::Current().SetInt(key, 1);
    }
    // Even at the check that introduces the start pack, an offer with nothing left stays shut.
    offer->CheckShow();
    Step(20);
    EXPECT_FALSE(offer->IsShow());
    // The check is counted, but the first-showing mark stays unset because the offer did not open.
    EXPECT_FALSE(PopupOffer::FirstShow());
    EXPECT_EQ(PopupOffer::Count(), 1);
}

// ---- Fighter sale -------------------------------------------------------------------------------

class FighterSaleTest : public OfferScreensTest {
protected:
    void SetUp() override {
        OfferScreensTest::SetUp();
        OpenHomeScene();
        ASSERT_NE(Sale(), nullptr);
        // Start-up may have opened the sale, so it is closed before the switch is turned on. Each
        // test then decides itself when the sale is checked.
        Sale()->Hide();
        Step(20);
        Remote([](VMNetWork::DataRemote& d) { d.TurnOnSaleFighter = 1; });
        ASSERT_TRUE(VMNetWork::RemoteSetting::current()->IsSaleFighter());
    }
    // Moves the clock without running frames: 0.5 hours advances it by 1800 seconds. What depends
    // on the time reacts when it is next checked or stepped.
    static void Hours(double hours) { sky::SecureClock::Get().Advance(hours * 3600.0); }
    static bool CountdownRuns() { return Sale()->countDown->IsExist(); }
    // One check as the home screen's start-up makes it; true when the sale showed.
    bool Check() {
        // The sale is closed again after a showing, so a later call cannot mistake the old one for
        // a new one. Tests that need to look at the open sale call CheckShow themselves.
        Sale()->CheckShow();
        Step(20);
        const bool shown = Sale()->IsShow();
        if (shown) {
            Sale()->Hide();
            Step(20);
        }
        return shown;
    }
};

TEST_F(FighterSaleTest, FourSaleDaysOneStepPerNewDayEachEndingWithItsCountdownThenNoMore) {
    const SaleFighterData& data = Sale()->data;
    EXPECT_EQ(SaleFighterData::SaleCase(), -1);
    EXPECT_FALSE(Check()) << "the day the game was installed has no sale";
    EXPECT_EQ(SaleFighterData::SaleCase(), -1);
    // Fighter 5 is owned without its outfit: its day sells the outfit.
    Player()->Fighter_Unlock(FighterType::Fighter5, true);
    // The ids count from zero while the fighters count from one, so fighter 4 has id 3. The skin
    // flag marks a day that sells the outfit instead of the fighter.
    struct Day {
        int saleCase;
        int fighterId;
        bool skin;
        IAP_Product sale;
    };
    const Day days[] = {
        {0, 3, false, data.iapFighter4.Sale},
        {1, 4, true, data.iapFighter5Skin.Sale},
        {2, 5, false, data.iapFighter6.Sale},
        {3, 6, false, data.iapFighter7.Sale},
    };
    const double length = data.TimeSale;  // in hours, the unit of the sale's records
    // The raw length is passed to Hours below, which is right just while the sale is measured in
    // hours.
    ASSERT_EQ(data.TimeType, Tovrin::Collection::TimeType::Hour);
    for (const Day& day : days) {
        SCOPED_TRACE(day.saleCase);
        // A new day is what moves the sale on. The case starts at -1, so the first day brings it
        // to 0.
        AdvanceDays(1);
        Sale()->CheckShow();
        Step(20);
        ASSERT_TRUE(Sale()->IsShow());
        EXPECT_EQ(SaleFighterData::SaleCase(), day.saleCase);
        EXPECT_EQ(Sale()->fighterId, day.fighterId);
        EXPECT_EQ(Sale()->isSkin, day.skin);
        EXPECT_EQ(Sale()->iapSale, day.sale);
        EXPECT_EQ(Sale()->txtSkin->activeSelf(), day.skin);
        EXPECT_EQ(Sale()->txtFighter->activeSelf(), !day.skin);
        EXPECT_EQ(Sale()->animFighter->initialSkinName(), day.skin ? "Skin1" : "default");
        EXPECT_TRUE(CountdownRuns());
        Sale()->Hide();
        Step(20);
        // Later the same day the sale shows again while its countdown runs, and both end together.
        Hours(length * 0.9);
        EXPECT_TRUE(Check());
        EXPECT_TRUE(CountdownRuns());
        EXPECT_EQ(SaleFighterData::SaleCase(), day.saleCase) << "one step per day";
        // The two moves add up to 1.1 lengths. For a sale of 10 hours, the check at 9 hours still
        // shows it and the one at 11 does not.
        Hours(length * 0.2);
        EXPECT_FALSE(Check());
        // The clock was moved by hand, so the countdown is told to look at the time before its
        // state is read.
        Sale()->countDown->Check();
        EXPECT_FALSE(CountdownRuns()) << "the countdown ends with the sale";
    }
    AdvanceDays(1);
    EXPECT_FALSE(Check());
    // The case steps from 3 to 4, past the last sale day, and that is the state in which no sale
    // is left.
    EXPECT_EQ(SaleFighterData::SaleCase(), 4);
    AdvanceDays(1);
    EXPECT_FALSE(Check()) << "the sale is over for good";
}

// The sale's end and its countdown are counted in the one unit the sale's record gives.
TEST_F(FighterSaleTest, TheSaleAndItsCountdownEndTogetherInTheSalesOwnTimeUnit) {
    using Tovrin::Collection::TimeType;
    // The seconds give the same length as type and length together: 0.25 days are 6 hours, or
    // 21600 seconds.
    const struct Case {
        TimeType type;
        float length;
        double seconds;
    } cases[] = {{TimeType::Day, 0.25f, 6 * 3600.0}, {TimeType::Hour, 1.0f, 3600.0}, {TimeType::Minute, 30.0f, 1800.0},
                 {TimeType::Second, 90.0f, 90.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Sale()->data.TimeType = c.type;
        Sale()->data.TimeSale = c.length;
        // Each unit gets a sale of its own on a new day, set up after the unit and length were
        // changed. The four units use up the four sale days, so a fifth would find the sale
        // finished.
        AdvanceDays(1);
        ASSERT_TRUE(Check());
        EXPECT_TRUE(CountdownRuns());
        Hours(c.seconds * 0.95 / 3600.0);
        EXPECT_TRUE(Check()) << "still on sale";
        EXPECT_TRUE(CountdownRuns());
        // Brings the time to 1.05 lengths. The sale of 90 seconds is checked at 85.5 and then at
        // 94.5 seconds.
        Hours(c.seconds * 0.1 / 3600.0);
        EXPECT_FALSE(Check()) << "the sale is over";
        Sale()->countDown->Check();
        EXPECT_FALSE(CountdownRuns()) << "and so is its countdown";
    }
}

TEST_F(FighterSaleTest, WithTheSaleSwitchedOffNoDayAdvancesAndAnOwnedFighterSkipsItsDay) {
    Remote([](VMNetWork::DataRemote& d) { d.TurnOnSaleFighter = 0; });
    for (int day = 0; day < 3; ++day) {
        AdvanceDays(1);
        EXPECT_FALSE(Check());
    }
    EXPECT_EQ(SaleFighterData::SaleCase(), -1);
    Remote([](VMNetWork::DataRemote& d) { d.TurnOnSaleFighter = 1; });
    // Day of fighter 4 with fighter 4 and its outfit owned: nothing to sell, so nothing shows.
    Player()->Fighter_Unlock(FighterType::Fighter4, true);
    Player()->Fighter_UnlockOutfit(FighterType::Fighter4, true);
    AdvanceDays(1);
    EXPECT_FALSE(Check());
    // The day is used up although nothing was shown: the case moved from -1 to 0, so the next new
    // day goes on to fighter 5.
    EXPECT_EQ(SaleFighterData::SaleCase(), 0);
    EXPECT_FALSE(CountdownRuns());
}

TEST_F(FighterSaleTest, BuyingTheFighterOnSaleGrantsItOnceThenItsOutfitSaleFollows) {
    SaleFighterData::SetSaleCase(0);  // tomorrow is fighter 5's day
    AdvanceDays(1);
    Sale()->CheckShow();
    Step(20);
    ASSERT_TRUE(Sale()->IsShow());
    // The same sale case sold the outfit in the four-day test, where fighter 5 was owned. Here the
    // fighter is missing, so the fighter itself is on sale.
    ASSERT_EQ(Sale()->iapSale, Sale()->data.iapFighter5.Sale);
    for (PurchaseResult outcome : {PurchaseResult::Cancelled, PurchaseResult::Failed}) {
        sky::SimStore::Get().QueueOutcome(outcome);
        Sale()->_OnClick_Buy();
        Settle();
        EXPECT_FALSE(Player()->Fighter_Get(FighterType::Fighter5).IsUnlocked) << sky::PurchaseResultName(outcome);
        EXPECT_TRUE(Sale()->IsShow());
        EXPECT_TRUE(CountdownRuns());
    }
    // Half an hour passes between the showing and the purchase, so a sale length counted from the
    // purchase ends at another time than one counted from the showing.
    Hours(0.5);
    Sale()->_OnClick_Buy();
    // Called before the store has answered. The outfit staying unowned below shows that the second
    // call did not buy the follow-up either.
    Sale()->_OnClick_Buy();
    Settle();
    EXPECT_TRUE(Player()->Fighter_Get(FighterType::Fighter5).IsUnlocked);
    EXPECT_FALSE(Player()->Fighter_Get(FighterType::Fighter5).HasOutfit);
    // The follow-up: the fighter screen on the bought fighter.
    EXPECT_FALSE(Sale()->IsShow());
    auto* fighter = dynamic_cast<Game::UI::Popup::PopupFighter*>(Popups()->GetPopup(PopupType::Fighter));
    ASSERT_NE(fighter, nullptr);
    EXPECT_TRUE(fighter->IsShow());
    EXPECT_EQ(fighter->FighterId(), 4);
    EXPECT_TRUE(Player()->TutorialUpgrade());
    // The outfit's sale follows at once, for a full sale length from the purchase.
    EXPECT_TRUE(Sale()->isSkin);
    EXPECT_EQ(Sale()->iapSale, Sale()->data.iapFighter5Skin.Sale);
    EXPECT_TRUE(CountdownRuns());
    Hours(Sale()->data.TimeSale * 0.9);
    Sale()->CheckShow();
    Step(20);
    ASSERT_TRUE(Sale()->IsShow()) << "the outfit sale outlasts the day's first sale";
    EXPECT_TRUE(Sale()->txtSkin->activeSelf());
    sky::SimStore::Get().QueueOutcome(PurchaseResult::Failed);
    Sale()->_OnClick_Buy();
    Settle();
    EXPECT_FALSE(Player()->Fighter_Get(FighterType::Fighter5).HasOutfit);
    Sale()->_OnClick_Buy();
    Settle();
    EXPECT_TRUE(Player()->Fighter_Get(FighterType::Fighter5).HasOutfit);
    EXPECT_TRUE(Player()->Fighter_Get(FighterType::Fighter5).IsOutfit);
    // A purchase with nothing left to follow ends the countdown at once, without the explicit
    // Check that a sale running out needs in the tests above.
    EXPECT_FALSE(CountdownRuns());
    EXPECT_FALSE(Check()) << "nothing is left on sale today";
}

TEST_F(FighterSaleTest, FightersSixAndSevenAreSoldWithoutAnOutfitSale) {
    for (int saleCase : {2, 3}) {
        SCOPED_TRACE(saleCase);
        // Set one case back, because the new day adds one: for case 2 the stored value is 1.
        SaleFighterData::SetSaleCase(saleCase - 1);
        AdvanceDays(1);
        Sale()->CheckShow();
        Step(20);
        ASSERT_TRUE(Sale()->IsShow());
        const FighterType type = saleCase == 2 ? FighterType::Fighter6 : FighterType::Fighter7;
        Sale()->_OnClick_Buy();
        Settle();
        EXPECT_TRUE(Player()->Fighter_Get(type).IsUnlocked);
        EXPECT_FALSE(Player()->Fighter_Get(type).HasOutfit);
        // Fighter 5's purchase started a new countdown for its outfit. Here none runs, so the
        // day's sale ends with the fighter.
        EXPECT_FALSE(CountdownRuns());
        EXPECT_FALSE(Check());
        Popups()->Hide(PopupType::Fighter);
        Step(20);
    }
}

}  // namespace
