/*
 * Checks the conversions between numbers and text: grouped, fixed, general and round-trip forms,
 * durations, colours, parsing, splitting and lower-casing. Nearly every test is a table of inputs
 * with the exact text expected, since a change of a single character would alter what is shown or
 * stored. Formatting and parsing are tested together where a value has to come back bit for bit.
 * One test changes the numeric locale of the process and has to put it back before it ends.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Random.h"

namespace {

using sky::Format;

TEST(Format, GroupsThousandsWithCommas) {
    struct Case {
        int64_t value;
        const char* expected;
    };
    // The smallest 64-bit value has no positive counterpart in the same type, so it fails if the
    // sign is removed by plain negation.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {-1234, "-1,234"},
        {-999, "-999"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format::Grouped(c.value), c.expected) << c.value;
}

TEST(Format, GroupedDoubleRoundsHalvesAwayFromZero) {
    struct Case {
        double value;
        const char* expected;
    };
    // Rounding comes before grouping: 999999.5 becomes 1000000 and only then gets its commas, one
    // more than 999,999 has.
    const Case cases[] = {
        {1234.5, "1,235"},       {1234.4999, "1,234"}, {-2.5, "-3"}, {-0.4, "0"},  // no "-0" on a score
        {999999.5, "1,000,000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format::Grouped(c.value), c.expected) << c.value;
}

TEST(Format, RoundTripTextHasSeventeenDigitsAndReadsBackToTheSameBits) {
    struct Case {
        double value;
        const char* expected;
    };
    // Seventeen significant digits are enough to tell any two doubles apart; trailing zeros are
    // dropped, so 1.0 is "1". Large and small magnitudes switch to an exponent of at least two
    // digits.
    const Case cases[] = {
        {0.1, "0.10000000000000001"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {1e20, "1E+20"},
        {1e-5, "1.0000000000000001E-05"},
        {123456789.125, "123456789.125"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        std::string text = Format::RoundTrip(c.value);
        EXPECT_EQ(text, c.expected);
        double back = 0.0;
        ASSERT_TRUE(Format::ParseDouble(text, back)) << text;
        EXPECT_EQ(back, c.value) << text;
    }
    // NaN is unequal to itself, so it cannot go through the table's equality check and is tested
    // with isnan.
    double nan = 0.0;
    ASSERT_TRUE(Format::ParseDouble(Format::RoundTrip(std::nan("")), nan));
    EXPECT_TRUE(std::isnan(nan));
}

TEST(Format, RoundTripKeepsEverySeededRandomDouble) {
    // A fixed seed gives the same 2000 bit patterns on each run, so a failure can be repeated.
    sky::Rng rng(2024);
    for (int i = 0; i < 2000; ++i) {
        uint64_t bits = rng.NextU64();
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        // Patterns whose exponent bits are all ones are infinities or NaNs; NaN need not keep its
        // bits through text.
        if (!std::isfinite(value)) continue;
        double back = 0.0;
        ASSERT_TRUE(Format::ParseDouble(Format::RoundTrip(value), back));
        // Compares the bytes because == would accept -0.0 for 0.0 and so hide a lost sign.
        ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << Format::RoundTrip(value);
    }
}

TEST(Format, GeneralFloatHasAtMostSevenDigitsAndNoTrailingZeros) {
    struct Case {
        float value;
        char separator;
        const char* expected;
    };
    // Seven significant digits are the limit: 1234567 fits as it is, while 12345678 is rounded to
    // 1.234568E+07. Negative zero loses its sign, unlike in the round-trip form.
    const Case cases[] = {
        {1.5f, '.', "1.5"},
        {1.001f, '.', "1.001"},
        {0.1f, '.', "0.1"},  // not the float's 0.100000001
        {2.0f, '.', "2"},
        {1234567.0f, '.', "1234567"},
        {12345678.0f, '.', "1.234568E+07"},
        {0.00001f, '.', "1E-05"},
        {-0.25f, '.', "-0.25"},
        {1.5f, ',', "1,5"},  // a device locale with a decimal comma
        {-0.0f, '.', "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format::General(c.value, c.separator), c.expected) << c.value;
}

TEST(Format, FixedFormsRoundHalvesAwayFromZeroOnTheDecimalValue) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    // A carry can lengthen the text, as when 9.96 becomes 10.0, and a result that rounds to zero
    // drops its minus sign. 1e16 must stay in plain digits although it is beyond 2^53, where
    // doubles no longer hold every whole number.
    const Case cases[] = {
        {2.25, 1, "2.3"},  {2.35, 1, "2.4"},  // binary 2.34999...: still what a reader expects
        {0.05, 1, "0.1"},  {1.0, 1, "1.0"},        {-1.25, 1, "-1.3"}, {-0.04, 1, "0.0"},
        {9.96, 1, "10.0"}, {2.5, 0, "3"},          {2.4, 0, "2"},      {0.5, 0, "1"},
        {0.4, 0, "0"},     {123.456, 2, "123.46"}, {0.001, 1, "0.0"},  {1e16, 1, "10000000000000000.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format::Fixed(c.value, c.decimals), c.expected) << c.value;
}

TEST(Format, PadsToTwoDigits) {
    struct Case {
        int64_t value;
        const char* expected;
    };
    // Two is a minimum and not a limit, so 123 stays whole, and the sign does not count toward the
    // width.
    const Case cases[] = {{0, "00"}, {5, "05"}, {10, "10"}, {123, "123"}, {-5, "-05"}};
    for (const Case& c : cases) EXPECT_EQ(Format::Pad2(c.value), c.expected) << c.value;
}

TEST(Format, DurationForms) {
    struct Case {
        double seconds;
        const char* clock;
        const char* daysHours;
    };
    // 18189.9 seconds is 5 hours, 3 minutes and 9.9 seconds. The clock form has no day part, so
    // its hours run past 24: 360,000 seconds gives 100:00:00, while the other form shows the same
    // span as 4 days and 4 hours.
    const Case cases[] = {
        {0.0, "00:00:00", "0d00h"},
        {18189.9, "05:03:09", "0d05h"},  // fractions are cut, not rounded
        {59.999, "00:00:59", "0d00h"},
        {3600.0 * 100, "100:00:00", "4d04h"},
        {2 * 86400.0 + 5 * 3600.0 + 59, "53:00:59", "2d05h"},
        {-30.0, "00:00:00", "0d00h"},  // an overdue countdown does not show "-1"
        {std::nan(""), "00:00:00", "0d00h"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format::Clock(c.seconds), c.clock) << c.seconds;
        EXPECT_EQ(Format::DaysHours(c.seconds), c.daysHours) << c.seconds;
    }
}

TEST(Format, ColourAsUpperCaseHex) {
    struct Case {
        sky::Color color;
        const char* expected;
    };
    // Each channel is scaled to 255 and rounded: 0.5 gives 127.5, then 128, which is 80 in hex.
    // Alpha is left out, so the text has six digits, and a NaN channel counts as 0.
    const Case cases[] = {
        {{1.0f, 1.0f, 1.0f}, "FFFFFF"},
        {{0.0f, 0.0f, 0.0f, 0.0f}, "000000"},
        {{1.0f, 0.5f, 0.0f}, "FF8000"},
        {{2.0f, -1.0f, std::nanf("")}, "FF0000"},  // out-of-range channels clamp
        {{0.0f, 0.2f, 0.6f}, "003399"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format::ColorHex(c.color), c.expected);
}

TEST(Format, ParsesIntegersInvariantlyAndReportsFailure) {
    struct Case {
        const char* text;
        bool ok;
        int64_t value;
    };
    // Blanks around the number and a leading sign are allowed. Group commas, hex prefixes and
    // decimal points are not, so the output of Grouped does not parse back.
    const Case cases[] = {
        {"42", true, 42},         {"  -17 ", true, -17},
        {"+8", true, 8},          {"2147483647", true, 2147483647},
        {"2147483648", false, 0},  // overflows int
        {"", false, 0},           {"12a", false, 0},
        {"1,000", false, 0},      {"0x10", false, 0},
        {"3.0", false, 0},
    };
    for (const Case& c : cases) {
        // -99 is not the value of any row, so a write on failure would be noticed.
        int value = -99;
        EXPECT_EQ(Format::ParseInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -99) << "a failed parse must leave the output alone: " << c.text;
    }
    int64_t big = 0;
    EXPECT_TRUE(Format::ParseInt64("9223372036854775807", big));
    EXPECT_EQ(big, std::numeric_limits<int64_t>::max());
    EXPECT_FALSE(Format::ParseInt64("9223372036854775808", big));
}

TEST(Format, ParsesDoublesInvariantlyAndReportsFailure) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // "inf" is refused although the round-trip form "Infinity" is read back in an earlier test.
    // 1e400 is beyond the largest double and counts as a failure, not as infinity.
    const Case cases[] = {
        {"1.5", true, 1.5},    {" -0.25\n", true, -0.25}, {"+3", true, 3.0},    {".5", true, 0.5},
        {"1E+20", true, 1e20}, {"2e-3", true, 0.002},     {"1,5", false, 0.0},  // a decimal comma is not
                                                                                // invariant text
        {"", false, 0.0},      {"abc", false, 0.0},       {"1.5x", false, 0.0}, {"inf", false, 0.0},
        {"1e400", false, 0.0},
    };
    for (const Case& c : cases) {
        double value = -99.0;
        EXPECT_EQ(Format::ParseDouble(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -99.0) << c.text;
    }
}

TEST(Format, NumbersIgnoreTheProcessLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may overwrite the text that the returned
    // pointer refers to.
    std::string saved = previous != nullptr ? previous : "C";
    bool commaLocale = false;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE.utf8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            commaLocale = true;
            break;
        }
    }
    // Skipping leaves the test here, and nothing needs restoring because none of the setlocale
    // calls above succeeded.
    if (!commaLocale) GTEST_SKIP() << "no locale with a decimal comma is installed";
    double parsed = 0.0;
    // These checks are EXPECT and not ASSERT, so a failure still reaches the last line, which
    // restores the locale for the whole process.
    EXPECT_EQ(Format::RoundTrip(1.5), "1.5");
    EXPECT_EQ(Format::General(0.75f), "0.75");
    EXPECT_EQ(Format::Fixed(1.25, 1), "1.3");
    EXPECT_TRUE(Format::ParseDouble("1.5", parsed));
    EXPECT_EQ(parsed, 1.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Format, LowerCasesAsciiOnly) {
    EXPECT_EQ(Format::ToLowerInvariant("VN-Ha Noi"), "vn-ha noi");
    EXPECT_EQ(Format::ToLowerInvariant("\xC3\x89T\xC3\x89"), "\xC3\x89t\xC3\x89");  // UTF-8 bytes intact
}

TEST(Format, SplitsOnMultiCharacterSeparators) {
    struct Case {
        const char* text;
        const char* separator;
        bool removeEmpty;
        std::vector<std::string> expected;
    };
    // Two separators in a row enclose an empty piece, which removeEmpty drops. Empty text
    // therefore gives one empty piece or no pieces, depending on the flag, and an empty separator
    // returns the text whole.
    const Case cases[] = {
        {"a$$$b$$$c", "$$$", false, {"a", "b", "c"}},
        {"net~~~name~~~1", "~~~", false, {"net", "name", "1"}},
        {"a$$$$$$b", "$$$", false, {"a", "", "b"}},
        {"a$$$$$$b", "$$$", true, {"a", "b"}},
        {"$$$a$$$", "$$$", false, {"", "a", ""}},
        {"a$$b", "$$$", false, {"a$$b"}},  // a partial separator is text
        {"", "$$$", false, {""}},
        {"", "$$$", true, {}},
        {"abc", "", false, {"abc"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format::Split(c.text, c.separator, c.removeEmpty), c.expected) << c.text;
}

TEST(Format, ContainsIsASubstringTest) {
    EXPECT_TRUE(Format::Contains("RELEASED", "LEAS"));
    // The empty string is contained in every string, and the comparison respects case, as the last
    // check shows.
    EXPECT_TRUE(Format::Contains("abc", ""));
    EXPECT_FALSE(Format::Contains("abc", "abcd"));
    EXPECT_FALSE(Format::Contains("Abc", "abc"));
}

}  // namespace
