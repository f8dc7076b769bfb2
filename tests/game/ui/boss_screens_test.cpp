#include <gtest/gtest.h>

#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/loc/LocalizedText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/CurrencyCalculator.h"
#include "game/data/BossData.h"
#include "game/ui/Widgets.h"
#include "game/ui/popup/PopupBoss.h"
#include "game/ui/popup/PopupCampaign.h"
#include "game/ui/popup/PopupHome.h"
#include "game/ui/popup/PopupMessage.h"
#include "tests/game/core/flow_fixture.h"

namespace {

using Game::Core::GameMode;
using Game::Data::DifficultType;
using Game::UI::ButtonChooseBossDifficult;
using Game::UI::Popup::PopupBoss;
using Game::UI::Popup::PopupCampaign;
using Game::UI::Popup::PopupHome;
using Game::UI::Popup::PopupMessage;
using Game::UI::Popup::PopupTutorialCampaign;
using Game::UI::Popup::PopupType;
using Game::UI::Tab::BaseTabBoss;

constexpr sky::Vec2 kScreenCentre{540.0f, 960.0f};

class BossScreenTest : public flowtest::FlowTest {
protected:
    template <class T>
    static T* Screen(PopupType type) {
        return dynamic_cast<T*>(Popups()->GetPopup(type));
    }
    static PopupBoss* Boss() { return Screen<PopupBoss>(PopupType::Boss); }
    static PopupMessage* Message() { return Screen<PopupMessage>(PopupType::Message); }
    static const Game::Data::BossData& Data() { return *Game::Data::BossData::Asset.Value(); }
    static BaseTabBoss* Tab(int i) { return Boss()->tabs[static_cast<size_t>(i)].get(); }

