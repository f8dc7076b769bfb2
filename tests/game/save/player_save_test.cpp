/*
 * Follows the player record from its creation out of the authored default, through loading and
 * repair of older or damaged shapes, to the operations for currency, gifts, levels, dates and box
 * ads. A typical test launches the saves, acts through Player(), and compares the live values with
 * what StoredRecord reads back from the preferences. Text meant to be loaded has to be stored
 * before the launch. Writing through data() changes only the live record until some call saves it.
 * For currency calls, one shared event list gathers telemetry, title refreshes, popups and
 * callbacks, so that their order can be checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/SceneManager.h"
#include "game/data/LuckyBoxData.h"
#include "game/data/TempLevelData.h"
#include "game/save/SaveLinks.h"
#include "game/services/LogManager.h"
#include "game/ui/popup/PopupManager.h"
#include "tests/game/save/save_fixture.h"

using Game::Data::AchievementType;
using Game::Data::CurrencyType;
using Game::Data::DifficultType;
using Game::Data::FighterType;
using Game::Data::ItemType;
using Game::Save::AchievementSave;
using Game::Save::DifficultStateSave;
using Game::Save::FighterSave;
using Game::Save::ItemSave;
using Game::Save::NewPlayerData;
using Game::Save::PlayerDataSave;
using Game::Save::PlayerSave;

namespace {

// Falls back silently to an empty record when the asset is missing. The fixture's SetUp reports
// that case.
const PlayerDataSave& Authored() {
    static const PlayerDataSave empty;
    const NewPlayerData* authored = NewPlayerData::Asset.Value();
    return authored != nullptr ? authored->newData : empty;
}

// Keeps the list's own order, so one comparison with Iota catches a missing, repeated or misplaced
// id.
std::vector<int> Ids(const std::vector<DifficultStateSave>& list) {
    std::vector<int> ids;
    for (const auto& e : list) ids.push_back(e.Id);
    return ids;
}

// Iota(3) gives 0, 1, 2, and a count of 0 gives an empty list.
std::vector<int> Iota(int count) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) ids.push_back(i);
    return ids;
}

// Builds entries from id and state pairs exactly as given, without sorting or checking, so a test
// can make misplaced, repeated or negative ids.
std::vector<DifficultStateSave> Progress(std::initializer_list<std::pair<int, int>> entries) {
    std::vector<DifficultStateSave> list;
    for (auto [id, state] : entries) list.emplace_back(id, state);
    return list;
}

class PlayerSaveTest : public savetest::SaveTest {
protected:
    // Stops the test before its body runs; with the empty fallback record, many comparisons below
    // would be between empty lists and prove nothing.
    void SetUp() override {
        SaveTest::SetUp();
        ASSERT_NE(NewPlayerData::Asset.Value(), nullptr) << "the default player record asset is missing";
    }
};

}  // namespace

// The whole stored text is compared, so field order and number format count as well as values.
// Only the two dates differ from the authored record.
TEST_F(PlayerSaveTest, FirstStartWritesTheDefaultRecordAndTheSaleStart) {
    ASSERT_FALSE(Prefs().HasKey(PlayerSave::SAVE_KEY));
    Launch();
    PlayerDataSave expected = Authored();
    // Dates are stored month first: this is 7 March 2026 at 10:00, the time the test clock starts
    // at.
    expected.FirstPlayTime = "03/07/2026 10:00:00";
    expected.PlayEndlessDate = "03/07/2026 00:00:00";  // the endless save's first allowance
    EXPECT_EQ(Stored(PlayerSave::SAVE_KEY), sky::Json::Write(expected));
    EXPECT_EQ(Player()->Coin(), Authored().Coin);
}

TEST_F(PlayerSaveTest, SecondStartLoadsTheStoredRecord) {
    Launch();
    Player()->Currency_Earn(CurrencyType::Coin, 777, "Test");
    // Without this flag the relaunch would take the first fighter's upgrades away again, and both
    // the text comparison and the PowerLV check would fail.
    Player()->SetTutorialUpgrade(true);
    Player()->Fighter_Upgrade(FighterType::Fighter1, 2, 1, 0);
    const std::string before = Stored(PlayerSave::SAVE_KEY);
    Relaunch();
    EXPECT_EQ(Stored(PlayerSave::SAVE_KEY), before);
    EXPECT_EQ(Player()->Coin(), Authored().Coin + 777);
    EXPECT_EQ(Player()->Fighter_Get(FighterType::Fighter1).PowerLV, 2);
}

TEST_F(PlayerSaveTest, AnUnreadableRecordIsKeptAsideAndAFreshOneStarts) {
    // The text breaks off after a comma, so it cannot be parsed at all, unlike a record that
    // merely lacks fields.
    Prefs().SetString(PlayerSave::SAVE_KEY, "{\"Coin\":12,");
    Launch();
    EXPECT_EQ(Player()->Coin(), Authored().Coin);
    EXPECT_EQ(Prefs().GetString(std::string(PlayerSave::SAVE_KEY) + ".corrupt"), "{\"Coin\":12,");
    // The level count shows that a full record has replaced the broken text under the main key.
    EXPECT_EQ(StoredRecord<PlayerDataSave>(PlayerSave::SAVE_KEY).Levels.size(), Authored().Levels.size());
}

TEST_F(PlayerSaveTest, AnEmptyStoredRecordCountsAsNoneForEverySave) {
    using Game::Save::DailySave;
    using Game::Save::EndlessSave;
    struct Case {
        const char* key;
        // Called after the relaunch. The probes look up the save at that moment, so they never
        // hold one from before it.
        std::function<bool()> fresh;
    };
    const Case cases[] = {
        {PlayerSave::SAVE_KEY, [] { return Player()->Coin() == Authored().Coin; }},
        {DailySave::SAVE_DAILY_V2, [] { return Daily()->TotalDaily() == 8; }},
        {EndlessSave::KEY_SAVE, [] { return Endless()->FreeTurn() == EndlessSave::maxFreeTurn; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Prefs().DeleteAll();
        // The key is there (as a null record leaves it) but holds no record.
        Prefs().SetString(c.key, "");
        ASSERT_TRUE(Prefs().HasKey(c.key));
        Relaunch();
        EXPECT_TRUE(c.fresh()) << "the save starts from a new record";
        EXPECT_FALSE(Stored(c.key).empty()) << "and stores it";
        EXPECT_FALSE(Prefs().HasKey(std::string(c.key) + ".corrupt")) << "an empty text is not damage";
    }
}

TEST_F(PlayerSaveTest, AuthoredDefaultRecordCoversEveryListTheGameReads) {
    const PlayerDataSave& d = Authored();
    // A fighter's place in the list has to equal its type number.
    for (int i = 0; i < PlayerDataSave::kFighterCount; ++i) {
        EXPECT_EQ(static_cast<int>(d.Fighters[static_cast<size_t>(i)].Type), i);
    }
    EXPECT_TRUE(d.Fighters[0].IsUnlocked) << "a new player owns the first fighter";
    const Game::Data::TempLevelData* campaign =
        Game::Data::TempLevelData::Load(Game::Data::TempLevelData::kCampaignPath);
    ASSERT_NE(campaign, nullptr);
    // The level ids have to run from 0 without gaps and end where the campaign does, so adding a
    // campaign level means adding an authored entry too.
    EXPECT_EQ(Ids(d.Levels), Iota(campaign->Count())) << "one entry per campaign level";
    EXPECT_EQ(Ids(d.Bosses), Iota(PlayerSave::kBossCount));
    ASSERT_EQ(static_cast<int>(d.Achievements.size()), Game::Data::kAchievementTypeCount);
    for (int t = 0; t < Game::Data::kAchievementTypeCount; ++t) {
        EXPECT_EQ(static_cast<int>(d.Achievements[static_cast<size_t>(t)].Type), t);
    }
    std::vector<ItemType> needed = {ItemType::B, ItemType::P, ItemType::Heart, ItemType::Rocket, ItemType::Shield};
    // Walks the enum by number, so each kind from Fighter1 to BoxUnique needs an authored item,
    // including a kind added between them later.
    for (int t = static_cast<int>(ItemType::Fighter1); t <= static_cast<int>(ItemType::BoxUnique); ++t) {
        needed.push_back(static_cast<ItemType>(t));
    }
    for (ItemType t : needed) {
        int entries = 0;
        // Counts matches instead of stopping at the first, so a repeated kind fails just as a
        // missing one does.
        for (const ItemSave& item : d.Items) entries += item.Type == t ? 1 : 0;
        EXPECT_EQ(entries, 1) << "item kind " << static_cast<int>(t);
    }
    // Each box's counter counts rewarded ads down to 0, where the box opens and the counter
    // refills; a counter that starts at 0 would go negative and the box would never open.
    const Game::Data::LuckyBoxData* boxes = Game::Data::LuckyBoxData::Asset.Value();
    ASSERT_NE(boxes, nullptr);
    for (const auto& box : boxes->listInfo) {
        // Box kinds start at 30, so kinds 30 to 34 map to slots 0 to 4. A kind below 30 would turn
        // into a huge index in the cast.
        EXPECT_EQ(d.LuckyBoxAds[static_cast<size_t>(static_cast<int>(box.Type) - 30)], box.AdsRequire)
            << "ad counter of box " << box.Id;
    }
}

TEST_F(PlayerSaveTest, TheSavesObjectOutlivesASceneLoad) {
    Launch();
    PlayerSave* player = Player();
    Game::Save::DailySave* daily = Daily();
    // The three saves share one object, so its survival covers all of them.
    ASSERT_EQ(player->gameObject(), daily->gameObject());
    ASSERT_EQ(player->gameObject(), Endless()->gameObject());
    sky::SceneManager::Get().RegisterScene("HomeScene", 1, [] { sky::GameObject::Create("Menu"); });
    sky::SceneManager::Get().LoadScene("HomeScene");
    // Gives the load some frames to finish. The scene name is asserted next, because the pointer
    // checks would also pass if the load had never happened.
    Step(3);
    ASSERT_EQ(sky::SceneManager::Get().ActiveSceneName(), "HomeScene");
    // Comparing pointers shows that the same instance is still there, not a new one loaded from
    // the same record.
    EXPECT_EQ(Player(), player);
    EXPECT_EQ(Daily(), daily);
}

// Both fighters get the same upgrade and the tutorial flag stays unset. The second fighter is the
// control: it keeps level 3 while the first goes back to 0.
TEST_F(PlayerSaveTest, FirstFighterLosesItsUpgradesUntilTheUpgradeTutorialIsDone) {
    Launch();
    Player()->Fighter_Upgrade(FighterType::Fighter1, 3, 2, 0);
    Player()->Fighter_Upgrade(FighterType::Fighter2, 3, 2, 0);
    Relaunch();
    EXPECT_EQ(Player()->Fighter_Get(FighterType::Fighter1).PowerLV, 0);
    EXPECT_EQ(Player()->Fighter_Get(FighterType::Fighter1).BulletLV, 0);
    EXPECT_EQ(Player()->Fighter_Get(FighterType::Fighter2).PowerLV, 3);
    // The reset has to reach the stored record as well, not just the live one.
    EXPECT_EQ(StoredRecord<PlayerDataSave>(PlayerSave::SAVE_KEY).Fighters[0].PowerLV, 0);
}

// Almost every field gets a value unlike its default, so one left out of reading or writing shows
// up. The written text is then pinned down to the order of its keys.
TEST_F(PlayerSaveTest, RecordRoundTripsFieldForFieldInDeclaredOrder) {
    PlayerDataSave r;
    r.Coin = 1;
    r.Gem = 2;
    r.Vip = 3;
    r.VipPoint = 4;
    r.RemoveAds = r.X2Coin = r.BuyStarter = r.BuyGreat = r.BuySuper = true;
    r.BuyDonate = r.BuyGoodhearted = r.BuyKindness = true;
    // Fighter i gets the numbers i + 1 to i + 5, so swapped fields show. HasOutfit is true for
    // even i and IsOutfit for multiples of 3: fighter 0 has 1, 2, 3, 4, 5 and all flags set, while
    // fighter 1 has both of those off.
    for (int i = 0; i < 7; ++i) {
        r.Fighters[static_cast<size_t>(i)] =
            FighterSave(static_cast<FighterType>(i), i + 1, i + 2, i + 3, i + 4, i + 5, true, i % 2 == 0, true, i % 3 == 0);
    }
    r.Items = {ItemSave(ItemType::B, 5), ItemSave(ItemType::BoxMystic, 1)};
    r.Levels = Progress({{0, 3}, {1, 1}});
    r.Bosses = Progress({{0, 2}});
    r.Achievements = {AchievementSave(AchievementType::KillBoss, 2, 40)};
    r.TutorialMoveFighter = r.TutorialPlay = r.TutorialUpgrade = true;
    r.TutorialReplay = r.TutorialNextlevel = r.TutorialRevival = true;
    r.LuckyBoxAds = {1, 2, 3, 4, 5};
    r.ClaimMoreGifts = {true, false, true, false};
    r.TotalAdsWatch = 6;
    r.DailyCount = 7;
    r.OpenTransformPackCount = 8;
    r.MonthlyPassDateBuy = "04/06/2026 00:00:00";
    r.MonthlyPassDateClaim = "03/07/2026 00:00:00";
    r.FirstPlayTime = "03/01/2026 09:30:15";
    r.PlayEndlessDate = "03/06/2026 00:00:00";

    const std::string text = sky::Json::Write(r);
    PlayerDataSave back;
    ASSERT_TRUE(sky::Json::Read(text, back));
    // Compares the second writing with the first, which covers each written field without needing
    // an equality operator on the record.
    EXPECT_EQ(sky::Json::Write(back), text);

    sky::JsonValue j;
    ASSERT_TRUE(sky::Json::Parse(text, j));
    std::vector<std::string> keys;
    // Iteration gives the keys in the order they were written, not sorted, so the list can be held
    // against the declared order.
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    const std::vector<std::string> declared = {
        "Coin", "Gem", "Vip", "VipPoint", "RemoveAds", "X2Coin", "BuyStarter", "BuyGreat", "BuySuper", "BuyDonate",
        "BuyGoodhearted", "BuyKindness", "Fighters", "Items", "Levels", "Bosses", "Achievements",
        "TutorialMoveFighter", "TutorialPlay", "TutorialUpgrade", "TutorialReplay", "TutorialNextlevel",
        "TutorialRevival", "LuckyBoxAds", "ClaimMoreGifts", "TotalAdsWatch", "DailyCount", "OpenTransformPackCount",
        "MonthlyPassDateBuy", "MonthlyPassDateClaim", "FirstPlayTime", "PlayEndlessDate"};
    EXPECT_EQ(keys, declared);
    // Pins one nested entry to its exact text: enums are stored as plain numbers and flags as true
    // or false. Renumbering an enum would change what stored records mean.
    EXPECT_EQ(j["Fighters"][0].dump(),
              R"({"Type":0,"PowerLV":1,"BulletLV":2,"TransformLV":3,"PowerAdsLeft":4,"BulletAdsLeft":5,)"
              R"("IsUnlocked":true,"HasOutfit":true,"HasTransform":true,"IsOutfit":true})");
    EXPECT_EQ(j["Achievements"][0].dump(), R"({"Type":4,"TargetNode":2,"Value":40})");
}

// The rebuilt list has exactly one entry per boss id, in order. A stored state follows its id, not
// its position, and ids the stored list lacks start at 0.
TEST_F(PlayerSaveTest, BossListsOfAnyShapeAreRebuiltByIdKeepingStates) {
    struct Case {
        const char* name;
        std::vector<DifficultStateSave> bosses;
        std::vector<std::pair<int, int>> keptStates;  // id, state after migration
    };
    std::vector<DifficultStateSave> fifteen;
    // The states repeat 0, 1, 2, 3, so boss 3 has 3 and boss 14 has 2, which are the values the
    // cases look for.
    for (int id = 0; id < 15; ++id) fifteen.emplace_back(id, id % 4);
    std::vector<DifficultStateSave> sixteen = fifteen;
    // Boss 15 is a real entry here with state 2, so a repair that always appended its own 15 would
    // repeat it or lose the state.
    sixteen.emplace_back(15, 2);
    // In the last row id 2 comes twice, with 3 and then 1, and 3 is kept. Id 1 is absent and gets
    // 0, while 40 and -1 lie outside the boss range and are dropped.
    const std::vector<Case> cases = {
        {"fifteen bosses of an older build", fifteen, {{0, 0}, {3, 3}, {14, 2}, {15, 0}, {29, 0}}},
        {"no bosses at all", {}, {{0, 0}, {29, 0}}},
        {"sixteen bosses, not a duplicate 15", sixteen, {{14, 2}, {15, 2}, {16, 0}}},
        {"misplaced and duplicate ids", Progress({{2, 3}, {0, 1}, {2, 1}, {40, 3}, {-1, 2}}), {{0, 1}, {1, 0}, {2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything but the boss list is authored, so a difference after loading comes from the
        // boss repair.
        PlayerDataSave old = Authored();
        old.Bosses = c.bosses;
        StorePlayerRecord(old);
        Relaunch();
        EXPECT_EQ(Ids(Player()->data().Bosses), Iota(PlayerSave::kBossCount));
        for (auto [id, state] : c.keptStates) EXPECT_EQ(Player()->Boss_Get(id)->State, state) << "boss " << id;
        EXPECT_EQ(Ids(StoredRecord<PlayerDataSave>(PlayerSave::SAVE_KEY).Bosses), Iota(PlayerSave::kBossCount)) << "the migration is saved";
    }
}

// Lists are filled up by id or kind and not by position: stored entries keep their values and only
// what is missing is taken from the default record.
TEST_F(PlayerSaveTest, ShorterListsGainTheMissingEntriesOfTheDefaultRecord) {
    PlayerDataSave old = Authored();
    // These sizes make the resize to 10 a real shortening and keep the index into Items below in
    // range.
    ASSERT_GT(old.Levels.size(), 10u);
    ASSERT_GT(old.Items.size(), 3u);
    ASSERT_GT(old.Achievements.size(), 3u);
    old.Levels.resize(10);
    old.Levels[4].State = 2;
    // The new entry is built from the old list before the assignment replaces it, so reading
    // Items[2] on the right is valid.
    old.Items = {ItemSave(old.Items[2].Type, 9)};
    // This achievement now sits at index 0, where the authored list has another type. Matching by
    // position would hand its progress of 17 to the wrong one.
    old.Achievements = {AchievementSave(AchievementType::KillBossHell, 1, 17)};
    StorePlayerRecord(old);
    Launch();

    const PlayerDataSave& live = Player()->data();
    EXPECT_EQ(Ids(live.Levels), Iota(static_cast<int>(Authored().Levels.size())));
    EXPECT_EQ(Player()->Level_State(4), 2);
    // The equal size shows that the stored item was merged into the list and not added beside an
    // authored entry of the same kind.
    EXPECT_EQ(live.Items.size(), Authored().Items.size());
    EXPECT_EQ(Player()->Item_Amount(old.Items[0].Type), 9) << "a stored amount is never overwritten";
    for (const ItemSave& d : Authored().Items) EXPECT_NE(Player()->Item_Get(d.Type), nullptr);
    EXPECT_EQ(live.Achievements.size(), Authored().Achievements.size());
    EXPECT_EQ(Player()->Achievement_Progess(AchievementType::KillBossHell), 17);
    EXPECT_EQ(Player()->Achievement_Get(AchievementType::KillEnemy)->Type, AchievementType::KillEnemy)
        << "progress must not be credited to another achievement";
}

TEST_F(PlayerSaveTest, ARecordOfAnOlderShapeLoadsWithoutLosingWhatItHolds) {
    // Puts several kinds of mismatch in one text: a string and a number where lists belong, two
    // fighters with most fields absent, two box counters out of five, and an unknown "Retired"
    // field. Coin, the item and the two counters are still usable and have to survive.
    Prefs().SetString(PlayerSave::SAVE_KEY,
                      R"({"Coin":321,"Levels":"none","Bosses":7,"Fighters":[{"Type":0,"PowerLV":4},{"Type":5}],)"
                      R"("Items":[{"Type":4,"Amount":3}],"LuckyBoxAds":[1,2],"Retired":true})");
    Launch();
    EXPECT_EQ(Player()->Coin(), 321);
    EXPECT_EQ(Ids(Player()->data().Levels), Iota(static_cast<int>(Authored().Levels.size())));
    EXPECT_EQ(Ids(Player()->data().Bosses), Iota(PlayerSave::kBossCount));
    // The second stored fighter claims type 5, but its slot decides: slot 1 becomes Fighter2.
    EXPECT_EQ(Player()->Fighter_Get(FighterType::Fighter2).Type, FighterType::Fighter2) << "slot 1 renamed";
    EXPECT_EQ(Player()->Item_Amount(ItemType::B), 3);
    // BoxEpic uses slot 1, so this is the second number of the stored [1,2].
    EXPECT_EQ(Player()->LuckyBox_Ads(ItemType::BoxEpic), 2);
    EXPECT_EQ(Player()->LuckyBox_Ads(ItemType::BoxUnique), Authored().LuckyBoxAds[4])
        << "what the stored list lacks comes from the authored record";
    EXPECT_EQ(Player()->data().Items.size(), Authored().Items.size());
    // The key is spelled out here instead of using SAVE_KEY, so renaming the constant's value
    // would fail this check.
    EXPECT_TRUE(Prefs().HasKey("PlayerSaveData.corrupt")) << "the wrong-typed fields are damage: the text is kept";
}

// The answer is the id of the last level before the first one with state 0, or -1 when level 0
// itself is not passed. States 2, 0, 3, 3 give 0, because the gap at level 1 hides the later
// passes.
TEST_F(PlayerSaveTest, HighestLevelPassedCountsTheUnbrokenRunFromLevelZero) {
    struct Case {
        const char* name;
        std::vector<int> states;
        int expected;
    };
    const std::vector<Case> cases = {
        {"levels 0 and 1 passed", {1, 3, 0, 0}, 1},
        {"level 0 not passed, later ones are", {0, 2, 2, 1}, -1},
        {"every level passed", {1, 1, 2, 3}, 3},
        {"a gap stops the run", {2, 0, 3, 3}, 0},
        {"no levels at all", {}, -1},
    };
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the live list only. Nothing is saved or relaunched between cases, so the list
        // is not filled up again from the default record.
        Player()->data().Levels.clear();
        for (size_t i = 0; i < c.states.size(); ++i) Player()->data().Levels.emplace_back(static_cast<int>(i), c.states[i]);
        EXPECT_EQ(Player()->HighestLevelPassed(), c.expected);
    }
}

// States rank None 0, Normal 1, Hard 2, Hell 3. Without the hacking flag the higher of old and new
// stays, and with it the new one is taken as it is: Normal over state 3 gives 3 without the flag
// and 1 with it.
TEST_F(PlayerSaveTest, LevelStateOnlyRisesUnlessTheDeveloperToolsClearIt) {
    struct Case {
        const char* name;
        int before;
        DifficultType type;
        bool hacking;
        int after;
    };
    const std::vector<Case> cases = {
        {"Normal over Hard keeps Hard", 2, DifficultType::Normal, false, 2},
        {"Hell over Hard raises", 2, DifficultType::Hell, false, 3},
        {"Hard over Hard stays", 2, DifficultType::Hard, false, 2},
        {"Normal on a fresh level passes it", 0, DifficultType::Normal, false, 1},
        {"Hard on a fresh level passes up to Hard", 0, DifficultType::Hard, false, 2},
        {"None without the tools changes nothing", 3, DifficultType::None, false, 3},
        {"None with the tools clears", 3, DifficultType::None, true, 0},
        {"the tools may lower", 3, DifficultType::Normal, true, 1},
    };
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player()->data().Levels[5].State = c.before;
        // Stores the starting state first. A case that changes nothing might write nothing, and
        // the stored check would then see the state left by the previous case.
        Player()->Save();
        Player()->Level_SetState(5, c.type, c.hacking);
        EXPECT_EQ(Player()->Level_State(5), c.after);
        EXPECT_EQ(StoredRecord<PlayerDataSave>(PlayerSave::SAVE_KEY).Levels[5].State, c.after);
    }
    // Level 5 is at state 1 after the last case, yet None does not count as a passed difficulty.
    EXPECT_FALSE(Player()->Level_CheckPassed(5, DifficultType::None));
    // Passing on Hard counts as passing Normal too, but not Hell.
    Player()->Level_SetState(7, DifficultType::Hard, false);
    EXPECT_TRUE(Player()->Level_CheckPassed(7, DifficultType::Normal));
    EXPECT_TRUE(Player()->Level_CheckPassed(7, DifficultType::Hard));
    EXPECT_FALSE(Player()->Level_CheckPassed(7, DifficultType::Hell));
    EXPECT_EQ(Player()->Level_HighestPassed(7), DifficultType::Hard);
    EXPECT_EQ(Player()->Level_HighestPassed(8), DifficultType::Normal);
}

namespace {

// Records the telemetry, title-bar, popup and callback traffic of currency calls in order.
struct CurrencyTrace {
    std::vector<std::string> events;
    // Call this after Launch, with the live save. The handlers keep pointers to this trace and to
    // the save, so the trace must stay where it is and both must outlive any call that reports.
    void Attach(PlayerSave* save) {
        // Reads the balance at the moment the report arrives, so the event itself tells whether
        // the coins had already moved.
        VMNetWork::LogManager::Get().onResource.AddListener([this, save](const VMNetWork::CSResourceLog& r) {
            events.push_back(r.flowType + ":" + r.itemType + ":" + r.currency + ":" + std::to_string(r.amount) +
                             ":L" + std::to_string(r.level) + ":coins " + std::to_string(save->Coin()));
        });
        // This assignment replaces any earlier refresh function, whereas the listeners above and
        // below are added beside others.
        Game::Save::SaveLinks::Get().updateCurrencyTitles = [this] { events.emplace_back("titles"); };
        auto* popups = sky::GameObject::Create("Popups")->AddComponent<Game::UI::Popup::PopupManager>();
        popups->onNotEnoughCurrency.AddListener(
            [this](CurrencyType t) { events.push_back("not enough " + std::to_string(static_cast<int>(t))); });
    }
    // Makes a callback that records its label. The label is captured by value because the callback
    // runs after this call has returned.
    std::function<void()> Mark(std::string what) {
        return [this, what] { events.push_back(what); };
    }
};

}  // namespace

TEST_F(PlayerSaveTest, SpendReportsBeforeTheBalanceChangesThenCallsBack) {
    Launch();
    CurrencyTrace trace;
    trace.Attach(Player());
    Player()->data().Coin = 100;
    // Passing level 0 fixes the level part of the report at L1, so the whole event string can be
    // compared.
    Player()->data().Levels[0].State = 1;
    Player()->Currency_Spend(CurrencyType::Coin, 100, trace.Mark("onCan"), trace.Mark("onCant"), "UpgradeFighter");
    // "coins 100" in the report shows that it went out before the balance dropped. Having exactly
    // the price is enough, and the source name is reported in lower case.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"sink:upgradefighter:coin:100:L1:coins 100", "onCan", "titles"}));
    EXPECT_EQ(Player()->Coin(), 0);
    EXPECT_EQ(StoredRecord<PlayerDataSave>(PlayerSave::SAVE_KEY).Coin, 0);
}

TEST_F(PlayerSaveTest, SpendWithoutEnoughShowsThePopupAndStillSaves) {
    Launch();
    CurrencyTrace trace;
    trace.Attach(Player());
    Player()->data().Coin = 99;
    Player()->Currency_Spend(CurrencyType::Coin, 100, trace.Mark("onCan"), trace.Mark("onCant"), "BuyLuckyBox");
    // The 1 is the number of CurrencyType::Coin. There is no "sink" event, since nothing was
    // spent.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"not enough 1", "onCant", "titles"}));
    // The 99 was put only into the live record, so finding it in the store shows that the refused
    // spend saved.
    EXPECT_EQ(StoredRecord<PlayerDataSave>(PlayerSave::SAVE_KEY).Coin, 99) << "the record is saved in every case";
}

// A refusal differs from a shortage: no popup is shown and the log names it, but onCant and the
// title refresh still happen.
TEST_F(PlayerSaveTest, RefusedSpendsStillCallOnCant) {
    struct Case {
        const char* name;
        CurrencyType type;
        int value;
    };
    const std::vector<Case> cases = {
        {"a currency that is neither coins nor gems", CurrencyType::None, 10},
        {"a negative amount", CurrencyType::Gem, -10},
    };
    Launch();
    CurrencyTrace trace;
    trace.Attach(Player());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.events.clear();
        const int gems = Player()->Gem();
        Player()->Currency_Spend(c.type, c.value, trace.Mark("onCan"), trace.Mark("onCant"), "Revival");
        EXPECT_EQ(trace.events, (std::vector<std::string>{"onCant", "titles"}));
        // Matters for the negative row, where subtracting -10 would have given the player 10 gems.
        EXPECT_EQ(Player()->Gem(), gems);
        EXPECT_TRUE(LogContains("refused to spend"));
    }
}

TEST_F(PlayerSaveTest, EarnAddsSavesRefreshesThenReports) {
    Launch();
    CurrencyTrace trace;
    trace.Attach(Player());
    const int gems = Player()->Gem();
    Player()->Currency_Earn(CurrencyType::Gem, 25, "EarnGemPassWaveEndless");
    EXPECT_EQ(Player()->Gem(), gems + 25);
    EXPECT_EQ(StoredRecord<PlayerDataSave>(PlayerSave::SAVE_KEY).Gem, gems + 25);
    EXPECT_EQ(trace.events[0], "titles");
    // The 38 characters end right after the "L", so the level number and coin balance are left out
    // of the comparison. The same goes for the 25 characters of the gift below.
    EXPECT_EQ(trace.events[1].substr(0, 38), "source:earngempasswaveendless:gem:25:L");

    trace.events.clear();
    Player()->EarnGift(ItemType::Coin, 50);
    ASSERT_EQ(trace.events.size(), 2u);
    EXPECT_EQ(trace.events[1].substr(0, 25), "source:giftreward:coin:50");

    trace.events.clear();
    // A refused earn leaves no trace events at all, not even the title refresh that a refused
    // spend still makes.
    Player()->Currency_Earn(CurrencyType::Gem, -5, "GameVictory");
    EXPECT_TRUE(trace.events.empty());
    EXPECT_EQ(Player()->Gem(), gems + 25);
    EXPECT_TRUE(LogContains("refused to earn"));
}

// For a fighter the amount picks the meaning: 0 unlocks it, while 1 adds an inventory item and
// leaves it locked. For coins and boosters an amount of 0 changes nothing.
TEST_F(PlayerSaveTest, EarnGiftGrantsEachKindOnce) {
    struct Case {
        const char* name;
        ItemType type;
        int value;
        // Takes the save as an argument because the loop relaunches, and a captured one could be
        // the save from before.
        std::function<int(PlayerSave&)> probe;
        int change;
    };
    // Both helpers return a probe that captures its kind by value, since it is called long after
    // the helper has returned.
    auto item = [](ItemType t) { return [t](PlayerSave& s) { return s.Item_Amount(t); }; };
    auto unlocked = [](FighterType f) { return [f](PlayerSave& s) { return s.Fighter_Get(f).IsUnlocked ? 1 : 0; }; };
    const std::vector<Case> cases = {
        {"coins", ItemType::Coin, 50, [](PlayerSave& s) { return s.Coin(); }, 50},
        {"gems", ItemType::Gem, 5, [](PlayerSave& s) { return s.Gem(); }, 5},
        {"VIP points", ItemType::VipPoint, 30, [](PlayerSave& s) { return s.VipPoint(); }, 30},
        {"sweeps go to the endless record", ItemType::EndlessSweep, 2,
         [](PlayerSave& s) { return s.ENDLESS()->Sweep(); }, 2},
        {"tickets go to the endless record", ItemType::EndlessTicket, 3,
         [](PlayerSave& s) { return s.ENDLESS()->Ticket(); }, 3},
        {"a booster", ItemType::B, 4, item(ItemType::B), 4},
        {"fighter 4 with amount 0 unlocks it", ItemType::Fighter4, 0, unlocked(FighterType::Fighter4), 1},
        {"fighter 2 with amount 0 unlocks it too", ItemType::Fighter2, 0, unlocked(FighterType::Fighter2), 1},
        {"fighter 7 with amount 0 unlocks it too", ItemType::Fighter7, 0, unlocked(FighterType::Fighter7), 1},
        {"fighter 4 with an amount is an inventory item", ItemType::Fighter4, 1, item(ItemType::Fighter4), 1},
        {"fighter 4 with an amount does not unlock", ItemType::Fighter4, 1, unlocked(FighterType::Fighter4), 0},
        {"zero coins change nothing", ItemType::Coin, 0, [](PlayerSave& s) { return s.Coin(); }, 0},
        {"a zero booster changes nothing", ItemType::Shield, 0, item(ItemType::Shield), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs().DeleteAll();
        Relaunch();
        // Taken from a freshly authored start, so the change is what this one grant did. The same
        // number still serves after the second relaunch, which shows that the grant was read back
        // from the store.
        const int before = c.probe(*Player());
        Player()->EarnGift(c.type, c.value);
        EXPECT_EQ(c.probe(*Player()) - before, c.change);
        Relaunch();
        EXPECT_EQ(c.probe(*Player()) - before, c.change) << "the grant is stored";
    }
}

TEST_F(PlayerSaveTest, EarnGiftsShowsAllItemsInOnePopup) {
    Launch();
    auto* popups = sky::GameObject::Create("Popups")->AddComponent<Game::UI::Popup::PopupManager>();
    std::vector<std::vector<Game::Data::ItemValue>> shown;
    popups->onShowRewards.AddListener([&shown](const std::vector<Game::Data::ItemValue>& items) { shown.push_back(items); });
    const std::vector<Game::Data::ItemValue> rewards = {{ItemType::Coin, 100}, {ItemType::P, 2}};
    const int coins = Player()->Coin();
    // The flag decides only about the popup. Both calls grant 100 coins, which gives the 200
    // below, but just the first one shows the rewards.
    Player()->EarnGifts(rewards, true);
    Player()->EarnGifts(rewards, false);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], rewards);
    EXPECT_EQ(Player()->Coin(), coins + 200);
}

TEST_F(PlayerSaveTest, DailyCountWrapsAfterTheLastDayOfTheCycle) {
    struct Case {
        int written;
        int stored;
    };
    // The cycle has 28 days, counted from 0 to 27. Anything outside goes to 0 and is not taken
    // modulo 28: 40 becomes 0, not 12, and -1 becomes 0 as well.
    const std::vector<Case> cases = {{0, 0}, {27, 27}, {28, 0}, {40, 0}, {-1, 0}};
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        Player()->SetDailyCount(c.written);
        EXPECT_EQ(Player()->DailyCount(), c.stored);
        EXPECT_EQ(StoredRecord<PlayerDataSave>(PlayerSave::SAVE_KEY).DailyCount, c.stored);
    }
}

TEST_F(PlayerSaveTest, MonthlyPassRunsThirtyDaysFromTheDayBought) {
    Launch();
    EXPECT_FALSE(Player()->HasMonthlyPass()) << "never bought";
    EXPECT_FALSE(Player()->IsClaimedMonthlyPass()) << "never claimed";

    // Despite its name the field holds the day the pass ends, so the caller adds the 30 days: 7
    // March 10:00 becomes 6 April, stored without the time of day.
    Player()->SetMonthlyPassDateBuy(Game::Save::PlayerSave::Instance()->SaleFighterTime().AddDays(30));
    EXPECT_EQ(StoredRecord<PlayerDataSave>(PlayerSave::SAVE_KEY).MonthlyPassDateBuy, "04/06/2026 00:00:00") << "only the day is stored";
    Player()->SetMonthlyPassDateClaim(Player()->SaleFighterTime());
    EXPECT_TRUE(Player()->IsClaimedMonthlyPass());

    struct Case {
        int day;
        bool running;
    };
    // Day 29 is 5 April and still runs, even at 23:00. Day 30 is 6 April, the stored date, and the
    // pass is over.
    for (const Case& c : std::vector<Case>{{0, true}, {29, true}, {30, false}}) {
        SCOPED_TRACE(c.day);
        // AdvanceDays moves on from the present clock, so each case first goes back to 7 March.
        SetClock(2026, 3, 7, 23);
        AdvanceDays(c.day);
        EXPECT_EQ(Player()->HasMonthlyPass(), c.running);
    }
    // The last case left the clock on 6 April, and 29 days back is 8 March, one day after the
    // claim.
    AdvanceDays(-29);
    EXPECT_FALSE(Player()->IsClaimedMonthlyPass()) << "claimed yesterday";
}

TEST_F(PlayerSaveTest, UnreadableDatesReadAsUnset) {
    Launch();
    // Set in the live record after the launch, so the readers themselves have to cope with the bad
    // text. The second date has the right form but an impossible month, day and hour.
    Player()->data().MonthlyPassDateBuy = "not a date";
    Player()->data().PlayEndlessDate = "13/45/2026 99:00:00";
    Player()->data().FirstPlayTime = "yesterday";
    EXPECT_FALSE(Player()->HasMonthlyPass());
    // An unreadable endless date reads as the day before the clock's, and an unreadable first play
    // time reads as the present time.
    EXPECT_EQ(Player()->PlayEndlessDate().ToString(), "03/06/2026 00:00:00");
    EXPECT_EQ(Player()->SaleFighterTime().ToString(), "03/07/2026 10:00:00");
}

TEST_F(PlayerSaveTest, LuckyBoxAdsSlotsFollowTheBoxKind) {
    struct Case {
        ItemType type;
        size_t slot;
    };
    // A kind that is not a box, such as Coin, falls back to slot 0 and so shares the counter of
    // BoxNormal.
    const std::vector<Case> cases = {{ItemType::BoxNormal, 0}, {ItemType::BoxEpic, 1}, {ItemType::BoxUnique, 4},
                                     {ItemType::Coin, 0}};
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const int before = Player()->data().LuckyBoxAds[c.slot];
        // Despite its name this call adds to the counter: setting 2 on a counter of 3 gives 5. The
        // start is read again for each case, since the Coin row works on the slot that BoxNormal
        // has already raised.
        Player()->LuckyBox_SetAds(c.type, 2);
        EXPECT_EQ(Player()->data().LuckyBoxAds[c.slot], before + 2);
        EXPECT_EQ(Player()->LuckyBox_Ads(c.type), before + 2);
    }
}

TEST_F(PlayerSaveTest, OutOfRangeLookupsFallBackQuietly) {
    Launch();
    EXPECT_EQ(Player()->Level_Get(100000), nullptr);
    EXPECT_EQ(Player()->Level_State(-1), 0);
    // Boss ids run from 0 to 29, so 30 is the first one past the end. GiftState(4) below is
    // likewise one past its four flags.
    EXPECT_FALSE(Player()->Boss_CheckPassed(30, DifficultType::Normal));
    // Compares addresses: an unknown fighter gets the very object of the first one, so writing
    // through that reference would change Fighter1.
    EXPECT_EQ(&Player()->Fighter_Get(static_cast<FighterType>(9)), &Player()->Fighter_Get(FighterType::Fighter1));
    EXPECT_FALSE(Player()->GiftState(4));
    // Neither this call nor the unlock after it has a valid target, and both have to return
    // without touching memory outside the lists. Only the level's message is looked for in the
    // log.
    Player()->Level_SetState(100000, DifficultType::Hell, false);
    Player()->Fighter_Unlock(static_cast<FighterType>(-1), true);
    EXPECT_TRUE(LogContains("no campaign level 100000"));
}
