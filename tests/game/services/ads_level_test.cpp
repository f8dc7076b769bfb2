#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/sdk/AdOverlayView.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/SimAdMediation.h"
#include "game/services/QZ_Control.h"
#include "game/ui/popup/PopupBounsReward.h"
#include "game/ui/popup/PopupRevival.h"
#include "tests/game/ui/LevelUiFixture.h"

namespace {

using Game::Core::GameMode;
using Game::Core::GameState;
using sky::AdFormat;
using sky::AdShowOutcome;
using namespace Game::UI::Popup;

sky::SimAdMediation& Ads() { return sky::SimAdMediation::Get(); }

// The ad front answering the offers of a running level in the real gameplay scene.
class AdsLevelTest : public leveltest::LevelUiTest {
protected:
    void SetUp() override {
        LevelUiTest::SetUp();
        LoadLevel();
        ASSERT_NE(Manager(), nullptr);
        ASSERT_NE(VMSDK::QZ_Ad::Current(), nullptr);
        Manager()->SetState(GameState::Playing);
        PassFirstLevels();
        Save()->SetTutorialRevival(true);
        Step(Frames(0.5));
    }

    static PopupRevival* Revival() { return Popup<PopupRevival>(PopupType::Revival); }
    static PopupBounsReward* Bonus() { return Popup<PopupBounsReward>(PopupType::BounsReward); }

    // The offer as the level controller makes it after the fighter's last life.
    void OfferRevival() {
        Gameplay()->CheckRevival();
        if (!Revival()->IsShow()) PopupManager::Instance()->Show(PopupType::Revival);
        Step();
        ASSERT_TRUE(Child(Revival(), "Panel/BtnAds")->activeInHierarchy()) << "the first revival offers the ad";
    }

    // What the rewarded unit will do when asked: no fill at all, or a shown ad with this outcome.
    static void Script(bool ready, AdShowOutcome outcome) {
        Ads().UnitBehaviour(AdFormat::Rewarded).fillRate = ready ? 1.0 : 0.0;
        Ads().SetReady(AdFormat::Rewarded, VMSDK::QZ_Control::kRewardUnit, ready);
        if (ready) Ads().ScriptShowOutcome(AdFormat::Rewarded, outcome);
    }

