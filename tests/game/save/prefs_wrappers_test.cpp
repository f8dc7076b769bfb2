/*
 * Checks two static preference wrappers against the store beneath them. Most cases write through
 * the wrapper and look at the raw key, or plant a raw value and read it through the wrapper, so
 * the stored form is pinned as well as the round trip. The typed cases compile once for each
 * wrapper, while the last two tests build their own engine to cross the wrappers on shared keys
 * and to cover object values. State lives in the current store, so cases that reuse a key delete
 * or overwrite it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/PrefStore.h"
#include "engine/platform/Device.h"
#include "game/save/APrefs.h"
#include "game/save/CustomPrefs.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

using sky::DateTime;
using sky::DateTimeKind;

sky::PrefStore& Store() { return sky::PrefStore::Current(); }

// Both wrappers have the same surface and write the same stored forms; every case runs on each.
template <class Prefs>
class PrefsWrapperTest : public skytest::EngineTest {
protected:
    // A zone away from UTC, so a local date-time that came back as UTC would show.
    skytest::ScopedTimeZone zone{"Europe/Berlin"};
};

using Wrappers = testing::Types<CustomPrefs, Tovrin::Collection::APrefs>;
// TypeParam names the wrapper in each case. A type added to the list must offer the same static
// calls and DEFAULT_ constants, or the suite stops compiling.
TYPED_TEST_SUITE(PrefsWrapperTest, Wrappers);

struct BoolCase {
    const char* name;
    int stored;  // -1: key absent
    bool hasDefault;
    bool defaultValue;
    bool expected;
};

// -1 is taken as the marker for an absent key, so the negative row has to store another number,
// here -1000. In the last row the key holds 2 and the default is true: the key exists, so the
// default is ignored, and 2 is not 1, so the result is false.
const BoolCase kBoolCases[] = {
    {"1 reads true", 1, false, false, true},
    {"0 reads false", 0, false, false, false},
    {"2 reads false: only 1 is true", 2, false, false, false},
    {"-1 stored reads false", -1000, false, false, false},
    {"missing without default reads false", -1, false, false, false},
    {"missing with default true reads true", -1, true, true, true},
    {"missing with default false reads false", -1, true, false, false},
    {"stored 0 beats default true", 0, true, true, false},
    {"stored 2 with default true still reads false", 2, true, true, false},
};

TYPED_TEST(PrefsWrapperTest, BoolTable) {
    for (const BoolCase& c : kBoolCases) {
        Store().DeleteKey("flag");
        if (c.stored != -1) Store().SetInt("flag", c.stored);
        const bool got = c.hasDefault ? TypeParam::GetBool("flag", c.defaultValue) : TypeParam::GetBool("flag");
        EXPECT_EQ(got, c.expected) << c.name;
    }
    TypeParam::SetBool("flag", true);
    // Reading with -1 as the default tells a stored 0 or 1 from a key that was never written.
    EXPECT_EQ(Store().GetInt("flag", -1), 1) << "true is stored as the integer 1";
    TypeParam::SetBool("flag", false);
    EXPECT_EQ(Store().GetInt("flag", -1), 0);
}

TYPED_TEST(PrefsWrapperTest, NativeTypesAndTheirDefaults) {
    EXPECT_EQ(TypeParam::GetInt("n"), 0);
    // The same key is read twice before any write: 0 and then 7 shows that a read does not store
    // the default it returns.
    EXPECT_EQ(TypeParam::GetInt("n", 7), 7);
    TypeParam::SetInt("n", -42);
    EXPECT_EQ(TypeParam::GetInt("n", 7), -42);

    EXPECT_EQ(TypeParam::GetFloat("f"), 0.0f);
    EXPECT_EQ(TypeParam::GetFloat("f", 1.5f), 1.5f);
    TypeParam::SetFloat("f", 0.1f);
    EXPECT_EQ(TypeParam::GetFloat("f"), 0.1f);

    EXPECT_EQ(TypeParam::GetString("s"), TypeParam::DEFAULT_STRING);
    EXPECT_EQ(TypeParam::GetString("s"), "");
    EXPECT_EQ(TypeParam::GetString("s", "fallback"), "fallback");
    TypeParam::SetString("s", "héllo");
    EXPECT_EQ(TypeParam::GetString("s", "fallback"), "héllo");
}

TYPED_TEST(PrefsWrapperTest, DoublesRoundTripThroughInvariantText) {
    const double values[] = {0.1,
                             1.0 / 3.0,
                             -2.5e-300,
                             1e20,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(),
                             0.0,
                             123456789.125};
    for (double v : values) {
        TypeParam::SetDouble("d", v);
        // Compared exactly, since 17 significant digits are enough to bring a finite double back
        // to the same value; the smallest subnormal and the largest double cover both ends of the
        // range. The stored text is printed on failure.
        EXPECT_EQ(TypeParam::GetDouble("d"), v) << Store().GetString("d");
    }
    // A player whose device writes decimals with a comma still stores and reads the invariant form.
    sky::Device::Get().info().decimalSeparator = ',';
    TypeParam::SetDouble("d", 0.1);
    EXPECT_EQ(Store().GetString("d"), "0.10000000000000001") << "17 significant digits, '.' whatever the locale";
    EXPECT_EQ(TypeParam::GetDouble("d"), 0.1);
    Store().SetString("d", "2.5");
    EXPECT_EQ(TypeParam::GetDouble("d"), 2.5) << "a stored '.' text reads back on a comma device";
}

struct DoubleReadCase {
    const char* name;
    const char* stored;  // null: key absent
    double expected;
};

TYPED_TEST(PrefsWrapperTest, DoubleReadsFallBackToTheDefault) {
    const DoubleReadCase cases[] = {
        {"missing", nullptr, 2.5},
        {"empty text", "", 2.5},
        {"not a number", "twelve", 2.5},
        {"trailing junk", "1.5x", 2.5},
        {"a comma decimal is not the invariant form", "1,5", 2.5},
        {"plain number", "-0.25", -0.25},
    };
    for (const DoubleReadCase& c : cases) {
        Store().DeleteKey("d");
        if (c.stored != nullptr) Store().SetString("d", c.stored);
        EXPECT_EQ(TypeParam::GetDouble("d", 2.5), c.expected) << c.name;
    }
    Store().DeleteKey("d");
    EXPECT_EQ(TypeParam::GetDouble("d"), 0.0) << "no default given reads 0";
    Store().SetString("d", "twelve");
    TypeParam::GetDouble("d");
    EXPECT_TRUE(this->LogContains("twelve")) << "a value that does not read back is logged";
}

TYPED_TEST(PrefsWrapperTest, DateTimesRoundTripThroughTheBinaryForm) {
    // The extra ticks add 0.1234567 s, down to a single 100 ns tick, so a stored form that stops
    // at seconds or milliseconds would fail the comparison below.
    const DateTime local = DateTime::FromParts(2026, 7, 14, 23, 30, 5, DateTimeKind::Local).AddTicks(1234567);
    TypeParam::SetDateTime("when", local);
    const std::string text = Store().GetString("when");
    EXPECT_EQ(text, std::to_string(local.ToBinary())) << "decimal text of the 64-bit form";
    EXPECT_EQ(text.front(), '-') << "a local time carries the local flag in the top bits";
    const DateTime localBack = TypeParam::GetDateTime("when");
    EXPECT_EQ(localBack.ticks(), local.ticks());
    EXPECT_EQ(localBack.kind(), DateTimeKind::Local);

    const DateTime utc = DateTime::FromParts(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    TypeParam::SetDateTime("when", utc);
    const DateTime utcBack = TypeParam::GetDateTime("when");
    // Berlin is one hour ahead of UTC on this date, so a value shifted to local time on the way
    // would differ by 36,000,000,000 ticks, while one that only lost its kind fails on the next
    // line.
    EXPECT_EQ(utcBack.ticks(), utc.ticks());
    EXPECT_EQ(utcBack.kind(), DateTimeKind::Utc);
}

struct DateReadCase {
    const char* name;
    const char* stored;  // null: key absent
};

TYPED_TEST(PrefsWrapperTest, DateTimeReadsFallBackToTheDefault) {
    const DateTime fallback = DateTime::FromParts(2020, 2, 29, 0, 0, 0, DateTimeKind::Utc);
    const DateReadCase cases[] = {
        {"missing", nullptr},
        {"empty text", ""},
        {"not a number", "yesterday"},
        {"the text form is not the binary form", "07/14/2026 23:30:05"},
        {"ticks beyond the calendar", "4611686018427387903"},
    };
    // The last text is 2^62 - 1, which fits a 64-bit integer, so it is a valid number and has to
    // be refused for its range. Every row is read with a given fallback and without one; the two
    // expected dates differ, so a mix-up would show.
    for (const DateReadCase& c : cases) {
        Store().DeleteKey("when");
        if (c.stored != nullptr) Store().SetString("when", c.stored);
        EXPECT_EQ(TypeParam::GetDateTime("when", fallback), fallback) << c.name;
        EXPECT_EQ(TypeParam::GetDateTime("when"), DateTime::MinValue())
            << c.name << ": the minimum date without default";
    }
    EXPECT_EQ(TypeParam::DEFAULT_DATE_TIME, DateTime::MinValue());
}

TYPED_TEST(PrefsWrapperTest, WritesFlushOnlyWhenAskedAndDeletesAlwaysFlush) {
    // Starts with nothing pending, so the unsaved state seen below comes from the writes that
    // follow.
    ASSERT_TRUE(Store().Save());
    TypeParam::SetInt("a", 1, false);
    TypeParam::SetBool("b", true, false);
    TypeParam::SetDouble("c", 1.5, false);
    TypeParam::SetDateTime("d", DateTime::FromParts(2026, 1, 1), false);
    TypeParam::SetString("e", "x", false);
    TypeParam::SetFloat("f", 2.0f, false);
    EXPECT_TRUE(Store().HasUnsavedChanges());
    TypeParam::Save();
    EXPECT_FALSE(Store().HasUnsavedChanges());

    TypeParam::SetString("e", "y", true);
    EXPECT_FALSE(Store().HasUnsavedChanges()) << "an immediate write flushes";

    // Leaves a pending write under another key, so a clean store after DeleteKey means the whole
    // store was flushed and not just the deleted key.
    TypeParam::SetInt("a", 2, false);
    TypeParam::DeleteKey("b");
    EXPECT_FALSE(TypeParam::HasKey("b"));
    EXPECT_FALSE(Store().HasUnsavedChanges()) << "DeleteKey always flushes";

    TypeParam::SetInt("a", 3, false);
    TypeParam::DeleteAll();
    EXPECT_FALSE(TypeParam::HasKey("a"));
    EXPECT_FALSE(Store().HasUnsavedChanges()) << "DeleteAll always flushes";
}

TEST(PrefsWrapperSharedFormTest, BothWrappersReadWhatTheOtherWrote) {
    sky::Engine engine;
    CustomPrefs::SetDouble("shared", 0.3);
    EXPECT_EQ(Tovrin::Collection::APrefs::GetDouble("shared"), 0.3);
    Tovrin::Collection::APrefs::SetBool("sharedFlag", true);
    EXPECT_TRUE(CustomPrefs::GetBool("sharedFlag"));
}

// The initial values differ from the saved 5 and blue, so a read that falls back to a default
// record can be told from one that returns stored data.
struct Loadout {
    int fighter = 2;
    std::string skin = "red";
};
SKY_RECORD(Loadout, fighter, skin)

TEST(CustomPrefsObjectTest, RecordsAsJsonTextAndEmptyReadsAsDefault) {
    sky::Engine engine;
    CustomPrefs::SetObjectValue("loadout", Loadout{5, "blue"});
    EXPECT_EQ(CustomPrefs::GetString("loadout"), R"({"fighter":5,"skin":"blue"})");
    const Loadout back = CustomPrefs::GetObjectValue<Loadout>("loadout");
    EXPECT_EQ(back.fighter, 5);
    EXPECT_EQ(back.skin, "blue");
    CustomPrefs::SetObjectValue("loadout", nullptr);
    // The x default would come back if the key were gone, so the empty result shows that a null
    // object is stored as empty text and does not delete the key.
    EXPECT_EQ(CustomPrefs::GetString("loadout", "x"), "");
    EXPECT_EQ(CustomPrefs::GetObjectValue<Loadout>("loadout").fighter, 2);
    CustomPrefs::SetString("loadout", "{oops");
    EXPECT_EQ(CustomPrefs::GetObjectValue<Loadout>("loadout").skin, "red");
}

}  // namespace
