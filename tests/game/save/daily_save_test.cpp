/*
 * Drives the daily save record through simulated app launches and checks both the live save object
 * and the text it leaves in the preference store. The usual path is to launch, change the record,
 * move the clock, relaunch, and then see whether the record was kept or replaced. A new day
 * replaces the record with fresh commissions, a raid boss and counters, so tests that sample
 * random draws loop over many days. The commission catalogue has to load first, because the tests
 * dereference it without a check of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "game/data/BossData.h"
#include "game/data/DailyCommissionData.h"
#include "game/data/VipData.h"
#include "game/save/CustomPrefs.h"
#include "game/save/TimeSystem.h"
#include "tests/game/save/save_fixture.h"

using Game::Data::BounsType;
using Game::Data::DailyCommissionData;
using Game::Data::DailyCommissionType;
using Game::Data::DailyProbability;
using Game::Save::DailySave;
using Game::Save::DailySaveData;

namespace {

// Each entry gets the same second value, 10, so the entries of a pool differ only in their kind.
std::vector<DailyProbability> Pool(std::initializer_list<int> kinds) {
    std::vector<DailyProbability> pool;
    for (int k : kinds) pool.push_back({static_cast<DailyCommissionType>(k), 10});
    return pool;
}

// Reduces a pool to its distinct kinds, which turns the membership counts and the union in the
// draw test into plain set operations.
std::set<int> Kinds(const std::vector<DailyProbability>& pool) {
    std::set<int> kinds;
    for (const auto& p : pool) kinds.insert(static_cast<int>(p.Type));
    return kinds;
}

class DailySaveTest : public savetest::SaveTest {
protected:
    // The base set-up runs first. A fatal assertion here keeps the test body from running, which
    // is what lets the bodies dereference Checked() directly.
    void SetUp() override {
        SaveTest::SetUp();
        ASSERT_NE(DailyCommissionData::Checked(), nullptr) << "the commission catalogue asset is missing";
    }
};

}  // namespace

TEST_F(DailySaveTest, DayRolloverWipesOnlyOnAnotherDay) {
    struct Case {
        const char* name;
        bool hackClock;                 // the game clock follows the device clock
        std::function<void()> between;  // what happens between the two launches
        bool newRecord;
    };
    // The clock starts at 10:00, so 0.4 of a day (9.6 hours) ends at 19:36 on the same date. The
    // 365-day step lands on 7 March 2027, which a comparison of the day of the year alone would
    // take for the same day. Under the hack switch a move back by 86400 seconds counts as another
    // day too, so the check is for a different day and not for a later one.
    const std::vector<Case> cases = {
        {"same day", false, [] { AdvanceDays(0.4); }, false},
        {"next day", false, [] { AdvanceDays(1); }, true},
        {"a year later on the same day of the year", false, [] { AdvanceDays(365); }, true},
        {"device clock moved back under the hack switch", true, [] { sky::Device::Get().MoveDeviceClock(-86400.0); },
         true},
        {"device clock kept under the hack switch", true, [] {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty store makes the next launch a first install. Without this the record and day
        // stamp of the previous case would leak into this one.
        Prefs().DeleteAll();
        SetClock(2026, 3, 7, 10);
        const int64_t deviceMicros = sky::SecureClock::Get().UtcMicros();
        // The device clock returns one captured moment, copied into the lambda, so it does not
        // drift while a case runs and the last case really sees an unchanged clock.
        sky::Device::Get().SetDeviceClock([deviceMicros] { return deviceMicros; });
        Tovrin::Collection::TimeSystem::SetAllowHack(c.hackClock);
        Relaunch();
        ASSERT_TRUE(Prefs().HasKey(DailySave::SAVE_DAILY_V2)) << "a fresh install creates the record";
        // Three fields are moved off their fresh values, so a wipe can be told from a record that
        // was kept.
        Daily()->SetClaimDaily(true);
        Daily()->SetRaidState(BounsType::X4);
        Daily()->UpdateCommissionProgress(Daily()->GetCommission(0)->Type, 3);
        Prefs().SetString(DailySave::SAVE_DAILY, "an older daily record");
        // Taken after the changes above, so the branch without a new day can demand the very same
        // text, not just similar values.
        const std::string before = Stored(DailySave::SAVE_DAILY_V2);

        c.between();
        Relaunch();
        if (c.newRecord) {
            EXPECT_FALSE(Prefs().HasKey(DailySave::SAVE_DAILY)) << "the older key goes too";
            EXPECT_FALSE(Daily()->ClaimDaily());
            EXPECT_EQ(Daily()->RaidState(), BounsType::Normal);
            EXPECT_EQ(Daily()->GetCommission(0)->Value, 0);
            EXPECT_EQ(Daily()->AdsLeft_Coin(), DailySave::kFreeCurrencyAdsPerDay);
            // Reads the record back from the store, because a reset that happened only in memory
            // would pass the checks above.
            EXPECT_FALSE(StoredRecord<DailySaveData>(DailySave::SAVE_DAILY_V2).ClaimDaily);
        } else {
            EXPECT_EQ(Stored(DailySave::SAVE_DAILY_V2), before);
            EXPECT_TRUE(Prefs().HasKey(DailySave::SAVE_DAILY));
        }
        // Launches once more with no time passing. In both branches the stored text must still
        // equal the live record written out as JSON.
        Relaunch();
        EXPECT_EQ(Stored(DailySave::SAVE_DAILY_V2), sky::Json::Write(Daily()->data())) << "no second wipe";
    }
}

TEST_F(DailySaveTest, StoredRecordKeepsItsKeysInOrder) {
    Launch();
    sky::JsonValue j;
    ASSERT_TRUE(sky::Json::Parse(Stored(DailySave::SAVE_DAILY_V2), j));
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    // Names are compared letter by letter and in sequence, so renaming, moving, adding or dropping
    // a field of the record fails here.
    const std::vector<std::string> declared = {
        "Commissions", "Tasks", "RaidState", "RaidBossId", "TotalAdsWatch", "SpinWheelTime", "TCP_CommomCount",
        "TCP_PremiumCount", "ShowDailyCount", "AdsLeft_Coin", "AdsLeft_Gem", "SaleFighter", "ClaimDaily",
        "ClaimDailyX2", "ShowClaimDailyX2", "ShowRaidBoss", "BuyDaily"};
    EXPECT_EQ(keys, declared);
    ASSERT_FALSE(j["Commissions"].empty());
    EXPECT_EQ(j["Commissions"][0].size(), 3u);
    EXPECT_TRUE(j["Commissions"][0].contains("IsClaimed"));
    EXPECT_EQ(j["Tasks"][0].begin().key(), "Id");
}

TEST_F(DailySaveTest, TheDayStampIsOnDiskWithTheRecord) {
    Launch();
    AdvanceDays(1);
    Relaunch();
    // The test itself never calls Save after the relaunch, so the launch must have flushed the
    // store. A stamp left in memory could be lost, and the next start would then see a new day
    // again.
    EXPECT_FALSE(Prefs().HasUnsavedChanges()) << "the new day's stamp must reach storage with the new record";
    EXPECT_FALSE(Tovrin::Collection::TimeSystem::IsPassDay());
}

TEST_F(DailySaveTest, EightCommissionsOfDistinctKindsFromThePools) {
    const DailyCommissionData& data = *DailyCommissionData::Checked();
    const std::set<int> pools[] = {Kinds(data.randomQuest1), Kinds(data.randomQuest2), Kinds(data.randomQuest3),
                                   Kinds(data.randomQuest4)};
    // The draw takes one kind from each of the first three pools and five from the fourth: 1 + 1 +
    // 1 + 5 = 8.
    const int perPool[] = {1, 1, 1, 5};
    std::set<int> seen;
    Launch();
    for (int day = 0; day < 120; ++day) {
        SCOPED_TRACE(day);
        AdvanceDays(1);
        Relaunch();
        ASSERT_EQ(Daily()->TotalDaily(), 8);
        std::set<int> today;
        int fromPool[4] = {0, 0, 0, 0};
        for (int i = 0; i < 8; ++i) {
            const int kind = static_cast<int>(Daily()->GetCommission(i)->Type);
            EXPECT_TRUE(today.insert(kind).second) << "kind " << kind << " drawn twice";
            // A kind that sat in two pools would be counted for both, so the exact counts below
            // also rely on the authored pools being disjoint.
            for (int p = 0; p < 4; ++p) fromPool[p] += pools[p].count(kind) ? 1 : 0;
            seen.insert(kind);
        }
        for (int p = 0; p < 4; ++p) EXPECT_EQ(fromPool[p], perPool[p]) << "pool " << p + 1;
        EXPECT_EQ(Daily()->data().Tasks.size(), static_cast<size_t>(data.TargetCount()));
    }
    // Comparing with the union works both ways: no pooled kind stays undrawn over the 120 days,
    // and no kind from outside the pools appears.
    std::set<int> pooled;
    for (const auto& p : pools) pooled.insert(p.begin(), p.end());
    EXPECT_EQ(seen, pooled) << "every pooled kind turns up over the days";
}

TEST_F(DailySaveTest, OverlappingPoolsNeverHandOutAKindTwice) {
    DailyCommissionData data;
    for (int k = 0; k < 17; ++k) {
        Game::Data::DailyCommissionInfo info;
        info.Id = k;
        info.Type = static_cast<DailyCommissionType>(k);
        data.listInfo.push_back(info);
    }
    // The overlaps leave one possible result. Pools 1 and 2 use up 12 and 13, so pool 3 can only
    // give 7, and pool 4 is left with exactly the five it must supply: 8, 10, 14, 15 and 16. A
    // draw that ignored earlier picks would soon repeat a kind.
    data.randomQuest1 = Pool({13, 12});
    data.randomQuest2 = Pool({13, 12});
    data.randomQuest3 = Pool({13, 7, 12});
    data.randomQuest4 = Pool({7, 8, 10, 13, 14, 15, 16});
    const std::vector<std::string> problems = data.Problems();
    EXPECT_FALSE(problems.empty()) << "the overlaps are reported at load";
    Launch();
    for (int draw = 0; draw < 200; ++draw) {
        std::vector<int> kinds = data.GetRandomDaily();
        ASSERT_EQ(kinds.size(), 8u);
        // Sorting puts equal kinds side by side, which adjacent_find needs to see a repeat.
        std::sort(kinds.begin(), kinds.end());
        EXPECT_EQ(std::adjacent_find(kinds.begin(), kinds.end()), kinds.end()) << "a kind drawn twice";
    }
}

TEST_F(DailySaveTest, AuthoredCatalogueHasSeventeenKindsAndNoProblems) {
    const DailyCommissionData& data = *DailyCommissionData::Checked();
    EXPECT_EQ(data.Count(), 17);
    EXPECT_TRUE(data.Problems().empty());
    for (int k = 0; k < 17; ++k) {
        const auto type = static_cast<DailyCommissionType>(k);
        // Position and kind value coincide for 0 to 16, so a lookup by either must reach the same
        // entry.
        EXPECT_EQ(data.Get(type)->Type, type);
        EXPECT_EQ(data.GetType(k), type);
        EXPECT_NE(data.GetTerm(type), "");
        EXPECT_GT(data.Get(type)->Target, 0);
    }
}

TEST_F(DailySaveTest, AStraySavesObjectLeavesTheStoreUntouched) {
    auto snapshot = [] {
        std::map<std::string, std::string> values;
        for (const std::string& key : Prefs().Keys()) {
            // Reads each key both as a string and as an integer, so a change to a value of either
            // type alters the snapshot.
            values[key] = Prefs().GetString(key) + "|" + std::to_string(Prefs().GetInt(key));
        }
        return values;
    };
    Launch();
    Game::Save::DailySave* first = Daily();
    AdvanceDays(1);
    // Flushing first gives a clean starting point, so unsaved changes found later must come from
    // the stray object. The day has already moved on, which means a rollover is due when that
    // object is created.
    Prefs().Save();
    const auto before = snapshot();

    sky::GameObject* stray = Game::Save::CreateSaveObject();
    EXPECT_EQ(snapshot(), before) << "a new day, yet the stray copy neither wipes nor redraws";
    // Writes through three different saves on the stray object, since each of them has to stay
    // away from the store.
    stray->GetComponent<Game::Save::DailySave>()->SetClaimDaily(true);
    stray->GetComponent<Game::Save::EndlessSave>()->SetTicket(99);
    stray->GetComponent<Game::Save::PlayerSave>()->Currency_Earn(Game::Data::CurrencyType::Coin, 5, "Test");
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
    Step(1);
    EXPECT_EQ(Daily(), first) << "the first saves object stays the registered one";
    EXPECT_TRUE(LogContains("leaving the daily record alone"));
}

TEST_F(DailySaveTest, TheRaidBossIsDrawnFromTheBossCatalogue) {
    const Game::Data::BossData* bosses = Game::Data::BossData::Asset.Value();
    ASSERT_NE(bosses, nullptr) << "the boss catalogue asset is missing";
    Launch();
    // The catalogue gives ids as floats while the save returns an int, hence the cast in the
    // search below.
    const std::vector<float> ids = bosses->AllBossId();
    std::set<int> drawn;
    for (int day = 0; day < 400; ++day) {
        AdvanceDays(1);
        Relaunch();
        const int id = Daily()->RaidBossId();
        EXPECT_NE(std::find(ids.begin(), ids.end(), static_cast<float>(id)), ids.end()) << id;
        drawn.insert(id);
    }
    // The set drops repeated ids before counting. As each drawn id was found in the catalogue,
    // equal sizes mean that none was missed.
    EXPECT_EQ(drawn.size(), std::set<float>(ids.begin(), ids.end()).size()) << "every boss gets its day";
}

TEST_F(DailySaveTest, FreeSpinsGrowWithTheVipBenefit) {
    const Game::Data::VipData* vip = Game::Data::VipData::Asset.Value();
    ASSERT_NE(vip, nullptr);
    Launch();
    for (int level = 0; level < vip->Count(); ++level) {
        SCOPED_TRACE(level);
        // The level is set before the day turns, so that the new day's record is made with it.
        Player()->Vip_SetValue(level);
        AdvanceDays(1);
        Relaunch();
        float benefit = 0.0f;
        for (const auto& b : vip->GetInfo(level)->Benefits) {
            if (b.Type == Game::Data::VipBenefitType::MoreSpinWheel) {
                benefit = b.Value;
                // Only the first matching benefit counts. Its value is cut to an integer and added
                // to the one basic spin, so a benefit of 2 would give 3.
                break;
            }
        }
        EXPECT_EQ(Daily()->SpineWheelTime(), 1 + static_cast<int>(benefit));
    }
    EXPECT_GT(Daily()->SpineWheelTime(), 1) << "the top level gives extra spins";
}

TEST_F(DailySaveTest, MilestonesCountClaimedCommissionsOnly) {
    Launch();
    // A milestone's Id is also the number of claimed commissions it asks for. The bounds below
    // keep the loop within the eight commissions of the day.
    const int milestone = Daily()->data().Tasks.at(0).Id;
    ASSERT_GE(milestone, 1);
    ASSERT_LE(milestone, 8);
    for (int i = 0; i < milestone; ++i) {
        const DailyCommissionType kind = Daily()->GetCommission(i)->Type;
        Daily()->UpdateCommissionProgress(kind, 1000);
        // Checked between completion and claim. On the last pass enough commissions are complete,
        // but one is still unclaimed, so the milestone must stay closed.
        EXPECT_FALSE(Daily()->IsThisTaskEnough(milestone)) << "completed is not claimed";
        Daily()->ClaimCommission(kind);
    }
    EXPECT_EQ(Daily()->TotalTaskDone(), milestone);
    EXPECT_TRUE(Daily()->IsThisTaskEnough(milestone));
    EXPECT_FALSE(Daily()->IsThisTaskClaimed(milestone));
    Daily()->ClaimCommissionTask(milestone);
    EXPECT_TRUE(Daily()->IsThisTaskClaimed(milestone));
    EXPECT_TRUE(StoredRecord<DailySaveData>(DailySave::SAVE_DAILY_V2).Tasks.at(0).IsClaimed);
    EXPECT_FALSE(Daily()->IsThisTaskClaimed(milestone + 100)) << "no such milestone";
}

TEST_F(DailySaveTest, ProgressOnAKindNotDrawnTodayStoresNothing) {
    Launch();
    std::set<int> today;
    for (int i = 0; i < Daily()->TotalDaily(); ++i) today.insert(static_cast<int>(Daily()->GetCommission(i)->Type));
    // Finds the smallest kind not drawn today. Eight distinct kinds cannot cover 0 to 8, so the
    // search stops at 8 at the latest.
    int absent = 0;
    while (today.count(absent)) ++absent;
    // Clears the unsaved state first, so that the check after the update sees only what the update
    // did.
    Prefs().Save();
    Daily()->UpdateCommissionProgress(static_cast<DailyCommissionType>(absent), 5);
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
    EXPECT_FALSE(Daily()->HasThisCommission(static_cast<DailyCommissionType>(absent)));
    EXPECT_EQ(Daily()->GetCommission(static_cast<DailyCommissionType>(absent)), nullptr);
    // This is the lookup by position. The last valid index is 7, and one past it gives null.
    EXPECT_EQ(Daily()->GetCommission(8), nullptr);
}
