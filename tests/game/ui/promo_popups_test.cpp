/*
 * Plays the end of a campaign level in the real gameplay scene and checks which offer follows it,
 * then checks the more-games button on the home screen. The fixture prepares level 8, the remote
 * values and a promoted game; a test then wins or loses, steps frames, taps controls and reads the
 * result. Popup counters and flags live in the shared PrefStore and the promotion in the shared
 * QZ_Interface, so a test sets these before the chain or check that reads them. Opened links leave
 * two separate traces, bridge calls in the SDK event log and addresses on the Device, and the
 * tests read the one each popup uses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/platform/Device.h"
#include "engine/sdk/SdkEventLog.h"
#include "engine/sdk/SimPlatformBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/save/DailySave.h"
#include "game/services/QZ_Control.h"
#include "game/services/RemoteSetting.h"
#include "game/ui/popup/PopupBounsReward.h"
#include "game/ui/popup/PopupEndGame.h"
#include "game/ui/popup/PopupPushGame.h"
#include "game/ui/popup/PopupRate.h"
#include "game/ui/ButtonMoreGame.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "tests/game/ui/LevelUiFixture.h"
#include "tests/support/ScreenChecks.h"

namespace {

using Game::Core::GameMode;
using Game::Core::GameState;
using namespace Game::UI::Popup;

// The download test compares the opened address with this text exactly, and the remote-switch
// table uses it as its one accepted link.
constexpr const char* kPushLink = "https://play.google.com/store/apps/details?id=com.studio.starminers";

// What the game handed to the store app, in order.
std::vector<std::string> StoreOpens() {
    // Bridge calls to other classes share the log, so the class argument picks out the link calls.
    // The log order is kept, which lets a test compare the whole list.
    std::vector<std::string> out;
    for (const sky::SdkEvent& e : sky::SdkEventLog::Get().Find("bridge", "call")) {
        if (e.args.value("class", "") == "com.skyburst.platform.Links") out.push_back(e.args.value("argument", ""));
    }
    return out;
}

// The rating prompt and the game promotion in the real gameplay scene, reached through the
// end-of-level chain of a campaign level.
class PromoPopupsTest : public leveltest::LevelUiTest {
protected:
    void SetUp() override {
        LevelUiTest::SetUp();
        LoadLevel(GameMode::Campaign, 8);
        ASSERT_NE(Manager(), nullptr);
        // The remote values as a fresh install has them (first prompt from level 8 on, then every
        // second level end), copied 1 s after start.
        remote = sky::GameObject::Create("RemoteSetting")->AddComponent<VMNetWork::RemoteSetting>();
        // The wait outlasts the one-second copy of the remote values, so the 7 set next is not
        // overwritten by it.
        Step(Frames(1.2));
        remote->SetLevelStartShowRate(7);
        Promote("Star Miners", kPushLink, 1);
        sky::SimPlatformBridge::Get().SetAnswer("com.skyburst.platform.Links", "openUrl", "ok");
        // Levels count from 0, so passing eight makes 7 the highest level passed, which just meets
        // the start level set above.
        PassFirstLevels(8);
        Manager()->SetState(GameState::Playing);
    }

    static void Promote(const std::string& name, const std::string& link, int status) {
        // QZ_Interface is shared, so each call replaces the whole promotion: name, link and status
        // are set and the icon address is emptied, leaving nothing over from an earlier one.
        VMSDK::QZ_Interface& qz = VMSDK::QZ_Interface::Current();
        qz.NamePush = name;
        qz.UrlPush = link;
        qz.UrlIconPush.clear();
        qz.statusPush = status;
    }

    static PopupRate* Rate() { return Popup<PopupRate>(PopupType::Rate); }
    static PopupPushGame* Push() { return Popup<PopupPushGame>(PopupType::PushGame); }
    static PopupEndGame* EndGame() { return Popup<PopupEndGame>(PopupType::EndGame); }
    static PopupBounsReward* Bonus() { return Popup<PopupBounsReward>(PopupType::BounsReward); }
    static sky::PrefStore& Prefs() { return sky::PrefStore::Current(); }

    // The level is won: the flight off, the bonus reward declined, then the chain.
    void WinAndDeclineTheBonus() {
        // The wait ends on the first frame that shows the bonus and gives up after ten seconds'
        // worth of frames. A failed ASSERT leaves only this helper, so the callers assert the next
        // popup themselves before going on.
        Gameplay()->Victory();
        for (int i = 0; i < Frames(10.0) && !Bonus()->IsShow(); ++i) Step();
        ASSERT_TRUE(Bonus()->IsShow());
        Step(Frames(0.4));
        Tap(Child(Bonus(), "Panel/BtnClose"));
        Step(2);
    }

    VMNetWork::RemoteSetting* remote = nullptr;
};

constexpr const char* kRatePanel = "PopupRateCanvas/Content/Panel";
constexpr const char* kPushPanel = "PopupPushGameCanvas/Content/Panel";

TEST_F(PromoPopupsTest, AWinAsksForARatingAndThreeStarsLeadToTheStorePage) {
    WinAndDeclineTheBonus();
    ASSERT_TRUE(Rate()->IsShow());
    EXPECT_FALSE(Push()->IsShow()) << "one offer per level end";
    EXPECT_FALSE(EndGame()->IsShow());
    Step(Frames(0.5));
    skytest::ExpectButtonsOnScreen(Rate(), 1080.0f, 1920.0f);
    Screenshot("promo_rate_stars");

    Tap(Child(Rate(), std::string(kRatePanel) + "/Stars/Star3"));
    // Tapping the third star lights indexes 0, 1 and 2 and leaves 3 and 4 dark.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Rate()->stars[static_cast<size_t>(i)].get()->activeSelf(), i < 3) << "star " << i + 1;
    EXPECT_FALSE(Rate()->objRate.get()->activeSelf());
    EXPECT_TRUE(Rate()->objThankRate.get()->activeSelf());
    EXPECT_FALSE(Rate()->btnClose.get()->interactable());
    // The rating is stored at the tap itself, before the store page opens, so the prompt counts as
    // answered from here on.
    EXPECT_EQ(Prefs().GetInt(PopupRate::KEY_RATE, 0), 1);
    // A second tap during the thank-you changes nothing.
    Tap(Child(Rate(), std::string(kRatePanel) + "/Stars/Star5"));
    EXPECT_FALSE(Rate()->stars[4].get()->activeSelf());
    Screenshot("promo_rate_thanks");

    // The tap only starts the thank-you; the store call and the closing of the popup both come
    // within the next two seconds.
    EXPECT_TRUE(StoreOpens().empty());
    Step(Frames(2.0));
    EXPECT_FALSE(Rate()->IsShow());
    EXPECT_EQ(StoreOpens(), (std::vector<std::string>{"market://details?id=com.skyburst.game"}));
    EXPECT_TRUE(VMSDK::QZ_Interface::Current().isRateProgress) << "no app-open ad over the store";
    EXPECT_TRUE(EndGame()->IsShow()) << "the end game follows the prompt";
    // The flag outlives the popup and is cleared within these further 5.1 seconds, so checking it
    // earlier would still find it set.
    Step(Frames(5.1));
    EXPECT_FALSE(VMSDK::QZ_Interface::Current().isRateProgress);
}

TEST_F(PromoPopupsTest, TheRatingPromptFollowsTheHighestLevelAndItsCounter) {
    // SetUp has already passed eight levels, while the first row needs a highest level of 6.
    Save()->ResetSave();
    struct Case {
        int highestPassed;  // -1: none
        int countBefore;
        bool shows;
        int countAfter;
    };
    // The rows share one save and one counter, so their order matters: each countBefore is the
    // countAfter of the row above, running -1, -1, 0, 1, 0. The highest level never falls from row
    // to row either.
    const Case cases[] = {
        {6, -1, false, -1},  // below the first level of the prompt
        {7, -1, true, 0},    // the first qualifying check
        {7, 0, false, 1},
        {8, 1, true, 0},     // every second check
        {8, 0, false, 1},
    };
    for (const Case& c : cases) {
        // Gives each row its own number in a failure message, such as 70 for level 7 with count 0
        // and 81 for level 8 with count 1.
        SCOPED_TRACE(c.highestPassed * 10 + c.countBefore);
        // Takes a number of levels, not an index: a highest level of 7 needs eight levels passed.
        PassFirstLevels(c.highestPassed + 1);
        ASSERT_EQ(Save()->HighestLevelPassed(), c.highestPassed);
        ASSERT_EQ(PopupRate::Count(), c.countBefore);
        Rate()->CheckShow();
        EXPECT_EQ(Rate()->IsShow(), c.shows);
        EXPECT_EQ(PopupRate::Count(), c.countAfter);
        Rate()->Hide();
        Step(Frames(0.3));
    }
    // Rated once: never again.
    Prefs().SetInt(PopupRate::KEY_RATE, 1);
    // Any value the prompt would not leave by itself works here; finding 5 again shows that a
    // rated game does not even count the check.
    Prefs().SetInt(PopupRate::KEY_COUNT_ANDROID, 5);
    Rate()->CheckShow();
    EXPECT_FALSE(Rate()->IsShow());
    EXPECT_EQ(PopupRate::Count(), 5);
}

TEST_F(PromoPopupsTest, ThePromotionShowsEveryThirdCheckOnlyWhileTheRemoteSwitchIsOn) {
    struct Case {
        const char* name;
        int status;
        const char* link;
        bool pushed;
        // The length of the list is also the number of checks made. Each refused row makes at
        // least three, because the third is the one that would show.
        std::vector<bool> shows;  // per check
        int countAfter;
    };
    // In the first row the counter goes 0, 1, 2, then back to 0 as the popup shows, and the fourth
    // check leaves 1. The other rows stay at 0, so a refused promotion uses up no checks.
    const Case cases[] = {
        {"on", 1, kPushLink, false, {false, false, true, false}, 1},
        {"switched off", 0, kPushLink, false, {false, false, false, false}, 0},
        {"a plain http link", 1, "http://studio.example/game", false, {false, false, false}, 0},
        {"a script link", 1, "javascript:alert(1)", false, {false, false, false}, 0},
        {"no link", 1, "", false, {false, false, false}, 0},
        {"already downloaded", 1, kPushLink, true, {false, false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unlike the rating table, each row starts from its own counter and download flag, so rows
        // can be added or moved freely.
        Prefs().SetInt(PopupPushGame::KEY_COUNT, 0);
        Prefs().SetInt(PopupPushGame::KEY_PUSH, c.pushed ? 1 : 0);
        Promote("Star Miners", c.link, c.status);
        for (size_t i = 0; i < c.shows.size(); ++i) {
            Push()->CheckShow();
            EXPECT_EQ(Push()->IsShow(), c.shows[i]) << "check " << i + 1;
            Push()->Hide();
            Step(Frames(0.3));
        }
        EXPECT_EQ(PopupPushGame::Count(), c.countAfter);
    }
}

TEST_F(PromoPopupsTest, DownloadOpensThePromotedGameAndEndsThePromotion) {
    Prefs().SetInt(PopupRate::KEY_RATE, 1);
    // Two checks already counted make the one in the level-end chain the third, which shows the
    // promotion.
    Prefs().SetInt(PopupPushGame::KEY_COUNT, 2);
    WinAndDeclineTheBonus();
    ASSERT_TRUE(Push()->IsShow()) << "rated already: the promotion is next in the chain";
    EXPECT_EQ(Push()->txtName.get()->text(), "Star Miners");
    Step(Frames(0.5));
    skytest::ExpectButtonsOnScreen(Push(), 1080.0f, 1920.0f);
    Screenshot("promo_push_game");

    Tap(Child(Push(), std::string(kPushPanel) + "/BtnDownload"));
    // The promoted link goes through the Device, not through the bridge that the rating prompt
    // uses, so StoreOpens would not list it.
    EXPECT_EQ(sky::Device::Get().openedUrls(), (std::vector<std::string>{kPushLink}));
    EXPECT_EQ(Prefs().GetInt(PopupPushGame::KEY_PUSH, 0), 1);
    EXPECT_FALSE(Push()->IsShow());
    EXPECT_TRUE(EndGame()->IsShow());
    // The counter is put back to the value that would show the popup, so only the download flag
    // can be holding it back.
    Prefs().SetInt(PopupPushGame::KEY_COUNT, 2);
    Push()->CheckShow();
    EXPECT_FALSE(Push()->IsShow()) << "downloaded: never again";
}

TEST_F(PromoPopupsTest, ALostLevelSkipsTheRatingButMayPromote) {
    // With level 7 passed and a count of 1, a rating check would show the prompt and reset the
    // count to 0. A count still at 1 therefore proves that no check was made.
    Prefs().SetInt(PopupRate::KEY_COUNT_ANDROID, 1);
    Prefs().SetInt(PopupPushGame::KEY_COUNT, 2);
    Gameplay()->Defeat();
    Step(2);
    EXPECT_FALSE(Rate()->IsShow());
    EXPECT_EQ(PopupRate::Count(), 1) << "the rating is not even asked after a loss";
    EXPECT_TRUE(Push()->IsShow());
    Tap(Child(Push(), "PopupPushGameCanvas/Content/Panel/BtnClose"));
    EXPECT_FALSE(Push()->IsShow());
    EXPECT_TRUE(sky::Device::Get().openedUrls().empty()) << "closing opens nothing";
    EXPECT_TRUE(EndGame()->IsShow());
}

// The home screen's more-games button, with no list from the studio's server (offline).
class HomeMoreGamesTest : public leveltest::LevelUiTest {
protected:
    void SetUp() override {
        LevelUiTest::SetUp();
        EnsureKeptObjects();
        PassFirstLevels(6);
        // Both daily claims are marked as taken before the scene loads, so its start-up chain
        // already finds them that way.
        Save()->DAILY()->SetClaimDaily(true);
        Save()->DAILY()->SetClaimDailyX2(true);
        RegisterGameScenes();
        engine->scenes().LoadScene("HomeScene");
        Step(2);
        const sky::Vec2 centre{540.0f, 960.0f};
        sky::Input::InjectTouch(0, centre, sky::Input::TouchAction::Down);
        // The press and the release need a frame between them to be seen as two states of the same
        // touch.
        Step();
        sky::Input::InjectTouch(0, centre, sky::Input::TouchAction::Up);
        Step(30);
        // What the start-up chain opened over the home screen goes away.
        for (PopupType t : {PopupType::DailyChallenger, PopupType::DailyGift, PopupType::MonthlyPass, PopupType::SaleFighter}) {
            // Which of these opened can differ, so only those showing are hidden.
            if (PopupManager::Instance()->IsShow(t)) PopupManager::Instance()->Hide(t);
        }
        Step(30);
    }
};

TEST_F(HomeMoreGamesTest, TheHomeScreenShowsTheButtonWhichOpensNothingUntilAGameIsListed) {
    auto* home = PopupManager::Instance()->GetPopup(PopupType::Home);
    ASSERT_NE(home, nullptr);
    auto* button = home->GetComponentInChildren<Game::Ads::Auto::ButtonMoreGame>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(VMSDK::QZ_Interface::Current().linkApp.empty()) << "offline: no list";
    // The button has a picture even though no game is listed and no icon has been received.
    ASSERT_NE(button->imgIcon.get()->sprite(), nullptr) << "its own art";
    skytest::ExpectButtonsOnScreen(home, 1080.0f, 1920.0f);
    Screenshot("promo_home_more_games");
    Tap(button->gameObject());
    // Both routes for opening a link are checked, the Device and the bridge, since a tap could
    // leave the game by either.
    EXPECT_TRUE(sky::Device::Get().openedUrls().empty());
    EXPECT_TRUE(StoreOpens().empty());
}

}  // namespace