    static sky::Vec2 Centre(const sky::GameObject* obj) {
        sky::Vec3 corners[4];
        obj->GetComponent<sky::RectTransform>()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    void TapOn(const sky::GameObject* obj) {
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(obj->activeInHierarchy()) << obj->Name();
        Tap(Centre(obj));
    }
    void TapPath(const sky::Component* root, const std::string& path) {
        sky::Transform* t = root->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        TapOn(t->gameObject());
    }

    // The player's road: home, play, the map's boss button.
    void OpenBossScreen(int levelsPassed) {
        Keep();
        PassLevels(levelsPassed);
        PopupTutorialCampaign::SetUnlockBoss(true);
        PopupTutorialCampaign::SetClickBoss(true);
        PopupTutorialCampaign::SetUnlockEndless(true);
        SeeTodaysStartUpScreens();
        Load("HomeScene");
        Step();
        Tap(kScreenCentre);
        Step(2);
        ASSERT_TRUE(Popups()->IsShow(PopupType::Home));
        // The round home buttons sit in a slot with their label; the play button stands alone.
        auto* home = Screen<PopupHome>(PopupType::Home);
        sky::Transform* play = home->transform()->Find("PopupHomeCanvas/Content/BtnPlay/Button");
        if (play == nullptr) play = home->transform()->Find("PopupHomeCanvas/Content/BtnPlay");
        ASSERT_NE(play, nullptr);
        TapOn(play->gameObject());
        Step(30);
        ASSERT_TRUE(Popups()->IsShow(PopupType::Campaign));
        TapOn(Screen<PopupCampaign>(PopupType::Campaign)->btnBoss.get());
        Step(30);
        ASSERT_TRUE(Popups()->IsShow(PopupType::Boss));
        EXPECT_FALSE(Popups()->IsShow(PopupType::Campaign));
    }
    ButtonChooseBossDifficult* Difficulty(int tab, DifficultType type) {
        return Tab(tab)->btnDifficults[static_cast<size_t>(type)].get();
    }
    // The tab's toggle of a boss id, tapped as the player does (the strip scrolls it into view).
    void TapBoss(int tab, int index) {
        auto* toggle = Tab(tab)->btnToggles[static_cast<size_t>(index)].get();
        ASSERT_NE(toggle, nullptr);
        toggle->_OnClick();
        // The pictures glide to the boss's page.
        Seconds(1.5);
    }
};

TEST_F(BossScreenTest, FromTheHomeScreenAPlayerChoosesABossAndADifficultyAndFightsIt) {
    // Nine levels passed (index 8): big bosses 0 and 1 are open (LevelUnlock 3 and 7), boss 2 (11) not.
    ASSERT_NO_FATAL_FAILURE(OpenBossScreen(9));
    EXPECT_TRUE(Tab(0)->gameObject()->activeSelf());
    EXPECT_FALSE(Tab(1)->gameObject()->activeSelf());
    ASSERT_EQ(static_cast<int>(Tab(0)->btnToggles.size()), Data().BossCount());
    // The last big boss whose boss level was passed: (8 + 1) / 4 - 1 = 1.
    EXPECT_EQ(Tab(0)->currentPage, 1);
    EXPECT_EQ(Tab(0)->CurrentBossId(), 1);
    EXPECT_EQ(Tab(0)->locName.get()->term(), Data().GetBoss(1).Name);
    EXPECT_FALSE(Tab(0)->btnToggles[1].get()->objLock.get()->activeSelf());
    EXPECT_TRUE(Tab(0)->btnToggles[2].get()->objLock.get()->activeSelf());
    EXPECT_FALSE(Tab(0)->preview.get()->objLock.get()->activeSelf());

    // A boss not reached yet: its picture is locked and every difficulty says which level opens it.
    TapBoss(0, 2);
    EXPECT_TRUE(Tab(0)->preview.get()->objLock.get()->activeSelf());
    TapOn(Difficulty(0, DifficultType::Normal)->gameObject());
    EXPECT_TRUE(Popups()->IsShow(PopupType::Message));
    EXPECT_EQ(Message()->Term(), "_msg_level_boss_difficulty");
    EXPECT_NE(Message()->Shown().find(std::to_string(Data().GetBoss(2).LevelUnlock + 1)), std::string::npos)
        << Message()->Shown();
    Message()->Hide();
    Step(30);
    EXPECT_EQ(SceneName(), "HomeScene");

    // An open boss never beaten: Normal is open, Hard and Hell ask for the difficulty before.
    TapBoss(0, 1);
    struct Gate {
        DifficultType type;
        int needs;  // the difficulty the toast names
    };
    for (const Gate& g : {Gate{DifficultType::Hard, 1}, Gate{DifficultType::Hell, 2}}) {
        SCOPED_TRACE(static_cast<int>(g.type));
        EXPECT_TRUE(Difficulty(0, g.type)->objLock.get()->activeSelf());
        TapOn(Difficulty(0, g.type)->gameObject());
        ASSERT_TRUE(Popups()->IsShow(PopupType::Message));
        EXPECT_EQ(Message()->Term(), "_msg_pass_difficulty");
        Message()->Hide();
        Step(30);
        EXPECT_EQ(SceneName(), "HomeScene");
    }
    // Hard is beaten once Normal is: then Hell still waits for Hard.
    Player()->Boss_SetState(1, DifficultType::Normal);
    TapBoss(0, 0);
    TapBoss(0, 1);
    EXPECT_FALSE(Difficulty(0, DifficultType::Hard)->objLock.get()->activeSelf());
    EXPECT_TRUE(Difficulty(0, DifficultType::Hell)->objLock.get()->activeSelf());
    EXPECT_TRUE(Difficulty(0, DifficultType::Hard)->IsOpen());
    EXPECT_FALSE(Difficulty(0, DifficultType::Hell)->IsOpen());

    // The pick starts the boss run at that difficulty.
    TapOn(Difficulty(0, DifficultType::Hard)->gameObject());
    ASSERT_TRUE(RunUntilScene("GameplayScene", 400)) << SceneName();
    EXPECT_EQ(Manager()->Mode(), GameMode::Boss);
    EXPECT_EQ(Manager()->BossID(), 1);
    EXPECT_EQ(Manager()->Difficult(), DifficultType::Hard);
}

TEST_F(BossScreenTest, EachDifficultyShowsItsRewardAndTheFirstClearBonusUntilItIsBeaten) {
    Keep();
    Player()->Boss_SetState(0, DifficultType::Normal);
    ASSERT_NO_FATAL_FAILURE(OpenBossScreen(20));
    TapBoss(0, 0);
    const Game::Data::BossInfo& info = Data().GetBoss(0);
    struct Case {
        DifficultType type;
        bool beaten;
    };
    for (const Case& c : {Case{DifficultType::Normal, true}, Case{DifficultType::Hard, false},
                          Case{DifficultType::Hell, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ButtonChooseBossDifficult* d = Difficulty(0, c.type);
        EXPECT_EQ(d->isNew, !c.beaten);
        EXPECT_EQ(d->objBouns.get()->activeSelf(), !c.beaten);
        const int full = info.CoinReward(c.type);
        EXPECT_EQ(d->coin, c.beaten ? full / 10 : full);
        EXPECT_EQ(d->itemCoin.get()->value, d->coin);
        // The gems are the same whether beaten or not.
        EXPECT_EQ(d->gem, info.GemReward(c.type));
        EXPECT_EQ(d->itemGem.get()->value, d->gem);
        ASSERT_FALSE(d->topImgs.empty());
        for (auto& img : d->topImgs) EXPECT_EQ(img.get()->sprite(), c.beaten ? d->sprOn : d->sprOff);
    }
    // Hell waits for Hard; Hard is open after Normal.
    EXPECT_TRUE(Difficulty(0, DifficultType::Hard)->IsOpen());
    EXPECT_FALSE(Difficulty(0, DifficultType::Hell)->IsOpen());
}

TEST_F(BossScreenTest, TheMiniBossTabPicksTheLastOpenOneAndTheArrowsStopAtTheEnds) {
    struct Case {
        const char* name;
        int passed;
        int expected;  // index into the mini-boss list
    };
    const int minis = Game::Data::BossData::Asset.Value()->MiniBossCount();
    ASSERT_GT(minis, 2);
    // Mini-boss i opens at level index 1 + 4 i; with index 5 passed the first two are open.
    const Case cases[] = {
        {"first open only", 4, 0},
        {"two open", 6, 1},
        {"every one open", 60, minis - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenBossScreen(c.passed));
        TapPath(Boss(), "PopupBossCanvas/Content/Body/TabMiniBoss");
        Step(30);
        ASSERT_EQ(Boss()->currentTab, 1);
        EXPECT_TRUE(Tab(1)->gameObject()->activeSelf());
        EXPECT_FALSE(Tab(0)->gameObject()->activeSelf());
        EXPECT_EQ(Tab(1)->currentPage, c.expected);
        EXPECT_EQ(Tab(1)->CurrentBossId(), Data().GetMiniBoss(c.expected).Id);
    }
    // The arrows: Next on the last and Pre on the first change nothing.
    Tab(1)->_OnClick_Next();
    EXPECT_EQ(Tab(1)->currentPage, minis - 1);
    TapBoss(1, 0);
    Tab(1)->_OnClick_Pre();
    EXPECT_EQ(Tab(1)->currentPage, 0);
    Tab(1)->_OnClick_Next();
    EXPECT_EQ(Tab(1)->currentPage, 1);
    EXPECT_EQ(Tab(1)->locName.get()->term(), Data().GetMiniBoss(1).Name);
    // Closing goes back to the map; the next show opens on the big bosses again.
    Boss()->_OnClick_Close();
    Step(30);
    EXPECT_TRUE(Popups()->IsShow(PopupType::Campaign));
    EXPECT_FALSE(Popups()->IsShow(PopupType::Boss));
    TapOn(Screen<PopupCampaign>(PopupType::Campaign)->btnBoss.get());
    Step(30);
    EXPECT_EQ(Boss()->currentTab, 0);
}

TEST_F(BossScreenTest, ASwipeOnTheBossPictureTurnsToTheNextOrPreviousBoss) {
    ASSERT_NO_FATAL_FAILURE(OpenBossScreen(20));
    // (19 + 1) / 4 - 1: the fifth big boss.
    ASSERT_EQ(Tab(0)->currentPage, 4);
    const sky::Vec2 centre = Centre(Tab(0)->scrollSnap.get()->gameObject());
    auto swipe = [&](float dx) {
        sky::Input::InjectTouch(0, centre, sky::Input::TouchAction::Down);
        Step();
        for (int i = 1; i <= 6; ++i) {
            sky::Input::InjectTouch(0, {centre.x + dx * static_cast<float>(i) / 6.0f, centre.y}, sky::Input::TouchAction::Move);
            Step();
        }
        sky::Input::InjectTouch(0, {centre.x + dx, centre.y}, sky::Input::TouchAction::Up);
        Seconds(1.5);
    };
    swipe(-420.0f);
    EXPECT_EQ(Tab(0)->currentPage, 5);
    EXPECT_EQ(Tab(0)->CurrentBossId(), Data().GetBigBoss(5).Id);
    EXPECT_TRUE(Tab(0)->btnToggles[5].get()->IsOn());
    EXPECT_EQ(Tab(0)->btnDifficults[0].get()->id, Data().GetBigBoss(5).Id);
    // Resting again: the animated boss is up and its still page is hidden under it.
    EXPECT_TRUE(Tab(0)->preview.get()->anim.get()->gameObject()->activeSelf());
    EXPECT_FALSE(Tab(0)->pageImages[5].get()->gameObject()->activeSelf());
    swipe(420.0f);
    swipe(420.0f);
    EXPECT_EQ(Tab(0)->currentPage, 3);
    // A tap on the strip turns the pages too.
    TapBoss(0, 0);
    EXPECT_EQ(Tab(0)->scrollSnap.get()->CurrentPage(), 0);
    swipe(420.0f);
    EXPECT_EQ(Tab(0)->currentPage, 0) << "nothing before the first";
}

TEST_F(BossScreenTest, NoBigBossPassedSelectsTheFirst) {
    ASSERT_NO_FATAL_FAILURE(OpenBossScreen(4));
    EXPECT_EQ(Tab(0)->currentPage, 0);
    EXPECT_EQ(Tab(0)->CurrentBossId(), Data().GetBigBoss(0).Id);
    EXPECT_TRUE(Difficulty(0, DifficultType::Normal)->IsOpen());
    TapOn(Difficulty(0, DifficultType::Normal)->gameObject());
    ASSERT_TRUE(RunUntilScene("GameplayScene", 400)) << SceneName();
    EXPECT_EQ(Manager()->Mode(), GameMode::Boss);
    EXPECT_EQ(Manager()->BossID(), 0);
    EXPECT_EQ(Manager()->Difficult(), DifficultType::Normal);
}

}  // namespace
