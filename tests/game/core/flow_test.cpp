/*
 * Plays the route from launch to home screen to level and back in the real scenes, with taps and
 * counted frames at 60 a second, and checks the scene, the manager's state and the popups on the
 * way. Tests write the saves before the scene that reads them loads. A return home is set up as a
 * follow-up on the manager, started by OnBackHome, held up by an interstitial where one is due,
 * and carried out once the home scene is active. Popups and the level belong to their scene, so
 * they are looked up again after a change.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"

#include "engine/core/PrefStore.h"
#include "engine/core/Time.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/SimAdMediation.h"
#include "engine/ui/Button.h"
#include "game/services/AttributionTracking.h"
#include "game/services/QZ_Control.h"
#include "game/services/RemoteConfig.h"
#include "game/services/RemoteSetting.h"
#include "game/ui/popup/PopupCampaign.h"
#include "game/ui/popup/PopupHome.h"
#include "game/ui/popup/PopupLoadScene.h"
#include "game/ui/popup/PopupLoadingBegin.h"
#include "game/ui/popup/PopupTapToPlay.h"
#include "tests/game/core/flow_fixture.h"

namespace {

using flowtest::FlowTest;
using Game::Core::BackHomeType;
using Game::Core::GameMode;
using Game::Core::GameState;
using Game::Data::DifficultType;
using Game::UI::Popup::PopupType;

constexpr sky::Vec2 kScreenCentre{540.0f, 960.0f};
// The home screen's Play button, in screen pixels from the bottom-left.
constexpr sky::Vec2 kPlayButton{540.0f, 960.0f - 580.0f};

// The remote switch for an interstitial on every return home, as a received configuration sets it.
void SetRemoteAdsBackHome(bool on) {
    // Works on a copy of the current configuration, so its other settings stay as they are. The
    // changed copy is stored before GetRemoteConfig is called, and without a live RemoteSetting
    // the stored configuration is the only thing that changes.
    VMNetWork::RemoteConfigData config = VMNetWork::RemoteConfigManager::Config();
    config.data.isShowAdsOnBtnBack = on;
    VMNetWork::RemoteConfigManager::SetConfig(config);
    if (VMNetWork::RemoteSetting* remote = VMNetWork::RemoteSetting::current()) remote->GetRemoteConfig();
}

template <class T>
T* Find() {
    return sky::FindObjectOfType<T>(true);
}

TEST_F(FlowTest, AFreshInstallGoesFromTheLoadingScreenStraightIntoLevelOne) {
    BootGame();
    Step();
    ASSERT_EQ(SceneName(), "BeginScene");
    // 200 frames are about 3.3 s, which leaves room for a launch screen that lasts at least 2 s,
    // or 120 frames.
    ASSERT_TRUE(RunUntilScene("HomeScene", 200));
    auto* tap = Find<Game::UI::Popup::PopupTapToPlay>();
    ASSERT_NE(tap, nullptr);
    Step();
    EXPECT_TRUE(tap->IsShow()) << "a fresh launch waits for the tap";

    Tap(kScreenCentre);
    EXPECT_EQ(Manager()->Mode(), GameMode::Campaign);
    EXPECT_EQ(Manager()->Level(), 0);
    EXPECT_EQ(Manager()->Difficult(), DifficultType::Normal);
    auto* loading = Find<Game::UI::Popup::PopupLoadScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->IsShow()) << "the level loads behind the loading bar";

    ASSERT_TRUE(RunUntilScene("GameplayScene", 200));
    ASSERT_NE(Level(), nullptr);
    // Checked in the very frame the scene becomes active. The 4.1 s that follow are 246 frames,
    // enough for the entry to end and the state to move on to Playing.
    EXPECT_EQ(Manager()->State(), GameState::Setup) << "the fighter is still flying in";
    Seconds(4.1);
    EXPECT_EQ(Manager()->State(), GameState::Playing);
    EXPECT_EQ(Level()->FighterId(), 0);
}

TEST_F(FlowTest, AReturningPlayerReachesTheHomeScreenAndItsPlayButtonStartsTheNextLevel) {
    // The saves must exist before levels and claims can be written to them, and both must be in
    // place before the boot, or the launch would take the path of a fresh install.
    Keep();
    PassLevels(3);
    // Today's gift taken, so the start-up chain leaves the home screen uncovered.
    Daily()->SetClaimDaily(true);
    Daily()->SetClaimDailyX2(true);
    BootGame();
    ASSERT_TRUE(RunUntilScene("HomeScene", 200));
    Step();
    Tap(kScreenCentre);
    auto* home = Find<Game::UI::Popup::PopupHome>();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->IsShow());
    // Levels count from 0: PassLevels(3) passes 0, 1 and 2, so the next one is 3. The map button
    // and the manager's level further down use the same index.
    EXPECT_EQ(home->PlayLevel(), 3) << "the first level not passed";
    EXPECT_EQ(SceneName(), "HomeScene") << "a returning player is not thrown into a level";

    Seconds(0.5);
    // Play opens the campaign map on the next level; its button starts the level.
    Tap(kPlayButton);
    Seconds(0.5);
    auto* map = dynamic_cast<Game::UI::Popup::PopupCampaign*>(Popups()->GetPopup(Game::UI::Popup::PopupType::Campaign));
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->IsShow());
    EXPECT_FALSE(home->IsShow());
    sky::Vec3 corners[4];
    map->btnLevels[3].get()->GetComponent<sky::RectTransform>()->GetWorldCorners(corners);
    Tap({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
    EXPECT_EQ(Manager()->Level(), 3);
    // The level opens on its equipment screen; its start button starts it.
    ASSERT_TRUE(StartFromEquipment(400));
    EXPECT_EQ(Manager()->Mode(), GameMode::Campaign);
}

TEST_F(FlowTest, TheBeginBarLiftsTheLaunchBlockAtTwentyPercentAndTakesAtLeastTwoSeconds) {
    BootGame();
    Step();
    // A Ref and not a plain pointer, because the popup goes away with its scene while the loop is
    // still running; the loop tests the Ref after a step and stops when it is empty.
    sky::Ref<Game::UI::Popup::PopupLoadingBegin> begin(Find<Game::UI::Popup::PopupLoadingBegin>());
    ASSERT_TRUE(begin);
    const int before = sky::PrefStore::Current().GetInt(VMNetWork::AttributionTracking::SESSION_KEY, 0);
    float fillAtRelease = -1.0f;
    float lastFill = 0.0f;
    int frames = 0;
    while (SceneName() == "BeginScene" && frames < 400) {
        // Read before the step, so that the one frame in which the block goes from set to cleared
        // can be told apart, and the bar's fill is taken in that same frame.
        const bool blocked = VMSDK::QZ_Interface::Current().isJustLaunch;
        Step();
        ++frames;
        if (!begin) break;
        EXPECT_GE(begin->Fill() + 1e-6f, lastFill) << "the bar never goes back";
        lastFill = begin->Fill();
        if (blocked && !VMSDK::QZ_Interface::Current().isJustLaunch) fillAtRelease = begin->Fill();
    }
    ASSERT_EQ(SceneName(), "HomeScene");
    // The value starts at -1, so a block that is never lifted during the loop fails here too.
    EXPECT_GE(fillAtRelease, 0.2f);
    EXPECT_LT(fillAtRelease, 0.3f) << "released as the bar passes 20 %";
    EXPECT_GE(frames, 2 * kFps) << "the launch screen stays at least 2 s";
    // Holds the fill of the last frame in which the popup was still alive, since the loop leaves
    // before updating it once the popup is gone.
    EXPECT_NEAR(lastFill, 1.0f, 1e-4f);
    EXPECT_EQ(sky::PrefStore::Current().GetInt(VMNetWork::AttributionTracking::SESSION_KEY, 0), before + 1);
}

TEST_F(FlowTest, TheBeginBarRunsOnRealTimeSoAStoppedClockCannotHoldTheLaunch) {
    BootGame();
    Step();
    sky::Time::SetTimeScale(0.0f);
    // 180 frames cover the 2 s minimum with a second to spare. This is an EXPECT because an ASSERT
    // would leave the test on failure and skip putting the time scale back to 1.
    EXPECT_TRUE(RunUntilScene("HomeScene", 3 * kFps));
    sky::Time::SetTimeScale(1.0f);
}

TEST_F(FlowTest, ASceneChangeLastsAtLeastTheLoadTimeAndHoldsTheStateInSetup) {
    StartLevel(GameMode::Campaign, 0);
    Seconds(4.5);
    ASSERT_EQ(Manager()->State(), GameState::Playing);
    Popups()->LoadScene(Game::Core::SceneType::Home);
    Step(2);
    EXPECT_EQ(Manager()->State(), GameState::Setup) << "every frame of a change holds the level";
    // With the two frames above this makes 112, just short of the 120 that 2 s take, so the old
    // scene must still be active. The 30 frames allowed next end at 142, which puts the change
    // between those two marks.
    Step(2 * kFps - 10);
    EXPECT_EQ(SceneName(), "GameplayScene") << "not before 2 s";
    EXPECT_TRUE(RunUntilScene("HomeScene", 30));
}

TEST_F(FlowTest, ASecondLoadDuringALoadReplacesTheTarget) {
    StartLevel(GameMode::Campaign, 0);
    auto* loading = Find<Game::UI::Popup::PopupLoadScene>();
    ASSERT_NE(loading, nullptr);
    loading->Load(Game::Core::SceneType::Begin);
    Seconds(1.0);
    loading->Load(Game::Core::SceneType::Home);
    bool sawBegin = false;
    // Looks at the scene after each single step, so even one frame of BeginScene would be noticed.
    // The limit of 240 frames leaves room for a full 2 s load counted from the second request.
    for (int i = 0; i < 4 * kFps && SceneName() != "HomeScene"; ++i) {
        Step();
        sawBegin = sawBegin || SceneName() == "BeginScene";
    }
    EXPECT_EQ(SceneName(), "HomeScene");
    EXPECT_FALSE(sawBegin) << "the replaced target never activates";
}

TEST_F(FlowTest, EveryBackHomeFollowUpLandsWhereItShould) {
    struct Case {
        const char* name;
        GameMode mode;
        BackHomeType follow;
        int level;
        const char* scene;  // where the player ends up
        int levelAfter;
        PopupType screen = PopupType::Home;  // the screen up when the player stays home
    };
    // Only the next campaign level moves the index, from 4 to 5. After a boss the same follow-up
    // stays home on the boss screen with the level unchanged.
    const Case cases[] = {
        {"home press", GameMode::Campaign, BackHomeType::None, 4, "HomeScene", 4},
        {"next level", GameMode::Campaign, BackHomeType::NextLevel, 4, "GameplayScene", 5},
        {"replay", GameMode::Campaign, BackHomeType::Replay, 4, "GameplayScene", 4},
        {"replay a boss", GameMode::Boss, BackHomeType::Replay, 4, "GameplayScene", 4},
        {"next after a boss", GameMode::Boss, BackHomeType::NextLevel, 4, "HomeScene", 4, PopupType::Boss},
        {"upgrade fighter", GameMode::Campaign, BackHomeType::UpgradeFighter, 4, "HomeScene", 4, PopupType::Fighter},
    };
    Keep();
    PassLevels(6);
    // A player this far has met the boss and endless introductions on the map already.
    Game::UI::Popup::PopupTutorialCampaign::SetUnlockBoss(true);
    Game::UI::Popup::PopupTutorialCampaign::SetUnlockEndless(true);
    for (const Case& c : cases) {
        StartLevel(c.mode, c.level);
        // The follow-up has to be set before OnBackHome, which starts the return with it.
        Manager()->SetBackHome(c.follow);
        Manager()->OnBackHome();
        // A follow-up comes after an interstitial (behind a short busy screen); the player closes it.
        engine->StepUntil([] { return sky::SimAdMediation::Get().IsShowingFullscreen(); }, kFps);
        // Without an ad the wait above simply runs out after 60 frames, and there is nothing to
        // close.
        if (sky::SimAdMediation::Get().IsShowingFullscreen()) sky::SimAdMediation::Get().Close();
        // Even a replay or a next level passes through the home scene first, which is where the
        // follow-up is carried out.
        ASSERT_TRUE(RunUntilScene("HomeScene", 200)) << c.name << " in " << SceneName();
        Step(2);
        EXPECT_EQ(Manager()->BackHome(), BackHomeType::None) << c.name << ": the request is carried out once";
        EXPECT_FALSE(Manager()->IsBackHome()) << c.name;
        if (std::string(c.scene) == "GameplayScene") {
            // A campaign level: the map moves its marker to the level (1.5 s), then the equipment
            // screen starts it. A boss starts at once.
            if (c.mode == GameMode::Campaign) {
                EXPECT_TRUE(StartFromEquipment(400)) << c.name;
            } else {
                EXPECT_TRUE(RunUntilScene("GameplayScene", 400)) << c.name;
            }
        } else {
            // Long enough for a level started by mistake to show up, as the scene is checked only
            // after 180 frames.
            Seconds(3.0);
            EXPECT_EQ(SceneName(), c.scene) << c.name;
            EXPECT_TRUE(Popups()->IsShow(c.screen)) << c.name;
        }
        EXPECT_EQ(Manager()->Level(), c.levelAfter) << c.name;
    }
}

TEST_F(FlowTest, NoNextLevelIsOfferedAfterTheLastOne) {
    Keep();
    const int last = Game::Core::MGameManager::CampaignLevelCount() - 1;
    ASSERT_GT(last, 0);
    // With 10 levels, last is 9 and PassLevels(10) passes 0 to 9, so no unpassed level is left to
    // go on to.
    PassLevels(last + 1);
    StartLevel(GameMode::Campaign, last);
    Manager()->NextLevel();
    ASSERT_TRUE(RunUntilScene("HomeScene", 200));
    Seconds(3.0);
    EXPECT_EQ(SceneName(), "HomeScene");
    EXPECT_EQ(Manager()->Level(), last) << "the level index never runs past the levels";
}

struct AdCase {
    const char* name;
    bool remoteSwitch;
    BackHomeType follow;
    bool watchedEndAd;
    bool expectInterstitial;
};

TEST_F(FlowTest, AReturnHomeShowsAnInterstitialOnlyWhenTheRulesAskForOne) {
    // The remote switch decides for a plain home press, while a replay brings an ad even with the
    // switch off, unless the end-of-level ad was already watched.
    const AdCase cases[] = {
        {"home press, switch off", false, BackHomeType::None, false, false},
        {"home press, switch on", true, BackHomeType::None, false, true},
        {"replay, switch off", false, BackHomeType::Replay, false, true},
        {"replay after the end-of-level ad", false, BackHomeType::Replay, true, false},
    };
    Keep();
    PassLevels(2);
    sky::SimAdMediation::Get().SetReady(sky::AdFormat::Interstitial, VMSDK::QZ_Control::kInterUnit, true);
    for (const AdCase& c : cases) {
        StartLevel(GameMode::Campaign, 1);
        Seconds(0.2);
        // Made ready again for each case, so a missing interstitial comes from the rules and not
        // from an ad used up by the case before.
        sky::SimAdMediation::Get().SetReady(sky::AdFormat::Interstitial, VMSDK::QZ_Control::kInterUnit, true);
        SetRemoteAdsBackHome(c.remoteSwitch);
        Manager()->SetIsWatchAdsEndGame(c.watchedEndAd);
        Manager()->SetBackHome(c.follow);
        Manager()->OnBackHome();
        // The interstitial comes up after half a second of the busy screen.
        Seconds(0.7);
        EXPECT_EQ(sky::SimAdMediation::Get().IsShowingFullscreen(), c.expectInterstitial) << c.name;
        EXPECT_FALSE(Manager()->IsWatchAdsEndGame()) << c.name << ": the flag belongs to the level left";
        if (c.expectInterstitial) {
            // With the ad left open for another second the level scene must stay; only after Close
            // may the home scene come, within 300 frames.
            Seconds(1.0);
            EXPECT_EQ(SceneName(), "GameplayScene") << c.name << ": home waits for the ad";
            sky::SimAdMediation::Get().Close();
        }
        EXPECT_TRUE(RunUntilScene("HomeScene", 300)) << c.name;
        Step(2);
    }
    SetRemoteAdsBackHome(false);
}

TEST_F(FlowTest, OnBackHomeResetsTheRunButKeepsWhatTheHomeSceneActsOn) {
    StartLevel(GameMode::Boss, 7);
    // The values set here differ from those expected after a reset, and boss 12 differs from level
    // 7, so a field that is wrongly kept, cleared or mixed up shows.
    Manager()->SetBossID(12);
    Manager()->SetDifficult(DifficultType::Hard);
    Manager()->SetStartFighterId(3);
    Manager()->SetIsEarnGem(true);
    Manager()->SetIsTestOutfit(true);
    Manager()->UseItem(Game::Data::ItemType::Heart);
    Manager()->SetState(GameState::Win);
    Manager()->SetBackHome(BackHomeType::NextLevel);
    Manager()->OnBackHome();
    // No frame is stepped after OnBackHome, so the reset must be complete when the call returns,
    // while the home scene has yet to load and act on the follow-up.
    EXPECT_TRUE(Manager()->IsBackHome());
    EXPECT_EQ(Manager()->State(), GameState::Setup);
    EXPECT_EQ(Manager()->StartFighterId(), 0);
    EXPECT_FALSE(Manager()->IsEarnGem());
    EXPECT_FALSE(Manager()->IsTestOutfit());
    EXPECT_FALSE(Manager()->CheckIfItemBeUsed(Game::Data::ItemType::Heart));
    EXPECT_EQ(Manager()->Mode(), GameMode::Boss);
    EXPECT_EQ(Manager()->Difficult(), DifficultType::Hard);
    EXPECT_EQ(Manager()->Level(), 7);
    EXPECT_EQ(Manager()->BossID(), 12);
    EXPECT_EQ(Manager()->BackHome(), BackHomeType::NextLevel);
}

}  // namespace
