/*
 * Drives the cheat panel through its handlers and fields, the way taps and typed text would, then
 * reads the effect back from the save, HackMode, TimeSystem or the pref store. The fixture builds
 * the panel on a bare object, and Open gets it showing by the tap sequence. Opening copies the
 * current switches into the toggles, and closing applies the toggles, so a test sets switches
 * before Open and toggles after it. The reset test puts a store on disk underneath, because it has
 * to see what a later launch would load.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/platform/Device.h"
#include "game/collection/RVDebug.h"
#include "game/data/DifficultType.h"
#include "game/data/ItemType.h"
#include "game/devtools/HackMode.h"
#include "game/devtools/HackModeShow.h"
#include "game/devtools/HackRaidBoss.h"
#include "game/devtools/PopupHack.h"
#include "game/save/APrefs.h"
#include "game/save/TimeSystem.h"
#include "engine/ui/Button.h"
#include "tests/game/devtools/DevtoolsFixture.h"

namespace {

using Game::Data::DifficultType;
using Game::Data::ItemType;
using Game::Hack::HackMode;
using Game::Hack::PopupHack;
using Tovrin::Collection::APrefs;
using Tovrin::Collection::TimeSystem;

class PopupHackTest : public devtest::DevtoolsTest {
protected:
    void SetUp() override {
        DevtoolsTest::SetUp();
        // A skip raised in the base set-up returns from that function alone, so it has to be asked
        // for here, or the panel would be built for a test that won't run.
        if (IsSkipped()) return;
        root = sky::GameObject::Create("HomeScene");
        panel = Game::Hack::BuildHomeDevTools(*root, true);
        ASSERT_NE(panel, nullptr);
        Step();
    }
    // Opens the panel the way a tester does the first time.
    void Open() {
        for (int i = 0; i < 3; ++i) panel->_OnCountLeft();
        for (int i = 0; i < 3; ++i) panel->_OnCountRight();
        // A failed ASSERT leaves just this helper; the calling test carries on with the panel
        // closed.
        ASSERT_TRUE(panel->IsShow());
    }
    sky::GameObject* root = nullptr;
    PopupHack* panel = nullptr;
};

TEST_F(PopupHackTest, TheSecretTapSequenceOpensThePanel) {
    struct Case {
        const char* name;
        std::string taps;  // L and R, in order
        int opensAt;       // index of the tap that opens it, -1 for never
    };
    // In "LLRRRLRRR" the lefts at 0 and 1 are not enough, so the rights at 2 to 4 are lost. The
    // third left comes at 5, and the rights at 6, 7 and 8 then count, which opens the panel at
    // index 8.
    const std::vector<Case> cases = {
        {"three left then three right", "LLLRRR", 5},
        {"right taps before the third left do not count", "LLRRRLRRR", 8},
        {"only left taps", "LLLLLLLL", -1},
        {"only right taps", "RRRRRR", -1},
        {"three left, two right", "LLLRR", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // isShowed is static and stays true once the panel has opened, after which a single tap is
        // enough. Without this line the case after an opening one would open at index 0. The tap
        // counts are cleared too, so no case starts with taps from the last.
        PopupHack::isShowed = false;
        panel->Hide();
        panel->ResetHackCount();
        int opened = -1;
        for (size_t i = 0; i < c.taps.size(); ++i) {
            if (c.taps[i] == 'L') panel->_OnCountLeft();
            else panel->_OnCountRight();
            // Keeps the first opening; the panel stays up during later taps, which must not move
            // the index.
            if (opened < 0 && panel->IsShow()) opened = static_cast<int>(i);
        }
        EXPECT_EQ(opened, c.opensAt);
        EXPECT_EQ(PopupHack::isShowed, c.opensAt >= 0);
    }
}

TEST_F(PopupHackTest, OnceShownAnyTapOpensItAgainUntilTheNextLaunch) {
    Open();
    panel->_OnClick_Close();
    ASSERT_FALSE(panel->IsShow());
    // With the counts at zero one tap can't complete the sequence, so the opening below comes from
    // isShowed.
    panel->ResetHackCount();
    panel->_OnCountRight();
    EXPECT_TRUE(panel->IsShow());
    panel->_OnClick_Close();
    panel->_OnCountLeft();
    EXPECT_TRUE(panel->IsShow());
}

TEST_F(PopupHackTest, TheItemChooserListsEveryKindByValue) {
    Open();
    // A row's index doubles as the ItemType value: the grant test sets dropDownItem from the enum.
    // A kind missing from the list, or out of order, would make the tester pick one item and
    // receive another.
    ASSERT_EQ(static_cast<int>(panel->dropDownItemOptions.size()), Game::Data::kItemTypeCount);
    EXPECT_EQ(panel->dropDownItemOptions[static_cast<size_t>(ItemType::Coin)], "Coin");
    EXPECT_EQ(panel->dropDownItemOptions[static_cast<size_t>(ItemType::TransformCard1)], "TransformCard1");
    EXPECT_EQ(panel->dropDownItemOptions.back(), "EndlessTicket");
}

TEST_F(PopupHackTest, GetItemGrantsTheTypedAmountOfTheChosenKind) {
    Open();
    struct Case {
        const char* name;
        ItemType type;
        std::string amount;
        int coinsAdded;
        int gemsAdded;
    };
    // Spaces around a number are accepted, while "2.5" is refused whole and not cut down to 2.
    const std::vector<Case> cases = {
        {"coins", ItemType::Coin, "1500", 1500, 0},
        {"gems with spaces", ItemType::Gem, " 40 ", 0, 40},
        {"not a number", ItemType::Coin, "lots", 0, 0},
        {"a fraction", ItemType::Gem, "2.5", 0, 0},
        {"empty", ItemType::Coin, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Balances are read afresh in each pass because grants pile up in the one save: the gem
        // case starts with the 1500 coins of the case before it.
        const int coins = Save()->Coin();
        const int gems = Save()->Gem();
        panel->dropDownItem = static_cast<int>(c.type);
        panel->inputItem = c.amount;
        panel->_OnClick_GetItem();
        EXPECT_EQ(Save()->Coin() - coins, c.coinsAdded);
        EXPECT_EQ(Save()->Gem() - gems, c.gemsAdded);
    }
    // An index off the end of the kinds grants nothing and does not crash.
    const int coins = Save()->Coin();
    // dropDownItem is a plain int, so nothing in its type keeps it within the list; the handler
    // has to check the range before using it as a kind.
    panel->dropDownItem = 99;
    panel->inputItem = "10";
    panel->_OnClick_GetItem();
    EXPECT_EQ(Save()->Coin(), coins);
}

TEST_F(PopupHackTest, TheLevelCheatPassesEveryLevelBeforeTheTypedOneAndResetsTheRest) {
    Open();
    struct Case {
        const char* name;
        std::string input;
        int nextLevel;  // 1-based: the first level left not passed
    };
    const std::vector<Case> cases = {
        {"level 5", "5", 5}, {"zero acts as 1", "0", 1}, {"negative acts as 1", "-7", 1},
        {"above the campaign acts as 60", "99", 60}, {"level 60", "60", 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Level 2 passed at Hard and level 30 at Normal before the cheat.
        Save()->Level_SetState(1, DifficultType::Hard, true);
        // Level_SetState counts from 0 while the typed level counts from 1, so index 29 is level
        // 30. Typing 5 must clear this pass; typing 60 must leave it at state 1.
        Save()->Level_SetState(29, DifficultType::Normal, true);
        panel->inputLevel = c.input;
        panel->_OnClick_Level();
        for (int i = 0; i < PopupHack::kCampaignLevels; ++i) {
            const int state = Save()->Level_State(i);
            // For the typed level 5 this holds for indices 0 to 3, and index 4, level 5 itself, is
            // the first to read 0. For "0" or "-7" nextLevel is 1, so it holds for no index and
            // even the Hard pass on level 2 is cleared.
            if (i < c.nextLevel - 1) {
                EXPECT_EQ(state, i == 1 ? 2 : 1) << "level " << i + 1 << " passed, a Hard pass kept";
            } else {
                EXPECT_EQ(state, 0) << "level " << i + 1 << " not passed";
            }
        }
    }
    // A text that is not a number changes nothing.
    panel->inputLevel = "10";
    panel->_OnClick_Level();
    panel->inputLevel = "ten";
    panel->_OnClick_Level();
    // After "10" the passed levels end at index 8. Reading both sides of that edge shows that
    // "ten" moved it neither way.
    EXPECT_EQ(Save()->Level_State(8), 1);
    EXPECT_EQ(Save()->Level_State(9), 0);
}

TEST_F(PopupHackTest, BackDayMakesTheNextStartANewDay) {
    Open();
    // Brings the last login up to now, so IsPassDay starts out false and the true below can be put
    // down to the button.
    TimeSystem::UpdateLastLogin();
    ASSERT_FALSE(TimeSystem::IsPassDay());
    panel->_OnClick_BackDay();
    EXPECT_TRUE(TimeSystem::IsPassDay());
}

TEST_F(PopupHackTest, TheTogglesShowTheSwitchesAndApplyOnClose) {
    // The panel was built in SetUp, before these switches were set, so the toggles can be right
    // only if opening reads the switches again.
    HackMode::SetEnable(true);
    HackMode::FPS = true;
    Save()->SetRemoveAds(true);
    sky::GameObject* debugObject = sky::GameObject::Create("Debug");
    panel->objDebug = debugObject;
    Open();
    EXPECT_TRUE(panel->toggleHackMode);
    EXPECT_TRUE(panel->toggleFps);
    EXPECT_TRUE(panel->toggleRemoveAds);
    EXPECT_FALSE(panel->toggleDebug);
    EXPECT_FALSE(panel->toggleTime);
    EXPECT_FALSE(debugObject->activeSelf()) << "the debug object shows only with the debug switch";

    panel->toggleHackMode = false;
    panel->toggleFps = false;
    panel->toggleRemoveAds = false;
    panel->toggleDebug = true;
    panel->toggleTime = true;
    // This toggle goes in with the others on close, though its shown state isn't checked after
    // Open.
    panel->toggleRemoveReward = true;
    // Nothing applies before the panel closes.
    EXPECT_TRUE(HackMode::Enable());
    panel->_OnClick_Close();
    EXPECT_FALSE(panel->IsShow());
    EXPECT_FALSE(HackMode::Enable());
    // The default of -1 tells a stored 0 from a missing key: switching off has to write the value,
    // not drop it.
    EXPECT_EQ(APrefs::GetInt(HackMode::KEY_ENABLE, -1), 0);
    EXPECT_FALSE(HackMode::FPS);
    EXPECT_TRUE(HackMode::Debug);
    EXPECT_TRUE(HackMode::RemoveReward);
    EXPECT_TRUE(TimeSystem::AllowHack());
    EXPECT_FALSE(Save()->RemoveAds());
    EXPECT_TRUE(RVDebug::IsShow()) << "the debug switch turns logging on";
    EXPECT_TRUE(debugObject->activeSelf());

    // Turning the debug switch off again leaves logging on.
    Open();
    // Only this toggle changes. The debug object follows the switch both ways, but logging is only
    // ever turned on by it, so RVDebug keeps its state.
    panel->toggleDebug = false;
    panel->_OnClick_Close();
    EXPECT_FALSE(HackMode::Debug);
    EXPECT_TRUE(RVDebug::IsShow());
    EXPECT_FALSE(debugObject->activeSelf());
}

TEST_F(PopupHackTest, TheRaidBossControlShowsAndStoresItsSwitches) {
    // Set before Open so that the control has values other than the defaults to show.
    HackMode::RaidBossId = true;
    HackMode::BossId = 7;
    Open();
    Game::Hack::HackRaidBoss* raid = panel->raidBoss.get();
    ASSERT_NE(raid, nullptr);
    EXPECT_TRUE(raid->toggleId);
    EXPECT_EQ(raid->inputId, "7");
    raid->toggleId = false;
    raid->inputId = "21";
    raid->_OnClick();
    EXPECT_FALSE(HackMode::RaidBossId);
    EXPECT_EQ(HackMode::BossId, 21);
    // The toggle and the id are applied separately: text that can't be read as a number leaves
    // BossId at 21, yet the toggle still takes effect.
    raid->toggleId = true;
    raid->inputId = "boss";
    raid->_OnClick();
    EXPECT_TRUE(HackMode::RaidBossId);
    EXPECT_EQ(HackMode::BossId, 21) << "an id that is not a number keeps the old one";
}

TEST_F(PopupHackTest, HackModeShowShowsItsObjectOnlyInHackModeAndClicksItsButton) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "hack mode on" : "hack mode off");
        HackMode::SetEnable(on);
        sky::GameObject* target = sky::GameObject::Create("CheatOnly");
        int clicks = 0;
        target->AddComponent<sky::Button>()->onClick().AddListener([&clicks] { ++clicks; });
        sky::GameObject* holder = sky::GameObject::Create("Holder");
        // The holder is inactive while the component is added and given its target, so that by the
        // time it is activated obj is already set.
        holder->SetActive(false);
        holder->AddComponent<Game::Hack::HackModeShow>()->obj = target;
        holder->SetActive(true);
        EXPECT_EQ(target->activeSelf(), on);
        EXPECT_EQ(clicks, on ? 1 : 0);
    }
}

// A store on disk, as the game runs with, so what the reset leaves behind can be read back.
class PopupHackResetTest : public PopupHackTest {
protected:
    void SetUp() override {
        // The process id in the folder name keeps test runs going on at the same time from sharing
        // one file.
        dir = std::filesystem::temp_directory_path() / ("sky_hack_reset_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path = (dir / "prefs.db").string();
        store = sky::PrefStore::Open(path);
        // The fixture keeps ownership and hands over a bare pointer. This comes before the base
        // set-up, so that what the set-up reads and writes goes through the store on disk.
        sky::PrefStore::SetCurrent(store.get());
        PopupHackTest::SetUp();
    }
    void TearDown() override {
        // The base is torn down while the store is still current. The pointer is then cleared
        // before the store is freed, so it never points at a dead object, and the folder goes
        // last, once the store has been released.
        PopupHackTest::TearDown();
        sky::PrefStore::SetCurrent(nullptr);
        store.reset();
        std::error_code ec;
        // With an error code passed in, a folder that can't be removed doesn't throw out of
        // TearDown.
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::string path;
    std::unique_ptr<sky::PrefStore> store;
};

TEST_F(PopupHackResetTest, ResetDataWipesEverythingButTheTwoSwitchesWrittenToDiskAndQuits) {
    struct Case {
        const char* name;
        bool hackMode;
        bool deviceClock;
    };
    // The two switches take opposite values in each case, so swapped keys or a fixed value would
    // fail.
    const std::vector<Case> cases = {
        {"hack mode on, device clock off", true, false},
        {"hack mode off, device clock on", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Save()->EarnGift(ItemType::Coin, 5000);
        APrefs::SetInt("SoundVolume", 5000);
        // Puts SoundVolume on disk before the reset; its absence later then means it was removed,
        // not that it never got there.
        ASSERT_TRUE(store->Save());
        Open();
        panel->toggleHackMode = c.hackMode;
        panel->toggleTime = c.deviceClock;
        // Quit requests add up over the cases, so the count is compared with its value just before
        // the click.
        const int quits = sky::Device::Get().quitRequests();
        panel->_OnClick_ResetData();
        EXPECT_EQ(sky::Device::Get().quitRequests(), quits + 1);
        // What the next launch finds on disk.
        std::unique_ptr<sky::PrefStore> next = sky::PrefStore::Open(path);
        // A second store opened on the same path sees only what has reached the disk, so the reset
        // has to save before it asks to quit.
        EXPECT_FALSE(next->HasKey("PlayerSaveData"));
        EXPECT_FALSE(next->HasKey("SoundVolume"));
        // A missing key would read -1 and fail in both cases, so a switch that is off must be
        // written out as 0.
        EXPECT_EQ(next->GetInt(HackMode::KEY_ENABLE, -1), c.hackMode ? 1 : 0);
        EXPECT_EQ(next->GetInt(TimeSystem::KEY_HACKTIME, -1), c.deviceClock ? 1 : 0);
        panel->Hide();
    }
}

}  // namespace
