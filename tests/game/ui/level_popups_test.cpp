/*
 * Drives the pause, revival, end-of-game and bonus popups of a loaded level with taps and stepped
 * frames, then reads the result from the popup, the game manager, the gameplay object, the save
 * and the time scale. The fixture leaves a level in the Playing state, and a test sets save flags,
 * mode and state before it shows a popup, because what the popup offers follows from them.
 * Rewarded ads come from a simulated mediation whose readiness and outcome are scripted before the
 * ad button is tapped. Cases in one loop share the save and mostly the same level, so a case
 * closes its popup or loads a new level before the next begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/SimAdMediation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/collection/TutorialControl.h"
#include "game/data/BossData.h"
#include "game/services/QZ_Control.h"
#include "game/ui/popup/PopupBounsReward.h"
#include "game/ui/popup/PopupEndGame.h"
#include "game/ui/popup/PopupPause.h"
#include "game/ui/popup/PopupRevival.h"
#include "tests/game/ui/LevelUiFixture.h"

namespace {

using Game::Core::BackHomeType;
using Game::Core::GameMode;
using Game::Core::GameState;
using Game::Data::CurrencyType;
using namespace Game::UI::Popup;

class LevelPopupsTest : public leveltest::LevelUiTest {
protected:
    // The base set-up has to run before a level can be loaded. The fatal check stops here if no
    // manager came up, so the next line does not dereference null and googletest skips the test
    // body.
    void SetUp() override {
        LevelUiTest::SetUp();
        LoadLevel();
        ASSERT_NE(Manager(), nullptr);
        Manager()->SetState(GameState::Playing);
    }

    // Each accessor looks its popup up again on every call, so no pointer from an earlier level is
    // kept when a test loads another one.
    static PopupPause* Pause() { return Popup<PopupPause>(PopupType::Pause); }
    static PopupRevival* Revival() { return Popup<PopupRevival>(PopupType::Revival); }
    static PopupEndGame* EndGame() { return Popup<PopupEndGame>(PopupType::EndGame); }
    static PopupBounsReward* Bonus() { return Popup<PopupBounsReward>(PopupType::BounsReward); }

    // Overwrites the balance instead of adding to it, so a test can expect exact numbers
    // afterwards, then writes the save out.
    static void SetGems(int gems) {
        Save()->data().Gem = gems;
        Save()->Save();
    }

    // Call this before tapping an ad button. The mediation is started only if it is not running
    // yet and gets ten frames to settle; only then is the reward unit marked ready and the outcome
    // of its next show scripted.
    void MakeRewardedAdReady(sky::AdShowOutcome outcome) {
        if (!sky::SimAdMediation::Get().IsInitialized()) {
            sky::SimAdMediation::Get().Initialize([] {});
            Step(10);
        }
        sky::SimAdMediation::Get().SetReady(sky::AdFormat::Rewarded, VMSDK::QZ_Control::kRewardUnit, true);
        sky::SimAdMediation::Get().ScriptShowOutcome(sky::AdFormat::Rewarded, outcome);
    }

    // Steps until the full-screen ad has come and gone (a few real seconds, frames headless).
    void WatchAd() {
        // Both waits are capped at eight seconds of frames, so an ad that does not open or does
        // not close ends in a failed expectation in the calling test and not in an endless loop.
        // An ad that is already up passes straight to the second wait.
        for (int i = 0; i < Frames(8.0) && !sky::Sdk::IsShowingFullscreenAd(); ++i) Step();
        for (int i = 0; i < Frames(8.0) && sky::Sdk::IsShowingFullscreenAd(); ++i) Step();
        // A reward reported just after the close may still be waited for.
        Step(Frames(1.0));
    }

    // The offer as the level controller makes it after a last death; where the controller makes
    // none, the popup is opened as it would.
    static void OfferRevival() {
        Gameplay()->CheckRevival();
        if (!Revival()->IsShow()) PopupManager::Instance()->Show(PopupType::Revival);
    }

    // Reads the label the player sees, so the countdown tests cover the text as well as the timer
    // behind it.
    std::string TimeText() { return Revival()->txtTimeCount.get()->text(); }
};

// The first levels are marked passed because a new player's pause button does not open the popup,
// as the hidden-control test below shows.
TEST_F(LevelPopupsTest, PauseHoldsTheGameAndResumeLetsItGo) {
    PassFirstLevels();
    Hud()->ShowUI();
    Tap(Child(Hud(), "HudCanvas/PlayerUI/BtnPause"));
    ASSERT_TRUE(Pause()->IsShow());
    EXPECT_EQ(sky::Time::timeScale(), 0.0f);
    EXPECT_EQ(Manager()->State(), GameState::Pause);
    // The popup opens on real time while the game is held.
    Step(Frames(0.5));
    // The panel is looked up while the popup is open and kept, so the same object can be checked
    // again after the resume.
    sky::GameObject* panel = Child(Pause(), "Panel");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NEAR(panel->transform()->localScale().x, 1.0f, 1e-4f) << "the panel opened at time scale 0";

    // A second pause request while paused changes nothing.
    Tap(Child(Hud(), "HudCanvas/PlayerUI/BtnPause"));
    EXPECT_EQ(Manager()->State(), GameState::Pause);

    Tap(Child(Pause(), "Panel/BtnResume"));
    EXPECT_FALSE(Pause()->IsShow());
    EXPECT_EQ(sky::Time::timeScale(), 1.0f);
    EXPECT_EQ(Manager()->State(), GameState::Playing);
    // The popup stops counting as shown at the tap, but its panel folds over time, so the panel is
    // checked only after half a second.
    Step(Frames(0.5));
    EXPECT_FALSE(panel->activeSelf()) << "the panel folded away";
}

// Setup and Playing accept a pause, Win and Lose refuse it. The accepted cases are closed again
// inside the loop, so each later case starts at time scale 1.
TEST_F(LevelPopupsTest, PauseDuringTheEntryResumesIntoPlayAndIsRefusedOnceTheLevelIsOver) {
    PassFirstLevels();
    struct Case {
        GameState state;
        bool opens;
    };
    const Case cases[] = {{GameState::Setup, true}, {GameState::Playing, true}, {GameState::Win, false}, {GameState::Lose, false}};
    for (const Case& c : cases) {
        Manager()->SetState(c.state);
        PopupManager::Instance()->Show(PopupType::Pause);
        EXPECT_EQ(Pause()->IsShow(), c.opens) << static_cast<int>(c.state);
        if (!c.opens) {
            // A refused request must touch neither the time scale nor the state. A popup that
            // froze time first and checked the state afterwards would fail here.
            EXPECT_EQ(sky::Time::timeScale(), 1.0f);
            EXPECT_EQ(Manager()->State(), c.state);
            continue;
        }
        // The handler is called directly with no frame stepped after it, so state and time scale
        // must be back at once. In the first case the state goes from Setup through the pause to
        // Playing, not back to Setup.
        Pause()->_OnClick_Close();
        EXPECT_EQ(Manager()->State(), GameState::Playing) << "the entry leaves Playing as the pause left it";
        EXPECT_EQ(sky::Time::timeScale(), 1.0f);
    }
}

// Each round tries the pause button first and only then taps the hidden control, so the button is
// refused after 0, 1, 2, 3 and 4 hidden taps. The last round makes the fifth tap, and the pause
// after the loop is the first one that opens.
TEST_F(LevelPopupsTest, ANewPlayerPausesOnlyAfterFiveTapsOnTheHiddenControl) {
    // A highest passed level below 0 means that not even level index 0 is passed, which is what
    // makes this a new player.
    ASSERT_LT(Save()->HighestLevelPassed(), 0);
    Hud()->ShowUI();
    sky::GameObject* pauseButton = Child(Hud(), "HudCanvas/PlayerUI/BtnPause");
    sky::GameObject* hidden = Child(Hud(), "HudCanvas/PlayerUI/Titles/HackPause");
    for (int tap = 0; tap < PopupPause::kHackTaps; ++tap) {
        Tap(pauseButton);
        EXPECT_FALSE(Pause()->IsShow()) << "after " << tap << " taps on the hidden control";
        EXPECT_EQ(sky::Time::timeScale(), 1.0f);
        Tap(hidden);
    }
    Tap(pauseButton);
    EXPECT_TRUE(Pause()->IsShow());
    EXPECT_TRUE(Save()->Level_CheckPassed(0, Game::Data::DifficultType::Normal)) << "level 1 is marked passed";
    EXPECT_EQ(sky::Time::timeScale(), 0.0f);
}

TEST_F(LevelPopupsTest, PauseHomeLeavesOnceAndUnpauses) {
    PassFirstLevels();
    PopupManager::Instance()->Show(PopupType::Pause);
    Step();
    sky::GameObject* home = Child(Pause(), "Panel/BtnHome");
    Tap(home);
    EXPECT_TRUE(Manager()->IsBackHome());
    EXPECT_EQ(sky::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Pause()->IsShow());
    // The leaving popup takes no second tap.
    Manager()->SetIsBackHome(false);
    // The flag was cleared just before, so a second request would show up as true again. The
    // handler is called directly because the popup is already closed and a tap might not reach its
    // button.
    Pause()->_OnClick_Home();
    EXPECT_FALSE(Manager()->IsBackHome());
}

// The saved revival tutorial flag chooses between the two forms of the offer. While it is false
// the free tutorial button replaces the countdown text and the ad button.
TEST_F(LevelPopupsTest, TheFirstRevivalEverIsFreeWithNoCountdown) {
    PassFirstLevels();
    ASSERT_FALSE(Save()->TutorialRevival());
    OfferRevival();
    Step();
    EXPECT_TRUE(Revival()->tutorial.get()->activeSelf());
    EXPECT_FALSE(Revival()->txtTimeCount.get()->gameObject()->activeSelf());
    EXPECT_FALSE(Revival()->btnAds.get()->activeSelf());
    // Fifteen seconds is longer than the ten-second countdown of a later offer, so a timer running
    // out of sight would have closed the popup by now.
    Step(Frames(15.0));
    EXPECT_TRUE(Revival()->IsShow()) << "no countdown runs on the first offer";

    // The balance is read before the tap, so the check that the revival was free does not depend
    // on how many gems the save starts with.
    const int gems = Save()->Gem();
    Tap(Child(Revival(), "Panel/Tutorial/BtnFree"));
    EXPECT_EQ(Gameplay()->RevivalTime(), 1);
    EXPECT_EQ(Save()->Gem(), gems);
    EXPECT_FALSE(Revival()->IsShow());
    // Taking the free revival is what sets the flag, and with it set the offer made below must
    // count down.
    EXPECT_TRUE(Save()->TutorialRevival());

    // Later offers count down.
    OfferRevival();
    Step();
    EXPECT_FALSE(Revival()->tutorial.get()->activeSelf());
    EXPECT_TRUE(Revival()->IsCounting());
}

// Without the tutorial flag set the offer would be the free one and would not count. The label
// starts at 10; one second plus one frame carries it past the first whole second to 9, and nine
// more seconds bring it to 0, with the frame to spare in which the offer closes.
TEST_F(LevelPopupsTest, TheRevivalCountdownRunsOutToADefeat) {
    PassFirstLevels();
    Save()->SetTutorialRevival(true);
    OfferRevival();
    EXPECT_EQ(TimeText(), "10");
    Step(Frames(1.0) + 1);
    EXPECT_EQ(TimeText(), "9");
    Step(Frames(9.0));
    EXPECT_EQ(TimeText(), "0");
    EXPECT_FALSE(Revival()->IsShow()) << "the level is lost one frame after 0";
    EXPECT_FALSE(Revival()->IsCounting());
    // Running out must not count as a revival, so the number taken stays 0.
    EXPECT_EQ(Gameplay()->RevivalTime(), 0);
    Step(Frames(2.0));
    EXPECT_EQ(TimeText(), "0") << "nothing counts on after the offer ended";
}

// Three seconds at scale 0 leave the label at 10. With the scale back at 1, one second and a frame
// bring it to 9, so the held time is not caught up afterwards.
TEST_F(LevelPopupsTest, TheCountdownRunsOnScaledTime) {
    PassFirstLevels();
    Save()->SetTutorialRevival(true);
    OfferRevival();
    sky::Time::SetTimeScale(0.0f);
    Step(Frames(3.0));
    EXPECT_EQ(TimeText(), "10");
    sky::Time::SetTimeScale(1.0f);
    Step(Frames(1.0) + 1);
    EXPECT_EQ(TimeText(), "9");
}

// One row of the price table. The number of revivals already taken decides the price, and together
// with the mode it decides whether an ad is offered.
struct PriceCase {
    const char* name;
    GameMode mode;
    int revivalsTaken;
    bool adOffered;
};

TEST_F(LevelPopupsTest, RevivalPricesAndTheAdOfferFollowTheRevivalsTaken) {
    PassFirstLevels();
    Save()->SetTutorialRevival(true);
    Save()->Vip_SetValue(7);  // one more revival by gems, so a campaign level offers a second
    // The rows are sorted by revivals taken because the level is not reloaded between them and its
    // count carries over. The first two run at 0, the third takes one revival, and the fourth
    // finds the count already at 1 and takes none.
    const PriceCase cases[] = {
        {"first revival of a campaign level", GameMode::Campaign, 0, true},
        {"first revival in endless", GameMode::Endless, 0, true},
        {"second revival of a campaign level", GameMode::Campaign, 1, false},
        {"a later revival in endless", GameMode::Endless, 1, true},
    };
    for (const PriceCase& c : cases) {
        Manager()->SetMode(c.mode);
        // Each revival is taken as the level controller offers it, after a last death.
        for (int i = 0; i < 4 && Gameplay()->RevivalTime() < c.revivalsTaken; ++i) {
            // The countdown is ended and the popup hidden by hand, since the revival is made on
            // the gameplay object and not through a button. The loop gives up after four rounds,
            // so a level that grants no further revival fails the check below and does not hang.
            Gameplay()->CheckRevival();
            Gameplay()->Revival();
            Revival()->EndCountTime();
            Revival()->Hide();
        }
        ASSERT_EQ(Gameplay()->RevivalTime(), c.revivalsTaken) << c.name;
        OfferRevival();
        // The first revival has a fixed price of its own and later ones cost what the manager
        // asks, so the manager is read at this point, after the revivals of this row were taken.
        const int price = c.revivalsTaken == 0 ? PopupRevival::kFirstRevivalGems : Manager()->RevivalGem();
        EXPECT_EQ(Revival()->CurrentCurrency(), CurrencyType::Gem) << c.name;
        EXPECT_EQ(Revival()->CurrentValue(), price) << c.name;
        EXPECT_EQ(Revival()->txtCurrency.get()->text(), std::to_string(price)) << c.name;
        EXPECT_EQ(Revival()->btnAds.get()->activeSelf(), c.adOffered) << c.name;
        // No button was pressed, so the offer has to be closed here. Ending the countdown as well
        // keeps it from running on into the next row.
        Revival()->EndCountTime();
        Revival()->Hide();
    }
}

// One gem is too little for the first revival, which costs 2. The shortage must freeze the
// countdown without closing the offer, so that the player can come back with gems and pay.
TEST_F(LevelPopupsTest, GemsPayForOneRevivalAndTooFewGemsFreezeTheCountdown) {
    PassFirstLevels();
    Save()->SetTutorialRevival(true);
    SetGems(1);
    int notEnough = 0;
    // Counting the events shows that one tap tells the player exactly once, and the currency check
    // shows which balance was short.
    PopupManager::Instance()->onNotEnoughCurrency.AddListener([&notEnough](CurrencyType type) {
        EXPECT_EQ(type, CurrencyType::Gem);
        ++notEnough;
    });
    OfferRevival();
    Step(Frames(2.0));
    sky::GameObject* pay = Child(Revival(), "Panel/BtnGem");
    Tap(pay);
    EXPECT_EQ(notEnough, 1) << "the player is told";
    EXPECT_EQ(Save()->Gem(), 1);
    EXPECT_EQ(Gameplay()->RevivalTime(), 0);
    // Twelve seconds is more than the whole countdown, so an offer that was still counting would
    // have closed by the end of the wait. The text is compared with itself because the value it
    // froze at depends on the frames the tap took.
    const std::string frozen = TimeText();
    Step(Frames(12.0));
    EXPECT_TRUE(Revival()->IsShow()) << "the countdown waits while the player is short of gems";
    EXPECT_EQ(TimeText(), frozen);

    // With the gems, a double tap pays once.
    SetGems(10);
    Tap(pay);
    Tap(pay);
    // One payment takes 10 gems to 8; a second tap that also paid would leave 6.
    EXPECT_EQ(Save()->Gem(), 8);
    EXPECT_EQ(Gameplay()->RevivalTime(), 1);
    EXPECT_FALSE(Revival()->IsShow());
}

TEST_F(LevelPopupsTest, DecliningTheRevivalEndsTheOfferOnce) {
    PassFirstLevels();
    Save()->SetTutorialRevival(true);
    OfferRevival();
    Step();
    sky::GameObject* noThanks = Child(Revival(), "Panel/BtnNoThanks");
    Tap(noThanks);
    EXPECT_FALSE(Revival()->IsShow());
    EXPECT_FALSE(Revival()->IsCounting());
    // A second tap and the pay button during the fold are ignored.
    SetGems(10);
    // With 10 gems the pay handler could afford the revival, so an unchanged balance shows that
    // the closed offer refuses it, not the price. Both handlers are called directly because the
    // popup no longer counts as shown.
    Revival()->_OnClick_Nothank();
    Revival()->_OnClick_ByCurrency();
    EXPECT_EQ(Save()->Gem(), 10);
    EXPECT_EQ(Gameplay()->RevivalTime(), 0);
}

// One scripted end of a rewarded ad and whether it earns the revival. Only the completed ad does.
struct AdCase {
    const char* name;
    sky::AdShowOutcome outcome;
    bool revives;
};

// The same level serves all four outcomes, so a case that does not revive has to decline its offer
// before the next can open a new one. The gem balance is checked in each case, since an ad must
// not charge whatever its outcome.
TEST_F(LevelPopupsTest, ARewardedAdRevivesOnlyWhenItPaysAndNeverCharges) {
    PassFirstLevels();
    Save()->SetTutorialRevival(true);
    SetGems(10);
    const AdCase cases[] = {
        {"watched to the end", sky::AdShowOutcome::Completed, true},
        {"closed early", sky::AdShowOutcome::NoReward, false},
        {"failed to show", sky::AdShowOutcome::DisplayFailed, false},
        {"failed, then closed as well", sky::AdShowOutcome::DisplayFailedThenHidden, false},
    };
    // The failed ad is only logged, at the info level.
    sky::Log::SetMinLevel(sky::LogLevel::Info);
    for (const AdCase& c : cases) {
        // The count is read anew for each case because the completed ad in the first one leaves it
        // one higher for the rest.
        const int revivals = Gameplay()->RevivalTime();
        Manager()->SetMode(GameMode::Endless);  // the ad is offered on every endless revival
        OfferRevival();
        Step();
        MakeRewardedAdReady(c.outcome);
        Tap(Child(Revival(), "Panel/BtnAds"));
        EXPECT_FALSE(Revival()->IsCounting()) << c.name << ": the countdown waits for the ad";
        // Only these two outcomes put an ad on the screen. For the others WatchAd would step its
        // full eight seconds waiting for one, then one more, and use up nine of the ten seconds of
        // a countdown that has already resumed.
        const bool shows = c.outcome == sky::AdShowOutcome::Completed || c.outcome == sky::AdShowOutcome::NoReward;
        if (shows) {
            WatchAd();
        } else {
            Step(Frames(1.0));  // the failure is answered at once
        }
        EXPECT_EQ(Gameplay()->RevivalTime(), revivals + (c.revives ? 1 : 0)) << c.name;
        EXPECT_EQ(Revival()->IsShow(), !c.revives) << c.name;
        EXPECT_EQ(Save()->Gem(), 10) << c.name;
        if (!c.revives) {
            EXPECT_TRUE(Revival()->IsCounting()) << c.name << ": no reward, the countdown runs on";
            EXPECT_TRUE(LogContains(PopupRevival::kTryAgainLog)) << c.name;
            // The captured lines are cleared so that the message of this case cannot satisfy the
            // check in the next one.
            logLines.clear();
            Revival()->_OnClick_Nothank();
        }
    }
    // The level was lowered through a static call that outlasts the loop, so it is raised again to
    // keep info lines out of what runs later.
    sky::Log::SetMinLevel(sky::LogLevel::Warning);
}

TEST_F(LevelPopupsTest, WithNoAdReadyTheOfferStandsItsCountdownRunsOnAndThePlayerCanStillPay) {
    PassFirstLevels();
    Save()->SetTutorialRevival(true);
    SetGems(5);
    // A fill rate of 0 keeps a new load from succeeding, and the next line withdraws an ad that
    // may already be loaded. Both are needed for the button to find nothing.
    sky::SimAdMediation::Get().UnitBehaviour(sky::AdFormat::Rewarded).fillRate = 0.0;
    sky::SimAdMediation::Get().SetReady(sky::AdFormat::Rewarded, VMSDK::QZ_Control::kRewardUnit, false);
    OfferRevival();
    Step();
    const int before = Revival()->TimeLeft();
    Tap(Child(Revival(), "Panel/BtnAds"));
    EXPECT_TRUE(Revival()->IsCounting()) << "the \"no ad\" answer came at once";
    Step(Frames(3.0));
    EXPECT_TRUE(Revival()->IsShow());
    EXPECT_LT(Revival()->TimeLeft(), before) << "never frozen";
    Tap(Child(Revival(), "Panel/BtnGem"));
    // The first revival costs 2, so 5 gems become 3, which also shows that the fruitless ad tap
    // charged nothing.
    EXPECT_EQ(Save()->Gem(), 3);
    EXPECT_EQ(Gameplay()->RevivalTime(), 1);
}

// One button of the end-of-game popup and the request it leaves with the manager. Home has no
// request of its own, so its rows expect None.
struct LeaveCase {
    const char* name;
    GameState state;
    const char* button;
    BackHomeType request;
};

TEST_F(LevelPopupsTest, EndGameButtonsAskTheGameManagerForTheirWayOnOnce) {
    // The end-game tutorials are done, so every button is free to press.
    Save()->SetTutorialNextlevel(true);
    Save()->SetTutorialReplay(true);
    Save()->SetTutorialUpgrade(true);
    const LeaveCase cases[] = {
        {"next after a win", GameState::Win, "Panel/BtnNext", BackHomeType::NextLevel},
        {"replay after a win", GameState::Win, "Panel/WinRow/BtnReplay", BackHomeType::Replay},
        {"upgrade after a win", GameState::Win, "Panel/WinRow/BtnUpgrade", BackHomeType::UpgradeFighter},
        {"home after a win", GameState::Win, "Panel/WinRow/BtnHome", BackHomeType::None},
        {"replay after a loss", GameState::Lose, "Panel/BtnReplayBig", BackHomeType::Replay},
        {"upgrade after a loss", GameState::Lose, "Panel/LoseRow/BtnUpgrade", BackHomeType::UpgradeFighter},
        {"home after a loss", GameState::Lose, "Panel/LoseRow/BtnHome", BackHomeType::None},
    };
    // No interstitial on the way home, so the request is made at the tap.
    Save()->SetRemoveAds(true);
    for (const LeaveCase& c : cases) {
        // Leaving goes home, which ends the scene: each case flies its own level.
        LoadLevel();
        Manager()->SetState(c.state);
        // Request and flag are cleared before the popup opens, so a value left by the previous
        // case cannot pass for the effect of this tap.
        Manager()->SetBackHome(BackHomeType::None);
        Manager()->SetIsBackHome(false);
        PopupManager::Instance()->Show(PopupType::EndGame);
        Step(Frames(0.5));
        sky::GameObject* button = Child(EndGame(), c.button);
        ASSERT_NE(button, nullptr) << c.name;
        // A win and a loss show different rows of buttons, so this also proves that the state
        // picked the right one. It looks at the whole hierarchy because an active button inside a
        // hidden row could not be tapped.
        EXPECT_TRUE(button->activeInHierarchy()) << c.name;
        Tap(button);
        EXPECT_TRUE(Manager()->IsBackHome()) << c.name;
        // For the home buttons None is also the value set beforehand, so there the flag checked
        // above is what shows that the tap worked.
        EXPECT_EQ(Manager()->BackHome(), c.request) << c.name;
        // A second tap leaves nothing more.
        Manager()->SetIsBackHome(false);
        Manager()->SetBackHome(BackHomeType::None);
        Tap(button);
        EXPECT_FALSE(Manager()->IsBackHome()) << c.name;
        EXPECT_EQ(Manager()->BackHome(), BackHomeType::None) << c.name;
    }
}

// The popup is shown three times without being closed, so each Show has to refresh every label,
// ribbon and gem field from the current state. All values are therefore set before the call.
TEST_F(LevelPopupsTest, EndGameShowsTheOutcomeScoreCoinsAndFirstClearGems) {
    Gameplay()->SetScore(1234567);
    Gameplay()->SetCoinEndGame(2592);
    Manager()->SetState(GameState::Win);
    PopupManager::Instance()->Show(PopupType::EndGame);
    EXPECT_EQ(EndGame()->txtScore.get()->text(), "1,234,567");
    EXPECT_EQ(EndGame()->txtCoin.get()->text(), "2,592");
    EXPECT_TRUE(Child(EndGame(), "Panel/RibbonVictory")->activeSelf());
    EXPECT_FALSE(Child(EndGame(), "Panel/RibbonDefeat")->activeSelf());
    EXPECT_FALSE(EndGame()->objGem.get()->activeSelf());

    // A first boss clear adds its gems.
    Manager()->SetMode(GameMode::Boss);
    Manager()->SetBossID(2);
    Manager()->SetDifficult(Game::Data::DifficultType::Hard);
    Manager()->SetIsEarnGem(true);
    PopupManager::Instance()->Show(PopupType::EndGame);
    ASSERT_TRUE(EndGame()->objGem.get()->activeSelf());
    EXPECT_TRUE(EndGame()->objBouns.get()->activeSelf());
    // The expected amount comes from the same boss entry and difficulty as set above, so retuning
    // the data does not break the test. The check against 0 keeps an empty reward from passing
    // unnoticed.
    const int gems = Game::Data::BossData::Asset.Value()->GetBoss(2).GemRewardHard;
    EXPECT_GT(gems, 0);
    EXPECT_EQ(EndGame()->txtGem.get()->text(), std::to_string(gems));

    // A defeat pays nothing and says so.
    Manager()->SetIsEarnGem(false);
    Manager()->SetState(GameState::Lose);
    Gameplay()->SetCoinEndGame(0);
    PopupManager::Instance()->Show(PopupType::EndGame);
    EXPECT_FALSE(Child(EndGame(), "Panel/RibbonVictory")->activeSelf());
    EXPECT_TRUE(Child(EndGame(), "Panel/RibbonDefeat")->activeSelf());
    EXPECT_EQ(EndGame()->txtCoin.get()->text(), "0");
    EXPECT_FALSE(EndGame()->objGem.get()->activeSelf());
}

// The two flags say which tutorials the save already counts as done when the popup opens; with the
// state they decide which one runs.
struct TutorialCase {
    const char* name;
    GameState state;
    bool nextDone;
    bool replayDone;
    const char* running;  // the tutorial that begins, empty for none
    const char* button;   // the one button that answers
};

TEST_F(LevelPopupsTest, EndGameTutorialsPointAtTheWayOnUntilTaken) {
    // A win can only start the next-level tutorial. A loss starts the replay tutorial and, once
    // that is done, the upgrade one. The second row leaves replay undone on purpose, to show that
    // a win does not start it.
    const TutorialCase cases[] = {
        {"first win", GameState::Win, false, false, "TutorialNext", "Panel/BtnNext"},
        {"a win after the next-level tutorial", GameState::Win, true, false, "", "Panel/WinRow/BtnHome"},
        {"first loss", GameState::Lose, true, false, "TutorialReplay", "Panel/BtnReplayBig"},
        {"a loss after the replay tutorial", GameState::Lose, true, true, "TutorialUpgrade", "Panel/LoseRow/BtnUpgrade"},
    };
    Save()->SetRemoveAds(true);
    for (const TutorialCase& c : cases) {
        LoadLevel();
        Save()->SetTutorialNextlevel(c.nextDone);
        Save()->SetTutorialReplay(c.replayDone);
        Manager()->SetState(c.state);
        Manager()->SetIsBackHome(false);
        PopupManager::Instance()->Show(PopupType::EndGame);
        Step(Frames(0.5));
        // All three are checked in every case, so a second tutorial running beside the expected
        // one fails too. An empty expected name matches none of them.
        for (const char* name : {"TutorialNext", "TutorialReplay", "TutorialUpgrade"}) {
            auto* tutorial = Child(EndGame(), name)->GetComponent<Tovrin::Collection::GameTutorial::TutorialControl>();
            EXPECT_EQ(tutorial->IsTutorial(), std::string(name) == c.running) << c.name << ": " << name;
        }
        // Skipped when no tutorial runs, because nothing is darkened then and the home button is
        // the very one that has to answer.
        if (*c.running != 0) {
            // Under the darkening the other buttons take no taps.
            Tap(Child(EndGame(), c.state == GameState::Win ? "Panel/WinRow/BtnHome" : "Panel/LoseRow/BtnHome"));
            EXPECT_FALSE(Manager()->IsBackHome()) << c.name;
        }
        Tap(Child(EndGame(), c.button));
        EXPECT_TRUE(Manager()->IsBackHome()) << c.name << ": the lifted button answers";
    }
    EXPECT_TRUE(Save()->TutorialNextlevel());
    EXPECT_TRUE(Save()->TutorialReplay()) << "the replay tutorial ends with the replay";
    EXPECT_FALSE(Save()->TutorialUpgrade()) << "the upgrade tutorial is ended by the fighter screen";
}

TEST_F(LevelPopupsTest, TheBonusRewardSkipsCampaignLevelOneAndPaysCoinsInItsRange) {
    struct ShowCase {
        GameMode mode;
        int level;
        bool opens;
    };
    // Levels count from 0, so Campaign 0 is the first level. Boss and daily challenge at level 0
    // still open, which shows that the skip depends on mode and level together.
    const ShowCase shows[] = {{GameMode::Campaign, 0, false}, {GameMode::Campaign, 1, true}, {GameMode::Boss, 0, true},
                              {GameMode::DailyChallenger, 0, true}};
    for (const ShowCase& s : shows) {
        Manager()->SetMode(s.mode);
        Manager()->SetLevel(s.level);
        PopupManager::Instance()->Show(PopupType::BounsReward);
        EXPECT_EQ(Bonus()->IsShow(), s.opens) << static_cast<int>(s.mode) << " level " << s.level;
        // Hidden in the refused case as well, so every row starts with the popup closed.
        Bonus()->Hide();
    }

    struct CoinCase {
        int coinEndGame;
        int min;
        int max;
    };
    // For 1000 coins the bonus must lie between 0.7 and 1.2 times that amount. With 0 coins a
    // share would always be 0, so a range of its own from 100 to 299 applies. Two hundred draws
    // are made because the amount varies from call to call.
    for (const CoinCase& c : {CoinCase{1000, 700, 1200}, CoinCase{0, 100, 299}}) {
        Gameplay()->SetCoinEndGame(c.coinEndGame);
        for (int i = 0; i < 200; ++i) {
            const int coins = Bonus()->GetCoinBouns();
            EXPECT_GE(coins, c.min);
            EXPECT_LE(coins, c.max);
        }
    }
}

// Level index 2 lies within the first five passed levels, so the bonus is paid in coins and can be
// measured on the balance.
TEST_F(LevelPopupsTest, TheBonusAdPaysOnceAndAReplayedLevelAlwaysPaysCoins) {
    PassFirstLevels(5);
    Manager()->SetMode(GameMode::Campaign);
    Manager()->SetLevel(2);  // passed already: the bonus is coins
    Gameplay()->SetCoinEndGame(1000);
    const int coins = Save()->Coin();
    PopupManager::Instance()->Show(PopupType::BounsReward);
    Step();
    MakeRewardedAdReady(sky::AdShowOutcome::Completed);
    sky::GameObject* get = Child(Bonus(), "Panel/BtnGet");
    Tap(get);
    Tap(get);
    WatchAd();
    EXPECT_FALSE(Bonus()->IsShow());
    EXPECT_TRUE(Manager()->IsWatchAdsEndGame());
    const int earned = Save()->Coin() - coins;
    EXPECT_GE(earned, 700);
    // Two payments would come to at least 1400, above this limit, so the upper bound is what
    // catches a double tap that pays twice.
    EXPECT_LE(earned, 1200) << "one coin bonus, not two";

    // Closed without the ad: nothing.
    const int before = Save()->Coin();
    PopupManager::Instance()->Show(PopupType::BounsReward);
    // The popup gets time to finish opening before its close button is tapped.
    Step(Frames(0.4));
    Tap(Child(Bonus(), "Panel/BtnClose"));
    EXPECT_FALSE(Bonus()->IsShow());
    EXPECT_EQ(Save()->Coin(), before);
}

}  // namespace
