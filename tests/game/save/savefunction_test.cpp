/*
 * Pins how SaveFunction turns a record into JSON under one preference key and back, including what
 * happens when the stored text cannot be read. Sample is the record under test: its initial values
 * stand for a fresh record and Filled() changes them, so tests can tell loaded data from defaults.
 * Damaged text is copied to the same key with .corrupt added, on load or just before an overwrite.
 * Callers should go by the result of LoadData, since HasData is also true for empty text.
 */
#include "game/save/SaveFunction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/PrefStore.h"
#include "tests/support/EngineFixture.h"

namespace savetest {

// The gap between 0 and 2 lets the JSON show that the enumerator's number is written and not its
// position, which would be 1.
enum class Mood { Calm = 0, Angry = 2 };

struct Inner {
    int id = 0;
    float speed = 1.5f;
};
SKY_RECORD(Inner, id, speed)

struct Sample {
    int coins = 10;
    float ratio = 0.1f;
    bool vip = false;
    std::string name = "pilot";
    Mood mood = Mood::Calm;
    std::vector<int> ids;
    std::vector<Inner> list;
    Inner nested;
    std::vector<int> slots = std::vector<int>(3, 0);  // allocated by the constructor
    std::string empty;
    int64_t stamp = 0;
};
SKY_RECORD(Sample, coins, ratio, vip, name, mood, ids, list, nested, slots, empty, stamp)

}  // namespace savetest

namespace {

using savetest::Inner;
using savetest::Mood;
using savetest::Sample;
using Tovrin::Collection::SaveFunction;

sky::PrefStore& Store() { return sky::PrefStore::Current(); }

using SaveFunctionTest = skytest::EngineTest;

// Changes every field but empty, which stays blank to show that an empty string is still written.
// The quote and backslash in the name need escaping, and the stamp is far outside the 32-bit
// range.
Sample Filled() {
    Sample s;
    s.coins = 5;
    s.ratio = 2.5f;
    s.vip = true;
    s.name = "a\"b\\c";
    s.mood = Mood::Angry;
    s.ids = {1, 2};
    s.list = {Inner{7, 0.25f}};
    s.nested = Inner{3, 0.1f};
    s.slots = {4, 0, 9};
    s.stamp = -8584000000000000000LL;
    return s;
}

TEST_F(SaveFunctionTest, SaveDataWritesCompactJsonInDeclaredOrderAndFlushes) {
    SaveFunction::SaveData(Filled(), "Record");
    // The nested speed is written as 0.1, the short text for that float, and not as the longer
    // 0.10000000149011612 it has once widened to double.
    EXPECT_EQ(Store().GetString("Record"),
              R"({"coins":5,"ratio":2.5,"vip":true,"name":"a\"b\\c","mood":2,"ids":[1,2],)"
              R"("list":[{"id":7,"speed":0.25}],"nested":{"id":3,"speed":0.1},"slots":[4,0,9],"empty":"",)"
              R"("stamp":-8584000000000000000})");
    EXPECT_FALSE(Store().HasUnsavedChanges()) << "every save flushes at once";
}

TEST_F(SaveFunctionTest, LoadDataRoundTripsEveryField) {
    const Sample saved = Filled();
    SaveFunction::SaveData(saved, "Record");
    Sample loaded;
    ASSERT_TRUE(SaveFunction::LoadData(loaded, "Record"));
    EXPECT_EQ(loaded.coins, saved.coins);
    EXPECT_EQ(loaded.ratio, saved.ratio);
    EXPECT_EQ(loaded.vip, saved.vip);
    EXPECT_EQ(loaded.name, saved.name);
    EXPECT_EQ(loaded.mood, saved.mood);
    EXPECT_EQ(loaded.ids, saved.ids);
    ASSERT_EQ(loaded.list.size(), 1u);
    EXPECT_EQ(loaded.list[0].id, 7);
    EXPECT_EQ(loaded.list[0].speed, 0.25f);
    EXPECT_EQ(loaded.nested.speed, 0.1f);
    EXPECT_EQ(loaded.slots, saved.slots);
    EXPECT_EQ(loaded.stamp, saved.stamp);
}

TEST_F(SaveFunctionTest, FieldsMissingFromTheTextKeepConstructorValuesOfAFreshRecord) {
    Store().SetString("Record", R"({"coins":7,"ids":[9]})");
    Sample loaded = Filled();  // whatever the caller held is not what missing fields get
    ASSERT_TRUE(SaveFunction::LoadData(loaded, "Record"));
    EXPECT_EQ(loaded.coins, 7);
    EXPECT_EQ(loaded.ids, std::vector<int>{9});
    EXPECT_EQ(loaded.name, "pilot");
    EXPECT_EQ(loaded.ratio, 0.1f);
    EXPECT_EQ(loaded.slots.size(), 3u) << "an allocated array keeps its length";
    EXPECT_EQ(loaded.nested.speed, 1.5f);
    EXPECT_TRUE(loaded.list.empty());
}

TEST_F(SaveFunctionTest, ANullRecordIsTheEmptyTextAndLoadsAsNoRecord) {
    SaveFunction::SaveData(nullptr, "Record");
    EXPECT_TRUE(Store().HasKey("Record"));
    EXPECT_EQ(Store().GetString("Record", "x"), "");
    EXPECT_TRUE(SaveFunction::HasData("Record")) << "the key test answers true for the empty text";
    Sample untouched = Filled();
    EXPECT_FALSE(SaveFunction::LoadData(untouched, "Record"));
    // Still 5 from Filled() and not the default 10: when there is no record, the caller's object
    // is left alone.
    EXPECT_EQ(untouched.coins, 5);
    EXPECT_FALSE(Store().HasKey("Record.corrupt")) << "an empty text is no record, not damage";
}

