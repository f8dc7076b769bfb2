/*
 * Plays the quest popup, the raid popup and the raid end screen mainly through taps, and checks
 * both what they show and what reaches the save. A quest test loads the home screen with some
 * levels passed, opens a tab, writes progress into the save, calls UpdateState so the rows read it
 * again, then claims and compares amounts. The raid is driven by a stored tier that moves from
 * Normal to X2, X4 and None as runs are taken, so during a run it already names the next one. Paid
 * offers pass through the DailyOffers::Take hook, which the tests replace with their own answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/loc/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/collection/BasicToggle.h"
#include "game/collection/BasicToggleGroup.h"
#include "game/core/GameState.h"
#include "game/data/AchievementData.h"
#include "game/data/DailyChallengerData.h"
#include "game/data/DailyCommissionData.h"
#include "game/save/DailySave.h"
#include "game/save/PlayerSave.h"
#include "game/ui/Widgets.h"
#include "game/ui/popup/PopupDailyChallenger.h"
#include "game/ui/popup/PopupMessage.h"
#include "game/ui/popup/PopupTask.h"
#include "tests/game/core/flow_fixture.h"

namespace {

using Game::Data::AchievementType;
using Game::Data::BounsType;
using Game::Data::DailyCommissionType;
using Game::Data::GoToType;
using Game::Data::ItemType;
using namespace Game::UI::Popup;

// The middle of a 1080 by 1920 screen; the tap in OpenHome relies on the fixture running at that
// size.
constexpr sky::Vec2 kScreenCentre{540.0f, 960.0f};

// Coins and gems have their own getters while other kinds are counted as items. Going through one
// function lets a test compare a reward before and after without knowing which kind the table
// pays.
int Amount(ItemType type) {
    auto* save = Game::Save::PlayerSave::Instance();
    if (type == ItemType::Coin) return save->Coin();
    if (type == ItemType::Gem) return save->Gem();
    return save->Item_Amount(type);
}

class TaskScreensTest : public flowtest::FlowTest {
protected:
    void TearDown() override {
        // The hook outlives a test, and the lambda in the tier test captures locals by reference.
        // Left in place, it would be called in a later test after those locals are gone.
        DailyOffers::Take() = nullptr;
        FlowTest::TearDown();
    }
    // Here passed is a count of levels, so OpenHome(6) makes 5 the highest passed index. Progress
    // and the day's start-up screens are settled before the scene loads. Tests call this again
    // midway to come back from gameplay or to begin a new case.
    void OpenHome(int passed) {
        Keep();
        PassLevels(passed);
        SeeTodaysStartUpScreens();
        Load("HomeScene");
        Step();
        Tap(kScreenCentre);
        Step(2);
        ASSERT_TRUE(Popups()->IsShow(PopupType::Home));
    }
    static PopupTask* Task() { return dynamic_cast<PopupTask*>(Popups()->GetPopup(PopupType::Task)); }
    static PopupDailyChallenger* Raid() {
        return dynamic_cast<PopupDailyChallenger*>(Popups()->GetPopup(PopupType::DailyChallenger));
    }
    static sky::Vec2 Centre(const sky::Component* c) {
        sky::Vec3 corners[4];
        c->GetComponent<sky::RectTransform>()->GetWorldCorners(corners);
        // Averages two opposite corners: (100, 200) and (300, 260) give (200, 230). The result
        // goes to Tap unchanged, so world units of the canvas have to match screen pixels.
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    void TapOn(const sky::Component* c) {
        ASSERT_NE(c, nullptr);
        Tap(Centre(c));
    }
    void TapHome(const std::string& name) {
        sky::Transform* slot = Popups()->GetPopup(PopupType::Home)->transform()->Find("PopupHomeCanvas/Content/" + name + "/Button");
        ASSERT_NE(slot, nullptr) << name;
        Tap(Centre(slot));
    }
    // Scrolls a row into the middle of its list and taps its button.
    void TapRow(BaseFrameTask* row) {
        ASSERT_NE(row, nullptr);
        auto* list = row->GetComponentInParent<sky::ScrollRect>();
        ASSERT_NE(list, nullptr);
        sky::RectTransform* content = list->content();
        // The distance the row must move to reach the middle of the list. With the list centred at
        // 900 and the row at 300 this is 600, and adding it to the content's y moves the row up by
        // that much.
        const float delta = Centre(list).y - Centre(row).y;
        const sky::Vec2 at = content->anchoredPosition();
        // Within the list's travel, so it does not spring back under the finger.
        const float travel = std::max(0.0f, content->sizeDelta().y - list->GetComponent<sky::RectTransform>()->sizeDelta().y);
        // Content 2000 high in a list 1200 high can travel 800, so a move of 600 from 0 is kept
        // whole. A row near the top gives a negative delta, which is held at 0, and that row stays
        // above the middle.
        content->SetAnchoredPosition({at.x, std::clamp(at.y + delta, 0.0f, travel)});
        Step(3);
        // The wide tolerance is for rows at either end of the list, which the clamp keeps away
        // from the centre.
        EXPECT_NEAR(Centre(row).y, Centre(list).y, 560.0f) << "the row is in view";
        TapOn(row->btnTask.get());
    }
    void OpenTask(int tab) {
        TapHome("BtnTask");
        Step(20);
        ASSERT_TRUE(Popups()->IsShow(PopupType::Task));
        // The popup has to open on tab 0, so a call with 0 needs no further tap. Any other value
        // presses the achievements button, which makes 1 the only other value that passes the last
        // assertion.
        ASSERT_EQ(Task()->currentTab, 0) << "the day's commissions come first";
        if (tab != 0) {
            sky::Transform* button = Task()->transform()->Find("PopupTaskCanvas/Content/Panel/BtnTabAchievement");
            ASSERT_NE(button, nullptr);
            Tap(Centre(button));
            Step(2);
            ASSERT_EQ(Task()->currentTab, tab);
        }
    }
    static FrameAchievement* AchievementRow(AchievementType type) {
        // Looks the row up by kind, so tests do not depend on the order of the list. Empty
        // references are passed over, and a kind without a row gives null.
        for (auto& ref : Task()->Achievements()->tasks) {
            if (ref.get() != nullptr && ref.get()->type == type) return ref.get();
        }
        return nullptr;
    }
    static const Game::Data::AchievementInfo& Info(AchievementType type) {
        return Game::Data::AchievementData::Asset.Value()->Get(type);
    }
    static int Stored(DailyCommissionType type, int target) {
        // Play time is stored in seconds but its target is in minutes, so a target of 30 becomes
        // 1800. The other kinds store the plain count.
        const bool minutes = type == DailyCommissionType::PlayIn30Mins || type == DailyCommissionType::PlayIn60Mins ||
                             type == DailyCommissionType::PlayIn90Mins;
        return minutes ? target * 60 : target;
    }
};

// ---- achievements ------------------------------------------------------------------------------

TEST_F(TaskScreensTest, EveryAchievementKindClaimsItsFirstStepAndPaysItsReward) {
    OpenHome(5);
    OpenTask(1);
    const auto* data = Game::Data::AchievementData::Asset.Value();
    int kinds = 0;
    for (int id = 0; id < data->Count(); ++id) {
        const auto& info = data->GetAchievement(id);
        // Disabled kinds and kinds without steps have nothing to claim, so they are left out of
        // the count as well.
        if (!info.IsEnable || info.Targets.empty()) continue;
        const auto& step = info.Targets.front();
        // Progress is set to exactly the first target, which makes the first step claimable while
        // the second stays out of reach.
        Player()->Achievement_SetProgess(info.Type, step.Target);
        Task()->Achievements()->UpdateState();
        FrameAchievement* row = AchievementRow(info.Type);
        ASSERT_NE(row, nullptr) << static_cast<int>(info.Type);
        EXPECT_EQ(row->btnTask.get()->Term(), "_get");
        EXPECT_EQ(row->item.get()->Shown(), "+" + std::to_string(step.Value));
        // Read again for each kind, because kinds claimed earlier in the loop may have paid the
        // same item.
        const int before = Amount(step.Type);
        TapRow(row);
        // TargetNode counts the claimed steps and so is also the index of the next one: 0 before
        // the claim, 1 after it.
        EXPECT_EQ(Player()->Achievement_Get(info.Type)->TargetNode, 1) << static_cast<int>(info.Type);
        EXPECT_EQ(Amount(step.Type), before + step.Value) << static_cast<int>(info.Type);
        // The row moves on to its second step, not yet reached.
        EXPECT_FALSE(row->isEnough);
        // Reads the second step, so each enabled kind in the table needs at least two.
        EXPECT_EQ(row->locTerm.get()->text().find(std::to_string(info.Targets[1].Target)) != std::string::npos, true);
        ++kinds;
    }
    // Enabling or adding a kind in the table changes this number.
    EXPECT_EQ(kinds, 13) << "every kind of the table is listed";
}

TEST_F(TaskScreensTest, ClaimAllTakesEveryReachedStepAndTheRowEndsClaimed) {
    OpenHome(5);
    OpenTask(1);
    const AchievementType kind = AchievementType::KillBossNormal;
    const auto& info = Info(kind);
    ASSERT_EQ(info.Targets.size(), 3u);
    // Gems and coins are added together, so the test need not know which of the two each step
    // pays. The sum holds as long as the three steps pay nothing else and no other kind is ready
    // to claim after five passed levels.
    int expected = Amount(ItemType::Gem) + Amount(ItemType::Coin);
    for (const auto& step : info.Targets) expected += step.Value;
    // Going 5 past the last target puts all three steps within reach, so a single press has to
    // walk through them all.
    Player()->Achievement_SetProgess(kind, info.Targets.back().Target + 5);
    Task()->Achievements()->UpdateState();
    EXPECT_TRUE(Task()->Achievements()->objNotif.get()->activeSelf());
    EXPECT_TRUE(Task()->Achievements()->btnClaimAll.get()->interactable());

    TapOn(Task()->Achievements()->btnClaimAll.get());
    // With three steps the valid indexes are 0 to 2, so a node of 3 means that no step is left.
    EXPECT_EQ(Player()->Achievement_Get(kind)->TargetNode, 3);
    EXPECT_EQ(Amount(ItemType::Gem) + Amount(ItemType::Coin), expected);
    FrameAchievement* row = AchievementRow(kind);
    EXPECT_TRUE(row->isClaimed);
    EXPECT_EQ(row->btnTask.get()->Term(), "_claimed");
    EXPECT_FALSE(row->btnTask.get()->Interactable());
    EXPECT_NE(row->locTerm.get()->text().find(std::to_string(info.Targets.back().Target)), std::string::npos)
        << "the last step stays shown";
    // Nothing is left: the red dot and the claim-all button go off.
    EXPECT_FALSE(Task()->Achievements()->objNotif.get()->activeSelf());
    EXPECT_FALSE(Task()->Achievements()->btnClaimAll.get()->interactable());
}

TEST_F(TaskScreensTest, AnAchievementWithoutStepsShowsDoneAndPaysNothing) {
    OpenHome(1);
    // The row is built by hand instead of from the table, which leaves its list of steps empty.
    auto* row = sky::GameObject::Create("Row")->AddComponent<FrameAchievement>();
    row->type = AchievementType::KillEnemy;
    row->info.Type = AchievementType::KillEnemy;
    row->info.GoTo = GoToType::Campaign;
    // With progress present, a payment that stays away can only be due to the missing steps.
    Player()->Achievement_SetProgess(AchievementType::KillEnemy, 50);
    row->UpdateState();
    EXPECT_TRUE(row->isClaimed);
    EXPECT_FALSE(row->isEnough);
    const int coins = Player()->Coin();
    const int gems = Player()->Gem();
    // Both ways of claiming are tried, since each has to cope with the empty list.
    row->AutoClaim();
    row->OnClaim();
    EXPECT_EQ(Player()->Coin(), coins);
    EXPECT_EQ(Player()->Gem(), gems);
    EXPECT_EQ(Player()->Achievement_Get(AchievementType::KillEnemy)->TargetNode, 0);

    // A step whose target is nothing is reached at once and fills its bar without a division.
    row->info.Targets = {{0, ItemType::Coin, 100}};
    // The saved node is still 0, so the step just added at index 0 is the next to claim. Claiming
    // it uses up the whole list of one, and the row ends as claimed.
    row->UpdateState();
    EXPECT_TRUE(row->isEnough);
    row->OnClaim();
    EXPECT_EQ(Player()->Coin(), coins + 100);
    EXPECT_TRUE(row->isClaimed);
}

// ---- commissions -------------------------------------------------------------------------------

TEST_F(TaskScreensTest, EveryCommissionOfTheDayClaimsOnceAtItsAmount) {
    OpenHome(5);
    OpenTask(0);
    auto* tab = Task()->Commissions();
    ASSERT_EQ(static_cast<int>(tab->tasks.size()), Daily()->TotalDaily());
    for (auto& ref : tab->tasks) {
        FrameDailyCommission* row = ref.get();
        ASSERT_NE(row, nullptr);
        const auto* info = Game::Data::DailyCommissionData::Asset.Value()->Get(row->type);
        // Progress is given in stored units, so a play-time commission receives its minutes times
        // 60.
        Daily()->UpdateCommissionProgress(row->type, Stored(row->type, info->Target));
        // The row's isEnough is read after this refresh, which brings the new progress from the
        // save to the rows.
        tab->UpdateState();
        ASSERT_TRUE(row->isEnough) << static_cast<int>(row->type);
        const int before = Amount(info->ItemType);
        TapRow(row);
        EXPECT_TRUE(Daily()->GetCommission(row->type)->IsClaimed) << static_cast<int>(row->type);
        EXPECT_EQ(Amount(info->ItemType), before + info->Value) << static_cast<int>(row->type);
        EXPECT_EQ(row->btnTask.get()->Term(), "_claimed");
        // A second press pays nothing more.
        row->OnClaim();
        // The amount is still the one reached by the first claim, though OnClaim was called
        // directly and so went past the button.
        EXPECT_EQ(Amount(info->ItemType), before + info->Value);
    }
    EXPECT_EQ(Daily()->TotalTaskDone(), Daily()->TotalDaily());
}

TEST_F(TaskScreensTest, PlayTimeCountsWholeMinutes) {
    OpenHome(5);
    // Today's draw decides the kinds; make the first one the half-hour of play.
    Daily()->data().Commissions.front() = {DailyCommissionType::PlayIn30Mins, 1799, false};
    // The kind is replaced before the popup opens, so the first row is built for it.
    Daily()->Save();
    OpenTask(0);
    FrameDailyCommission* row = Task()->Commissions()->tasks.front().get();
    ASSERT_EQ(row->type, DailyCommissionType::PlayIn30Mins);
    EXPECT_FALSE(row->isEnough);
    // 1799 seconds are 29 whole minutes and 59 seconds; the part minute is dropped, so the bar
    // reads 29 and the goal is not met. One second more makes 1800, which is the full 30.
    EXPECT_EQ(row->progressBar.get()->txt.get()->text(), "29/30");
    EXPECT_EQ(row->btnTask.get()->Term(), "go");
    Daily()->data().Commissions.front().Value = 1800;
    Daily()->Save();
    // Only the value has changed and not the kind, so the open row can be refreshed in place.
    Task()->Commissions()->UpdateState();
    EXPECT_TRUE(row->isEnough);
    EXPECT_EQ(row->btnTask.get()->Term(), "_get");
}

TEST_F(TaskScreensTest, MilestonesOpenWithClaimedCommissionsAndClaimAllLeavesThem) {
    OpenHome(5);
    OpenTask(0);
    auto* tab = Task()->Commissions();
    ASSERT_EQ(tab->taksPrgs.size(), 3u);
    FrameTaskProgress* first = tab->taksPrgs.front().get();
    // The number of claimed commissions this milestone asks for. Finished but unclaimed ones do
    // not count, which is why the button stays off until claim all has run.
    const int need = first->count;
    ASSERT_GT(need, 0);
    EXPECT_FALSE(first->btnTask.get()->Interactable());
    // Finishes just as many commissions as the first milestone needs, so claim all brings the
    // total exactly to its threshold.
    for (int i = 0; i < need; ++i) {
        FrameDailyCommission* row = tab->tasks[static_cast<size_t>(i)].get();
        const auto* info = Game::Data::DailyCommissionData::Asset.Value()->Get(row->type);
        Daily()->UpdateCommissionProgress(row->type, Stored(row->type, info->Target));
    }
    tab->UpdateState();
    TapOn(tab->btnClaimAll.get());
    EXPECT_EQ(Daily()->TotalTaskDone(), need);
    EXPECT_FALSE(Daily()->IsThisTaskClaimed(need)) << "claim all never takes a milestone";
    EXPECT_FALSE(tab->objNotif.get()->activeSelf()) << "the red dot ignores milestones";
    EXPECT_EQ(first->btnTask.get()->Term(), "_get");

    int expected = 0;
    std::vector<int> before;
    // Amounts are taken after claim all, so the commission rewards are not mistaken for the
    // milestone's. They are compared item by item, which needs the items of one milestone to be of
    // different kinds.
    for (const auto& item : first->items) before.push_back(Amount(item.Type));
    TapOn(first->btnTask.get());
    EXPECT_TRUE(Daily()->IsThisTaskClaimed(need));
    for (size_t i = 0; i < first->items.size(); ++i) {
        EXPECT_EQ(Amount(first->items[i].Type), before[i] + first->items[i].Value);
        ++expected;
    }
    // Guards against a milestone with no items, for which the loop above would check nothing and
    // still pass.
    EXPECT_GT(expected, 0);
    EXPECT_EQ(first->btnTask.get()->Term(), "_claimed");
}

// One destination to try: goTo is forced onto a row, passed is the number of levels given to
// OpenHome, and shown is the popup expected afterwards. The name only labels a failure.
struct GoCase {
    const char* name;
    GoToType goTo;
    int passed;
    PopupType shown;
};

TEST_F(TaskScreensTest, GoLeavesTheQuestScreenForWhereTheGoalIsPursued) {
    // Boss appears twice: with 2 levels passed it is still locked and a message comes up, with 5
    // it opens.
    const GoCase cases[] = {
        {"boss locked", GoToType::Boss, 2, PopupType::Message},
        {"campaign", GoToType::Campaign, 5, PopupType::Campaign},
        {"boss", GoToType::Boss, 5, PopupType::Boss},
        {"endless", GoToType::Endless, 5, PopupType::Endless},
        {"wheel", GoToType::LuckyWheel, 5, PopupType::LuckyWheel},
        {"box", GoToType::LuckyBox, 5, PopupType::LuckyBox},
        {"fighter", GoToType::Fighter, 5, PopupType::Fighter},
        {"free", GoToType::Free, 5, PopupType::Free},
    };
    for (const GoCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenHome(c.passed);
        // The destinations other families build stand in here.
        std::vector<flowtest::StubPopup*> stubs;
        // Stubs are added on each pass, after OpenHome has loaded the scene and before the row is
        // tapped. Campaign, Free and Message get no stub here.
        for (PopupType t : {PopupType::Boss, PopupType::Endless, PopupType::LuckyWheel, PopupType::LuckyBox,
                            PopupType::Fighter}) {
            stubs.push_back(AddStub(t));
        }
        OpenTask(1);
        FrameAchievement* row = AchievementRow(AchievementType::KillEnemy);
        // One row serves all the cases, with only its destination swapped. Its goal has not been
        // reached, so the button offers to go instead of to claim.
        row->goTo = c.goTo;
        row->UpdateState();
        ASSERT_EQ(row->btnTask.get()->Term(), "go");
        TapRow(row);
        Step(20);
        EXPECT_FALSE(Popups()->IsShow(PopupType::Task));
        EXPECT_TRUE(Popups()->IsShow(c.shown));
        // The condition picks the unlocked boss case only; the locked one, with 2 levels passed,
        // says nothing about the campaign popup.
        if (c.goTo == GoToType::Boss && c.passed > 3) {
            EXPECT_FALSE(Popups()->IsShow(PopupType::Campaign));
        }
    }
}

TEST_F(TaskScreensTest, AGoalWithNowhereToGoShowsADisabledGet) {
    OpenHome(5);
    OpenTask(1);
    FrameAchievement* row = AchievementRow(AchievementType::KillEnemy);
    row->goTo = GoToType::None;
    row->UpdateState();
    EXPECT_EQ(row->btnTask.get()->Term(), "_get");
    // The term is the same as on a row ready to claim, so only the disabled button tells the two
    // apart.
    EXPECT_FALSE(row->btnTask.get()->Interactable());
}

// ---- daily challenge ---------------------------------------------------------------------------

TEST_F(TaskScreensTest, TheRaidOpensFromTheFifthLevelAndBySelfOncePerDay) {
    OpenHome(4);  // highest passed index 3
    // What the home screen's raid button asks for.
    Popups()->Show(PopupType::DailyChallenger);
    Step(5);
    EXPECT_FALSE(Popups()->IsShow(PopupType::DailyChallenger));
    EXPECT_TRUE(Popups()->IsShow(PopupType::Home));
    auto* message = dynamic_cast<PopupMessage*>(Popups()->GetPopup(PopupType::Message));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->IsShow());
    EXPECT_EQ(message->Term(), "_msg_level_raid");
    // The needed level is written into the text, so its digit is looked for and not the whole
    // sentence.
    EXPECT_NE(message->Shown().find('5'), std::string::npos);

    PassLevels(5);
    // Clears the day's mark so that CheckShow may open the raid. Opening it sets the mark again,
    // and this makes the second CheckShow below do nothing.
    Daily()->SetShowRaid(false);
    Popups()->CheckShow(PopupType::DailyChallenger);
    EXPECT_TRUE(Popups()->IsShow(PopupType::DailyChallenger));
    EXPECT_TRUE(Daily()->ShowRaid());
    Raid()->Hide();
    Step(20);
    Popups()->CheckShow(PopupType::DailyChallenger);
    EXPECT_FALSE(Popups()->IsShow(PopupType::DailyChallenger)) << "only once a day";
}

TEST_F(TaskScreensTest, TheTierMachineWalksNormalX2X4None) {
    OpenHome(6);
    std::vector<Game::Data::IAP_Product> asked;
    bool take = false;
    DailyOffers::Take() = [&](Game::Data::IAP_Product product, std::function<void(bool)> done) {
        asked.push_back(product);
        done(take);
    };
    const auto* data = Game::Data::DailyChallengerData::Asset.Value();
    // Six passed levels give index 5, so the sixth row of the table supplies the amounts. It is
    // copied and compared against through all the tiers.
    const Game::Data::DC_Items row = data->data[static_cast<size_t>(Player()->HighestLevelPassed())];

    // Normal: the free run starts straight from the entry screen.
    Daily()->SetRaidState(BounsType::Normal);
    TapHome("BtnRaid");
    Step(20);
    ASSERT_TRUE(Raid()->IsShow());
    EXPECT_TRUE(Raid()->btnFree.get()->gameObject()->activeSelf());
    EXPECT_FALSE(Raid()->btnPrice.get()->gameObject()->activeSelf());
    EXPECT_EQ(Raid()->gifts[1].get()->Shown(), "+" + std::to_string(row.Coin));
    EXPECT_FALSE(Raid()->gifts[1].get()->imgBouns.get()->gameObject()->activeSelf());
    TapOn(Raid()->btnFree.get());
    // The tier moves on when the run is started, not when it is won, so during the free run the
    // save already says X2.
    EXPECT_EQ(Daily()->RaidState(), BounsType::X2);
    EXPECT_TRUE(RunUntilScene("GameplayScene"));

    // X2: a refused offer changes nothing; a taken one steps to X4 and asks for a fighter.
    OpenHome(6);
    TapHome("BtnRaid");
    Step(20);
    EXPECT_TRUE(Raid()->btnPrice.get()->gameObject()->activeSelf());
    // Gift 1 shows coins and gift 2 gems. In this tier a row of 10 gems would read +20.
    EXPECT_EQ(Raid()->gifts[2].get()->Shown(), "+" + std::to_string(row.Gem * 2));
    EXPECT_TRUE(Raid()->gifts[2].get()->imgBouns.get()->gameObject()->activeSelf());
    TapOn(Raid()->btnPrice.get());
    EXPECT_EQ(asked.back(), data->IapX2);
    // The offer was answered with false, so the tier and the popup stay as they were and the same
    // button can be pressed again.
    EXPECT_EQ(Daily()->RaidState(), BounsType::X2);
    EXPECT_TRUE(Raid()->IsShow());
    take = true;
    TapOn(Raid()->btnPrice.get());
    Step(20);
    EXPECT_EQ(Daily()->RaidState(), BounsType::X4);
    // This flag marks a run that was taken but not yet started. The start button clears it further
    // down.
    EXPECT_TRUE(Daily()->BuyDaily());
    auto* choose = Raid()->popChooseFighter.get();
    ASSERT_NE(choose, nullptr);
    EXPECT_TRUE(choose->IsShow());
    EXPECT_FALSE(Raid()->IsShow());
    EXPECT_FALSE(Popups()->IsShow(PopupType::Home));
    // The run about to start is the X2 one, which asks for a fighter, although the stored tier has
    // already moved to X4.
    EXPECT_EQ(choose->locTitle.get()->term(), "_start_with_fighter");
    EXPECT_TRUE(choose->btnChoses[0].get()->IsOn()) << "the first choice is made for the player";
    EXPECT_EQ(SceneName(), "HomeScene") << "nothing starts before the start button";
    TapOn(choose->btnChoses[2].get());
    EXPECT_EQ(Manager()->StartFighterId(), 2);
    EXPECT_FALSE(choose->btnChoses[0].get()->IsOn());
    sky::Transform* start = choose->transform()->Find("PopupChooseFighterDailyChallengerCanvas/Content/Panel/BtnStart");
    ASSERT_NE(start, nullptr);
    Tap(Centre(start));
    EXPECT_FALSE(Daily()->BuyDaily());
    EXPECT_TRUE(RunUntilScene("GameplayScene"));

    // X4: the transformer choice, then None.
    OpenHome(6);
    TapHome("BtnRaid");
    Step(20);
    // The hook still answers true, so one tap is enough to take the last run.
    TapOn(Raid()->btnPrice.get());
    EXPECT_EQ(asked.back(), data->IapX4);
    EXPECT_EQ(Daily()->RaidState(), BounsType::None);
    EXPECT_EQ(Raid()->popChooseFighter.get()->locTitle.get()->term(), "_start_with_transformer");

    // None: the come-back note, no play button, x1 amounts and no badge.
    Raid()->popChooseFighter.get()->Hide();
    // The raid popup was closed when the choice opened, so it is shown again to draw the None
    // tier.
    Raid()->Show();
    Step(20);
    EXPECT_TRUE(Raid()->popupComeback.get()->activeSelf());
    EXPECT_FALSE(Raid()->btnFree.get()->gameObject()->activeSelf());
    EXPECT_FALSE(Raid()->btnPrice.get()->gameObject()->activeSelf());
    EXPECT_EQ(Raid()->gifts[1].get()->Shown(), "+" + std::to_string(row.Coin));
    EXPECT_FALSE(Raid()->gifts[1].get()->imgBouns.get()->gameObject()->activeSelf());
}

TEST_F(TaskScreensTest, ABoughtRunNeverStartedIsOfferedAgainOnTheNextLaunch) {
    Keep();
    PassLevels(6);
    // The X2 run was taken (tier stepped to X4) and the game ended on the fighter choice.
    Daily()->SetRaidState(BounsType::X4);
    Daily()->SetBuyDaily(true);
    Load("HomeScene");
    Step(30);
    // The tier must not step a second time on launch, or the player would lose the X4 run. The
    // flag also stays set, because the bought run has still not begun.
    EXPECT_EQ(Daily()->RaidState(), BounsType::X4);
    EXPECT_TRUE(Daily()->BuyDaily());
    ASSERT_NE(Raid(), nullptr);
    auto* choose = Raid()->popChooseFighter.get();
    EXPECT_TRUE(choose->IsShow());
    EXPECT_EQ(choose->locTitle.get()->term(), "_start_with_fighter");
}

class RaidEndTest : public TaskScreensTest {
protected:
    // Takes the tier as stored after the run has started, so X2 stands for the free run, X4 for
    // the double run and None for the fourfold one. The end screen is returned without calling
    // Show on it, which lets a test read the balance before anything is paid.
    PopupEndDailyChallenger* Play(BounsType stateAfter, Game::Core::GameState result) {
        Keep();
        PassLevels(8);
        Daily()->SetRaidState(stateAfter);
        StartLevel(Game::Core::GameMode::DailyChallenger, 0);
        Manager()->SetState(result);
        return dynamic_cast<PopupEndDailyChallenger*>(Popups()->GetPopup(PopupType::EndDailyChallenger));
    }
    static Game::Data::DC_Items Row() {
        const auto* data = Game::Data::DailyChallengerData::Asset.Value();
        // Play passes 8 levels, so this is the row at index 7.
        return data->data[static_cast<size_t>(Player()->HighestLevelPassed())];
    }
};

TEST_F(RaidEndTest, AWinPaysTheTierOnceHoweverOftenTheScreenRedraws) {
    PopupEndDailyChallenger* end = Play(BounsType::X2, Game::Core::GameState::Win);
    ASSERT_NE(end, nullptr);
    // Read before Show, since showing the screen is what pays the reward.
    const int coins = Player()->Coin();
    const int gems = Player()->Gem();
    end->Show();
    Step(20);
    const auto row = Row();
    EXPECT_EQ(Player()->Coin(), coins + row.Coin);
    EXPECT_EQ(Player()->Gem(), gems + row.Gem);
    const ItemType card = end->gifts[2].Type;
    // Which card is paid can vary, so the test accepts the range from TransformCard1 to
    // TransformCard7 and then uses the card it got.
    EXPECT_GE(static_cast<int>(card), static_cast<int>(ItemType::TransformCard1));
    EXPECT_LE(static_cast<int>(card), static_cast<int>(ItemType::TransformCard7));
    EXPECT_EQ(end->gifts[2].Value, row.Card) << "the card amount is the row's, not the drop table's";
    EXPECT_EQ(end->locTitle.get()->term(), "victory");
    EXPECT_FALSE(end->rewards[0].get()->imgBouns.get()->gameObject()->activeSelf()) << "no badge after the free run";
    EXPECT_TRUE(end->btnIap.get()->gameObject()->activeSelf()) << "the X2 run is offered";
    // Taken after the first payment, so it shows that redrawing adds no further cards.
    const int cards = Player()->Item_Amount(card);
    for (int i = 0; i < 3; ++i) {
        end->Hide();
        Step(5);
        end->Show();
        Step(5);
    }
    EXPECT_EQ(Player()->Coin(), coins + row.Coin);
    EXPECT_EQ(Player()->Gem(), gems + row.Gem);
    EXPECT_EQ(Player()->Item_Amount(card), cards);
    EXPECT_TRUE(end->Paid());
}

TEST_F(RaidEndTest, TheLastRunPaysFourfoldAndSaysComeBackTomorrow) {
    PopupEndDailyChallenger* end = Play(BounsType::None, Game::Core::GameState::Win);
    const int coins = Player()->Coin();
    end->Show();
    Step(5);
    // A stored None means the X4 run was just played, so a row of 250 coins pays 1000.
    EXPECT_EQ(Player()->Coin(), coins + Row().Coin * 4);
    EXPECT_EQ(end->rewards[0].get()->Shown(), "+" + std::to_string(Row().Coin * 4));
    EXPECT_TRUE(end->rewards[0].get()->imgBouns.get()->gameObject()->activeSelf());
    EXPECT_FALSE(end->btnIap.get()->gameObject()->activeSelf());
    EXPECT_EQ(end->locDescriptionDown.get()->term(), "come_back_tomorrow");
}

TEST_F(RaidEndTest, ADefeatEarnsNothingAndStillOffersTheNextTier) {
    // The level is left in Playing so that Defeat ends it and brings up the end screen without a
    // call to Show from the test.
    PopupEndDailyChallenger* end = Play(BounsType::X4, Game::Core::GameState::Playing);
    const int coins = Player()->Coin();
    Level()->Defeat();
    Step(5);
    EXPECT_TRUE(end->IsShow()) << "the level controller shows the real end screen";
    EXPECT_EQ(end->locTitle.get()->term(), "defeat");
    EXPECT_EQ(Player()->Coin(), coins);
    // X4 stored means the double run was played, so 250 coins would read 500. On a defeat the
    // amount has no plus sign and is not added to the balance.
    EXPECT_EQ(end->rewards[0].get()->Shown(), std::to_string(Row().Coin * 2));
    EXPECT_TRUE(end->btnIap.get()->gameObject()->activeSelf());
    EXPECT_FALSE(end->objRandomCard.get()->activeSelf());

    // Taking the next tier goes home to play it.
    DailyOffers::Take() = [](Game::Data::IAP_Product, std::function<void(bool)> done) { done(true); };
    // The handler is called directly, and the hook accepts the offer within that call. The way
    // back home is recorded in the manager.
    end->_OnClick_Play();
    EXPECT_EQ(Manager()->BackHome(), Game::Core::BackHomeType::DailyChallenger);
}

TEST_F(RaidEndTest, RewardRowsHoldAtTheLastRowPastTheTable) {
    Keep();
    PassLevels(6);
    // A table shorter than the campaign: the loaded record is trimmed for the case and restored.
    auto* data = const_cast<Game::Data::DailyChallengerData*>(Game::Data::DailyChallengerData::Asset.Value());
    const std::vector<Game::Data::DC_Items> full = data->data;
    // Six passed levels point at index 5, but the table now ends at index 2, which is the row that
    // has to be used.
    data->data.resize(3);
    // Here X2 is the tier whose amounts are wanted, not the tier stored after a run. The row comes
    // back as a copy, so it stays valid when the table is put back.
    const Game::Data::DC_Items shown = DailyRewardRow(BounsType::X2);
    // The table is shared by the whole program, so it is restored before the checks and later
    // tests find all its rows.
    data->data = full;
    EXPECT_EQ(shown.Coin, full[2].Coin * 2);
    EXPECT_EQ(shown.Gem, full[2].Gem * 2);
    EXPECT_NE(full[2].Coin, full[0].Coin) << "the last row, not the first";
}

}  // namespace
