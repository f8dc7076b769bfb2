/*
 * Drives the lucky box screen, the opening of a box and the drop rate list by taps in a running
 * home scene, then checks what the player holds. OpenBoxes comes first in each test: it finds the
 * two popups and keeps them in boxes and open, which the other helpers read. A box is paid for
 * with a held box, gems or watched ads; the opening popup then shows draws that are already in the
 * save, runs through stages 0 to 2 and is closed by CloseOpening. Ads are scripted in the
 * simulated mediation before the tap that asks for them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedText.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/SimAdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/CurrencyType.h"
#include "game/data/LuckyBoxData.h"
#include "game/services/QZ_Control.h"
#include "game/ui/popup/PopupLuckyBox.h"
#include "game/ui/popup/PopupMoreCard.h"
#include "game/ui/popup/PopupOpenBox.h"
#include "tests/game/core/flow_fixture.h"

namespace {

using Game::Data::CurrencyType;
using Game::Data::ItemType;
using Game::UI::Popup::LuckyBoxFrame;
using Game::UI::Popup::OpenType;
using Game::UI::Popup::PopupLuckyBox;
using Game::UI::Popup::PopupOpenBox;
using Game::UI::Popup::PopupType;

// The lucky boxes in the home scene, reached from the home screen's box button.
class LuckyBoxTest : public flowtest::FlowTest {
protected:
    void OpenBoxes() {
        OpenHome();
        ASSERT_TRUE(Popups()->IsShow(PopupType::Home));
        TapHomeButton("BtnLuckyBox");
        ASSERT_TRUE(Popups()->IsShow(PopupType::LuckyBox));
        boxes = dynamic_cast<PopupLuckyBox*>(Popups()->GetPopup(PopupType::LuckyBox));
        open = dynamic_cast<PopupOpenBox*>(Popups()->GetPopup(PopupType::OpenBox));
        ASSERT_NE(boxes, nullptr);
        ASSERT_NE(open, nullptr);
        // One frame per entry of the data asset, so an index passed to Frame also works as an id
        // for the data, as the drop rate test does with 2.
        ASSERT_EQ(boxes->frames.size(), static_cast<size_t>(Data()->Count()));
    }
    static const Game::Data::LuckyBoxData* Data() { return Game::Data::LuckyBoxData::Asset.Value(); }
    LuckyBoxFrame* Frame(int i) { return boxes->frames[static_cast<size_t>(i)].get(); }
    // The sum of everything a box can give, as the player holds it.
    int Holdings() const {
        // Adding unlike kinds into one number lets a test check random draws without knowing which
        // kinds came. Coins and gems have their own getters; the loop covers the item kinds from
        // VipPoint on.
        int sum = Player()->Coin() + Player()->Gem();
        for (int t = static_cast<int>(ItemType::VipPoint); t < Game::Data::kItemTypeCount; ++t) {
            sum += Player()->Item_Amount(static_cast<ItemType>(t));
        }
        return sum;
    }
    // The claim button is tapped once stage 2 is reached, so the wait comes first. The wait is
    // bounded by kFps * 6 steps, and an opening that stalls fails the stage check instead of
    // hanging the run.
    void CloseOpening() {
        for (int i = 0; i < kFps * 6 && open->Stage() < 2; ++i) Step();
        ASSERT_EQ(open->Stage(), 2);
        TapObj(open->btnClaim.get()->gameObject());
        Step(30);
        EXPECT_FALSE(open->IsShow());
    }
    // Prepares the next rewarded ad and must run before the tap that asks for it. The mediation is
    // initialized once; the ready flag and the outcome are set again on every call.
    void MakeRewardedAdReady(sky::AdShowOutcome outcome) {
        if (!sky::SimAdMediation::Get().IsInitialized()) {
            sky::SimAdMediation::Get().Initialize([] {});
            Step(10);
        }
        sky::SimAdMediation::Get().SetReady(sky::AdFormat::Rewarded, VMSDK::QZ_Control::kRewardUnit, true);
        sky::SimAdMediation::Get().ScriptShowOutcome(sky::AdFormat::Rewarded, outcome);
    }
    // Waits for the ad to appear, then for it to go, then a further kFps steps so its result can
    // reach the game. Both waits are bounded, so an ad that does not come shows up as a failed
    // check in the test.
    void WatchAd() {
        for (int i = 0; i < kFps * 8 && !sky::Sdk::IsShowingFullscreenAd(); ++i) Step();
        for (int i = 0; i < kFps * 8 && sky::Sdk::IsShowingFullscreenAd(); ++i) Step();
        Step(kFps);
    }
    PopupLuckyBox* boxes = nullptr;
    PopupOpenBox* open = nullptr;
};

TEST_F(LuckyBoxTest, AHeldBoxOpensForFreeAndTheLastOneBringsThePricesBack) {
    OpenBoxes();
    // The number is a change to the held amount, not a new total: the gem test below passes the
    // negated amount to empty it.
    Player()->LuckyBox_SetAmount(ItemType::BoxEpic, 2);
    boxes->Show();
    Step(5);
    LuckyBoxFrame* epic = Frame(1);
    EXPECT_TRUE(epic->btnFree.get()->gameObject()->activeSelf());
    EXPECT_FALSE(epic->btnsPrice.get()->activeSelf());
    const std::string label = epic->paramFree.get()->gameObject()->GetComponent<sky::Text>()->text();
    EXPECT_TRUE(label.find("x2") != std::string::npos || label.find("X2") != std::string::npos) << label;

    for (int left = 1; left >= 0; --left) {
        const int before = Holdings();
        TapObj(epic->btnFree.get()->gameObject());
        EXPECT_EQ(Player()->Item_Amount(ItemType::BoxEpic), left);
        ASSERT_TRUE(open->IsShow());
        ASSERT_EQ(open->items.size(), 3u) << "three draws per box";
        int gained = 0;
        // Draws of 10, 5 and 1 give gained = 16, and holdings rise by 15 because the opened box
        // itself left the sum. A drawn box counts like any other item.
        for (const auto& item : open->items) gained += item.Value;
        // The held box went (-1) and the three rewards came in before the reveal began.
        EXPECT_EQ(Holdings() - before, gained - 1);
        EXPECT_EQ(open->skinId, 2);
        CloseOpening();
    }
    EXPECT_FALSE(epic->btnFree.get()->gameObject()->activeSelf());
    EXPECT_TRUE(epic->btnsPrice.get()->activeSelf());
}

TEST_F(LuckyBoxTest, GemsOpenABoxAndTooFewOpenNothing) {
    OpenBoxes();
    std::vector<CurrencyType> short_;
    Popups()->onNotEnoughCurrency.AddListener(nullptr, [&](CurrencyType c) { short_.push_back(c); });
    LuckyBoxFrame* normal = Frame(0);
    // With no held box left the frame offers its prices instead of the free button. UpdateState
    // makes this one frame read the changed amount without showing the whole screen again.
    Player()->LuckyBox_SetAmount(ItemType::BoxNormal, -Player()->Item_Amount(ItemType::BoxNormal));
    normal->UpdateState();
    Player()->Currency_Spend(CurrencyType::Gem, Player()->Gem(), [] {}, [] {}, "test");
    TapObj(normal->btnGems.get()->gameObject());
    EXPECT_FALSE(open->IsShow());
    ASSERT_EQ(short_.size(), 1u);
    EXPECT_EQ(short_.front(), CurrencyType::Gem);
    Popups()->Hide(PopupType::NotEnoughCurreny);
    Step(30);

    // Exactly the price is earned on top of a balance of zero, so what remains after the opening
    // is the drawn gems. With a price of 50 and 20 gems drawn: 50 - 50 + 20 = 20.
    Player()->Currency_Earn(CurrencyType::Gem, normal->gemRequire, "test");
    TapObj(normal->btnGems.get()->gameObject());
    ASSERT_TRUE(open->IsShow());
    int gems = 0;
    for (const auto& item : open->items) gems += item.Type == ItemType::Gem ? item.Value : 0;
    EXPECT_EQ(Player()->Gem(), gems) << "the price went, the drawn gems came";
    CloseOpening();
}

TEST_F(LuckyBoxTest, TheAdCounterOpensTheBoxAtZeroAndRefills) {
    OpenBoxes();
    LuckyBoxFrame* mystic = Frame(3);
    const int need = mystic->adsRequire;
    // The counter holds the ads still to watch. More than one is needed here, or the checks for a
    // counter that has gone down but not reached zero would not run.
    ASSERT_GT(need, 1);
    // LuckyBox_SetAds also takes a change. With 3 needed and 1 left on the counter, the change is
    // +2 and the counter stands at 3.
    Player()->LuckyBox_SetAds(ItemType::BoxMystic, need - Player()->LuckyBox_Ads(ItemType::BoxMystic));
    mystic->UpdateState();
    // A skipped ad leaves the counter.
    MakeRewardedAdReady(sky::AdShowOutcome::NoReward);
    TapObj(mystic->btnAds.get()->gameObject());
    WatchAd();
    EXPECT_EQ(Player()->LuckyBox_Ads(ItemType::BoxMystic), need);
    // With need = 3 the counter reads 2, then 1, and the third ad opens the box and puts it back
    // to 3.
    for (int watched = 1; watched <= need; ++watched) {
        MakeRewardedAdReady(sky::AdShowOutcome::Completed);
        TapObj(mystic->btnAds.get()->gameObject());
        WatchAd();
        if (watched < need) {
            EXPECT_EQ(Player()->LuckyBox_Ads(ItemType::BoxMystic), need - watched);
            EXPECT_FALSE(open->IsShow());
            EXPECT_EQ(mystic->txtAds.get()->text(), std::to_string(need - watched));
        }
    }
    EXPECT_TRUE(open->IsShow()) << "the last ad opens the box";
    EXPECT_EQ(Player()->LuckyBox_Ads(ItemType::BoxMystic), need) << "and the counter starts over";
    CloseOpening();

    // A counter already at zero or below (an old record) opens at the next ad instead of never.
    Player()->LuckyBox_SetAds(ItemType::BoxMystic, -need - 2);
    MakeRewardedAdReady(sky::AdShowOutcome::Completed);
    TapObj(mystic->btnAds.get()->gameObject());
    WatchAd();
    EXPECT_TRUE(open->IsShow());
    // The refill sets the counter instead of adding to it. With need = 3 it stood at 3 - 5 = -2,
    // and adding 3 after the ad took one more would give 0, not 3.
    EXPECT_EQ(Player()->LuckyBox_Ads(ItemType::BoxMystic), need);
    CloseOpening();
}

TEST_F(LuckyBoxTest, TheOpeningRunsItsStepsAndTheBoxReturnsForTheNextOne) {
    OpenBoxes();
    Player()->LuckyBox_SetAmount(ItemType::BoxNormal, 2);
    boxes->Show();
    Step(5);
    // Two held boxes give two openings in a row. The second round repeats every check to prove
    // that what the first one hid or moved is put back.
    for (int round = 0; round < 2; ++round) {
        TapObj(Frame(0)->btnFree.get()->gameObject());
        ASSERT_TRUE(open->IsShow());
        // Right after the tap the first round accepts either state. In the second, the box must be
        // visible or its holder still switched off.
        EXPECT_TRUE(open->spinBox.get()->gameObject()->activeInHierarchy() || round == 0 ||
                    !open->rectBox.get()->gameObject()->activeSelf());
        Seconds(0.65);
        EXPECT_TRUE(open->spinBox.get()->gameObject()->activeInHierarchy()) << "round " << round;
        EXPECT_EQ(open->Stage(), 0);
        // Idle, then open 0.25 s later; the burst comes at the explore event.
        int frames = 0;
        // The burst is found by watching the stage, since its moment comes from an animation
        // event. The frame count ends the wait after kFps * 4 steps.
        while (open->Stage() == 0 && frames < kFps * 4) {
            Step();
            ++frames;
        }
        EXPECT_EQ(open->Stage(), 1) << "round " << round;
        EXPECT_FALSE(open->spinBox.get()->gameObject()->activeSelf());
        EXPECT_TRUE(open->particleExplore[0].get()->activeSelf());
        EXPECT_FALSE(open->txtTitle.get()->activeSelf());
        Seconds(0.55);
        EXPECT_TRUE(open->txtTitle.get()->activeSelf());
        EXPECT_FALSE(open->btnClaim.get()->gameObject()->activeSelf());
        // Together with the 0.55 s above, the claim stage is reached within 1.85 s of the burst.
        // CloseOpening then finds stage 2 and taps without waiting.
        Seconds(1.3);
        EXPECT_EQ(open->Stage(), 2);
        CloseOpening();
    }
}

TEST_F(LuckyBoxTest, TheDropRatesListEveryEntryAndGoOnClose) {
    OpenBoxes();
    const auto& table = Data()->GetInfoById(2).DropRate;
    sky::Transform* info = Frame(2)->transform()->Find("BtnInfo");
    ASSERT_NE(info, nullptr);
    TapObj(info->gameObject());
    Step(20);
    auto* rates = boxes->popupDropRate.get();
    ASSERT_TRUE(rates->IsShow());
    EXPECT_EQ(rates->Rows(), static_cast<int>(table.Data().size()));
    rates->Show(2);
    Step(2);
    EXPECT_EQ(rates->Rows(), static_cast<int>(table.Data().size())) << "shown again, the rows are rebuilt, not added";
    rates->_OnClick_Close();
    Step(2);
    EXPECT_EQ(rates->Rows(), 0);
    Game::Data::DropRateData equal;
    // Three equal entries share 100 / 3 = 33.3, which is cut to 33. The three percentages add up
    // to 99, so a list need not total 100.
    equal.data = {{ItemType::Coin, 1, 5}, {ItemType::Gem, 1, 5}, {ItemType::B, 1, 5}};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(equal.GetPercent(i), 33);

    boxes->_OnClick_Close();
    Step(30);
    EXPECT_TRUE(Popups()->IsShow(PopupType::Home));
}

TEST_F(LuckyBoxTest, TheMoreCardsNoteLeadsToTheBoxes) {
    OpenBoxes();
    // The box screen is closed first, so finding it shown at the end proves that the note's OK
    // brought it back.
    boxes->_OnClick_Close();
    Step(30);
    auto* note = sky::FindObjectOfType<Game::UI::Popup::PopupMoreCard>(true);
    ASSERT_NE(note, nullptr);
    int oks = 0;
    note->onOk.AddListener(nullptr, [&] { ++oks; });
    note->Show();
    Step(20);
    note->_OnClick_OK();
    Step(30);
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(note->IsShow());
    EXPECT_TRUE(Popups()->IsShow(PopupType::LuckyBox));
}

}  // namespace
