/*
 * Runs the JSON record reader and writer over small structs declared with the SKY_RECORD macros.
 * The read tests mostly start from a freshly built record, call Json::Read on a literal text and
 * compare fields, so the member initialisers double as the expected results for keys that are
 * absent or refused. JsonReadReport brings out how many values a read refused and how many keys it
 * recognised. Changing an initialiser, or the order of names in a macro, therefore changes what
 * the golden texts and comparisons must say.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace recs {

// The jump from 1 to 7 makes the golden "kind":7 provable: it can only be the enumerator's value,
// not its position.
enum class Kind { Alpha = 0, Beta = 1, Gamma = 7 };

struct Inner {
    int id = 3;
    // 0.1f is not exact in binary. The golden text expects 0.1, so the writer has to print at
    // float precision; widening to double first would give 0.10000000149011612.
    float speed = 0.1f;
};
SKY_RECORD(Inner, id, speed)

struct Outer {
    int count = 1;
    std::string title;
    bool on = true;
    Kind kind = Kind::Gamma;
    std::vector<Inner> items;
    Inner nested;
    // Three different values show which elements a short list leaves alone: reading [9] gives 9,
    // 5, 6.
    std::array<int, 3> fixed{4, 5, 6};
    double ratio = 0.5;
    int64_t big = 0;
};
SKY_RECORD(Outer, count, title, on, kind, items, nested, fixed, ratio, big)

// One field of every numeric kind, for the range rules.
struct Numbers {
    // The defaults differ from one another and from zero, so a refused value, which leaves the
    // default, can be told from one that was zeroed, wrapped or clamped.
    int i = 11;
    int64_t wide = 12;
    uint8_t small = 13;
    float f = 1.25f;
    double d = 2.5;
    Kind kind = Kind::Beta;
};
SKY_RECORD(Numbers, i, wide, small, f, d, kind)

struct Texts {
    std::string name = "pilot";
    std::vector<int> ids;
};
SKY_RECORD(Texts, name, ids)

struct Base {
    int64_t clientTime = 0;
};
SKY_RECORD(Base, clientTime)

struct Derived : Base {
    int level = 0;
};
SKY_RECORD_DERIVED(Derived, Base, level)

}  // namespace recs

namespace {

using sky::Json;

TEST(JsonRecord, WritesDeclaredFieldsInOrderWithTheRecordRules) {
    struct Case {
        const char* name;
        recs::Outer value;
        const char* golden;
    };
    recs::Outer withList;
    withList.items = {recs::Inner{1, 2.5f}, recs::Inner{2, 0.3f}};
    withList.title = "a \"q\" \\ \xc3\xa9";
    withList.on = false;
    withList.kind = recs::Kind::Beta;
    // This is 2^53 + 1, which a double cannot hold; a writer that went through double would print
    // 9007199254740992.
    withList.big = 9007199254740993LL;
    const Case cases[] = {
        {"defaults: empty string, empty list, nested record as an object",
         recs::Outer{},
         R"({"count":1,"title":"","on":true,"kind":7,"items":[],"nested":{"id":3,"speed":0.1},"fixed":[4,5,6],"ratio":0.5,"big":0})"},
        {"values: escaped string kept as UTF-8, enum as integer, bool false, 64-bit integer",
         withList,
         "{\"count\":1,\"title\":\"a \\\"q\\\" \\\\ \xc3\xa9\",\"on\":false,\"kind\":1,\"items\":[{\"id\":1,\"speed\":2.5},{\"id\":2,\"speed\":0.3}],"
         "\"nested\":{\"id\":3,\"speed\":0.1},\"fixed\":[4,5,6],\"ratio\":0.5,\"big\":9007199254740993}"},
    };
    for (const auto& c : cases) EXPECT_EQ(Json::Write(c.value), c.golden) << c.name;
}

TEST(JsonRecord, BaseFieldsComeFirst) {
    recs::Derived d;
    d.clientTime = 42;
    d.level = 3;
    EXPECT_EQ(Json::Write(d), R"({"clientTime":42,"level":3})");
}

TEST(JsonRecord, ReadingKeepsConstructorValuesForMissingAndWrongTypedFields) {
    recs::Outer r;
    // The read succeeds although one value has the wrong type, one key is unknown and one record
    // is null: such trouble stays with its field and does not fail the text.
    ASSERT_TRUE(Json::Read(R"({"count":"nine","title":"x","unknown":5,"fixed":[9],"nested":null})", r));
    EXPECT_EQ(r.count, 1) << "a wrong-typed value must keep the default";
    EXPECT_EQ(r.title, "x");
    EXPECT_EQ(r.kind, recs::Kind::Gamma) << "a missing key keeps the constructor value";
    EXPECT_EQ(r.fixed, (std::array<int, 3>{9, 5, 6})) << "a fixed array keeps its length";
    EXPECT_EQ(r.nested.id, 3) << "a null nested record reads as defaults";
}

TEST(JsonRecord, ListsTakeTheLengthOfTheText) {
    recs::Outer r;
    // Three elements are put in first, so a size of 1 afterwards proves that the list is replaced
    // and not appended to or merged.
    r.items = {recs::Inner{}, recs::Inner{}, recs::Inner{}};
    ASSERT_TRUE(Json::Read(R"({"items":[{"id":8}]})", r));
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.items[0].id, 8);
    EXPECT_FLOAT_EQ(r.items[0].speed, 0.1f) << "missing element fields keep their defaults";
}

TEST(JsonRecord, MalformedTextFailsAndLeavesTheRecordUntouched) {
    // The last text is valid JSON, but a record needs an object at the top level, so it must fail
    // like the broken ones.
    const char* bad[] = {"", "{", "{\"count\":}", "not json", "[1,2]"};
    for (const char* text : bad) {
        recs::Outer r;
        // 77 is not the default, so a reader that reset the record before finding the error would
        // be caught.
        r.count = 77;
        EXPECT_FALSE(Json::Read(text, r)) << text;
        EXPECT_EQ(r.count, 77) << text;
    }
}

// Every number is taken only when its field can hold it; anything else keeps the field's value, is
// logged and is counted, so a caller can keep the text aside as damage.
TEST(JsonRecord, NumbersThatDoNotFitTheirFieldAreRefused) {
    struct Case {
        const char* text;
        recs::Numbers expected;
        int refused;
    };
    const recs::Numbers d;  // the defaults
    // Copies the defaults and lets the lambda change only what the text should change, so the
    // comparisons also prove that the other fields were left alone.
    auto with = [&d](auto set) {
        recs::Numbers n = d;
        set(n);
        return n;
    };
    // Values sit just past the limits: 2147483648 is INT32_MAX + 1, and 4294967296 is 2^32, which
    // cut to 32 bits would pass as Alpha. An int field takes a float only when it is whole, so
    // 2147483647.0 fits and 2.5 does not. The enum refuses even 1.0; that equals its default, so
    // only the refused count shows it.
    const Case cases[] = {
        {R"({"i":1e10})", d, 1},
        {R"({"i":1e300})", d, 1},
        {R"({"i":-2147483649.0})", d, 1},
        {R"({"i":2147483648})", d, 1},
        {R"({"i":-2147483649})", d, 1},
        {R"({"i":123456789012345678901234567890})", d, 1},
        {R"({"i":2.5})", d, 1},
        {R"({"wide":9223372036854775808})", d, 1},
        {R"({"wide":18446744073709551615})", d, 1},
        {R"({"wide":9.3e18})", d, 1},
        {R"({"small":256})", d, 1},
        {R"({"small":-1})", d, 1},
        {R"({"f":1e300})", d, 1},
        {R"({"f":-3.5e38})", d, 1},
        {R"({"kind":4294967296})", d, 1},
        {R"({"kind":1.0})", d, 1},
        {R"({"i":1e10,"f":1e300,"wide":5})", with([](recs::Numbers& n) { n.wide = 5; }), 2},
        // What fits is taken, whole floats included.
        {R"({"i":-2147483648,"wide":-9223372036854775808,"small":255})",
         with([](recs::Numbers& n) {
             n.i = INT32_MIN;
             n.wide = INT64_MIN;
             n.small = 255;
         }),
         0},
        {R"({"i":2147483647.0,"wide":9223372036854775807,"f":3.4e38,"d":1e300,"kind":7})",
         with([](recs::Numbers& n) {
             n.i = INT32_MAX;
             n.wide = INT64_MAX;
             // Just under the largest float, about 3.4028e38, whereas -3.5e38 in the refused group
             // lies beyond the range.
             n.f = 3.4e38f;
             n.d = 1e300;
             n.kind = recs::Kind::Gamma;
         }),
         0},
        {R"({"i":-0.0,"wide":4.0e18})", with([](recs::Numbers& n) {
             n.i = 0;
             n.wide = 4000000000000000000LL;
         }),
         0},
    };
    for (const Case& c : cases) {
        recs::Numbers r;
        sky::JsonReadReport report;
        // Read still returns true when numbers are refused; only the report tells the caller that
        // something was dropped.
        ASSERT_TRUE(Json::Read(c.text, r, "numbers", &report)) << c.text;
        EXPECT_EQ(report.refused, c.refused) << c.text;
        EXPECT_EQ(r.i, c.expected.i) << c.text;
        EXPECT_EQ(r.wide, c.expected.wide) << c.text;
        EXPECT_EQ(r.small, c.expected.small) << c.text;
        EXPECT_EQ(r.f, c.expected.f) << c.text;
        EXPECT_EQ(r.d, c.expected.d) << c.text;
        EXPECT_EQ(r.kind, c.expected.kind) << c.text;
    }
}

TEST(JsonRecord, TextThatANulByteWouldCutShortIsMalformed) {
    using namespace std::string_literals;
    // The s suffix keeps the full length of each literal. Without it the string would end at the
    // first NUL and the bytes behind it would never reach the reader.
    const std::string cases[] = {
        "{\"count\":5}\0garbage"s,
        "{\"count\":5}\0"s,
        "\0{\"count\":5}"s,
        "{\"title\":\"a\0b\"}"s,
    };
    for (const std::string& text : cases) {
        recs::Outer r;
        EXPECT_FALSE(Json::Read(text, r)) << "NUL at " << text.find('\0');
        EXPECT_EQ(r.count, 1);
        EXPECT_FALSE(Json::IsObjectText(text));
        sky::JsonValue doc;
        EXPECT_FALSE(Json::Parse("123\0"s, doc)) << "a bare value with a NUL after it";
    }
    recs::Outer r;
    // Here the text holds the six characters of the escape and no NUL byte; the NUL appears only
    // in the decoded title, which is three bytes long.
    EXPECT_TRUE(Json::Read(R"({"title":"a\u0000b"})", r)) << "an escaped NUL inside a string is fine";
    EXPECT_EQ(r.title, "a\0b"s);
}

// Both readers of a record (the full read and the quick object test) take the same texts.
TEST(JsonRecord, AByteOrderMarkBeforeARecordIsTakenByEveryReader) {
    struct Case {
        const char* text;
        bool object;
    };
    // One complete mark is skipped, also with spaces after it. A second mark, or only two of its
    // three bytes, makes the text malformed.
    const Case cases[] = {
        {"\xEF\xBB\xBF{\"count\":4}", true},
        {"\xEF\xBB\xBF  {\"count\":4}", true},
        {"{\"count\":4}", true},
        {"\xEF\xBB\xBF[1]", false},
        {"\xEF\xBB\xBF\xEF\xBB\xBF{\"count\":4}", false},
        {"\xEF\xBB{\"count\":4}", false},
    };
    for (const Case& c : cases) {
        recs::Outer r;
        EXPECT_EQ(Json::IsObjectText(c.text), c.object) << c.text;
        EXPECT_EQ(Json::Read(c.text, r), c.object) << c.text;
        if (c.object) {
            EXPECT_EQ(r.count, 4) << c.text;
        }
    }
}

TEST(JsonRecord, TextsAndListsOverTheBoundsAreRefused) {
    struct Case {
        const char* name;
        std::string text;
        size_t nameBytes;
        size_t ids;
        int refused;
    };
    std::string longList = "[";
    for (int i = 0; i < 5000; ++i) longList += (i ? ",1" : "1");
    longList += "]";
    // A string over the bound is dropped whole, so the five bytes of "pilot" remain, while a list
    // over the bound is cut to 4096 elements. Either counts as one refusal, and a length of
    // exactly 4096 is still accepted.
    const Case cases[] = {
        {"a 20 MB name", R"({"name":")" + std::string(20u << 20, 'n') + R"("})", 5, 0, 1},
        {"a name at the bound", R"({"name":")" + std::string(4096, 'n') + R"("})", 4096, 0, 0},
        {"5000 ids", R"({"ids":)" + longList + "}", 5, 4096, 1},
    };
    for (const Case& c : cases) {
        recs::Texts r;
        sky::JsonReadReport report;
        ASSERT_TRUE(Json::Read(c.text, r, "texts", &report)) << c.name;
        EXPECT_EQ(r.name.size(), c.nameBytes) << c.name;
        EXPECT_EQ(r.ids.size(), c.ids) << c.name;
        EXPECT_EQ(report.refused, c.refused) << c.name;
    }
    sky::JsonLimits roomy;
    roomy.maxListLength = 10000;
    recs::Texts r;
    ASSERT_TRUE(Json::Read(R"({"ids":)" + longList + "}", r, "texts", nullptr, roomy));
    EXPECT_EQ(r.ids.size(), 5000u) << "a reader may allow longer lists";
}

TEST(JsonRecord, TheReportCountsTheRecordsOwnFields) {
    struct Case {
        const char* text;
        int known;
    };
    // Only keys that the record declares are counted: "a" is ignored, so the third text gives 1.
    const Case cases[] = {{"{}", 0}, {R"({"a":"b"})", 0}, {R"({"count":2,"a":1})", 1}, {R"({"count":2,"on":false})", 2}};
    for (const Case& c : cases) {
        recs::Outer r;
        sky::JsonReadReport report;
        ASSERT_TRUE(Json::Read(c.text, r, "record", &report)) << c.text;
        EXPECT_EQ(report.knownFields, c.known) << c.text;
    }
}

TEST(JsonRecord, RoundTripsFloatsAndDoublesExactly) {
    recs::Outer r;
    r.nested.speed = 1.0f / 3.0f;
    // The sum is 0.30000000000000004, which needs 17 significant digits. The comparisons below are
    // exact, so losing a single digit fails the test.
    r.ratio = 0.1 + 0.2;
    recs::Outer back;
    ASSERT_TRUE(Json::Read(Json::Write(r), back));
    EXPECT_EQ(back.nested.speed, r.nested.speed);
    EXPECT_EQ(back.ratio, r.ratio);
}

}  // namespace
