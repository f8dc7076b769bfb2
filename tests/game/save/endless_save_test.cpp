/*
 * Checks the endless mode save: its wave counts, its turn allowances, the drawn group of waves and
 * the player identity. Progress in a run is one wave count, from which planet, wave and lap are
 * derived at six waves to a planet and fifteen planets to a lap. The fixture launches the game and
 * then points the save at a made-up planet catalogue whose level numbers reveal their planet.
 * Tests set a count, call the operation, and compare the live values with the stored record. The
 * last two tests check the authored catalogue instead, also against the campaign levels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/data/EndlessData.h"
#include "game/data/TempLevelData.h"
#include "game/devtools/HackMode.h"
#include "game/save/CustomPrefs.h"
#include "game/save/SaveLinks.h"
#include "tests/game/save/save_fixture.h"

using Game::Data::EndlessData;
using Game::Save::EndlessGroup;
using Game::Save::EndlessSave;
using Game::Save::EndlessSaveData;
using Game::Save::LevelWave;

namespace {

// Fifteen planets whose waves name the planet, so a drawn group shows where it came from.
EndlessData MakePlanets() {
    EndlessData data;
    for (int p = 0; p < 15; ++p) {
        EndlessGroup group;
        group.Id = p;
        for (int w = 0; w < 5; ++w) group.Data.emplace_back(100 * p + w, w);
        // The sixth entry holds two boss candidates instead of a level and a wave. For planet 3
        // they are 3 and 16 + 3 = 19, and a draw puts one of them in Level and sets Wave to 0.
        group.Data.emplace_back(p, 16 + p % 14);
        data.data.push_back(group);
    }
    return data;
}

class EndlessSaveTest : public savetest::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        Launch();
        planets = MakePlanets();
        // The save keeps a pointer to the fixture's member. It can be set only after Launch has
        // created the save object, and again after each relaunch.
        Endless()->gameData = &planets;
    }
    EndlessData planets;
};

}  // namespace

TEST_F(EndlessSaveTest, DerivedValuesOfTheRunsWaveCount) {
    struct Case {
        int w;
        int currentWave;
        int highestPlanet;
        int currentPlanet;
        int lap;
        int lapRate;
    };
    // With 89 waves, 89 / 6 gives planet 14 with 5 waves done, still in lap 1. One more wave makes
    // 90, where the highest planet goes on to 15 while the current planet wraps to 0 and lap 2
    // begins with rate 3.
    const std::vector<Case> cases = {
        {0, 0, 0, 0, 1, 1},    {5, 5, 0, 0, 1, 1},     {6, 0, 1, 1, 1, 1},
        {89, 5, 14, 14, 1, 1}, {90, 0, 15, 0, 2, 3},   {95, 5, 15, 0, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        ASSERT_TRUE(Endless()->SetHighestWaveCurrentPlay(c.w));
        EXPECT_EQ(Endless()->CurrentWave(), c.currentWave);
        EXPECT_EQ(Endless()->HighestPlanet(), c.highestPlanet);
        EXPECT_EQ(Endless()->CurrentPlanet(), c.currentPlanet);
        EXPECT_EQ(Endless()->Lap(), c.lap);
        EXPECT_EQ(Endless()->LapRate(), c.lapRate);
    }
}

TEST_F(EndlessSaveTest, ASweepWithNoPlanetPassedIsRefused) {
    // Four waves are less than one planet of six, so there is no finished planet to sweep and the
    // run's count must stay as it was.
    Endless()->SetHighestWaveCurrentPlay(4);
    EXPECT_FALSE(Endless()->StartSweepRun());
    EXPECT_FALSE(Endless()->IsSweepMode);
    EXPECT_EQ(Endless()->HighestWaveCurrentPlay(), 4);
    // A negative count is refused and the old one kept. -6 is what the sweep start would come to
    // with no planet passed: (0 - 1) * 6.
    EXPECT_FALSE(Endless()->SetHighestWaveCurrentPlay(-6));
    EXPECT_EQ(Endless()->HighestWaveCurrentPlay(), 4);
    EXPECT_TRUE(LogContains("nothing to sweep"));

    // Twenty waves hold three finished planets (20 / 6 = 3), and the sweep starts at the first
    // wave of the last of them: (3 - 1) * 6 = 12.
    Endless()->SetHighestWaveAllTime(20);
    EXPECT_TRUE(Endless()->StartSweepRun());
    EXPECT_EQ(Endless()->HighestWaveCurrentPlay(), 12) << "the start of the last planet reached";
    EXPECT_TRUE(Endless()->IsSweepMode);
}

TEST_F(EndlessSaveTest, RecordAndPlanetFlags) {
    struct Case {
        const char* name;
        int allTime;
        int runBefore;
        bool newRecord;
        bool planetFlag;
        int allTimeAfter;
    };
    // The planet flag needs both a new best and a count that is a multiple of six. Going from 11
    // to 12 raises it only when the old best was 11. With a best of 12 already the planet was
    // completed before, and 4 to 5 is a new best inside a planet.
    const std::vector<Case> cases = {
        {"planet completed again", 12, 11, false, false, 12},
        {"planet completed for the first time", 11, 11, true, true, 12},
        {"a new best inside a planet", 3, 4, true, false, 5},
        {"behind the best", 40, 7, false, false, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Endless()->SetHighestWaveAllTime(c.allTime);
        // All cases share one save object, so flags raised by an earlier case have to be cleared
        // by hand.
        Endless()->IsNewRecord = false;
        Endless()->IsPassNewPlanet = false;
        Endless()->IsPassNewWave = false;
        Endless()->SetHighestWaveCurrentPlay(c.runBefore);
        Endless()->SetPassWave();
        EXPECT_TRUE(Endless()->IsPassNewWave);
        EXPECT_EQ(Endless()->HighestWaveCurrentPlay(), c.runBefore + 1);
        EXPECT_EQ(Endless()->IsNewRecord, c.newRecord);
        EXPECT_EQ(Endless()->IsPassNewPlanet, c.planetFlag);
        // Reads the best from the stored record, so passing a wave must write it out without a
        // separate save call from the test.
        EXPECT_EQ(StoredRecord<EndlessSaveData>(EndlessSave::KEY_SAVE).HighestWaveAllTime, c.allTimeAfter);
    }
}

TEST_F(EndlessSaveTest, PlayableWithATurnLeftOrTheCheatSwitch) {
    struct Case {
        const char* name;
        int free;
        int paid;
        bool cheat;
        bool playable;
    };
    const std::vector<Case> cases = {
        {"one paid turn", 0, 1, false, true},
        {"one free turn", 1, 0, false, true},
        {"no turn left", 0, 0, false, false},
        // The cheat switch counts only in builds that carry the cheat tools.
        {"no turn left, cheat switch on", 0, 0, true, Game::Hack::kCheatsBuilt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Endless()->SetFreeTurn(c.free);
        Endless()->SetPaidTurn(c.paid);
        // Written in each case, also as 0, so that the switch never carries over from one case to
        // the next.
        CustomPrefs::SetInt("PopupHack_HackMode_Enable", c.cheat ? 1 : 0);
        EXPECT_EQ(Endless()->IsPlayable(), c.playable);
    }
}

TEST_F(EndlessSaveTest, FirstStartGetsTheFullAllowanceAndNoIdentity) {
    // Nothing but the fixture's launch has run yet, so this is the record a first start writes.
    const EndlessSaveData stored = StoredRecord<EndlessSaveData>(EndlessSave::KEY_SAVE);
    EXPECT_EQ(stored.FreeTurn, EndlessSave::maxFreeTurn);
    EXPECT_EQ(stored.PaidTurn, EndlessSave::maxPaidTurn);
    EXPECT_EQ(stored.TicketAdTurn, EndlessSave::maxTicketAdTurn);
    EXPECT_EQ(stored.TicketGemTurn, EndlessSave::maxTicketGemTurn);
    EXPECT_EQ(stored.SweepAdTurn, EndlessSave::maxSweepAdTurn);
    EXPECT_EQ(stored.SweepGemTurn, EndlessSave::maxSweepGemTurn);
    EXPECT_EQ(stored.Ticket, 0);
    EXPECT_EQ(stored.Sweep, 0);
    EXPECT_TRUE(Endless()->IsNullInfo());
    EXPECT_EQ(Player()->PlayEndlessDate().ToString(), "03/07/2026 00:00:00");
    const std::string keys[] = {"FreeTurn", "PaidTurn", "HighestWaveDaily", "HighestWaveAllTime", "Group",
                                "FighterId", "Bullet", "Life", "Ticket", "Sweep", "TicketAdTurn", "TicketGemTurn",
                                "SweepAdTurn", "SweepGemTurn", "InfoUser"};
    sky::JsonValue j;
    ASSERT_TRUE(sky::Json::Parse(Stored(EndlessSave::KEY_SAVE), j));
    size_t i = 0;
    // The stored keys are walked in their written order and matched by position, so moving a field
    // fails here as well as renaming one.
    for (auto it = j.begin(); it != j.end(); ++it, ++i) EXPECT_EQ(it.key(), keys[i]);
    // Compares the exact text: an identity not yet created is stored as an object with empty
    // strings and a zero, not left out.
    EXPECT_EQ(j["InfoUser"].dump(), R"({"PlayerName":"","GUID":"","HighestWaveAllTime":0})");
}

TEST_F(EndlessSaveTest, ReconfigRenewsTheAllowanceAndKeepsTheStock) {
    // Turns are put below their maximum and the stock above zero, so renewal of the one and
    // keeping of the other both show.
    Endless()->SetFreeTurn(0);
    Endless()->SetPaidTurn(1);
    Endless()->SetTicket(4);
    Endless()->SetSweep(2);
    AdvanceDays(1);
    // Called directly, without a relaunch. Besides the turns it moves the play date to the new day
    // at midnight.
    Endless()->Reconfig();
    EXPECT_EQ(Endless()->FreeTurn(), EndlessSave::maxFreeTurn);
    EXPECT_EQ(Endless()->PaidTurn(), EndlessSave::maxPaidTurn);
    EXPECT_EQ(Endless()->Ticket(), 4);
    EXPECT_EQ(Endless()->Sweep(), 2);
    EXPECT_EQ(Player()->PlayEndlessDate().ToString(), "03/08/2026 00:00:00");
}

TEST_F(EndlessSaveTest, AStoredGroupSurvivesAndANewGroupIsDrawnAfresh) {
    Endless()->SetHighestWaveCurrentPlay(8);  // planet 1
    Endless()->CreateGroup();
    const std::vector<LevelWave> drawn = Endless()->data().Group;
    ASSERT_EQ(drawn.size(), 6u);
    // Levels of planet 1 run from 100 to 104, and integer division by 100 gives back the planet.
    // The sixth entry is left out because its level is a boss number.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(drawn[static_cast<size_t>(i)].Level / 100, 1) << "a wave of planet 1";
    Relaunch();
    // The relaunch builds a new save object, which does not know the test catalogue until it is
    // set again.
    Endless()->gameData = &planets;
    EXPECT_EQ(Endless()->data().Group, drawn) << "a run cut off resumes its planet";
    // CreateGroup leaves an existing group alone, which is why an interrupted run resumes with the
    // same waves. NewGroup below replaces it.
    Endless()->CreateGroup();
    EXPECT_EQ(Endless()->data().Group, drawn);
    Endless()->SetHighestWaveCurrentPlay(14);  // planet 2
    Endless()->NewGroup();
    EXPECT_EQ(Endless()->data().Group[0].Level / 100, 2);
    EXPECT_EQ(StoredRecord<EndlessSaveData>(EndlessSave::KEY_SAVE).Group, Endless()->data().Group);
}

TEST_F(EndlessSaveTest, NewGroupShufflesTheWavesAndKeepsTheBossLast) {
    Endless()->SetHighestWaveCurrentPlay(3 * 6 + 2);  // planet 3
    std::set<int> bosses;
    std::set<std::vector<int>> orders;
    for (int draw = 0; draw < 200; ++draw) {
        Endless()->NewGroup();
        const std::vector<LevelWave>& group = Endless()->data().Group;
        ASSERT_EQ(group.size(), 6u);
        std::vector<int> order;
        for (int i = 0; i < 5; ++i) order.push_back(group[static_cast<size_t>(i)].Level);
        // A sorted copy is compared, so the check ignores the order while the drawn order itself
        // is kept for counting.
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{300, 301, 302, 303, 304}));
        orders.insert(order);
        EXPECT_EQ(group[5].Wave, 0);
        bosses.insert(group[5].Level);
    }
    // Over 200 draws both candidates of planet 3 must appear, so the choice cannot be fixed to one
    // of them.
    EXPECT_EQ(bosses, (std::set<int>{3, 19})) << "both boss candidates are drawn";
    // Five waves have 120 possible orders. Asking for more than 10 in 200 draws leaves a wide
    // margin for chance, yet fails if the order barely changes.
    EXPECT_GT(orders.size(), 10u) << "the five waves come in many orders";
}

TEST_F(EndlessSaveTest, PlayNewGameResetsTheRunAndDrawsTheCurrentPlanet) {
    // Leftovers of an earlier run are planted first, so the reset has something to clear.
    Endless()->PassWaveCoinRw = 500;
    Endless()->IsPassNewPlanet = true;
    Endless()->SumTfPiece[Game::Save::TfPiece::tf3] = 4;
    Endless()->SetHighestWaveCurrentPlay(7 * 6);
    Endless()->PlayNewGame();
    EXPECT_EQ(Endless()->PassWaveCoinRw, 0);
    EXPECT_FALSE(Endless()->IsPassNewPlanet);
    // Only one piece was set before, yet the reset must leave an entry for all seven, each at
    // zero.
    ASSERT_EQ(Endless()->SumTfPiece.size(), 7u);
    for (const auto& [piece, count] : Endless()->SumTfPiece) EXPECT_EQ(count, 0);
    EXPECT_EQ(Endless()->data().Bullet, 1);
    EXPECT_EQ(Endless()->data().Life, 1);
    // The run starts at 42 waves, and 42 / 6 = 7, so the new group must come from planet 7.
    EXPECT_EQ(Endless()->GetWave(0).Level / 100, 7);
    EXPECT_EQ(Endless()->HighestWaveCurrentPlay(), 42) << "the caller's start wave is kept";
}

TEST_F(EndlessSaveTest, IdentityIsAFreshGuidAndTheNameAsTyped) {
    std::vector<Game::Save::InfoUser> posted;
    // Replaces the outgoing link with one that collects what is posted, so both the content and
    // the number of posts can be checked.
    Game::Save::SaveLinks::Get().postInfoUser = [&posted](const Game::Save::InfoUser& u) { posted.push_back(u); };
    Endless()->SetHighestWaveAllTime(33);
    // In this raw string the backslash and the n are two separate characters. With the quotes, the
    // tags and the braces they show that the name passes through JSON and back unaltered.
    const std::string typed = R"(<b>"Z"</b>\n{0})";
    Endless()->CreateInfoUser(typed);
    const std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    const Game::Save::InfoUser& info = Endless()->InfoUser();
    EXPECT_TRUE(std::regex_match(info.GUID, guid)) << info.GUID;
    EXPECT_EQ(info.PlayerName, typed);
    EXPECT_EQ(info.HighestWaveAllTime, 33);
    EXPECT_FALSE(Endless()->IsNullInfo());
    EXPECT_EQ(StoredRecord<EndlessSaveData>(EndlessSave::KEY_SAVE).InfoUser.PlayerName, typed);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].GUID, info.GUID);

    // Copied before the next call, because info refers to the save's own identity, which
    // CreateInfoUser replaces.
    const std::string firstGuid = info.GUID;
    Endless()->CreateInfoUser("Ace");
    EXPECT_NE(Endless()->InfoUser().GUID, firstGuid);

    Endless()->SetHighestWaveAllTime(40);
    Endless()->UpdateInfoUser();
    EXPECT_EQ(StoredRecord<EndlessSaveData>(EndlessSave::KEY_SAVE).InfoUser.HighestWaveAllTime, 40);
    // Two creations and one update make three posts. Raising the best on its own posts nothing.
    EXPECT_EQ(posted.size(), 3u);
}

TEST_F(EndlessSaveTest, TheNameIsCutToItsLimitOnACharacterBoundary) {
    std::string longName;
    for (int i = 0; i < 30; ++i) longName += "\xC3\xA9";  // é
    Endless()->CreateInfoUser(longName);
    // Each é takes two bytes while the limit counts characters, so the kept part is twice the
    // limit in bytes. A cut counted in bytes would keep too few letters and could split one.
    EXPECT_EQ(Endless()->InfoUser().PlayerName, longName.substr(0, 2 * EndlessSave::kMaxPlayerNameLength));
}

TEST_F(EndlessSaveTest, AuthoredPlanetsServeEveryPlanet) {
    const EndlessData* authored = EndlessData::Checked();
    ASSERT_NE(authored, nullptr);
    EXPECT_TRUE(authored->Problems().empty());
    for (int p = 0; p < EndlessSave::GroupCount; ++p) {
        SCOPED_TRACE(p);
        const std::vector<LevelWave> waves = authored->GetWaves(p);
        ASSERT_EQ(waves.size(), 6u);
        EXPECT_EQ(waves[5].Wave, 0);
    }
    // Planets run from 0 to 14. The first index past them gives an empty list.
    EXPECT_TRUE(authored->GetWaves(15).empty());
}

TEST_F(EndlessSaveTest, AuthoredPlanetsNameBasicWavesOfTheCampaign) {
    const EndlessData* authored = EndlessData::Checked();
    const Game::Data::TempLevelData* campaign =
        Game::Data::TempLevelData::Load(Game::Data::TempLevelData::kCampaignPath);
    ASSERT_NE(authored, nullptr);
    ASSERT_NE(campaign, nullptr);
    for (const EndlessGroup& planet : authored->data) {
        // Stops before the last entry, which holds boss candidates and not a campaign level with a
        // wave. Adding to i instead of subtracting from size() keeps the unsigned comparison
        // correct for an empty list.
        for (size_t i = 0; i + 1 < planet.Data.size(); ++i) {
            const LevelWave& w = planet.Data[i];
            SCOPED_TRACE(testing::Message() << "planet " << planet.Id << " level " << w.Level << " wave " << w.Wave);
            // Fatal, because the level is used to look up the campaign entry on the next line.
            ASSERT_LT(w.Level, campaign->Count());
            const auto& basic = campaign->Get(w.Level).basic;
            // The wave number is matched against the ID of a basic wave, not against its position
            // in the list.
            EXPECT_TRUE(std::any_of(basic.begin(), basic.end(), [&w](const auto& b) { return b.ID == w.Wave; }));
        }
    }
}