    // The ad (if one came) runs to its end and its answer arrives.
    void Settle() {
        for (int i = 0; i < Frames(1.0) && !sky::Sdk::IsShowingFullscreenAd(); ++i) Step();
        for (int i = 0; i < Frames(8.0) && sky::Sdk::IsShowingFullscreenAd(); ++i) Step();
        Step(Frames(1.0));
    }
};

struct OfferCase {
    const char* name;
    bool ready;
    AdShowOutcome outcome;
    bool pays;
};

const OfferCase kOfferCases[] = {
    {"watched", true, AdShowOutcome::Completed, true},
    {"reward after the close", true, AdShowOutcome::RewardAfterHidden, true},
    {"closed early", true, AdShowOutcome::NoReward, false},
    {"display failed", true, AdShowOutcome::DisplayFailed, false},
    {"display failed and hidden", true, AdShowOutcome::DisplayFailedThenHidden, false},
    {"no fill", false, AdShowOutcome::Completed, false},
};

TEST_F(AdsLevelTest, TheRevivalOfferIsNeverLeftFrozenWhateverTheAdDoes) {
    for (const OfferCase& c : kOfferCases) {
        SCOPED_TRACE(c.name);
        // Each case in a freshly loaded level: the first revival of a level offers the ad.
        TearDown();
        SetUp();
        OfferRevival();
        Script(c.ready, c.outcome);
        Tap(Child(Revival(), "Panel/BtnAds"));
        Settle();
        EXPECT_EQ(Gameplay()->RevivalTime(), c.pays ? 1 : 0);
        if (c.pays) {
            EXPECT_FALSE(Revival()->IsShow());
            continue;
        }
        // The offer stands with its clock running: it either runs out or the player answers.
        EXPECT_TRUE(Revival()->IsShow());
        EXPECT_TRUE(Revival()->IsCounting());
        const int left = Revival()->TimeLeft();
        Step(Frames(1.5));
        EXPECT_LT(Revival()->TimeLeft(), left);
        Revival()->_OnClick_Nothank();
        EXPECT_FALSE(Revival()->IsShow());
    }
}

TEST_F(AdsLevelTest, TheRevivalCountdownRunsOutAfterAFailedAd) {
    OfferRevival();
    Script(false, AdShowOutcome::Completed);
    Tap(Child(Revival(), "Panel/BtnAds"));
    Step(Frames(11.0));
    EXPECT_FALSE(Revival()->IsShow()) << "the offer ended by itself";
    EXPECT_EQ(Gameplay()->RevivalTime(), 0);
}

TEST_F(AdsLevelTest, TheEndOfLevelBonusPaysOnlyAWatchedAdAndCanAlwaysBeClosed) {
    Manager()->SetMode(GameMode::Campaign);
    Manager()->SetLevel(2);
    Gameplay()->SetCoinEndGame(1000);
    for (const OfferCase& c : kOfferCases) {
        Manager()->SetIsWatchAdsEndGame(false);
        const int coins = Save()->Coin();
        PopupManager::Instance()->Show(PopupType::BounsReward);
        Step(Frames(0.4));
        Script(c.ready, c.outcome);
        Tap(Child(Bonus(), "Panel/BtnGet"));
        Settle();
        EXPECT_EQ(Manager()->IsWatchAdsEndGame(), c.pays) << c.name;
        EXPECT_EQ(Save()->Coin() > coins, c.pays) << c.name;
        EXPECT_EQ(Bonus()->IsShow(), !c.pays) << c.name << ": an unpaid offer stays up";
        EXPECT_EQ(sky::Time::timeScale(), 1.0f) << c.name;
        if (!Bonus()->IsShow()) continue;
        Tap(Child(Bonus(), "Panel/BtnClose"));
        EXPECT_FALSE(Bonus()->IsShow()) << c.name;
        EXPECT_EQ(Save()->Coin(), coins) << c.name;
    }
}

// The full-screen ad as a desktop player sees it over a running level.
TEST_F(AdsLevelTest, ScreenshotOfAFullScreenAdOverALevel) {
    Step(Frames(2.0));
    Ads().UnitBehaviour(AdFormat::Rewarded).showSeconds = 15.0;
    Script(true, AdShowOutcome::Completed);
    bool answered = false;
    VMSDK::QZ_Control::ShowRewardAds([&](bool) { answered = true; }, "screenshot");
    ASSERT_TRUE(engine->StepUntil([] { return sky::Sdk::IsShowingFullscreenAd(); }, Frames(1.0)));
    Step(Frames(3.4));
    Screenshot("ad_overlay_rewarded_1080x1920");
    // The close button sits on the screen, in its top-right corner; the player's press on it
    // ends the ad and the caller hears back once.
    const sky::Rect close = sky::AdOverlayView::CloseButtonRect();
    EXPECT_GE(close.x, 540.0f);
    EXPECT_LE(close.x + close.width, 1080.0f);
    EXPECT_LE(close.y + close.height, 1920.0f);
    EXPECT_FALSE(answered) << "the ad is still up";
    const sky::Vec2 at{close.x + close.width * 0.5f, close.y + close.height * 0.5f};
    sky::Input::InjectMouseButton(sky::MouseButton::Left, true, at);
    Step();
    sky::Input::InjectMouseButton(sky::MouseButton::Left, false, at);
    Step(Frames(1.0));
    EXPECT_FALSE(sky::Sdk::IsShowingFullscreenAd());
    EXPECT_TRUE(answered);
}

}  // namespace
