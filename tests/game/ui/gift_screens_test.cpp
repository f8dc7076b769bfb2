/*
 * Plays the daily gift, more gifts and VIP screens through the home scene and checks balances,
 * saved flags and what the screens show. A launch drops the old save object, loads the scene and
 * taps past its start; a test then taps buttons or calls handlers, steps frames and compares
 * holdings with an earlier snapshot. Ads run through a shared simulator whose outcome is set
 * before the button that shows the ad is pressed. Reward events land in a list that is cleared
 * before a claim whose events are counted.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/loc/LocalizedText.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/SimAdMediation.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DailyGiftData.h"
#include "game/data/ItemType.h"
#include "game/data/MoreGiftData.h"
#include "game/data/VipData.h"
#include "game/save/DailySave.h"
#include "game/save/PlayerSave.h"
#include "game/services/QZ_Control.h"
#include "game/ui/popup/PopupDailyGift.h"
#include "game/ui/popup/PopupHome.h"
#include "game/ui/popup/PopupMoreGifts.h"
#include "game/ui/popup/PopupVip.h"
#include "tests/game/core/flow_fixture.h"

namespace {

using Game::Data::ItemType;
using Game::Data::ItemValue;
using Game::UI::Popup::PopupDailyGift;
using Game::UI::Popup::PopupMoreGifts;
using Game::UI::Popup::PopupType;
using Game::UI::Popup::PopupVip;
using Game::UI::Popup::PopupX2Daily;

// Half of a 1080 by 1920 screen. LaunchHome taps here to get past the start of the home scene.
constexpr sky::Vec2 kScreenCentre{540.0f, 960.0f};

// The home scene with its gift screens, driven by taps and by the simulated ad network.
class GiftScreensTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        rewards.clear();
    }

    // A launch of the game on today's clock: the saves load (rolling the day over when it is a new
    // one), the home scene opens and its start-up chain runs.
    void LaunchHome(int passed = 1) {
        // On a relaunch the live save object is destroyed and given a frame before Keep runs
        // again, so the saves are loaded anew instead of being carried over in memory. At a first
        // launch Player() may be null and there is nothing to drop.
        if (auto* save = Player()) {
            sky::GameObject::Destroy(save->gameObject());
            Step();
        }
        Keep();
        PassLevels(passed);
        Load("HomeScene");
        Step();
        Tap(kScreenCentre);
        Step(2);
        // Added after the start-up tap, so this listener records just the rewards shown from here
        // on.
        Popups()->onShowRewards.AddListener(nullptr, [this](const std::vector<ItemValue>& items) { rewards.push_back(items); });
    }

    template <class T>
    static T* Screen(PopupType type) {
        // Gives null when the popup is of another type, so a wrong pairing of T and type shows up
        // as a null pointer at the caller.
        return dynamic_cast<T*>(Popups()->GetPopup(type));
    }
    static PopupDailyGift* Gift() { return Screen<PopupDailyGift>(PopupType::DailyGift); }
    static PopupX2Daily* Dialog() { return Gift()->popupX2.get(); }
    static PopupMoreGifts* More() { return Screen<PopupMoreGifts>(PopupType::MoreGifts); }
    static PopupVip* Vip() { return Screen<PopupVip>(PopupType::Vip); }
    static Game::UI::Popup::PopupHome* Home() { return Screen<Game::UI::Popup::PopupHome>(PopupType::Home); }

    // The active button of that name under a screen.
    static sky::Button* ButtonOf(const sky::Component* root, const std::string& name) {
        // BtnClaim names a button on the gift screen, in its dialog and on the VIP pages, so the
        // search is held to one root. A hidden button is not found and the result is null.
        for (sky::Button* b : root->gameObject()->GetComponentsInChildren<sky::Button>(false)) {
            if (b->gameObject()->Name() == name && b->gameObject()->activeInHierarchy()) return b;
        }
        return nullptr;
    }
    // Taps the middle of the button, the average of two opposite corners: x from 100 to 300 gives
    // 200. The touch goes through input, so the button has to be reachable on the screen. The
    // assertion leaves just this helper; if the button is missing, the failure is recorded and the
    // calling test carries on without a tap.
    void TapButton(const sky::Component* root, const std::string& name) {
        sky::Button* button = ButtonOf(root, name);
        ASSERT_NE(button, nullptr) << name;
        sky::Vec3 corners[4];
        button->GetComponent<sky::RectTransform>()->GetWorldCorners(corners);
        Tap({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
    }
    // A null reference counts as hidden, so expecting false here also passes for a reference that
    // was never set.
    static bool Shown(const sky::Ref<sky::GameObject>& obj) {
        const auto* o = obj.get();
        return o != nullptr && o->activeInHierarchy();
    }

    // The simulator is shared, so it is initialized just once. Readiness and outcome are set here
    // before the ad button is pressed, and tests call this again ahead of each further ad.
    void MakeRewardedAdReady(sky::AdShowOutcome outcome) {
        if (!sky::SimAdMediation::Get().IsInitialized()) sky::SimAdMediation::Get().Initialize([] {});
        sky::SimAdMediation::Get().SetReady(sky::AdFormat::Rewarded, VMSDK::QZ_Control::kRewardUnit, true);
        sky::SimAdMediation::Get().ScriptShowOutcome(sky::AdFormat::Rewarded, outcome);
    }
    // Waits in two stages, first for the ad to appear and then for it to go away, each for at most
    // kFps * 8 steps. The last second leaves time for the result to reach the screen. Running out
    // of time is no failure in itself; the checks after the call notice it.
    void WatchAd() {
        for (int i = 0; i < kFps * 8 && !sky::Sdk::IsShowingFullscreenAd(); ++i) Step();
        for (int i = 0; i < kFps * 8 && sky::Sdk::IsShowingFullscreenAd(); ++i) Step();
        Seconds(1.0);
    }

    // What the player holds of a reward kind.
    static int Held(ItemType type) {
        // Coins, gems and VIP points have their own balances in the save; the other kinds are read
        // as item amounts.
        if (type == ItemType::Coin) return Player()->Coin();
        if (type == ItemType::Gem) return Player()->Gem();
        if (type == ItemType::VipPoint) return Player()->VipPoint();
        return Player()->Item_Amount(type);
    }
    // Has to be taken before the action under test. A type listed twice still gets one entry,
    // because the value is the total held and not the reward.
    static std::map<ItemType, int> Holdings(const std::vector<ItemValue>& items) {
        std::map<ItemType, int> held;
        for (const ItemValue& item : items) held[item.Type] = Held(item.Type);
        return held;
    }
    // Every reward kind of `items` grew by `times` its amount since `before`.
    static void ExpectGranted(const std::map<ItemType, int>& before, const std::vector<ItemValue>& items, int times,
                              const std::string& where) {
        // Adding onto the snapshot lets two entries of one type sum up: with 50 coins held,
        // entries of 100 and 20 coins and times 2, the expected total is 290. With times 0 it
        // checks that the balances did not move.
        std::map<ItemType, int> expected = before;
        for (const ItemValue& item : items) expected[item.Type] += item.Value * times;
        for (const auto& [type, amount] : expected) {
            EXPECT_EQ(Held(type), amount) << where << ": item " << static_cast<int>(type);
        }
    }
    static const Game::Data::DailyGiftData& Days() { return *Game::Data::DailyGiftData::Asset.Value(); }
    // The localization key and not the displayed text, so the checks on the title do not depend on
    // the language.
    static std::string TitleTerm() { return Gift()->locTitle.get()->term(); }

    // One entry per reward event, each holding the items of that event. The size therefore tells
    // how many times rewards were shown, not how many items were paid.
    std::vector<std::vector<ItemValue>> rewards;
};

// ---- daily gift ----------------------------------------------------------------------------------

TEST_F(GiftScreensTest, SixtyDaysOfClaimsOverTheGameClock) {
    // Each day one way of claiming, in turn: plainly, plainly and again for an ad, doubled for an
    // ad; one day is missed, and one launch comes twice on the same day.
    enum class Way { Plain, PlainThenMore, Doubled };
    // Long enough to pass the end of the 28-day calendar twice: calendar day 27 gets there with a
    // plain claim, and day 55 with a plain claim followed by the claim-again ad.
    constexpr int kDays = 60;
    constexpr int kMissedDay = 33;
    int expectedDay = 0;
    for (int calendarDay = 0; calendarDay < kDays; ++calendarDay) {
        SCOPED_TRACE("calendar day " + std::to_string(calendarDay));
        // The clock moves before the launch because the launch is what rolls the saves over. Day
        // 33 moves it by two days while expectedDay still grows by one, since the gift index
        // counts claims and not dates.
        if (calendarDay > 0) AdvanceDays(calendarDay == kMissedDay ? 2.0 : 1.0);
        LaunchHome();
        ASSERT_FALSE(Daily()->ClaimDaily()) << "a new calendar day opens a new gift";
        ASSERT_TRUE(Popups()->IsShow(PopupType::DailyGift)) << "the start-up chain shows the unclaimed gift";
        ASSERT_EQ(Player()->DailyCount(), expectedDay) << "a missed day does not skip a gift";
        EXPECT_EQ(TitleTerm(), "_daliy_gift");
        ASSERT_EQ(Gift()->frames.size(), static_cast<size_t>(Days().Count()));
        EXPECT_TRUE(Shown(Gift()->frames[static_cast<size_t>(expectedDay)].get()->highlight));
        if (expectedDay > 0) {
            EXPECT_TRUE(Shown(Gift()->frames[static_cast<size_t>(expectedDay - 1)].get()->faded));
        }

        const std::vector<ItemValue> items = Days().GetDailyGift(expectedDay).Items;
        EXPECT_EQ(Gift()->currentItems.size(), items.size());
        // Taken before the dialog opens, so the later checks also prove that opening it pays
        // nothing by itself.
        const auto before = Holdings(items);
        TapButton(Gift(), "BtnClaim");
        Step(2);
        ASSERT_TRUE(Dialog()->IsShow());
        EXPECT_TRUE(Shown(Dialog()->objX2));

        // The remainder picks the way: day 0 is Plain, day 1 PlainThenMore, day 2 Doubled, and day
        // 3 starts over with Plain.
        const Way way = static_cast<Way>(calendarDay % 3);
        if (way == Way::Doubled) {
            MakeRewardedAdReady(sky::AdShowOutcome::Completed);
            TapButton(Dialog(), "BtnClaimX2");
            WatchAd();
            ExpectGranted(before, items, 2, "doubled");
            // The same flag is set by the doubled claim and by the claim-again ad, so a day gives
            // at most one extra payment whichever way was taken.
            EXPECT_TRUE(Daily()->ClaimDailyX2());
            EXPECT_TRUE(Shown(Dialog()->objClaim));
            EXPECT_EQ(Dialog()->claimItems[0].get()->Shown(), "+" + std::to_string(items[0].Value * 2));
        } else {
            TapButton(Dialog(), "BtnClaim");
            Step(2);
            ExpectGranted(before, items, 1, "plain");
            EXPECT_FALSE(Daily()->ClaimDailyX2());
            EXPECT_EQ(Dialog()->claimItems[0].get()->Shown(), "+" + std::to_string(items[0].Value));
            // The screen redrew at once: the offer to claim again.
            EXPECT_EQ(TitleTerm(), "_maybe_you_missed_it!");
            EXPECT_TRUE(Shown(Gift()->btnClaimMore));
            // The claim on the last day starts the calendar over: nothing is faded then.
            const bool wrapped = expectedDay == Days().Count() - 1;
            // The frame just claimed fades, except after the last one: claiming index 27 puts the
            // count back to 0, and the redrawn calendar then has no claimed frames.
            EXPECT_EQ(Shown(Gift()->frames[static_cast<size_t>(expectedDay)].get()->faded), !wrapped);
        }
        EXPECT_TRUE(Daily()->ClaimDaily());
        // The save wraps by kDailyGiftDays while the frames and the wrapped test above use the
        // table's Count(). The two have to agree, or the expected day would drift from the
        // calendar shown.
        expectedDay = (expectedDay + 1) % Game::Save::PlayerSave::kDailyGiftDays;
        EXPECT_EQ(Player()->DailyCount(), expectedDay) << "the claim on the last day starts the cycle again";
        TapButton(Dialog(), "BtnOk");
        Step(2);
        EXPECT_FALSE(Dialog()->IsShow());

        if (way == Way::PlainThenMore) {
            // The claim-again offer pays the day just claimed, also on the day the cycle wrapped.
            EXPECT_EQ(Gift()->currentItems.size(), items.size());
            // A fresh snapshot, because the plain claim has already been paid; this way the ad's
            // payment is measured alone, as one more set of the same items.
            const auto beforeMore = Holdings(items);
            MakeRewardedAdReady(sky::AdShowOutcome::Completed);
            TapButton(Gift(), "BtnClaimMore");
            WatchAd();
            ExpectGranted(beforeMore, items, 1, "claimed again");
            EXPECT_TRUE(Daily()->ClaimDailyX2());
            EXPECT_FALSE(Shown(Gift()->btnClaimMore));
            EXPECT_TRUE(Shown(Dialog()->objClaim));
            TapButton(Dialog(), "BtnOk");
            Step(2);
        }
        // The same day launched again: nothing more to claim, no gift pushed at start.
        if (calendarDay == 10) {
            // No clock change comes before this launch, so the claim made a moment ago has to
            // survive the save being loaded again.
            LaunchHome();
            EXPECT_FALSE(Popups()->IsShow(PopupType::DailyGift));
            EXPECT_EQ(Player()->DailyCount(), expectedDay);
            // The gift screen was not opened by this launch, so the back button tapped below is
            // not there to press.
            continue;
        }
        TapButton(Gift(), "BtnBack");
        Step(2);
        EXPECT_FALSE(Popups()->IsShow(PopupType::DailyGift));
        EXPECT_TRUE(Popups()->IsShow(PopupType::Home));
    }
    // Sixty claims in a cycle of 28 leave the index at 4.
    EXPECT_EQ(expectedDay, kDays % Game::Save::PlayerSave::kDailyGiftDays);
}

TEST_F(GiftScreensTest, AFailedAdAndAReopenedDialogChangeNothingAndRedrawOnce) {
    LaunchHome();
    ASSERT_TRUE(Popups()->IsShow(PopupType::DailyGift));
    const std::vector<ItemValue> items = Days().GetDailyGift(0).Items;
    const auto before = Holdings(items);
    int redraws = 0;
    // Opened and closed without a claim: the claim button stays hidden until the next show.
    TapButton(Gift(), "BtnClaim");
    Step(2);
    TapButton(Dialog(), "BtnClose");
    Step(2);
    EXPECT_FALSE(Shown(Gift()->btnClaim));
    EXPECT_TRUE(Shown(Gift()->btnBack));
    Gift()->Hide();
    // Showing the screen again is what brings the claim button back; closing the dialog alone
    // leaves it hidden.
    Popups()->Show(PopupType::DailyGift);
    Step(2);
    ASSERT_TRUE(Shown(Gift()->btnClaim));
    TapButton(Gift(), "BtnClaim");
    Step(2);
    // One claim, one redraw: the dialog's claim hook was set again, not added to.
    const auto hook = std::move(Dialog()->onClaim);
    ASSERT_TRUE(static_cast<bool>(hook));
    // The wrapper counts the calls and passes them on to the original hook, so the screen still
    // redraws as usual. The hook is captured by value because the dialog keeps the wrapper.
    Dialog()->onClaim = [&redraws, hook] {
        ++redraws;
        hook();
    };
    // Two ways to fail: the ad runs but grants no reward, or it cannot be displayed. Both have to
    // leave the day unclaimed and the dialog on its choice.
    for (sky::AdShowOutcome failed : {sky::AdShowOutcome::NoReward, sky::AdShowOutcome::DisplayFailed}) {
        MakeRewardedAdReady(failed);
        TapButton(Dialog(), "BtnClaimX2");
        WatchAd();
        EXPECT_FALSE(Daily()->ClaimDaily());
        EXPECT_TRUE(Shown(Dialog()->objX2)) << "the choice stays open";
    }
    // The snapshot dates from before the dialog was first opened, so this covers both failed ads
    // and the cancelled opening together.
    ExpectGranted(before, items, 0, "failed ads");
    TapButton(Dialog(), "BtnClaim");
    Step(2);
    EXPECT_EQ(redraws, 1);
    ExpectGranted(before, items, 1, "plain claim");
    // A second plain claim from a stale dialog pays nothing.
    Dialog()->_OnClick_Claim();
    ExpectGranted(before, items, 1, "stale claim");
    EXPECT_EQ(Player()->DailyCount(), 1);
    // A failed claim-again ad leaves the offer open; a late second answer pays once.
    MakeRewardedAdReady(sky::AdShowOutcome::NoReward);
    TapButton(Gift(), "BtnClaimMore");
    WatchAd();
    EXPECT_TRUE(Shown(Gift()->btnClaimMore));
    EXPECT_FALSE(Daily()->ClaimDailyX2());
    // The handler is called directly, twice, to play an ad answer that arrives a second time. The
    // first call pays and uses up the day's extra claim; the second has to find it used.
    Gift()->OnCompleted_WatchMore(true);
    Gift()->OnCompleted_WatchMore(true);
    // The factor 2 is one plain claim plus one claim-again, measured from the first snapshot. A
    // payment for the second answer would make it 3.
    ExpectGranted(before, items, 2, "claimed again once");
}

TEST_F(GiftScreensTest, TheGiftItemsFollowTheDayAtEveryShow) {
    LaunchHome();
    ASSERT_TRUE(Popups()->IsShow(PopupType::DailyGift));
    EXPECT_EQ(Gift()->currentItems.size(), Days().GetDailyGift(0).Items.size());
    Gift()->_OnClick_Close();
    Step(2);
    // The stored day moves on while the screen is built (another device, a tester's cheat): the
    // next show offers that day's gift.
    Player()->SetDailyCount(27);
    Popups()->Show(PopupType::DailyGift);
    Step(2);
    const auto& last = Days().GetDailyGift(27).Items;
    // Fatal on purpose: the loop below indexes currentItems by the size of the table's list.
    ASSERT_EQ(Gift()->currentItems.size(), last.size());
    for (size_t i = 0; i < last.size(); ++i) EXPECT_EQ(Gift()->currentItems[i].Type, last[i].Type);
    // The stored day never leaves the cycle.
    Player()->SetDailyCount(28);
    // Indexes run from 0 to 27, so 28 wraps to the first day instead of being stored as it is.
    EXPECT_EQ(Player()->DailyCount(), 0);
}

// ---- more gifts -----------------------------------------------------------------------------------

TEST_F(GiftScreensTest, MoreGiftsPayCoinsPerAdUpToTheDayAndOpenMilestonesOnce) {
    LaunchHome();
    Gift()->_OnClick_Close();
    Step(2);
    Home()->_OnCLick_MoreGift();
    Step(2);
    ASSERT_TRUE(Popups()->IsShow(PopupType::MoreGifts));
    EXPECT_FALSE(Popups()->IsShow(PopupType::Home));
    // A reference into the screen that is open now. It is not used after the second LaunchHome
    // below, which loads the scene anew.
    const Game::Data::MoreGiftData& data = More()->data;
    ASSERT_EQ(data.TotalAdsPerDay, 20);
    ASSERT_EQ(More()->frameGifts.size(), data.listInfo.size());
    EXPECT_EQ(More()->txtCountAds.get()->text(), "0/20");

    // A failed ad pays nothing.
    const int coins = Player()->Coin();
    MakeRewardedAdReady(sky::AdShowOutcome::NoReward);
    TapButton(More(), "BtnGet");
    WatchAd();
    EXPECT_EQ(Player()->Coin(), coins);
    EXPECT_EQ(Daily()->TotalAdsWatch(), 0);

    // Each watched ad: the day's and the lifetime count, the coins, the redraw.
    for (int ad = 1; ad <= data.TotalAdsPerDay; ++ad) {
        // The outcome is set again on each pass. The count is asserted inside the loop so that the
        // first ad that is not counted ends the test, rather than a wrong total at the end.
        MakeRewardedAdReady(sky::AdShowOutcome::Completed);
        TapButton(More(), "BtnGet");
        WatchAd();
        ASSERT_EQ(Daily()->TotalAdsWatch(), ad);
    }
    EXPECT_EQ(Player()->TotalAdsWatch(), data.TotalAdsPerDay);
    EXPECT_EQ(Player()->Coin(), coins + data.TotalAdsPerDay * data.RewardCoinPerAds);
    EXPECT_EQ(More()->txtCountAds.get()->text(), "20/20");
    // At 20 of 20 the two buttons trade places, so the limit can no longer be reached by tapping.
    // The direct calls below get round the hidden button to check the limit in the handlers too.
    EXPECT_FALSE(Shown(More()->btnGet));
    EXPECT_TRUE(Shown(More()->btnComeback));
    // The limit holds for the button and for a late answer of an ad.
    More()->_OnClick_WatchAds();
    More()->OnCompleted_WatchAds(true);
    EXPECT_EQ(Daily()->TotalAdsWatch(), data.TotalAdsPerDay);
    EXPECT_EQ(Player()->Coin(), coins + data.TotalAdsPerDay * data.RewardCoinPerAds);

    // Milestones by the lifetime count: reached ones open once, the others wait.
    Player()->SetTotalAdsWatch(45);
    // The count was changed in the save behind the open screen, which has to be redrawn before its
    // frames show it.
    More()->Refresh();
    for (const auto& ref : More()->frameGifts) {
        Game::UI::FrameMoreG* frame = ref.get();
        SCOPED_TRACE("milestone " + std::to_string(frame->id));
        // The requirement itself is enough here, unlike the VIP points, which have to go past
        // theirs.
        const bool reached = 45 >= frame->adsRequire;
        EXPECT_EQ(frame->IsEnoughAds(), reached);
        // The progress shown is capped at the requirement: with 45 ads watched, a milestone of 30
        // reads 30/30 and one of 60 reads 45/60.
        EXPECT_EQ(frame->txtCount.get()->text(), std::to_string(std::min(45, frame->adsRequire)) + "/" +
                                                     std::to_string(frame->adsRequire));
        EXPECT_EQ(frame->btnGift.get()->interactable(), reached);
        EXPECT_EQ(frame->IsAnimating(), reached);
        const auto before = Holdings(frame->items);
        rewards.clear();
        frame->_OnClick_Gift();
        // The second click runs against the state left by the first, so a reached milestone has to
        // pay once and an unreached one not at all.
        frame->_OnClick_Gift();
        ExpectGranted(before, frame->items, reached ? 1 : 0, "milestone");
        EXPECT_EQ(Player()->GiftState(frame->id), reached);
        EXPECT_EQ(rewards.size(), reached ? 1u : 0u) << "the rewards popup shows a claimed milestone once";
        EXPECT_EQ(Shown(frame->objTick), reached);
        // Holds for both kinds of milestone: a reached one has just been claimed and an unreached
        // one was never open.
        EXPECT_FALSE(frame->btnGift.get()->interactable());
        EXPECT_FALSE(frame->IsAnimating());
    }

    // The next day opens the ads again; the lifetime count and the claimed milestones stay.
    More()->_OnClick_Close();
    Step(2);
    EXPECT_TRUE(Popups()->IsShow(PopupType::Home));
    // The day's count starts at 0 again after the relaunch, while the lifetime count of 45 stays,
    // so the two must be kept apart in the save.
    AdvanceDays(1);
    LaunchHome();
    Gift()->_OnClick_Close();
    Step(2);
    Home()->_OnCLick_MoreGift();
    Step(2);
    EXPECT_EQ(More()->txtCountAds.get()->text(), "0/20");
    EXPECT_TRUE(Shown(More()->btnGet));
    EXPECT_EQ(Player()->TotalAdsWatch(), 45);
    EXPECT_TRUE(Player()->GiftState(0));
}

// ---- VIP --------------------------------------------------------------------------------------------

class VipScreenTest : public GiftScreensTest {
protected:
    // The launch comes first because it replaces the save, and level and points are set before the
    // screen opens so that it is built from them. The points argument is the total wanted: the
    // difference to the present balance is what gets earned, and it may be negative.
    void OpenVip(int vip, int points) {
        LaunchHome();
        Gift()->_OnClick_Close();
        Step(2);
        Player()->Vip_SetValue(vip);
        Player()->Vip_EarnPoint(points - Player()->VipPoint());
        Home()->_OnClick_Vip();
        Step(2);
        ASSERT_TRUE(Popups()->IsShow(PopupType::Vip));
    }
    static const Game::Data::VipData& Table() { return *Game::Data::VipData::Asset.Value(); }
    static int Require(int level) { return Table().GetVipPointRequire(level); }
    // Pages start at level 1, so level 3 is index 2. Level 0 has no page and must not be passed.
    static Game::UI::FrameVip* Page(int level) { return Vip()->frameVips[static_cast<size_t>(level - 1)].get(); }
    // Reads the text as displayed with its rich text tags removed, so that a number can be found
    // even when it is coloured. A null reference gives an empty string.
    static std::string Param(const sky::Ref<sky::LocalizedText>& loc) {
        const auto* l = loc.get();
        return l != nullptr ? sky::RichText::Strip(l->GetComponent<sky::Text>()->text()) : std::string();
    }
};

TEST_F(VipScreenTest, PagesHeaderAndClaimsAtEachThreshold) {
    OpenVip(0, 0);
    const int levels = Table().Count();
    ASSERT_EQ(Vip()->PageCount(), levels - 1) << "one page per level from 1";
    for (int level = 1; level < levels; ++level) {
        SCOPED_TRACE("VIP " + std::to_string(level));
        const int require = Require(level);
        // Just below, exactly at and just past the requirement.
        for (int points : {require - 1, require, require + 1}) {
            // The level is put back to the one just below on each pass, so the page under test is
            // the next one to claim.
            Player()->Vip_SetValue(level - 1);
            Player()->Vip_EarnPoint(points - Player()->VipPoint());
            Vip()->Refresh();
            Step(2);
            // Strictly more than the requirement: having exactly that many points is still one
            // short.
            const bool reached = points > require;
            // The view is a page index. For level 3 it is 2, the page of level 3, once reached,
            // and 1, the page of the level already held, before that. Level 1 would give -1 and is
            // held at 0.
            EXPECT_EQ(Vip()->currentVip, reached ? level - 1 : std::max(0, level - 2))
                << points << ": the view opens on the next level once it is reached";
            Game::UI::FrameVip* page = Page(level);
            EXPECT_EQ(page->btnClaim.get()->interactable(), reached) << points;
            EXPECT_EQ(page->btnColor.get()->Type(),
                      reached ? Game::Data::ButtonColorType::Green : Game::Data::ButtonColorType::Gray);
            EXPECT_EQ(Shown(page->notes[1]), !reached) << points;
            // The header on this level's page: the points still needed, none once reached.
            Vip()->_OnValueChanged(level - 1);
            const auto* header = Vip()->myVip.get();
            EXPECT_EQ(Shown(header->objNeedMoreVP), !reached) << points;
            if (!reached) {
                // For a requirement of 100, a balance of 99 needs 2 more and a balance of 100
                // needs 1, because 101 is the first that counts as reached.
                const int need = require + 1 - points;
                EXPECT_EQ(Game::UI::FrameMyVip::PointsStillNeeded(level), need);
                EXPECT_NE(Param(header->paramNeed).find(std::to_string(need)), std::string::npos) << Param(header->paramNeed);
                EXPECT_NE(Param(header->paramVip).find("VIP " + std::to_string(level)), std::string::npos);
            }
        }
        // Claimed at the threshold: the level, its rewards in the rewards popup, the page's state.
        const auto items = Page(level)->Items();
        const auto before = Holdings(items);
        rewards.clear();
        // The page is brought into view first, since the tap goes to a place on the screen. The
        // last pass above left the points one past the requirement, so the button is open.
        Vip()->scrollSnap.get()->JumpToScreen(level - 1);
        Step();
        TapButton(Page(level), "BtnClaim");
        Step(2);
        ASSERT_EQ(Player()->Vip(), level);
        ExpectGranted(before, items, 1, "claim");
        ASSERT_EQ(rewards.size(), 1u);
        EXPECT_EQ(Page(level)->locClaim.get()->term(), "Claimed");
        EXPECT_FALSE(Page(level)->btnClaim.get()->interactable());
        EXPECT_TRUE(Shown(Page(level)->notes[0]));
        Page(level)->_OnClick();
        EXPECT_EQ(Player()->Vip(), level) << "a claimed level is not claimed again";
        EXPECT_EQ(Param(Vip()->myVip.get()->paramCurrentVip), "Your VIP: " + std::to_string(level));
    }
}

TEST_F(VipScreenTest, AClaimSeveralLevelsUpMergesTheirRewards) {
    OpenVip(2, Require(5) + 1);
    EXPECT_EQ(Vip()->currentVip, 2) << "the next level is reachable: its page opens";
    std::map<ItemType, int> merged;
    std::vector<ItemType> order;
    for (int level = 3; level <= 5; ++level) {
        for (const ItemValue& item : Page(level)->Items()) {
            // Types are kept in the order in which they are first met, and a repeated type adds to
            // its earlier entry. The merged list is expected to keep that same order.
            if (merged.find(item.Type) == merged.end()) order.push_back(item.Type);
            merged[item.Type] += item.Value;
        }
    }
    // The first level is left out and the last is included: from 2 to 5 covers levels 3, 4 and 5,
    // those not yet claimed.
    const std::vector<ItemValue> all = Vip()->GetAllItems(2, 5);
    ASSERT_EQ(all.size(), order.size());
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].Type, order[i]);
        EXPECT_EQ(all[i].Value, merged[order[i]]);
    }
    const auto before = Holdings(all);
    rewards.clear();
    // Clicks the page of the highest reached level while the view is still on level 3; the levels
    // in between are claimed along with it.
    Page(5)->_OnClick();
    Step(2);
    EXPECT_EQ(Player()->Vip(), 5);
    ExpectGranted(before, all, 1, "merged claim");
    ASSERT_EQ(rewards.size(), 1u) << "one rewards popup for the levels claimed together";
    EXPECT_EQ(rewards[0].size(), all.size());
    // Levels 1 and 2 were already held, 3 to 5 came with this click, and 6 is the first one left
    // open.
    for (int level = 1; level <= 5; ++level) EXPECT_EQ(Page(level)->locClaim.get()->term(), "Claimed");
    EXPECT_EQ(Page(6)->locClaim.get()->term(), "Claim");
}

TEST_F(VipScreenTest, PagingStopsAtTheFirstAndTheLastLevelOfTheTable) {
    OpenVip(0, 0);
    EXPECT_EQ(Vip()->currentVip, 0) << "a player without VIP sees level 1";
    Vip()->_OnClick_Prev();
    EXPECT_EQ(Vip()->currentVip, 0);
    // The presses have to outnumber the pages for the stop at the end to be tested. The 60 frames
    // after them let the scroll come to rest.
    for (int i = 0; i < 30; ++i) Vip()->_OnClick_Next();
    Step(60);
    EXPECT_EQ(Vip()->currentVip, Vip()->PageCount() - 1);
    EXPECT_EQ(Vip()->scrollSnap.get()->TargetPage(), Vip()->PageCount() - 1);
    // The last page is the table's last level, Count() - 1, because level 0 has a row in the table
    // but no page.
    EXPECT_NE(Param(Vip()->myVip.get()->paramVip).find("VIP " + std::to_string(Table().Count() - 1)), std::string::npos);
    for (int i = 0; i < 30; ++i) Vip()->_OnClick_Prev();
    EXPECT_EQ(Vip()->currentVip, 0);
    // The close brings the home screen back.
    Vip()->_OnClick_Close();
    Step(2);
    EXPECT_TRUE(Popups()->IsShow(PopupType::Home));
}

TEST(VipBenefitText, PercentAndPlainValues) {
    struct Case {
        float value;
        bool percent;
        const char* shown;
    };
    // Percent values are multiplied by 100 and trailing zeros are dropped. 0.05f and 0.15f have no
    // exact binary form, so the text must not show the tiny remainder, while the real half in 12.5
    // has to stay.
    for (const Case& c : {Case{0.2f, true, "20"}, Case{2.0f, false, "2"}, Case{0.05f, true, "5"}, Case{0.15f, true, "15"},
                          Case{2.5f, false, "2.5"}, Case{0.125f, true, "12.5"}}) {
        EXPECT_EQ(Game::UI::TextBenefitLocalize::FormatValue(c.value, c.percent), c.shown) << c.value;
    }
}

}  // namespace
