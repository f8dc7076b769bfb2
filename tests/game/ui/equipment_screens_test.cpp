/*
 * Plays the equipment screen, its booster chooser and the hangar as a user would, and checks the
 * drawn labels against the save after each action. The base fixture loads the home scene and
 * offers helpers that open a level's screen and tap objects at their real position; the hangar
 * fixture adds opening on a chosen fighter and reading its data and save. Taps are used where it
 * matters what lies on top, and handlers are called directly elsewhere. Tests prepare the save
 * before opening a screen, and a save changed behind an open screen needs a redraw before labels
 * are read. Store purchases go through a simulated store whose next answer is queued before the
 * tap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/sdk/SimStore.h"
#include "game/collection/TutorialControl.h"
#include "engine/loc/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/CurrencyType.h"
#include "game/data/DailyCommissionData.h"
#include "game/data/FighterData.h"
#include "game/save/DailySave.h"
#include "game/ui/popup/PopupCampaign.h"
#include "game/ui/popup/PopupFighter.h"
#include "game/ui/popup/PopupHome.h"
#include "game/ui/popup/PopupLevelEquipment.h"
#include "game/ui/popup/PopupMessage.h"
#include "tests/game/core/flow_fixture.h"

namespace {

using Game::Data::CurrencyType;
using Game::Data::DifficultType;
using Game::Data::FighterType;
using Game::Data::ItemType;
using Game::UI::ButtonChooseItem;
using Game::UI::FrameFighterUpgrade;
using Game::UI::Popup::PopupBuyBooster;
using Game::UI::Popup::PopupCampaign;
using Game::UI::Popup::PopupChooseFighter;
using Game::UI::Popup::PopupFighter;
using Game::UI::Popup::PopupLevelEquipment;
using Game::UI::Popup::PopupMessage;
using Game::UI::Popup::PopupOutfit;
using Game::UI::Popup::PopupTutorialCampaign;
using Game::UI::Popup::PopupType;

// The middle of a 1080 by 1920 screen; it would have to change together with the size the fixture
// runs at.
constexpr sky::Vec2 kScreenCentre{540.0f, 960.0f};

// The popup accessors ask the manager on each call instead of keeping pointers, so they still
// answer correctly after the home scene has been loaded again. Chooser() goes through the
// equipment screen, which therefore has to exist first.
class EquipmentScreensTest : public flowtest::FlowTest {
protected:
    // Tests of the walk-throughs themselves open home with them not yet seen.
    void OpenHome(bool walkThroughsSeen = true) {
        // The unlock flags, the walk-through flags and the daily screens are settled before the
        // load, so that nothing unexpected covers the home screen when it comes up.
        PopupTutorialCampaign::SetUnlockBoss(true);
        PopupTutorialCampaign::SetUnlockEndless(true);
        Keep();
        Player()->SetTutorialPlay(walkThroughsSeen);
        Player()->SetTutorialUpgrade(walkThroughsSeen);
        SeeTodaysStartUpScreens();
        Load("HomeScene");
        Step();
        Tap(kScreenCentre);
        Step(2);
        // A failed ASSERT leaves this helper but not the test that called it. Callers that must
        // not go on wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(Popups()->IsShow(PopupType::Home));
    }
    // Gives null when the popup of that type is not a T, so the template argument and the enum
    // value have to be changed together.
    template <class T>
    static T* Screen(PopupType type) {
        return dynamic_cast<T*>(Popups()->GetPopup(type));
    }
    static PopupLevelEquipment* Equipment() { return Screen<PopupLevelEquipment>(PopupType::LevelEquipment); }
    static PopupChooseFighter* Chooser() { return Equipment()->popupChooseFighter.get(); }
    static PopupBuyBooster* Buy() { return Screen<PopupBuyBooster>(PopupType::BuyBooster); }
    static PopupFighter* Hangar() { return Screen<PopupFighter>(PopupType::Fighter); }

    // Takes the midpoint of two opposite world corners, so the object's pivot and anchors do not
    // matter. Corners at (100, 200) and (300, 260) give (200, 230).
    static sky::Vec2 Centre(const sky::GameObject* obj) {
        sky::Vec3 corners[4];
        obj->GetComponent<sky::RectTransform>()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // Sends a touch to the object's place on screen instead of calling its handler, so whatever
    // lies on top there gets it. The walk-through tests depend on this: they tap covered buttons
    // and expect the page to answer. An inactive object fails the test before any touch is sent.
    void TapOn(const sky::GameObject* obj) {
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(obj->activeInHierarchy()) << obj->Name();
        Tap(Centre(obj));
    }
    // The path starts below the root component's own transform. On a miss the path is printed,
    // which points at a renamed or moved object.
    void TapPath(const sky::Component* root, const std::string& path) {
        sky::Transform* t = root->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        TapOn(t->gameObject());
    }
    // An unset reference reads as empty text, so a missing label shows up as a failed comparison
    // and not as a crash.
    static std::string TextOf(const sky::Ref<sky::Text>& ref) { return ref.get() != nullptr ? ref.get()->text() : ""; }

    // From the home screen through the map to the equipment screen of a level.
    void OpenEquipment(int levelId, bool walkThroughsSeen = true) {
        OpenHome(walkThroughsSeen);
        auto* map = Screen<PopupCampaign>(PopupType::Campaign);
        Popups()->Show(PopupType::Campaign);
        Step(2);
        auto* button = map->btnLevels[static_cast<size_t>(levelId)].get();
        // Scrolls the map until the level's button is within reach of a touch. Positions grow
        // downwards as negative y: a button at -2000 moves the content to 1500, while one at -300
        // would give -200 and is held at 0, the top of the list.
        map->scorllRect.get()->content()->SetAnchoredPosition({0.0f, std::max(0.0f, -button->AnchoredPostion().y - 500.0f)});
        Step();
        TapOn(button->gameObject());
        // The tap first plays a move on the map that takes kMoveTime, and the equipment screen is
        // expected after it; the extra 0.2 seconds leave room for it to open.
        Seconds(PopupCampaign::kMoveTime + 0.2);
        ASSERT_TRUE(Popups()->IsShow(PopupType::LevelEquipment));
        Step(2);
    }
    // Looks the toggle up by its item type, so the order of the chooser's list is free to change.
    // A miss is recorded with ADD_FAILURE because the fatal macros cannot be used in a function
    // that returns a value; the caller then receives null.
    ButtonChooseItem* Item(ItemType type) {
        for (auto& ref : Chooser()->items) {
            if (ref.get() != nullptr && ref.get()->Type() == type) return ref.get();
        }
        ADD_FAILURE() << "no toggle for item " << static_cast<int>(type);
        return nullptr;
    }
    // Writes the same result to ids 0 up to count - 1. The case loops call it again for each case,
    // on a save that still holds the case before.
    static void SetLevels(int count, DifficultType type) {
        for (int i = 0; i < count; ++i) Player()->Level_SetState(i, type, true);
    }
};

TEST_F(EquipmentScreensTest, AChosenLevelOpensTheEquipmentScreenAndStartTakesTheBoostersIntoTheRun) {
    Keep();
    PassLevels(5);
    Player()->EarnGift(ItemType::Rocket, 2);
    Player()->EarnGift(ItemType::Fighter3, 1);
    // Amounts are read after the gifts and compared relative to that, so the test does not depend
    // on what a fresh save already holds.
    const int rockets = Player()->Item_Amount(ItemType::Rocket);
    const int tokens = Player()->Item_Amount(ItemType::Fighter3);
    OpenEquipment(5);
    PopupLevelEquipment* screen = Equipment();
    EXPECT_EQ(Manager()->Level(), 5);
    // Ids start at 0 and the label at 1, so id 5 is shown as level 6. Looking for the digit alone
    // leaves the wording around it free.
    const std::string levelText = screen->paramLevel.get()->GetComponent<sky::Text>()->text();
    EXPECT_NE(levelText.find('6'), std::string::npos) << levelText;
    EXPECT_EQ(TextOf(screen->txtStar), "5");

    // The chooser: two rockets switched on shows one left; the fighter token makes the start fighter.
    TapPath(screen, "PopupLevelEquipmentCanvas/Content/Panel/BtnChange");
    Step(30);
    ASSERT_TRUE(Chooser()->IsShow());
    TapOn(Item(ItemType::Rocket)->gameObject());
    EXPECT_TRUE(Item(ItemType::Rocket)->IsOn());
    // The label shows what would remain after the start. The save itself is charged when the run
    // starts, as the amounts after the start tap show.
    EXPECT_EQ(TextOf(Item(ItemType::Rocket)->txtAmount), std::to_string(rockets - 1));
    TapOn(Item(ItemType::Fighter3)->gameObject());
    EXPECT_TRUE(Item(ItemType::Fighter3)->IsOn());
    // Fighters are numbered from 0 here, so the Fighter3 token means start fighter 2.
    EXPECT_EQ(Chooser()->ChosenFighter(), 2);
    TapPath(Chooser(), "PopupChooseFighterCanvas/Content/Panel/BtnDone");
    Step(30);
    EXPECT_FALSE(Chooser()->IsShow());

    // The day may have no booster commission, or there may be no daily save at all. The count then
    // starts at 0 and the comparison after the start is skipped.
    const auto* daily = Player()->DAILY();
    const auto* before = daily != nullptr ? daily->GetCommission(Game::Data::DailyCommissionType::UseBooster) : nullptr;
    const int boosterUses = before != nullptr ? before->Value : 0;
    ASSERT_TRUE(screen->CanStart());
    TapOn(screen->objCanStart.get());
    // Read straight after the tap and before the gameplay scene is awaited, so the boosters must
    // be taken by the start itself.
    EXPECT_EQ(Player()->Item_Amount(ItemType::Rocket), rockets - 1) << "exactly one consumed";
    EXPECT_EQ(Player()->Item_Amount(ItemType::Fighter3), tokens - 1);
    EXPECT_TRUE(Manager()->CheckIfItemBeUsed(ItemType::Rocket));
    EXPECT_TRUE(Manager()->CheckIfItemBeUsed(ItemType::Fighter3));
    // Shield was not switched on and serves as the counter-check that unchosen items are not
    // marked as used.
    EXPECT_FALSE(Manager()->CheckIfItemBeUsed(ItemType::Shield));
    EXPECT_EQ(Manager()->Mode(), Game::Core::GameMode::Campaign);
    if (const auto* after = daily != nullptr ? daily->GetCommission(Game::Data::DailyCommissionType::UseBooster) : nullptr) {
        EXPECT_EQ(after->Value, boosterUses + 1) << "the rocket counts, the fighter token does not";
    }
    ASSERT_TRUE(RunUntilScene("GameplayScene", 300));
    EXPECT_EQ(Manager()->GetStartFighter(), 2);
}

TEST_F(EquipmentScreensTest, TheAutomaticDifficultyFollowsTheLevelStateAndTheStars) {
    // Level 4 needs 5 stars for Hard and 10 for Hell.
    struct Case {
        const char* name;
        DifficultType others;    // how levels 0-3 were passed
        int levelState;          // 0 not passed, 1 Normal, 2 Hard, 3 Hell
        DifficultType lastRun;   // the difficulty the manager holds before
        DifficultType expected;
    };
    // A Normal pass is worth one star: levels 0-3 give 4, one short of Hard, and level 4 itself
    // brings the fifth. Hell's 10 are reached with all five levels at Hard. The save carries over
    // between cases and nothing here takes a pass back, so the case with level 4 not passed has to
    // stay first.
    const Case cases[] = {
        {"never passed, too few stars", DifficultType::Normal, 0, DifficultType::Hell, DifficultType::Normal},
        {"passed at Normal, stars for Hard", DifficultType::Normal, 1, DifficultType::Normal, DifficultType::Hard},
        {"passed at Hard, too few for Hell", DifficultType::Normal, 2, DifficultType::Normal, DifficultType::Hard},
        {"passed at Hard, stars for Hell", DifficultType::Hard, 2, DifficultType::Normal, DifficultType::Hell},
        {"passed at Hell keeps the last run's", DifficultType::Normal, 3, DifficultType::Hard, DifficultType::Hard},
    };
    Keep();
    for (const Case& c : cases) {
        SetLevels(4, c.others);
        // levelState is one above the enum value so that 0 can mean not passed: 2 becomes 1, which
        // is Hard.
        if (c.levelState > 0) Player()->Level_SetState(4, static_cast<DifficultType>(c.levelState - 1), true);
        // In the first four cases the last run's difficulty differs from the expected one, so a
        // screen that merely left it alone would fail. The last case expects exactly that it is
        // left alone.
        Manager()->SetDifficult(c.lastRun);
        OpenEquipment(4);
        PopupLevelEquipment* screen = Equipment();
        EXPECT_EQ(Manager()->Difficult(), c.expected) << c.name;
        // Also proves that the other two buttons are off, so a single difficulty is marked.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(screen->btnDifficults[static_cast<size_t>(i)].get()->IsOn(), i == static_cast<int>(c.expected))
                << c.name << " button " << i;
        }
        // The reward shown is the one of the difficulty in force, also when nothing was clicked.
        EXPECT_EQ(TextOf(screen->txtReward), "+" + std::to_string(Manager()->RewardCoin())) << c.name;
        // Whatever the screen picks by itself must be startable without another click.
        EXPECT_TRUE(screen->CanStart()) << c.name;
    }
}

TEST_F(EquipmentScreensTest, HardAndHellAreGatedByStarsAndHellByAHardClear) {
    Keep();
    struct Case {
        const char* name;
        DifficultType others;
        int levelState;
        DifficultType pick;
        bool allowed;
        const char* reason;
    };
    // Level 4 is never passed in the first two.
    const Case cases[] = {
        {"Normal is always open", DifficultType::Normal, 0, DifficultType::Normal, true, nullptr},
        {"Hard without the stars", DifficultType::Normal, 0, DifficultType::Hard, false,
         PopupLevelEquipment::NOT_ENOUGH_STAR},
        {"Hell with the stars, Hard not cleared", DifficultType::Hell, 1, DifficultType::Hell, false,
         PopupLevelEquipment::NOT_COMPLETED_HARD},
        {"Hell with Hard cleared, too few stars", DifficultType::Normal, 2, DifficultType::Hell, false,
         PopupLevelEquipment::NOT_ENOUGH_STAR},
        {"Hell with both", DifficultType::Hard, 2, DifficultType::Hell, true, nullptr},
    };
    // Hell's two conditions each fail alone once: case three has the stars but just a Normal
    // clear, case four has the Hard clear but too few stars. Case four also puts levels 0-3 back
    // from Hell to Normal, so it relies on Level_SetState replacing a better result with a lower
    // one.
    for (const Case& c : cases) {
        SetLevels(4, c.others);
        if (c.levelState > 0) Player()->Level_SetState(4, static_cast<DifficultType>(c.levelState - 1), true);
        OpenEquipment(4);
        PopupLevelEquipment* screen = Equipment();
        screen->btnDifficults[static_cast<size_t>(c.pick)].get()->_OnClick();
        // A locked difficulty can still be selected. What the lock stops is the start, and the
        // screen gives the reason.
        EXPECT_EQ(Manager()->Difficult(), c.pick) << c.name;
        EXPECT_EQ(screen->CanStart(), c.allowed) << c.name;
        EXPECT_EQ(screen->objCantStart.get()->activeSelf(), !c.allowed) << c.name;
        // Allowed cases carry no reason, and the label's term is then left unchecked.
        if (c.reason != nullptr) {
            EXPECT_EQ(screen->locNotEnoughRequire.get()->term(), c.reason) << c.name;
        }
    }
}

TEST_F(EquipmentScreensTest, AnItemOutOfStockIsBoughtOnTheSpotAndAFailedPurchaseKeepsThePreviousChoice) {
    Keep();
    PassLevels(2);
    Player()->EarnGift(ItemType::Fighter2, 1);
    OpenEquipment(2);
    Equipment()->_OnClick_Change();
    Step(30);
    ButtonChooseItem* owned = Item(ItemType::Fighter2);
    ButtonChooseItem* missing = Item(ItemType::Fighter5);
    TapOn(owned->gameObject());
    ASSERT_TRUE(owned->IsOn());

    // No coins: the dialog opens, the spend fails, and the owned token stays the one chosen.
    const int coins = Player()->Coin();
    bool spent = false;
    Player()->Currency_Spend(CurrencyType::Coin, coins, [&] { spent = true; }, nullptr, "test");
    ASSERT_TRUE(spent);
    // The item is out of stock, so the tap opens the buying dialog instead of switching the
    // toggle.
    TapOn(missing->gameObject());
    Step(30);
    ASSERT_TRUE(Buy()->IsShow());
    EXPECT_EQ(Buy()->itemType, ItemType::Fighter5);
    TapPath(Buy(), "PopupBuyBoosterCanvas/Content/Panel/BtnBuy");
    Step();
    EXPECT_TRUE(Buy()->IsShow()) << "the dialog stays open";
    EXPECT_EQ(Player()->Item_Amount(ItemType::Fighter5), 0);
    EXPECT_FALSE(missing->IsOn());
    EXPECT_TRUE(owned->IsOn()) << "the previous choice stays on";
    Buy()->Hide();
    Step(30);

    // With coins: bought, switched on and showing none left; the group hands over.
    Player()->Currency_Earn(CurrencyType::Coin, missing->price, "test");
    TapOn(missing->gameObject());
    Step(30);
    TapPath(Buy(), "PopupBuyBoosterCanvas/Content/Panel/BtnBuy");
    Step(30);
    EXPECT_FALSE(Buy()->IsShow());
    EXPECT_EQ(Player()->Coin(), 0);
    EXPECT_EQ(Player()->Item_Amount(ItemType::Fighter5), 1);
    EXPECT_TRUE(missing->IsOn());
    EXPECT_FALSE(owned->IsOn()) << "never two fighter tokens on";
    // The save holds one and the toggle is on, so the label counts it as already taken: 1 - 1 = 0.
    EXPECT_EQ(TextOf(missing->txtAmount), "0");

    // Closing without starting consumes nothing and switches everything off.
    Chooser()->Hide();
    Equipment()->_OnClick_Close();
    Step(30);
    EXPECT_TRUE(Popups()->IsShow(PopupType::Campaign));
    EXPECT_FALSE(missing->IsOn());
    EXPECT_EQ(Player()->Item_Amount(ItemType::Fighter5), 1);
    EXPECT_EQ(Player()->Item_Amount(ItemType::Fighter2), 1);
}

// ---- the hangar ---------------------------------------------------------------------------------

class HangarTest : public EquipmentScreensTest {
protected:
    // Opens the hangar from a freshly loaded home scene. The fighter's button is clicked when the
    // hangar does not already show that fighter, so asking for the one on display leaves the
    // selection untouched.
    void OpenHangar(int fighter, bool walkThroughsSeen = true) {
        OpenHome(walkThroughsSeen);
        Popups()->Show(PopupType::Fighter);
        Step(30);
        ASSERT_TRUE(Hangar()->IsShow());
        if (fighter != Hangar()->FighterId()) Hangar()->btnChoses[static_cast<size_t>(fighter)].get()->_OnClick();
        Step();
    }
    // The id counts from 0 and must exist in the fighter table, since the result is dereferenced
    // without a check.
    static const Game::Data::FighterInfo& Info(int id) {
        return *Game::Data::FighterData::Asset.Value()->GetFighterById(id);
    }
    // The id is cast straight to the enum, so id 0 is Fighter1. The tests call this again after
    // each change instead of keeping values from before it.
    static const Game::Save::FighterSave& Saved(int id) { return Player()->Fighter_Get(static_cast<FighterType>(id)); }
};

TEST_F(HangarTest, UpgradesArePaidInCoinsOrAdsAndNeedTheCampaignProgress) {
    Keep();
    // Enough campaign progress for the first upgrade steps, so that price and ads alone decide
    // here. The refusal for too little progress has its own test.
    PassLevels(30);
    // The home screen's hangar button opens it on the first fighter, and its close comes home.
    OpenHome();
    TapPath(Screen<Game::UI::Popup::PopupHome>(PopupType::Home), "PopupHomeCanvas/Content/BtnFighter/Button");
    Step(30);
    ASSERT_TRUE(Hangar()->IsShow());
    EXPECT_FALSE(Popups()->IsShow(PopupType::Home));
    EXPECT_EQ(Hangar()->FighterId(), 0);
    Hangar()->_OnClick_Close();
    Step(30);
    EXPECT_TRUE(Popups()->IsShow(PopupType::Home));
    OpenHangar(0);
    FrameFighterUpgrade* power = Hangar()->upPower.get();
    const auto& step0 = Info(0).PowerUpInfo[0];
    ASSERT_EQ(Saved(0).PowerLV, 0);
    const int adsLeft = Saved(0).PowerAdsLeft;
    // At least two ads must be left, otherwise the first watched ad would already be the one that
    // upgrades and the lowered price could not be seen.
    ASSERT_GT(adsLeft, 1);
    const int reduce = Info(0).CoinReduceEachAds;
    // The price is the listed one less a fixed amount for each ad already watched, which is the
    // number asked for minus the number left. With a listed price of 1000, 100 off per ad, 3 ads
    // asked for and 2 left, it is 1000 - 100 * (3 - 2) = 900; one more ad makes it 800.
    EXPECT_EQ(power->price, step0.Price - reduce * (step0.AdsRequest - adsLeft));

    // An ad not watched changes nothing; each watched ad lowers the price; the last one upgrades.
    power->OnCompleted_WatchAds(false);
    EXPECT_EQ(Saved(0).PowerAdsLeft, adsLeft);
    power->OnCompleted_WatchAds(true);
    EXPECT_EQ(Saved(0).PowerAdsLeft, adsLeft - 1);
    EXPECT_EQ(power->price, step0.Price - reduce * (step0.AdsRequest - adsLeft + 1));
    // Starts at 1 because one ad has been watched above. With 3 left at first, two more calls
    // reach the last ad.
    for (int i = 1; i < adsLeft; ++i) power->OnCompleted_WatchAds(true);
    EXPECT_EQ(Saved(0).PowerLV, 1) << "the last ad upgrades for free";
    EXPECT_EQ(Saved(0).PowerAdsLeft, Info(0).PowerUpInfo[1].AdsRequest) << "reloaded for the next step";

    // Coins: too few opens the not-enough dialog and changes nothing; enough buys the step.
    int notEnough = 0;
    // Counts the manager's event instead of looking for a dialog, so the test sees that the
    // refusal was announced exactly once.
    Popups()->onNotEnoughCurrency.AddListener(nullptr, [&](CurrencyType) { ++notEnough; });
    bool spent = false;
    Player()->Currency_Spend(CurrencyType::Coin, Player()->Coin(), [&] { spent = true; }, nullptr, "test");
    power->_OnClick_Upgrade();
    EXPECT_EQ(notEnough, 1);
    EXPECT_EQ(Saved(0).PowerLV, 1);
    // Taken before the purchase, while the power level is still 1, to compare with the value after
    // it.
    const int cp = PopupFighter::Fighter_CP(0);
    Player()->Currency_Earn(CurrencyType::Coin, power->price, "test");
    power->_OnClick_Upgrade();
    EXPECT_EQ(Saved(0).PowerLV, 2);
    EXPECT_EQ(Player()->Coin(), 0);
    EXPECT_GT(PopupFighter::Fighter_CP(0), cp) << "the fighter is stronger";
    EXPECT_EQ(TextOf(Hangar()->txtCP), std::to_string(PopupFighter::Fighter_CP(0))) << "redrawn from the save";

    // A stale counter above the step's count never raises the price above the listed one.
    Player()->Fighter_UpdateAds(FighterType::Fighter1, -10, 0);
    power->UpdateState();
    // The table is indexed by the level already reached, so at power level 2 the next step is
    // entry 2. UpdateState has to run first, because the save was changed without the frame's
    // doing.
    EXPECT_EQ(power->price, Info(0).PowerUpInfo[2].Price);
}

TEST_F(HangarTest, TheLastStepShowsMaxAndTooLittleProgressShowsTheRequiredLevel) {
    Keep();
    PassLevels(1);
    OpenHangar(0);
    FrameFighterUpgrade* bullet = Hangar()->upBullet.get();
    // Coins are put in first so that the campaign progress is what stops the upgrade, not the
    // price.
    Player()->Currency_Earn(CurrencyType::Coin, 100000, "test");
    bullet->_OnClick_Upgrade();
    EXPECT_EQ(Saved(0).BulletLV, 0) << "the campaign progress is too low";
    auto* message = Screen<PopupMessage>(PopupType::Message);
    EXPECT_TRUE(message->IsShow());
    // The message must name the required level, and searching for the number keeps the check
    // independent of the wording.
    EXPECT_NE(message->Shown().find(std::to_string(Info(0).BulletLevelRequire())), std::string::npos);

    const int steps = static_cast<int>(Info(0).BulletUpInfo.size());
    // Raises the bullet level by the whole table directly in the save, past price and progress.
    // The frame does not learn of it by itself, hence the UpdateState that follows.
    Player()->Fighter_Upgrade(FighterType::Fighter1, 0, steps, 0);
    bullet->UpdateState();
    EXPECT_TRUE(bullet->btnMax.get()->activeSelf());
    EXPECT_FALSE(bullet->btnUp.get()->activeSelf());
    EXPECT_FALSE(bullet->btnAds.get()->activeSelf());
    // The progress label counts ten more than the number of steps: a table of 20 steps reads
    // "30/30" when finished.
    const std::string full = std::to_string(steps + 10) + "/" + std::to_string(steps + 10);
    EXPECT_EQ(TextOf(bullet->upgradeProgress.get()->txtProgress), full);
}

TEST_F(HangarTest, ALockedFighterShowsItsPriceAndUnlocksWithCoins) {
    Keep();
    PassLevels(40);
    int id = -1;
    // Searches the table for a fighter that fits, so changed game data does not break a fixed id.
    // It must still be locked, cost coins and have its unlock level within the 40 levels passed.
    // If none fits, id stays -1 and the assertion ends the test before it is used as an index.
    for (int i = 1; i < 7; ++i) {
        if (!Saved(i).IsUnlocked && Info(i).Currency == CurrencyType::Coin && Info(i).UnlockLevel <= 40) {
            id = i;
            break;
        }
    }
    ASSERT_GE(id, 0) << "a fighter for coins";
    OpenHangar(id);
    EXPECT_EQ(TextOf(Hangar()->txtCP), "???");
    EXPECT_TRUE(Hangar()->objLock.get()->activeSelf());
    EXPECT_EQ(Hangar()->locTitle.get()->term(), "_locked_fighter");
    // Kept to show that the total over the fighters changes once this one is owned.
    const std::string total = TextOf(Hangar()->txtTotalCP);
    Player()->Currency_Earn(CurrencyType::Coin, Info(id).Price, "test");
    Hangar()->_OnClick_Unlock();
    EXPECT_TRUE(Saved(id).IsUnlocked);
    EXPECT_TRUE(Hangar()->objUpgrade.get()->activeSelf());
    EXPECT_EQ(TextOf(Hangar()->txtCP), std::to_string(PopupFighter::Fighter_CP(id)));
    EXPECT_NE(TextOf(Hangar()->txtTotalCP), total);
    // Next on the last fighter and previous on the first do nothing.
    Hangar()->btnChoses[6].get()->_OnClick();
    // The ends do not wrap round: from 6 there is no step to 0, nor from 0 back to 6.
    Hangar()->_OnClick_Next();
    EXPECT_EQ(Hangar()->FighterId(), 6);
    Hangar()->btnChoses[0].get()->_OnClick();
    Hangar()->_OnClick_Pre();
    EXPECT_EQ(Hangar()->FighterId(), 0);
}

TEST_F(HangarTest, TheTransformerUnlocksAndLevelsWithCardsAndShowsItsBonus) {
    Keep();
    PassLevels(3);
    OpenHangar(0);
    Hangar()->ShowTab(1);
    const auto& info = Info(0);
    EXPECT_EQ(TextOf(Hangar()->txtDamageBouns), "???");
    // One card more than the unlock takes. The unlock leaves a single card, the first upgrade uses
    // it, and the second finds none.
    Player()->EarnGift(info.TransformCardType, info.TransformCardRequire + 1);
    Hangar()->_OnClick_TfUnlock();
    ASSERT_TRUE(Saved(0).HasTransform);
    EXPECT_EQ(Player()->Item_Amount(info.TransformCardType), 1);
    // Builds the expected label from a fraction, so 0.15 becomes "+15%". Rounding comes before the
    // cast because the product may fall just under the whole number and would otherwise be cut to
    // the one below.
    const auto bonus = [](float v) { return "+" + std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%"; };
    EXPECT_EQ(TextOf(Hangar()->txtDamageBouns), bonus(info.TransformDmgIncrease)) << "the bonus itself";
    Hangar()->_OnClick_TfUpgrade();
    EXPECT_EQ(Saved(0).TransformLV, 1);
    // The increase per level is added on top of the base bonus, so at level 1 the label shows the
    // base plus one increase.
    EXPECT_EQ(TextOf(Hangar()->txtDamageBouns), bonus(info.TransformDmgIncrease + info.TransformDmgIncreasePerLV));
    Hangar()->_OnClick_TfUpgrade();
    EXPECT_EQ(Saved(0).TransformLV, 1) << "no card left";
    // The transformer is at level 1, so adding the maximum minus one lands exactly on the maximum.
    // Redraw is needed because the save changed behind the open screen.
    Player()->Fighter_Upgrade(FighterType::Fighter1, 0, 0, info.MaxTransformLevel - 1);
    Hangar()->Redraw();
    EXPECT_TRUE(Hangar()->btnTfMax.get()->activeSelf());
    EXPECT_FALSE(Hangar()->btnTfUpgrade.get()->activeSelf());
}

TEST_F(HangarTest, TheOutfitIsCraftedFromCardsThenWornAndTakenOff) {
    Keep();
    PassLevels(3);
    OpenHangar(0);
    Hangar()->_OnClick_Skin();
    Step(30);
    auto* outfit = Hangar()->popupSkin.get();
    ASSERT_TRUE(outfit->IsShow());
    const auto& info = Info(0);
    EXPECT_TRUE(outfit->frameLock.get()->activeSelf());
    EXPECT_EQ(TextOf(outfit->txtCountCard), "0/" + std::to_string(info.OutfitCardRequire));
    // Without a card the craft must leave the save as it is. It is tried before the cards are
    // given so that the later success can be put down to them.
    outfit->_OnClick_Craft();
    EXPECT_FALSE(Saved(0).HasOutfit);
    Player()->EarnGift(info.OutfitCardType, info.OutfitCardRequire);
    outfit->_OnClick_Craft();
    EXPECT_TRUE(Saved(0).HasOutfit);
    EXPECT_TRUE(outfit->IsWorn()) << "a new outfit is worn at once";
    EXPECT_TRUE(outfit->frameUnlock.get()->activeSelf());
    // The button names what a press would do next: a worn outfit offers to be taken off, and one
    // taken off offers to be worn.
    EXPECT_EQ(outfit->locUse.get()->term(), "_unuse");
    outfit->_OnClick_Use();
    EXPECT_FALSE(outfit->IsWorn());
    EXPECT_EQ(outfit->locUse.get()->term(), "_use");
    outfit->_OnClick_Close();
    Step(30);
    EXPECT_TRUE(Hangar()->IsShow());
}

// ---- first visits -------------------------------------------------------------------------------

using Tovrin::Collection::GameTutorial::TutorialControl;

// The page of a walk-through that is up, 0 when none.
int PageUp(const TutorialControl* tutorial) {
    if (tutorial == nullptr || !tutorial->IsTutorial()) return 0;
    // Returns the first active step counted from 1, so steps[1] being up gives 2. Unset entries
    // are passed over but keep their place in the count.
    for (size_t i = 0; i < tutorial->steps.size(); ++i) {
        const auto* step = tutorial->steps[i].get();
        if (step != nullptr && step->gameObject()->activeSelf()) return static_cast<int>(i) + 1;
    }
    return 0;
}

TEST_F(EquipmentScreensTest, TheFirstVisitWalksThroughDifficultyBoostersAndStartOnce) {
    Keep();
    PassLevels(5);
    // The wrapper ends the test when an assertion inside the helper fails; without it the test
    // would go on with a screen that may not be there.
    ASSERT_NO_FATAL_FAILURE(OpenEquipment(5, false));
    TutorialControl* tutorial = Equipment()->tutorial.get();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->IsTutorial());
    EXPECT_TRUE(tutorial->bgFade.get()->activeSelf());
    EXPECT_EQ(PageUp(tutorial), 1);
    // A reading page takes the tap wherever it lands: the close button under the dark does nothing.
    TapPath(Equipment(), "PopupLevelEquipmentCanvas/Content/Panel/BtnClose");
    Step(2);
    EXPECT_TRUE(Popups()->IsShow(PopupType::LevelEquipment));
    EXPECT_EQ(PageUp(tutorial), 2);
    TapPath(Equipment(), "PopupLevelEquipmentCanvas/Content/Panel/BtnChange");
    Step(2);
    EXPECT_FALSE(Chooser()->IsShow()) << "the lifted button is shown, the page takes the tap";
    EXPECT_EQ(PageUp(tutorial), 3);
    // The last page lifts the start button and waits for it; the dark keeps every other tap away.
    TapPath(Equipment(), "PopupLevelEquipmentCanvas/Content/Panel/BtnClose");
    Step(2);
    EXPECT_EQ(PageUp(tutorial), 3);
    EXPECT_TRUE(Popups()->IsShow(PopupType::LevelEquipment));
    // Reaching the last page does not count as having seen the walk-through. The flag is saved
    // with the tap on start.
    EXPECT_FALSE(Player()->TutorialPlay());
    TapPath(Equipment(), "PopupLevelEquipmentCanvas/Content/Panel/BtnStart");
    EXPECT_TRUE(Player()->TutorialPlay());
    ASSERT_TRUE(RunUntilScene("GameplayScene", 400));

    // Seen once: the next visit opens straight on the screen.
    Load("HomeScene");
    Step();
    Tap(kScreenCentre);
    Step(2);
    // Goes to the level through the manager, without the map, and must end on the same equipment
    // screen.
    Manager()->ChooseGameMode(Game::Core::GameMode::Campaign, DifficultType::Normal, 5);
    Step(30);
    ASSERT_TRUE(Popups()->IsShow(PopupType::LevelEquipment));
    // The screen is fetched again because the scene has been loaded anew; the tutorial pointer
    // from the first visit belongs to the screen before that.
    EXPECT_FALSE(Equipment()->tutorial.get()->IsTutorial());
    EXPECT_FALSE(Equipment()->tutorial.get()->bgFade.get()->activeSelf());
}

TEST_F(HangarTest, TheFirstVisitWalksThroughTheFirstFightersUpgradesOnce) {
    Keep();
    PassLevels(10);
    ASSERT_NO_FATAL_FAILURE(OpenHangar(0, false));
    TutorialControl* tutorial = Hangar()->tutorialControl.get();
    ASSERT_TRUE(tutorial->IsTutorial());
    EXPECT_EQ(Hangar()->FighterId(), 0);
    // Level and coins are noted before the first page, so that any purchase slipping through a
    // page's tap would show at the end.
    const int power = Saved(0).PowerLV;
    const int coins = Player()->Coin();
    // Every page is read and tapped away; a tap on the lifted upgrade buys nothing.
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(PageUp(tutorial), page);
        // The same spot is tapped on all three pages. Unlike the equipment screen, whose last page
        // waits for its button to act, the third page here also just takes the tap.
        TapOn(Hangar()->upPower.get()->btnUp.get());
        Step(2);
    }
    EXPECT_FALSE(tutorial->IsTutorial());
    EXPECT_FALSE(tutorial->bgFade.get()->activeSelf());
    EXPECT_TRUE(Player()->TutorialUpgrade());
    EXPECT_EQ(Saved(0).PowerLV, power);
    EXPECT_EQ(Player()->Coin(), coins);
    // The screen works as usual after it.
    Hangar()->btnChoses[2].get()->_OnClick();
    Hangar()->_OnClick_Close();
    Step(30);
    Popups()->Show(PopupType::Fighter);
    Step(30);
    EXPECT_FALSE(tutorial->IsTutorial()) << "shown once";
    EXPECT_EQ(Hangar()->FighterId(), 2) << "past the first visit the hangar keeps the fighter";
}

// ---- real-money offers --------------------------------------------------------------------------

using sky::PurchaseResult;

TEST_F(HangarTest, AFighterAndAnOutfitBoughtInTheStoreAreGrantedOnlyWhenPaidAndOnlyOnce) {
    Keep();
    PassLevels(3);
    // Fighter 4 has an offer and is far from its unlock level; fighter 1's outfit has an offer.
    const int fighter = 3;
    ASSERT_NE(Info(fighter).IapName, Game::Data::IAP_Product::None);
    ASSERT_NE(Info(0).IapOutfit, Game::Data::IAP_Product::None);
    ASSERT_NO_FATAL_FAILURE(OpenHangar(fighter));
    EXPECT_TRUE(Hangar()->btnBuyByIap.get()->activeSelf());
    // The outcomes without payment come first: once the success has unlocked the fighter, the
    // store button is gone and could not be tapped again.
    for (PurchaseResult outcome : {PurchaseResult::Cancelled, PurchaseResult::Failed, PurchaseResult::Success}) {
        SCOPED_TRACE(sky::PurchaseResultName(outcome));
        const int before = sky::SimStore::Get().purchases();
        // The answer is queued before the tap so that the purchase started by it finds this
        // outcome.
        sky::SimStore::Get().QueueOutcome(outcome);
        TapOn(Hangar()->btnBuyByIap.get());
        Hangar()->_OnClick_BuyByIap();  // a second tap while the store is open sells nothing more
        Step(30);
        const bool paid = outcome == PurchaseResult::Success;
        // The count must rise by one for the paid case even though the purchase was asked for
        // twice, and stay as it was for the others.
        EXPECT_EQ(sky::SimStore::Get().purchases(), before + (paid ? 1 : 0));
        // The product is noted by the store whatever the outcome, so the right one must have been
        // asked for even when nothing was paid.
        EXPECT_EQ(sky::SimStore::Get().lastProduct(), "zkv_buyfighter_4");
        EXPECT_EQ(Saved(fighter).IsUnlocked, paid);
        EXPECT_EQ(Hangar()->objUpgrade.get()->activeSelf(), paid) << "the screen redraws from the save";
        // A paid purchase also turns the ads off, while a cancelled or failed one leaves them on.
        EXPECT_EQ(Player()->RemoveAds(), paid);
    }
    EXPECT_FALSE(Hangar()->btnBuyByIap.get()->activeSelf());
    // A fighter without an offer shows the currency unlock alone.
    Hangar()->btnChoses[1].get()->_OnClick();
    Step();
    ASSERT_EQ(Info(1).IapName, Game::Data::IAP_Product::None);
    EXPECT_FALSE(Hangar()->btnBuyByIap.get()->activeSelf());

    // The fighter's purchase has set this flag; it is cleared so that the outfit part starts
    // without it.
    Player()->SetRemoveAds(false);
    Hangar()->btnChoses[0].get()->_OnClick();
    Hangar()->_OnClick_Skin();
    Step(30);
    auto* outfit = Hangar()->popupSkin.get();
    ASSERT_TRUE(outfit->IsShow());
    EXPECT_TRUE(outfit->btnIAP.get()->activeSelf());
    // The same course as for the fighter, with success last because the outfit is owned from then
    // on.
    for (PurchaseResult outcome : {PurchaseResult::Failed, PurchaseResult::Cancelled, PurchaseResult::Success}) {
        SCOPED_TRACE(sky::PurchaseResultName(outcome));
        const int before = sky::SimStore::Get().purchases();
        sky::SimStore::Get().QueueOutcome(outcome);
        TapOn(outfit->btnIAP.get());
        outfit->_OnClick_Buy();
        Step(30);
        const bool paid = outcome == PurchaseResult::Success;
        EXPECT_EQ(sky::SimStore::Get().purchases(), before + (paid ? 1 : 0));
        EXPECT_EQ(sky::SimStore::Get().lastProduct(), "zkv_fighterskin_1");
        EXPECT_EQ(Saved(0).HasOutfit, paid);
        EXPECT_EQ(outfit->IsWorn(), paid) << "a bought outfit is worn at once";
        EXPECT_EQ(outfit->frameUnlock.get()->activeSelf(), paid);
    }
    // The cards were never touched.
    EXPECT_EQ(Player()->Item_Amount(Info(0).OutfitCardType), 0);
}

TEST_F(HangarTest, AFighterPaidForAfterTheHangarIsGoneIsStillGrantedOnce) {
    Keep();
    PassLevels(3);
    const int fighter = 4;
    ASSERT_NE(Info(fighter).IapName, Game::Data::IAP_Product::None);
    ASSERT_NO_FATAL_FAILURE(OpenHangar(fighter));
    const int before = sky::SimStore::Get().purchases();
    // Fixed before the tap, because the home scene is reloaded right after it and the answer has
    // to arrive without the hangar that asked.
    sky::SimStore::Get().QueueOutcome(PurchaseResult::Success);
    TapOn(Hangar()->btnBuyByIap.get());
    // The home scene reloads before the store answers: the screen that asked is gone.
    Load("HomeScene");
    Step(30);
    EXPECT_EQ(sky::SimStore::Get().purchases(), before + 1);
    // The unlock is read from the save, so the grant cannot depend on the popup that started the
    // purchase.
    EXPECT_TRUE(Saved(fighter).IsUnlocked);
    // More frames pass to show that the finished purchase is not carried out a second time.
    Step(30);
    EXPECT_EQ(sky::SimStore::Get().purchases(), before + 1);
}

}  // namespace
