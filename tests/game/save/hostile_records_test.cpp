/*
 * Stores hostile or extreme text under the save keys, launches the saves on it, and checks three
 * things: what the game then holds, what is written back, and what is kept under the key with
 * ".corrupt" added. The record is read at launch, so a test has to store its text first and then
 * call Launch or Relaunch. Tests that loop over stored texts wipe the preferences between cases.
 * The second fixture swaps in a store backed by a file in a temporary directory and measures
 * launches and grants by the change in its commit count.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/data/ItemType.h"
#include "game/data/ItemValue.h"
#include "game/save/SaveFunction.h"
#include "game/services/NetManager.h"
#include "tests/game/save/save_fixture.h"

// What the saves do with stored text nobody of ours wrote: numbers out of range, records that are
// not ours, NUL bytes, byte-order marks, oversized fields; and what a reward costs in flushes.

using Game::Data::CurrencyType;
using Game::Data::FighterType;
using Game::Data::ItemType;
using Game::Data::ItemValue;
using Game::Save::DailySave;
using Game::Save::EndlessSave;
using Game::Save::NewPlayerData;
using Game::Save::PlayerDataSave;
using Game::Save::PlayerSave;
using namespace std::string_literals;

namespace {

namespace fs = std::filesystem;

// Normally returns the asset's own record, so a test that wants to alter it takes a copy first.
// With no asset the expectation fails and the static empty record keeps the reference valid.
const PlayerDataSave& Authored() {
    const NewPlayerData* authored = NewPlayerData::Asset.Value();
    EXPECT_NE(authored, nullptr);
    static const PlayerDataSave empty;
    return authored != nullptr ? authored->newData : empty;
}

// Callers pass c_str() of the returned temporary straight into Stored, which is valid because the
// temporary lives to the end of that full expression.
std::string Corrupt(const char* key) { return std::string(key) + ".corrupt"; }

class HostileRecordsTest : public savetest::SaveTest {
protected:
    // A fatal failure here keeps the test body from running. The Coin check matters because with
    // an authored 0 a record left at zeros would pass every "coin equals authored" comparison.
    void SetUp() override {
        SaveTest::SetUp();
        ASSERT_NE(NewPlayerData::Asset.Value(), nullptr);
        ASSERT_GE(Authored().Coin, 1) << "the tests below tell the authored start from an all-zero record";
    }
};

// A stored record that is not ours (no field of the record) is kept aside and the save starts as a
// new player's would, for all three saves.
TEST_F(HostileRecordsTest, ARecordWithNoneOfOurFieldsIsKeptAsideAndTheAuthoredStartTakesItsPlace) {
    // The third text comes close to real names: "coin" differs from "Coin" by case and "Fighter"
    // from "Fighters" by one letter. Neither may count as a field of the record.
    const std::string cases[] = {"{}", R"({"a":"b"})", R"({"coin":5,"Fighter":[]})"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // Also drops the ".corrupt" copies of the previous case, which could otherwise satisfy the
        // checks below.
        Prefs().DeleteAll();
        Prefs().SetString(PlayerSave::SAVE_KEY, text);
        Prefs().SetString(DailySave::SAVE_DAILY_V2, text);
        Prefs().SetString(EndlessSave::KEY_SAVE, text);
        Relaunch();

        EXPECT_EQ(Player()->Coin(), Authored().Coin);
        EXPECT_EQ(Player()->Gem(), Authored().Gem);
        EXPECT_TRUE(Player()->Fighter_Get(FighterType::Fighter1).IsUnlocked);
        EXPECT_EQ(Player()->data().Levels.size(), Authored().Levels.size());
        EXPECT_GT(Daily()->TotalDaily(), 0) << "the day has its commissions";
        EXPECT_GE(Daily()->SpineWheelTime(), 1) << "and its free spin";
        EXPECT_EQ(Endless()->FreeTurn(), EndlessSave::maxFreeTurn);
        // Each save keeps its own copy under its own key, so the same text is expected three
        // times.
        for (const char* key : {PlayerSave::SAVE_KEY, DailySave::SAVE_DAILY_V2, EndlessSave::KEY_SAVE}) {
            EXPECT_EQ(Stored(Corrupt(key).c_str()), text) << key;
        }
        EXPECT_TRUE(LogContains("holds none of the record's fields"));
    }
}

// One known field is enough for a text to count as ours. {"Gem":77} keeps its 77, and Coin, which
// it lacks, comes from the authored record.
TEST_F(HostileRecordsTest, FieldsARecordLacksTakeTheAuthoredDefaults) {
    Prefs().SetString(PlayerSave::SAVE_KEY, R"({"Gem":77})");
    Prefs().SetString(EndlessSave::KEY_SAVE, R"({"Ticket":4})");
    Relaunch();
    EXPECT_EQ(Player()->Gem(), 77);
    EXPECT_EQ(Player()->Coin(), Authored().Coin);
    EXPECT_TRUE(Player()->Fighter_Get(FighterType::Fighter1).IsUnlocked);
    EXPECT_EQ(Endless()->data().Ticket, 4);
    EXPECT_EQ(Endless()->FreeTurn(), EndlessSave::maxFreeTurn);
    EXPECT_FALSE(Prefs().HasKey(Corrupt(PlayerSave::SAVE_KEY))) << "an older, shorter record is not damage";
}

// A number its field cannot hold is refused (the field keeps the authored value), logged, and the
// text is kept aside; what was refused is never written back.
TEST_F(HostileRecordsTest, NumbersOutOfRangeAreRefusedAndTheRecordKeptAside) {
    // The coin and gem are what the player save reports after loading. Gem is 5 in each row, which
    // shows that refusing one field leaves its neighbour alone.
    struct Case {
        const char* text;
        int coin;
        int gem;
    };
    // 2147483648 is one above INT_MAX, -2147483649.0 is one below INT_MIN, and the 39-digit number
    // is 2 to the power 128, past 64-bit integers too. The last row is the control: INT_MAX itself
    // fits, and 5.0 is accepted for a whole-number field.
    const Case cases[] = {
        {R"({"Coin":2147483648,"Gem":5})", Authored().Coin, 5},
        {R"({"Coin":1e10,"Gem":5})", Authored().Coin, 5},
        {R"({"Coin":1e300,"Gem":5})", Authored().Coin, 5},
        {R"({"Coin":-2147483649.0,"Gem":5})", Authored().Coin, 5},
        {R"({"Coin":340282366920938463463374607431768211456,"Gem":5})", Authored().Coin, 5},
        {R"({"Coin":2147483647,"Gem":5.0})", INT_MAX, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Prefs().DeleteAll();
        Prefs().SetString(PlayerSave::SAVE_KEY, c.text);
        Relaunch();
        EXPECT_EQ(Player()->Coin(), c.coin);
        EXPECT_EQ(Player()->Gem(), c.gem);
        // Tells the control row from the others by its expected coin. Another row that loads
        // cleanly with a different coin would need a flag of its own.
        const bool damaged = c.coin != INT_MAX;
        EXPECT_EQ(Stored(Corrupt(PlayerSave::SAVE_KEY).c_str()), damaged ? c.text : "");
        // No call between the relaunch and this read asks for a save, so the launch itself has to
        // have stored the accepted values.
        const PlayerDataSave written = StoredRecord<PlayerDataSave>(PlayerSave::SAVE_KEY);
        EXPECT_EQ(written.Coin, c.coin) << "the stored record holds what the game holds";
    }
    EXPECT_TRUE(LogContains("does not fit"));
}

// Signed overflow is undefined behaviour in C++, so each sum has to stop at the limit before it
// wraps. The rows run on one launch without a reset, each setting up the value it needs.
TEST_F(HostileRecordsTest, ArithmeticOnStoredValuesSaturates) {
    Launch();
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<int()> read;
        int expected;
    };
    // The cases write through this reference into the live record, so none of them may relaunch
    // and replace it.
    PlayerDataSave& data = Player()->data();
    const Case cases[] = {
        {"coins earned near the limit",
         [&] {
             data.Coin = INT_MAX - 5;
             Player()->Currency_Earn(CurrencyType::Coin, 1000, "Test");
         },
         [] { return Player()->Coin(); }, INT_MAX},
        {"gems granted near the limit",
         [&] {
             data.Gem = INT_MAX - 1;
             Player()->EarnGift(ItemType::Gem, INT_MAX);
         },
         [] { return Player()->Gem(); }, INT_MAX},
        {"VIP points near the limit",
         [&] {
             data.VipPoint = INT_MAX - 2;
             Player()->Vip_EarnPoint(10);
         },
         [] { return Player()->VipPoint(); }, INT_MAX},
        {"an item amount near the limit",
         [&] {
             // The first grant fills the amount whatever the authored start was, and the second
             // adds to an amount that is already full.
             Player()->EarnGift(ItemType::Rocket, INT_MAX);
             Player()->EarnGift(ItemType::Rocket, INT_MAX);
         },
         [] { return Player()->Item_Amount(ItemType::Rocket); }, INT_MAX},
        {"endless tickets near the limit",
         [&] {
             Endless()->data().Ticket = INT_MAX;
             Player()->EarnGift(ItemType::EndlessTicket, 3);
         },
         [] { return Endless()->data().Ticket; }, INT_MAX},
        {"the star total of levels near the limit",
         [&] {
             // Two levels of this size come to 2147483646, one below INT_MAX, so a third takes a
             // plain int sum past the limit.
             for (auto& level : data.Levels) level.State = INT_MAX / 2;
         },
         [] { return Player()->TotalStar(); }, INT_MAX},
        {"a spend from the lowest balance",
         [&] {
             // Both callbacks are null, so the call has to cope without them whichever way the
             // spend is decided.
             data.Coin = INT_MIN + 1;
             Player()->Currency_Spend(CurrencyType::Coin, 0, nullptr, nullptr, "Test");
         },
         [] { return Player()->Coin(); }, INT_MIN + 1},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(c.read(), c.expected) << c.name;
    }
    EXPECT_EQ(StoredRecord<PlayerDataSave>(PlayerSave::SAVE_KEY).Coin, Player()->Coin());
}

// A NUL byte would end the text for a C reader: the record is damage, not a shorter record.
TEST_F(HostileRecordsTest, ANulByteMakesTheRecordDamage) {
    // The s suffix keeps the full length; a plain literal turned into a string would stop at the
    // first NUL. A digit from 0 to 7 right after \0 would be read as part of the escape.
    const std::string cases[] = {"{\"Coin\":5}\0garbage"s, "{\"Coin\":5}\0"s, "{\"Coin\":5,\"Gem\":\"a\0b\"}"s};
    for (const std::string& text : cases) {
        // Traces the position of the first NUL: 10 for the first two texts, just past the closing
        // brace, and 18 for the third, inside the Gem string.
        SCOPED_TRACE(text.find('\0'));
        Prefs().DeleteAll();
        Prefs().SetString(PlayerSave::SAVE_KEY, text);
        Relaunch();
        EXPECT_EQ(Player()->Coin(), Authored().Coin) << "the text before the NUL is not taken as the record";
        EXPECT_EQ(Stored(Corrupt(PlayerSave::SAVE_KEY).c_str()), text) << "kept whole, tail and all";
    }
}

// The three bytes are the UTF-8 byte-order mark. Earning a point forces a save over the marked
// text, and a writer stricter than the loader would set that text aside as damage.
TEST_F(HostileRecordsTest, AByteOrderMarkBeforeARecordIsReadTheSameByLoadAndSave) {
    const std::string text = "\xEF\xBB\xBF{\"Coin\":4321}";
    Prefs().SetString(PlayerSave::SAVE_KEY, text);
    Launch();
    EXPECT_EQ(Player()->Coin(), 4321);
    Player()->Vip_EarnPoint(1);
    EXPECT_FALSE(Prefs().HasKey(Corrupt(PlayerSave::SAVE_KEY))) << "the writer agrees it was a record";
}

// A text far over what any field may hold is not carried along: the record loads without it, the
// damaged text is kept once, and later saves write a record of the usual size.
TEST_F(HostileRecordsTest, OversizedFieldsAndListsAreBoundedAndKeptAside) {
    PlayerDataSave record = Authored();
    record.Coin = 4242;
    // 20u << 20 is 20971520, so the date field alone holds 20 MiB of digits.
    record.MonthlyPassDateBuy = std::string(20u << 20, '9');
    std::string text = sky::Json::Write(record);
    Prefs().SetString(PlayerSave::SAVE_KEY, text);
    Launch();
    EXPECT_EQ(Player()->Coin(), 4242);
    EXPECT_TRUE(Player()->data().MonthlyPassDateBuy.empty());
    // Comparing lengths means a failure prints two numbers instead of the whole text.
    EXPECT_EQ(Stored(Corrupt(PlayerSave::SAVE_KEY).c_str()).size(), text.size());
    Player()->Vip_EarnPoint(1);
    EXPECT_LT(Stored(PlayerSave::SAVE_KEY).size(), 64u * 1024u);

    // Lists: levels past the campaign, items of unknown or repeated kinds.
    Prefs().DeleteAll();
    // Starts again from the authored record, which drops the 4242 coins and the long date.
    record = Authored();
    record.Levels.clear();
    for (int id = 0; id < 5000; ++id) record.Levels.emplace_back(id, 1);
    // Adds two bad entries: 999 as a kind the game does not know, and a second copy of the first
    // item. Both have to go for the item count to match the authored one.
    record.Items.emplace_back(static_cast<ItemType>(999), 5);
    record.Items.push_back(record.Items.front());
    Prefs().SetString(PlayerSave::SAVE_KEY, sky::Json::Write(record));
    Relaunch();
    EXPECT_EQ(Player()->data().Levels.size(), Authored().Levels.size());
    EXPECT_EQ(Player()->data().Items.size(), Authored().Items.size());
    EXPECT_EQ(Player()->Level_State(0), 1) << "what fits is kept";

    // The day's commissions and the endless planet's waves.
    Game::Save::DailySaveData day = StoredRecord<Game::Save::DailySaveData>(DailySave::SAVE_DAILY_V2);
    // The relaunch above created the day's record after the wipe, so there should be a real
    // commission to copy. Calling front() on an empty list would be undefined.
    ASSERT_FALSE(day.Commissions.empty());
    // The loop below stops at kinds + 11 entries, more than one commission of each kind could
    // fill.
    const size_t kinds = static_cast<size_t>(DailySave::TASK_DATA()->Count());
    while (day.Commissions.size() <= kinds + 10) day.Commissions.push_back(day.Commissions.front());
    Game::Save::EndlessSaveData endless = StoredRecord<Game::Save::EndlessSaveData>(EndlessSave::KEY_SAVE);
    endless.Group.assign(20, Game::Save::LevelWave{});
    Prefs().SetString(DailySave::SAVE_DAILY_V2, sky::Json::Write(day));
    Prefs().SetString(EndlessSave::KEY_SAVE, sky::Json::Write(endless));
    Relaunch();
    EXPECT_LE(static_cast<size_t>(Daily()->TotalDaily()), kinds);
    EXPECT_EQ(Endless()->data().Group.size(), static_cast<size_t>(EndlessSave::WavePerPlanet));
}

// On a file store, where each flush is a full fsync: one per player-visible operation.
class SaveFlushTest : public savetest::SaveTest {
protected:
    // The swap follows the base SetUp, so this store is the current one when a test launches the
    // saves. mkdtemp overwrites the six X characters in place, which is why it gets the string's
    // writable buffer and the path is copied only afterwards.
    void SetUp() override {
        SaveTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "skyburst-flush-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_store = sky::PrefStore::Open((fs::path(m_dir) / "prefs.db").string());
        sky::PrefStore::SetCurrent(m_store.get());
    }
    // The current-store pointer is cleared before the store it points to is destroyed, and the
    // store is gone before its directory is removed. The error_code form of remove_all reports a
    // failure without throwing.
    void TearDown() override {
        sky::PrefStore::SetCurrent(nullptr);
        m_store.reset();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
        SaveTest::TearDown();
    }
    // Read before and after an operation, since only the difference says what that operation cost.
    uint64_t Flushes() const { return m_store->CommitCount(); }

    std::string m_dir;
    std::unique_ptr<sky::PrefStore> m_store;
};

TEST_F(SaveFlushTest, AMultiItemGrantFlushesOnceAndALaunchFlushesOnce) {
    uint64_t before = Flushes();
    Launch();
    EXPECT_EQ(Flushes() - before, 1u) << "creating all three records is one flush";
    before = Flushes();
    Relaunch();
    EXPECT_LE(Flushes() - before, 1u) << "a launch on stored records writes at most once";
    // A launch also starts the web API client, which makes (and commits) the device identifier
    // once per install; the grants below then report their telemetry to a running client.
    VMNetWork::NetBehavior::Instance();

    // The ticket goes to the endless record and the rest mostly to the player record, so a save
    // per item or per record would show up as more than one flush.
    const std::vector<ItemValue> pack = {{ItemType::Coin, 500}, {ItemType::Gem, 20},   {ItemType::VipPoint, 5},
                                         {ItemType::B, 1},      {ItemType::P, 1},      {ItemType::Heart, 1},
                                         {ItemType::Rocket, 1}, {ItemType::Shield, 1}, {ItemType::BoxNormal, 1},
                                         {ItemType::EndlessTicket, 1}};
    const int coins = Player()->Coin();
    before = Flushes();
    Player()->EarnGifts(pack, false);
    EXPECT_EQ(Flushes() - before, 1u);
    EXPECT_FALSE(m_store->HasUnsavedChanges()) << "everything the grant changed is on disk";
    EXPECT_EQ(StoredRecord<PlayerDataSave>(PlayerSave::SAVE_KEY).Coin, coins + 500);

    before = Flushes();
    Player()->EarnGift(ItemType::Coin, 10);
    EXPECT_EQ(Flushes() - before, 1u) << "a single grant still flushes before it returns";
    before = Flushes();
    // Writes the flag's present value back, so the setter runs while the record stays the same.
    Player()->SetRemoveAds(Player()->RemoveAds());
    EXPECT_EQ(Flushes() - before, 0u) << "a save that changes nothing writes nothing";
}

}  // namespace
