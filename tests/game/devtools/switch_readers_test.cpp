/*
 * Checks that the ad front and the level controller obey the HackMode switches. Each test sets the
 * switches directly, without the panel, then runs the flow that reads them: a rewarded ad, a daily
 * challenge or a campaign level. The switches are static and outlive a test, so the fixture resets
 * them on both sides.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/sdk/SimAdMediation.h"
#include "game/core/GameMode.h"
#include "game/core/GameState.h"
#include "game/data/BounsType.h"
#include "game/devtools/HackMode.h"
#include "game/save/DailySave.h"
#include "game/services/QZ_Control.h"
#include "tests/game/core/flow_fixture.h"

namespace {

using Game::Core::GameMode;
using Game::Core::GameState;
using Game::Hack::HackMode;
using VMSDK::QZ_Control;

// The switches as the level controller and the ad front read them.
class SwitchReadersTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The skip returns from here, but TearDown still runs, so the base has to be set up before
        // it.
        if (!Game::Hack::kCheatsBuilt) GTEST_SKIP() << "a player's build carries no cheat tools";
        HackMode::ResetLaunchSwitches();
    }
    void TearDown() override {
        HackMode::ResetLaunchSwitches();
        FlowTest::TearDown();
    }
};

TEST_F(SwitchReadersTest, EitherRewardSwitchPaysARewardedAdAtOnceWithoutShowingOne) {
    Keep();
    Seconds(0.5);
    sky::SimAdMediation& ads = sky::SimAdMediation::Get();
    // An ad is ready to show; without one, the check that none appears would prove nothing.
    ads.SetReady(sky::AdFormat::Rewarded, QZ_Control::kRewardUnit, true);
    struct Case {
        const char* name;
        bool hackMode;
        bool removeReward;
    };
    const Case cases[] = {{"rewards switch, hack mode off", false, true}, {"hack mode", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HackMode::SetEnable(c.hackMode);
        HackMode::RemoveReward = c.removeReward;
        int paid = 0;
        QZ_Control::ShowRewardAds([&paid](bool watched) { paid += watched ? 1 : 0; }, "test", 1);
        EXPECT_EQ(paid, 1) << "at once";
        // The extra second would bring out an ad that starts late or a reward paid twice.
        Seconds(1.0);
        EXPECT_FALSE(ads.IsShowingFullscreen());
        EXPECT_EQ(paid, 1);
    }
}

TEST_F(SwitchReadersTest, TheRaidBossSwitchPicksTheDailyChallengesBoss) {
    Keep();
    Daily()->SetRaidState(Game::Data::BounsType::X2);
    // The id is set while its switch is off, so the first start shows that the number alone
    // changes nothing.
    HackMode::BossId = 17;
    StartLevel(GameMode::DailyChallenger, 0);
    EXPECT_EQ(Manager()->BossID(), Daily()->RaidBossId()) << "the switch is off";
    HackMode::RaidBossId = true;
    StartLevel(GameMode::DailyChallenger, 0);
    EXPECT_EQ(Manager()->BossID(), 17);
}

TEST_F(SwitchReadersTest, ThePowerAndWinKeysDriveTheLevel) {
    Keep();
    PassLevels(2);
    HackMode::SetEnable(true);
    StartLevel(GameMode::Campaign, 2);
    Seconds(4.1);
    ASSERT_EQ(Manager()->State(), GameState::Playing);
    EXPECT_FALSE(Level()->IsPow());
    sky::Input::InjectKey(sky::KeyCode::P, true);
    // A step between press and release lets the level see the key down for a frame.
    Step();
    sky::Input::InjectKey(sky::KeyCode::P, false);
    Step();
    EXPECT_TRUE(Level()->IsPow());
    sky::Input::InjectKey(sky::KeyCode::W, true);
    Step();
    sky::Input::InjectKey(sky::KeyCode::W, false);
    Step();
    EXPECT_EQ(Manager()->State(), GameState::Win);
}

}  // namespace
