#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace recs {

enum class Kind { Alpha = 0, Beta = 1, Gamma = 7 };

struct Inner {
    int id = 3;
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
    std::array<int, 3> fixed{4, 5, 6};
    double ratio = 0.5;
    int64_t big = 0;
};
SKY_RECORD(Outer, count, title, on, kind, items, nested, fixed, ratio, big)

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
    ASSERT_TRUE(Json::Read(R"({"count":"nine","title":"x","unknown":5,"fixed":[9],"nested":null})", r));
    EXPECT_EQ(r.count, 1) << "a wrong-typed value must keep the default";
    EXPECT_EQ(r.title, "x");
    EXPECT_EQ(r.kind, recs::Kind::Gamma) << "a missing key keeps the constructor value";
    EXPECT_EQ(r.fixed, (std::array<int, 3>{9, 5, 6})) << "a fixed array keeps its length";
    EXPECT_EQ(r.nested.id, 3) << "a null nested record reads as defaults";
}

TEST(JsonRecord, ListsTakeTheLengthOfTheText) {
    recs::Outer r;
    r.items = {recs::Inner{}, recs::Inner{}, recs::Inner{}};
    ASSERT_TRUE(Json::Read(R"({"items":[{"id":8}]})", r));
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.items[0].id, 8);
    EXPECT_FLOAT_EQ(r.items[0].speed, 0.1f) << "missing element fields keep their defaults";
}

TEST(JsonRecord, MalformedTextFailsAndLeavesTheRecordUntouched) {
    const char* bad[] = {"", "{", "{\"count\":}", "not json", "[1,2]"};
    for (const char* text : bad) {
        recs::Outer r;
        r.count = 77;
        EXPECT_FALSE(Json::Read(text, r)) << text;
        EXPECT_EQ(r.count, 77) << text;
    }
}

TEST(JsonRecord, RoundTripsFloatsAndDoublesExactly) {
    recs::Outer r;
    r.nested.speed = 1.0f / 3.0f;
    r.ratio = 0.1 + 0.2;
    recs::Outer back;
    ASSERT_TRUE(Json::Read(Json::Write(r), back));
    EXPECT_EQ(back.nested.speed, r.nested.speed);
    EXPECT_EQ(back.ratio, r.ratio);
}

}  // namespace
