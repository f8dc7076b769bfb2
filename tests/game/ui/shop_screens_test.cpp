/*
 * Buys, watches and claims through the shop's tabs, frames and offer dialogs against a simulated
 * store and ad service, and checks what the player's save gains. A test queues a store outcome,
 * calls the click handler, steps frames until the answer has arrived and compares amounts before
 * and after. A purchase with no queued outcome succeeds, which is why many tests queue a failure
 * first and then simply buy again. The save, the PrefStore flags and the simulated store are
 * shared by all steps of a test, so earlier purchases shape the later ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Resources.h"
#include "engine/loc/LocalizedText.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/SimAdMediation.h"
#include "engine/sdk/SimStore.h"
#include "game/save/TimeSystem.h"
#include "game/services/QZ_Control.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/collection/SupportFunction.h"
#include "game/data/IAPData.h"
#include "game/save/DailySave.h"
#include "game/save/EndlessSave.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/ShopFrames.h"
#include "game/ui/Widgets.h"
#include "game/ui/popup/PopupMonthlyPass.h"
#include "game/ui/popup/PopupOffer.h"
#include "game/ui/popup/PopupRemoveAds.h"
#include "game/ui/popup/PopupShop.h"
#include "tests/game/core/flow_fixture.h"

namespace {

using Game::Data::CurrencyType;
using Game::Data::IAP_Product;
using Game::Data::ItemType;
using Game::Data::ItemValue;
using Game::UI::Popup::PopupShop;
using Game::UI::Popup::PopupType;
using Game::UI::Popup::ShopTab;
using sky::PurchaseResult;

class ShopScreensTest : public flowtest::FlowTest {
protected:
    void OpenHomeScene() {
        // The kept objects, one passed level and the seen start-up screens are all in place before
        // the load, so no start-up dialog lies over the shop.
        Keep();
        PassLevels(1);
        SeeTodaysStartUpScreens();
        Load("HomeScene");
        Step(2);
    }
    static PopupShop* Shop() { return dynamic_cast<PopupShop*>(Popups()->GetPopup(PopupType::Shop)); }
    // Returns the direct children of the tab's list that carry this kind of frame, in list order,
    // so index 0 is the first offer. A tab without a page or list gives an empty result, and other
    // kinds of frame in the same list are skipped. The tests open a tab before asking for its
    // frames.
    template <class Frame>
    static std::vector<Frame*> Frames(ShopTab tab) {
        std::vector<Frame*> out;
        auto* page = Shop()->Page(tab);
        if (page == nullptr || page->parent.get() == nullptr) return out;
        sky::Transform* list = page->parent->transform();
        for (int i = 0; i < list->childCount(); ++i) {
            if (auto* f = list->GetChild(i)->gameObject()->GetComponent<Frame>()) out.push_back(f);
        }
        return out;
    }
    void OpenTab(ShopTab tab) {
        // A failed ASSERT ends only this helper, and the test goes on to its next line.
        ASSERT_TRUE(Game::UI::ScreenKit::OpenShop(static_cast<int>(tab)));
        Step(30);
    }
    // Lets the store answer.
    void Settle() { Step(30); }
    // Coins, gems and the two endless kinds each have a place of their own in the save; every
    // other kind is read from the item amounts.
    static int Amount(ItemType type) {
        if (type == ItemType::Coin) return Player()->Coin();
        if (type == ItemType::Gem) return Player()->Gem();
        if (type == ItemType::EndlessTicket) return Player()->ENDLESS()->data().Ticket;
        if (type == ItemType::EndlessSweep) return Player()->ENDLESS()->data().Sweep;
        return Player()->Item_Amount(type);
    }
    // The asset is dereferenced without a check, so it has to be available before a test asks for
    // it.
    static const Game::Data::IAPData& Data() { return *Game::Data::IAPData::Asset.Value(); }
};

TEST_F(ShopScreensTest, OpenShopChoosesTheTabAndAnUnknownTabKeepsTheLastOne) {
    OpenHomeScene();
    ASSERT_NE(Shop(), nullptr);
    // The tabs are visited out of their numeric order, so a shop that merely stepped to the next
    // tab would fail.
    for (ShopTab tab : {ShopTab::Gem, ShopTab::Pack, ShopTab::Item, ShopTab::Coin}) {
        OpenTab(tab);
        EXPECT_TRUE(Shop()->IsShow());
        EXPECT_EQ(Shop()->CurrentTab(), static_cast<int>(tab));
        for (int i = 0; i < 4; ++i) {
            // Checks all four pages each time, so exactly the chosen one is active and the
            // previous one has been switched off.
            EXPECT_EQ(Shop()->Page(static_cast<ShopTab>(i))->gameObject()->activeSelf(), i == static_cast<int>(tab));
        }
        Shop()->_OnClick_Close();
        Step(30);
    }
    // Tab 2 is set while the shop is closed; opening with -1 then has to keep it.
    Shop()->SetShopTab(2);
    Game::UI::ScreenKit::OpenShop(-1);
    Step(30);
    EXPECT_EQ(Shop()->CurrentTab(), 2);
    Shop()->SetShopTab(9);
    EXPECT_TRUE(LogContains("no tab 9"));
    // The refused number is logged and tabId keeps its old value, so a bad tab never becomes the
    // current one.
    EXPECT_EQ(Shop()->tabId, 2);
    // Every page holds one frame per offer, the free frame last on the currency pages.
    OpenTab(ShopTab::Coin);
    EXPECT_EQ(static_cast<int>(Frames<Game::UI::FrameCurrencyPack>(ShopTab::Coin).size()), Data().CoinCount());
    sky::Transform* coinList = Shop()->Page(ShopTab::Coin)->parent->transform();
    // The free frame is of another type, so the count above leaves it out and its place is checked
    // on its own as the last child.
    EXPECT_NE(coinList->GetChild(coinList->childCount() - 1)->gameObject()->GetComponent<Game::UI::FrameFreeCurrency>(),
              nullptr);
    OpenTab(ShopTab::Item);
    EXPECT_EQ(static_cast<int>(Frames<Game::UI::FrameItemPack>(ShopTab::Item).size()), Data().ItemCount());
    // The item tab mixes two kinds of frame in one list, and each kind is counted against its own
    // table.
    EXPECT_EQ(static_cast<int>(Frames<Game::UI::FrameEndlessPack>(ShopTab::Item).size()), Data().EndlessCount());
}

// Each kind of frame against each store outcome: a paid offer grants once, the others nothing.
TEST_F(ShopScreensTest, EveryFrameGrantsExactlyOnceOnSuccessAndNothingOnCancelOrFailure) {
    OpenHomeScene();
    // Every tab is opened once first, so that all four pages have their frames before the pointers
    // below are taken.
    OpenTab(ShopTab::Coin);
    OpenTab(ShopTab::Item);
    OpenTab(ShopTab::Pack);
    OpenTab(ShopTab::Gem);
    struct Case {
        const char* name;
        std::function<void()> buy;
        std::vector<ItemValue> grants;
    };
    auto* coinPack = Frames<Game::UI::FrameCurrencyPack>(ShopTab::Coin)[0];
    auto* gemPack = Frames<Game::UI::FrameCurrencyPack>(ShopTab::Gem)[0];
    auto* itemPack = Frames<Game::UI::FrameItemPack>(ShopTab::Item)[0];
    auto* bundle = Frames<Game::UI::FramePackPack>(ShopTab::Pack)[0];
    // Currency packs pay the amounts after the VIP conversion, while items and bundles pay what
    // their frame lists. The expected grants are worked out here, before the first purchase.
    const std::vector<Case> cases = {
        {"coin pack", [&] { coinPack->_OnClick_BuyPack(); }, SupportFunction::ConvertValueForVip(coinPack->items)},
        {"gem pack", [&] { gemPack->_OnClick_BuyPack(); }, SupportFunction::ConvertValueForVip(gemPack->items)},
        {"item pack", [&] { itemPack->_OnClick_Buy(); }, itemPack->items},
        {"bundle", [&] { bundle->_OnClick_Buy(); }, bundle->items},
    };
    for (const Case& c : cases) {
        for (PurchaseResult outcome : {PurchaseResult::Cancelled, PurchaseResult::Failed, PurchaseResult::Success}) {
            SCOPED_TRACE(std::string(c.name) + " " + sky::PurchaseResultName(outcome));
            ASSERT_FALSE(c.grants.empty());
            std::vector<int> before;
            // One reading per grant, at the same index, taken anew for each outcome, so earlier
            // purchases do not disturb the comparison.
            for (const ItemValue& item : c.grants) before.push_back(Amount(item.Type));
            const bool adsBefore = Player()->RemoveAds();
            // Only one outcome is queued for two taps. If the second tap reached the store it
            // would succeed, and the extra grant would show even in the cancelled and failed
            // rounds.
            sky::SimStore::Get().QueueOutcome(outcome);
            c.buy();
            c.buy();  // a second tap while the store is open sells nothing more
            Settle();
            Settle();
            const bool paid = outcome == PurchaseResult::Success;
            for (size_t i = 0; i < c.grants.size(); ++i) {
                // Entries of zero or less, such as the -1 that marks a fighter unlock, add no
                // amount, and VIP points are left out of the comparison.
                if (c.grants[i].Value <= 0 || c.grants[i].Type == ItemType::VipPoint) continue;
                int expected = before[i];
                // A pack may list the same kind twice: count every entry of it.
                if (paid) {
                    // With entries of 100 and 50 coins, for example, both rounds of the outer loop
                    // expect the starting coins plus 150.
                    for (const ItemValue& g : c.grants) {
                        if (g.Type == c.grants[i].Type) expected += g.Value;
                    }
                }
                EXPECT_EQ(Amount(c.grants[i].Type), expected) << static_cast<int>(c.grants[i].Type);
            }
            // Any paid product also removes the ads, whatever it contains; a cancelled or failed
            // one leaves the flag as it was.
            EXPECT_EQ(Player()->RemoveAds(), adsBefore || paid);
            if (!paid) continue;
            // Reset the flag so the next case shows it switching again.
            Player()->SetRemoveAds(false);
        }
    }
}

// The store may answer after the frame that asked is gone (its dialog destroyed): a paid product
// is granted all the same, from what the frame held when the player tapped.
TEST_F(ShopScreensTest, APurchaseAnsweredAfterItsFrameIsGoneStillGrantsOnce) {
    OpenHomeScene();
    // Taken as copies, so the makers and expected gains below do not depend on any frame.
    const Game::Data::ItemPackInfo endless = Data().GetEndlessPack(0);
    const Game::Data::ItemPackInfo bundle = Data().GetPackPack(0);
    struct Case {
        const char* name;
        std::function<Game::UI::BaseFrameIAP*(sky::Transform*)> make;
        std::function<int()> measure;
        int gain;
    };
    // Adds up only the endless tickets, since each case follows a single kind of item from before
    // to after.
    auto tickets = [&](const std::vector<ItemValue>& items) {
        int n = 0;
        for (const ItemValue& v : items) n += v.Type == ItemType::EndlessTicket ? v.Value : 0;
        return n;
    };
    auto coins = [&](const std::vector<ItemValue>& items) {
        int n = 0;
        for (const ItemValue& v : items) n += v.Type == ItemType::Coin ? v.Value : 0;
        return n;
    };
    // The first purchase of an endless pack pays its bonus too, so the expected gain joins both
    // lists.
    std::vector<ItemValue> endlessAll = endless.Items;
    endlessAll.insert(endlessAll.end(), endless.ItemsBonus.begin(), endless.ItemsBonus.end());
    const std::vector<Case> cases = {
        {"endless pack",
         [&](sky::Transform* t) {
             auto* f = Game::UI::FrameEndlessPack::Create(t, {800.0f, 400.0f});
             // The follow-up is left empty, so this purchase also covers a frame that has nothing
             // to call afterwards.
             f->Inito(endless, {});
             return static_cast<Game::UI::BaseFrameIAP*>(f);
         },
         [] { return Amount(ItemType::EndlessTicket); }, tickets(endlessAll)},
        {"bundle",
         [&](sky::Transform* t) {
             auto* f = Game::UI::FramePackPack::Create(t, {800.0f, 600.0f});
             f->Inito(bundle);
             return static_cast<Game::UI::BaseFrameIAP*>(f);
         },
         [] { return Amount(ItemType::Coin); }, coins(bundle.Items)},
        {"remove ads", [](sky::Transform* t) { return Game::UI::FrameRemoveAds::Create(t, {800.0f, 300.0f}); },
         [] { return Amount(ItemType::Coin); }, Game::Save::PlayerSave::BonusCoinRemoveAds},
    };
    // The answer must still be on its way when the dialog is destroyed, one step after the tap,
    // and must arrive within the 40 steps after that.
    sky::SimStore::Get().latency = {20, 0.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.gain, 0) << "the case must grant something to count";
        // Cleared for each case, so that finding it set below proves this purchase did it and not
        // the one before.
        Player()->SetRemoveAds(false);
        sky::GameObject* dialog = sky::GameObject::Create("Dialog");
        Game::UI::BaseFrameIAP* frame = c.make(dialog->transform());
        Step();
        // Read through the player's save and not through the frame, because the frame must not be
        // touched once its dialog is destroyed.
        const int before = c.measure();
        frame->_OnClick_Buy();
        Step();
        sky::GameObject::Destroy(dialog);
        Step(40);
        EXPECT_EQ(c.measure(), before + c.gain);
        EXPECT_TRUE(Player()->RemoveAds());
        // A second full wait gives a repeated grant time to appear.
        Step(40);
        EXPECT_EQ(c.measure(), before + c.gain) << "granted once";
    }
}

TEST_F(ShopScreensTest, RemoveAdsGrantsItsBonusOnceHidesItselfAndGivesTheListItsRoom) {
    OpenHomeScene();
    OpenTab(ShopTab::Pack);
    auto* pack = dynamic_cast<Game::UI::Tab::TabPack*>(Shop()->Page(ShopTab::Pack));
    ASSERT_NE(pack, nullptr);
    auto* frame = pack->frameRemoveads.get();
    ASSERT_TRUE(frame->gameObject()->activeSelf());
    // While the frame is active the list's upper edge is drawn in by 200 to make room; after the
    // purchase it goes back to 0.
    EXPECT_FLOAT_EQ(pack->rectView->offsetMax().y, -200.0f);
    const int coins = Player()->Coin();
    sky::SimStore::Get().QueueOutcome(PurchaseResult::Failed);
    frame->_OnClick_Buy();
    Settle();
    EXPECT_EQ(Player()->Coin(), coins);
    EXPECT_TRUE(frame->gameObject()->activeSelf());
    // Nothing is queued now, so this attempt succeeds.
    frame->_OnClick_Buy();
    Settle();
    EXPECT_EQ(Player()->Coin(), coins + Game::Save::PlayerSave::BonusCoinRemoveAds);
    EXPECT_TRUE(Player()->RemoveAds());
    EXPECT_FALSE(frame->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(pack->rectView->offsetMax().y, 0.0f);
}

TEST_F(ShopScreensTest, EndlessPacksLoseTheirFirstBonusOnceTakenAndKeepTheirFollowUp) {
    OpenHomeScene();
    OpenTab(ShopTab::Item);
    auto frames = Frames<Game::UI::FrameEndlessPack>(ShopTab::Item);
    ASSERT_EQ(frames.size(), 2u);
    // The order in the list is fixed: the plain pack first, the super pack second, each with its
    // own title term.
    EXPECT_FALSE(frames[0]->IsSuper());
    EXPECT_TRUE(frames[1]->IsSuper());
    EXPECT_EQ(frames[1]->locTittle->term(), "_super_endless_pack");
    EXPECT_EQ(frames[0]->locTittle->term(), "_endless_pack");

    const Game::Data::ItemPackInfo info = Data().GetEndlessPack(0);
    ASSERT_FALSE(info.ItemsBonus.empty());
    // The same pack placed elsewhere, with a follow-up.
    auto* other = Game::UI::FrameEndlessPack::Create(sky::GameObject::Create("Dialog")->transform(), {800.0f, 400.0f});
    int followUps = 0;
    // The counter is captured by reference and must outlive the frame's last purchase. While the
    // bonus is untaken, the frame holds the regular and bonus items together.
    other->Inito(info, [&] { ++followUps; });
    EXPECT_EQ(other->items.size(), info.Items.size() + info.ItemsBonus.size());
    EXPECT_TRUE(other->objBonus->activeSelf());

    const int tickets = Amount(ItemType::EndlessTicket);
    sky::SimStore::Get().QueueOutcome(PurchaseResult::Cancelled);
    other->_OnClick_Buy();
    Settle();
    // A cancelled purchase neither calls the follow-up nor marks the bonus as taken.
    EXPECT_EQ(followUps, 0);
    EXPECT_FALSE(Game::UI::FrameEndlessPack::IsTaken(info.IAP_Name));
    other->_OnClick_Buy();
    Settle();
    // Both lists count for this first successful purchase, because the bonus was still open when
    // the player tapped.
    int expected = tickets;
    for (const ItemValue& v : info.Items) expected += v.Type == ItemType::EndlessTicket ? v.Value : 0;
    for (const ItemValue& v : info.ItemsBonus) expected += v.Type == ItemType::EndlessTicket ? v.Value : 0;
    EXPECT_EQ(Amount(ItemType::EndlessTicket), expected);
    EXPECT_EQ(followUps, 1);
    EXPECT_EQ(sky::PrefStore::Current().GetInt("zkv_miniendless"), 1);
    // The frame that sold the pack drops its bonus at once: the bonus object goes dark and the
    // items shrink to the regular list.
    EXPECT_FALSE(other->objBonus->activeSelf());
    EXPECT_EQ(other->items.size(), info.Items.size());
    // The second purchase has no bonus and still reaches the follow-up.
    other->_OnClick_Buy();
    Settle();
    EXPECT_EQ(followUps, 2);
    // The shop's own frame of the pack catches up when it is shown again.
    Shop()->ShowTab(0);
    // Leaving for tab 0 and coming back to the item tab, number 2, is what makes the shop's own
    // frame look at the taken bonus again.
    Shop()->ShowTab(2);
    Step();
    EXPECT_FALSE(frames[0]->objBonus->activeSelf());
    EXPECT_EQ(frames[0]->items.size(), info.Items.size());
}

TEST_F(ShopScreensTest, BundlesMarkFighterUnlocksAndGrantTheirFighters) {
    OpenHomeScene();
    auto* list = sky::GameObject::Create("List")->transform();
    struct Case {
        const char* name;
        // A value of -1 stands for unlocking a fighter and not for an amount.
        std::vector<ItemValue> items;
        bool unlockAll;
        std::vector<Game::Data::FighterType> fighters;
    } cases[] = {
        {"only unlocks", {{ItemType::Fighter4, -1}, {ItemType::Fighter6, -1}}, true,
         {Game::Data::FighterType::Fighter4, Game::Data::FighterType::Fighter6}},
        {"mixed", {{ItemType::Coin, 1000}, {ItemType::B, 2}, {ItemType::Fighter5, -1}}, false,
         {Game::Data::FighterType::Fighter5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::Data::ItemPackInfo info;
        // Both cases sell under the same product name; what is granted must follow the items
        // placed in the frame.
        info.IAP_Name = IAP_Product::zkv_unlockfighters;
        info.Items = c.items;
        auto* frame = Game::UI::FramePackPack::Create(list, {900.0f, 400.0f});
        frame->Inito(info);
        // Set when the bundle holds nothing but unlocks. The mixed case has coins beside its
        // fighter, so it stays false there.
        EXPECT_EQ(frame->isUnlockAllFighter, c.unlockAll);
        EXPECT_EQ(frame->objUnlock->activeSelf(), c.unlockAll);
        EXPECT_EQ(frame->unlockFighters, c.fighters);
        for (auto& ref : frame->shown) {
            if (ref->value < 0) {
                // In a bundle of unlocks only, objUnlock is active and the single entries carry no
                // text; in a mixed bundle each unlock says so itself.
                EXPECT_EQ(ref->Shown(), c.unlockAll ? "" : "Unlock");
            }
        }
        const int coins = Player()->Coin();
        frame->_OnClick_Buy();
        Settle();
        for (auto f : c.fighters) EXPECT_TRUE(Player()->Fighter_Get(f).IsUnlocked) << static_cast<int>(f);
        // Only the mixed case lists coins, so the pure unlock bundle must leave the balance alone.
        EXPECT_EQ(Player()->Coin(), coins + (c.unlockAll ? 0 : 1000));
    }
}

TEST_F(ShopScreensTest, FreeCurrencyPaysTenViewsADayThenWaitsForTomorrow) {
    OpenHomeScene();
    OpenTab(ShopTab::Coin);
    auto* page = dynamic_cast<Game::UI::Tab::TabCoin*>(Shop()->Page(ShopTab::Coin));
    auto* free = page->frameFree.get();
    ASSERT_NE(free, nullptr);
    // The numbers below are written as a plain 10, so a change of this constant has to be carried
    // through the rest of the test.
    ASSERT_EQ(free->ViewsLeft(), Game::Save::DailySave::kFreeCurrencyAdsPerDay);
    // The ad service is shared and may already be running, so it is started only when needed.
    if (!sky::SimAdMediation::Get().IsInitialized()) {
        sky::SimAdMediation::Get().Initialize([] {});
        Step(10);
    }
    // Plays one whole view: makes an ad ready, scripts how it ends, taps, waits for the ad to open
    // and then to close, and leaves 60 steps for the payout. Each wait stops after 600 steps, so
    // an ad that never opens cannot hang the test.
    auto watch = [&](sky::AdShowOutcome outcome) {
        sky::SimAdMediation::Get().SetReady(sky::AdFormat::Rewarded, VMSDK::QZ_Control::kRewardUnit, true);
        sky::SimAdMediation::Get().ScriptShowOutcome(sky::AdFormat::Rewarded, outcome);
        free->_OnClick_WatchAds();
        for (int i = 0; i < 600 && !sky::Sdk::IsShowingFullscreenAd(); ++i) Step();
        for (int i = 0; i < 600 && sky::Sdk::IsShowingFullscreenAd(); ++i) Step();
        Step(60);
    };
    const int coins = Player()->Coin();
    watch(sky::AdShowOutcome::NoReward);
    EXPECT_EQ(Player()->Coin(), coins);
    // A view that ended without a reward is not counted against the day.
    EXPECT_EQ(free->ViewsLeft(), 10);
    // After the third completed view, for instance, the player has three times kFreeCoins more and
    // seven views left.
    for (int view = 1; view <= 10; ++view) {
        watch(sky::AdShowOutcome::Completed);
        EXPECT_EQ(Player()->Coin(), coins + view * PopupShop::kFreeCoins);
        EXPECT_EQ(free->ViewsLeft(), 10 - view);
    }
    EXPECT_FALSE(free->btnWatch->interactable());
    EXPECT_TRUE(free->txtRefresh->activeSelf());
    free->_OnClick_WatchAds();  // a stray tap on the spent button
    Step(120);
    EXPECT_EQ(Player()->Coin(), coins + 10 * PopupShop::kFreeCoins);
    // A late answer after the last view pays nothing either.
    free->OnCompleted_Watch(true);
    // The callback is called directly with success here, so it is the count of views left that
    // refuses the payout and not the disabled button.
    EXPECT_EQ(Player()->Coin(), coins + 10 * PopupShop::kFreeCoins);
}

TEST_F(ShopScreensTest, TheMonthlyPassFrameGrantsOncePerPurchaseAndASecondPurchaseExtendsIt) {
    OpenHomeScene();
    const auto* pass = sky::Resources::Load<Game::Data::MonthlyPassData>(Game::Data::MonthlyPassData::kPath);
    ASSERT_NE(pass, nullptr);
    // The frame is built on its own object outside any popup, so the purchase is seen to work
    // without the dialog around it.
    auto* frame = Game::UI::FrameMonthlyPack::Create(sky::GameObject::Create("Scene")->transform(), {900.0f, 200.0f}, *pass);
    const int gems = Player()->Gem();
    sky::SimStore::Get().QueueOutcome(PurchaseResult::Cancelled);
    frame->_OnClick_Buy();
    Settle();
    EXPECT_FALSE(Player()->HasMonthlyPass());
    EXPECT_EQ(Player()->Gem(), gems);
    frame->_OnClick_Buy();
    Settle();
    ASSERT_TRUE(Player()->HasMonthlyPass());
    // The purchase reward is paid at once, apart from the daily claims.
    EXPECT_EQ(Player()->Gem(), gems + pass->BuyReward.Value);
    EXPECT_FALSE(frame->gameObject()->activeSelf());
    const sky::DateTime firstEnd = Player()->MonthlyPassDateBuy();
    // The frame hides itself after a sale, so it is switched on again to allow a second one.
    frame->gameObject()->SetActive(true);
    frame->_OnClick_Buy();
    Settle();
    EXPECT_EQ(Player()->Gem(), gems + 2 * pass->BuyReward.Value);
    // The new period is added to the old end date and not to today, so days already paid for are
    // kept.
    EXPECT_EQ(Player()->MonthlyPassDateBuy(), firstEnd.AddDays(pass->durationDays));
}

TEST_F(ShopScreensTest, TheMonthlyPassSellsThenPaysOneClaimADay) {
    OpenHomeScene();
    auto* pass = dynamic_cast<Game::UI::Popup::PopupMonthlyPass*>(Popups()->GetPopup(PopupType::MonthlyPass));
    ASSERT_NE(pass, nullptr);
    Popups()->Show(PopupType::MonthlyPass);
    Step(30);
    EXPECT_TRUE(pass->objBuy->activeSelf());
    EXPECT_FALSE(pass->objClaim->activeSelf());
    const int gems = Player()->Gem();
    sky::SimStore::Get().QueueOutcome(PurchaseResult::Failed);
    pass->_OnClick_Buy();
    Settle();
    // After a failed purchase the dialog stays on its buy side.
    EXPECT_TRUE(pass->objBuy->activeSelf());
    EXPECT_EQ(Player()->Gem(), gems);
    pass->_OnClick_Buy();
    Settle();
    EXPECT_EQ(Player()->Gem(), gems + pass->data.BuyReward.Value);
    EXPECT_TRUE(pass->objClaim->activeSelf());
    // The day of the purchase already counts as the first of the thirty, so a claim is open
    // straight away.
    EXPECT_EQ(pass->txtDayLeft->text(), "1/30");
    EXPECT_TRUE(pass->btnClaim->interactable());
    const int coins = Player()->Coin();
    int dayCoins = 0;
    // Only the coins of the daily reward are added up, because the balance compared below is in
    // coins.
    for (const ItemValue& v : pass->data.DayReward) dayCoins += v.Type == ItemType::Coin ? v.Value : 0;
    pass->_OnClick_Claim();
    // The second claim on the same day must pay nothing; the sum below allows for one.
    pass->_OnClick_Claim();
    EXPECT_EQ(Player()->Coin(), coins + dayCoins);
    EXPECT_FALSE(pass->btnClaim->interactable());
    EXPECT_EQ(pass->locClaim->term(), "_claimed");
    EXPECT_FALSE(pass->objEffect->activeSelf());
}

TEST_F(ShopScreensTest, TheRemoveAdsOfferComesEverySecondCheckFromTheSeventhAndPaysItsBonus) {
    OpenHomeScene();
    auto* offer = dynamic_cast<Game::UI::Popup::PopupRemoveAds*>(Popups()->GetPopup(PopupType::RemoveAds));
    ASSERT_NE(offer, nullptr);
    std::vector<int> shownAt;
    for (int check = 1; check <= 11; ++check) {
        // Each call counts as one check, and the wait lets the dialog open fully before it is
        // asked about.
        offer->CheckShow();
        Step(30);
        if (offer->IsShow()) {
            shownAt.push_back(check);
            offer->Hide();
            Step(30);
        }
    }
    // Checks 1 to 6 stay silent, 7 shows, and from there every second one does, so 8 and 10 are
    // silent again.
    EXPECT_EQ(shownAt, (std::vector<int>{7, 9, 11}));
    // Shown directly, without a check, so the rhythm above does not matter for the purchases.
    offer->Show();
    Step(30);
    const int coins = Player()->Coin();
    for (PurchaseResult outcome : {PurchaseResult::Cancelled, PurchaseResult::Failed}) {
        sky::SimStore::Get().QueueOutcome(outcome);
        offer->_OnClick_Buy();
        Settle();
        EXPECT_EQ(Player()->Coin(), coins) << sky::PurchaseResultName(outcome);
        EXPECT_FALSE(Player()->RemoveAds());
        // A cancelled or failed purchase leaves the dialog open, so the player can try again.
        EXPECT_TRUE(offer->IsShow());
    }
    // The bonus the dialog shows is the bonus the player gets, once.
    EXPECT_EQ(offer->txtValue->text(), "+" + std::to_string(offer->value));
    offer->_OnClick_Buy();
    // A second tap before the answer must not sell again; the two waits after it would bring a
    // second bonus to light.
    offer->_OnClick_Buy();
    Settle();
    Settle();
    EXPECT_EQ(Player()->Coin(), coins + offer->value);
    EXPECT_TRUE(Player()->RemoveAds());
    EXPECT_FALSE(offer->IsShow());
    const int count = Game::UI::Popup::PopupRemoveAds::Count();
    // Four more checks would include a showing one if the rhythm still ran. The unchanged count
    // shows that checks stop being counted once the ads are gone.
    for (int i = 0; i < 4; ++i) offer->CheckShow();
    Step(30);
    EXPECT_FALSE(offer->IsShow());
    EXPECT_EQ(Game::UI::Popup::PopupRemoveAds::Count(), count);
}

TEST_F(ShopScreensTest, ThePackOfferIntroducesItsPacksByCountAndDropsThemAsTheyAreTaken) {
    OpenHomeScene();
    auto* offer = dynamic_cast<Game::UI::Popup::PopupOffer*>(Popups()->GetPopup(PopupType::Offer));
    ASSERT_NE(offer, nullptr);
    ASSERT_EQ(offer->data.Count(), 3);
    // Checks 1 to 6: start, nothing, great, nothing, super, super.
    const int expected[] = {0, -1, 1, -1, 2, 2};
    for (int check = 0; check < 6; ++check) {
        SCOPED_TRACE(check + 1);
        offer->CheckShow();
        Step(30);
        EXPECT_EQ(offer->IsShow(), expected[check] >= 0);
        if (!offer->IsShow()) continue;
        EXPECT_EQ(offer->currentOffer, expected[check]);
        // The product name must change together with the pack shown, because it is what the buy
        // button sells.
        EXPECT_EQ(offer->iapName, offer->data.Get(expected[check]).IapName);
        offer->Hide();
        Step(30);
    }
    EXPECT_EQ(Game::UI::Popup::PopupOffer::Count(), 6);
    // Taking the start pack grants it once and moves the offer on to the great pack.
    offer->currentPackId = 0;
    offer->Show();
    Step(30);
    // The gems are read before the failed attempts, so one starting value serves them and the
    // successful purchase.
    const int gemsBefore = Player()->Gem();
    for (PurchaseResult outcome : {PurchaseResult::Cancelled, PurchaseResult::Failed}) {
        sky::SimStore::Get().QueueOutcome(outcome);
        offer->_OnClick_Buy();
        Settle();
        EXPECT_FALSE(Game::UI::Popup::PopupOffer::IsBought(0)) << sky::PurchaseResultName(outcome);
        EXPECT_EQ(Player()->Gem(), gemsBefore);
        EXPECT_TRUE(offer->IsShow());
    }
    offer->_OnClick_Buy();
    offer->_OnClick_Buy();
    Settle();
    Settle();
    EXPECT_TRUE(Game::UI::Popup::PopupOffer::IsBought(0));
    int gems = 0;
    // The pack pays its gems after the VIP conversion, so the expected sum goes through the same
    // function.
    for (const ItemValue& v : SupportFunction::ConvertValueForVip(offer->data.Get(0).Items)) {
        gems += v.Type == ItemType::Gem ? v.Value : 0;
    }
    EXPECT_EQ(Player()->Gem(), gemsBefore + gems);
    EXPECT_FALSE(offer->IsShow());
    offer->currentPackId = 0;
    // Pack 0 is asked for again although it is taken, and the dialog moves on to pack 1 and hides
    // the toggle of the taken one.
    offer->Show();
    Step(30);
    EXPECT_EQ(offer->currentOffer, 1);
    EXPECT_FALSE(offer->toggles[0]->gameObject()->activeSelf());
    // The last two packs: the offer closes for good.
    offer->_OnClick_Buy();
    Settle();
    // No pack is chosen this time: with 0 and 1 taken, the dialog has to find pack 2 by itself.
    offer->Show();
    Step(30);
    EXPECT_EQ(offer->currentOffer, 2);
    offer->_OnClick_Buy();
    Settle();
    EXPECT_TRUE(Game::UI::Popup::PopupOffer::IsOwnedAllPack());
    // With every pack owned, even a direct call to show the dialog leaves it closed.
    offer->Show();
    Step(30);
    EXPECT_FALSE(offer->IsShow());
}

}  // namespace