TEST_F(SaveFunctionTest, AMissingKeyLoadsNothing) {
    Sample data;
    EXPECT_FALSE(SaveFunction::HasData("Nothing"));
    EXPECT_FALSE(SaveFunction::LoadData(data, "Nothing"));
    EXPECT_EQ(data.coins, 10);
}

TEST_F(SaveFunctionTest, DeleteDataForgetsAtOnceWithoutFlush) {
    // Order matters: the missing key is deleted while the store is clean, and SaveData flushes
    // before the second delete, so the unsaved state at the end can come only from that delete.
    SaveFunction::DeleteData("Nothing");
    EXPECT_FALSE(Store().HasUnsavedChanges()) << "deleting a missing key does nothing";
    SaveFunction::SaveData(Filled(), "Record");
    SaveFunction::DeleteData("Record");
    EXPECT_FALSE(SaveFunction::HasData("Record"));
    EXPECT_TRUE(Store().HasUnsavedChanges()) << "the delete waits for the next flush by anyone";
}

struct CorruptCase {
    const char* name;
    const char* text;
};

// The first two texts fail to parse; the last two are valid JSON but not an object. The cut-off
// one holds a readable coins value of 12, yet the test expects 10, so nothing from a broken text
// is applied.
const CorruptCase kCorrupt[] = {
    {"cut off mid-write", R"({"coins":12,"name":"pi)"},
    {"not JSON at all", "coins=12"},
    {"JSON but not a record", "[1,2,3]"},
    {"a bare number", "42"},
};

TEST_F(SaveFunctionTest, AnUnreadableRecordIsKeptUnderCorruptAndTheFreshRecordIsSavedBesideIt) {
    for (const CorruptCase& c : kCorrupt) {
        Store().DeleteAll();
        Store().SetString("Record", c.text);
        Sample data;
        EXPECT_FALSE(SaveFunction::LoadData(data, "Record")) << c.name;
        EXPECT_EQ(Store().GetString("Record.corrupt"), c.text) << c.name;
        EXPECT_EQ(data.coins, 10) << c.name << ": the caller starts fresh";

        SaveFunction::SaveData(data, "Record");
        Sample reread;
        EXPECT_TRUE(SaveFunction::LoadData(reread, "Record")) << c.name;
        EXPECT_EQ(Store().GetString("Record.corrupt"), c.text) << c.name << ": the damaged text is still there";
        EXPECT_FALSE(Store().HasUnsavedChanges()) << c.name;
    }
    EXPECT_TRUE(LogContains("Record.corrupt"));
}

TEST_F(SaveFunctionTest, ASaveOverAnUnreadRecordKeepsTheDamagedTextFirst) {
    Store().SetString("Record", "{broken");
    // No load comes first, so SaveData itself has to check the text it is about to replace. The
    // broken text goes to Record.corrupt and the new record takes its place.
    SaveFunction::SaveData(Filled(), "Record");
    EXPECT_EQ(Store().GetString("Record.corrupt"), "{broken");
    Sample reread;
    EXPECT_TRUE(SaveFunction::LoadData(reread, "Record"));
    EXPECT_EQ(reread.coins, 5);
}

TEST_F(SaveFunctionTest, AWrongTypedFieldKeepsItsDefaultAndTheRestLoads) {
    const char* text = R"({"coins":"many","name":"ace"})";
    Store().SetString("Record", text);
    Sample data;
    // A true result does not rule out a kept copy: the text parses as a record, so the load
    // succeeds with coins at 10 and name at ace, and the original text is still set aside because
    // one value was refused.
    ASSERT_TRUE(SaveFunction::LoadData(data, "Record"));
    EXPECT_EQ(data.coins, 10);
    EXPECT_EQ(data.name, "ace");
    EXPECT_EQ(Store().GetString("Record.corrupt"), text) << "the refused value stays readable in the kept text";
}

TEST(SaveFunctionFlushTest, AFailedFlushIsLoggedAndTheRecordStaysInMemory) {
    sky::Engine engine;
    std::vector<std::string> lines;
    const int sink = sky::Log::AddSink([&lines](sky::LogLevel, std::string_view line) { lines.emplace_back(line); });
    // A store whose file cannot be created works in memory and fails every flush.
    std::unique_ptr<sky::PrefStore> store = sky::PrefStore::Open("/proc/foundation-no-such-dir/prefs.db");
    sky::PrefStore::SetCurrent(store.get());
    SaveFunction::SaveData(Filled(), "Record");
    Sample data;
    EXPECT_TRUE(SaveFunction::LoadData(data, "Record"));
    EXPECT_EQ(data.coins, 5);
    EXPECT_TRUE(store->HasUnsavedChanges()) << "kept for the next flush";
    bool logged = false;
    for (const std::string& line : lines) logged = logged || line.find("could not be flushed") != std::string::npos;
    EXPECT_TRUE(logged);
    // The order protects lifetimes: the store is unset before its unique_ptr frees it, and the
    // sink is removed before lines, which it captured by reference, is destroyed. The checks above
    // are EXPECT because a failed ASSERT would return early and skip both steps.
    sky::PrefStore::SetCurrent(nullptr);
    sky::Log::RemoveSink(sink);
}

}  // namespace
