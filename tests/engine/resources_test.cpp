/*
 * Exercises asset loading from a directory on disk: records, text, JSON, path lookup, validation
 * and the check of declared assets. The fixture gives each test a temporary directory and makes it
 * the resource root; tests write files there, load them through Resources, then compare the result
 * and the log. A successful load is kept per path and type while a failed one is not, so the order
 * of writing and loading decides what a test sees. The last group covers the choice of root and
 * path joining without the fixture.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "tests/support/EngineFixture.h"

namespace assets {

// The non-zero defaults here and in Table let a test tell a field left alone from one that was
// zeroed or read from the file.
struct Row {
    int id = 0;
    std::string name;
    float speed = 1.5f;
};
// Names the fields that are filled from JSON. A key that is not listed, such as "extra" in the
// first test, is passed over.
SKY_RECORD(Row, id, name, speed)

struct Table {
    std::vector<Row> data;
    int version = 7;
};
SKY_RECORD(Table, data, version)

// Same file, read as another record type.
struct VersionOnly {
    int version = -1;
};
SKY_RECORD(VersionOnly, version)

// A type of its own so its validator stays out of the other tests.
struct CheckedTable {
    std::vector<Row> data;
};
SKY_RECORD(CheckedTable, data)

}  // namespace assets

namespace {

namespace fs = std::filesystem;
using sky::Resources;

class ResourcesTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "skyburst-res-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's writable buffer,
        // and pattern holds the real directory name only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        sky::Paths::SetResourceRoot(root);
    }
    void TearDown() override {
        // The root is shared by the whole process, so it is reset before the directory it names is
        // removed.
        sky::Paths::SetResourceRoot("");
        std::error_code ec;
        // The overload with an error code reports a failed removal in ec instead of throwing out
        // of the teardown.
        fs::remove_all(root, ec);
        EngineTest::TearDown();
    }
    void Write(const std::string& relative, const std::string& text) {
        fs::path file = fs::path(root) / relative;
        // A stream does not create missing folders, and the tests write into several levels of
        // them.
        fs::create_directories(file.parent_path());
        // Binary mode keeps line ends and NUL bytes exactly as given. The temporary stream closes
        // at the end of the statement, so the file is complete before a test loads it.
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string root;
};

TEST_F(ResourcesTest, LoadsARecordByPathWithoutExtension) {
    Write("Data/FighterData.json", R"({"data":[{"id":1,"name":"Hawk","speed":2.25},{"id":2}],"extra":true})");
    const assets::Table* table = Resources::Load<assets::Table>("Data/FighterData");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->data.size(), 2u);
    EXPECT_EQ(table->data[0].name, "Hawk");
    // 2.25 and 1.5 are exact in binary floating point, so plain equality is enough.
    EXPECT_EQ(table->data[0].speed, 2.25f);
    EXPECT_EQ(table->data[1].speed, 1.5f) << "a key missing from the file keeps the record's default";
    EXPECT_EQ(table->version, 7);
}

TEST_F(ResourcesTest, ALoadedRecordIsCachedForTheRun) {
    Write("Data/VipData.json", R"({"version":1})");
    const assets::Table* first = Resources::Load<assets::Table>("Data/VipData");
    ASSERT_NE(first, nullptr);
    // The file on disk now differs from the loaded record, so the checks below can tell a cached
    // result from a second read.
    Write("Data/VipData.json", R"({"version":2})");
    const assets::Table* second = Resources::Load<assets::Table>("Data/VipData");
    EXPECT_EQ(second, first) << "every user shares the one record";
    EXPECT_EQ(second->version, 1) << "static data does not change while the game runs";

    const assets::VersionOnly* other = Resources::Load<assets::VersionOnly>("Data/VipData");
    ASSERT_NE(other, nullptr);
    // The two pointers have unrelated types, so their addresses are compared as void pointers.
    EXPECT_NE(static_cast<const void*>(other), static_cast<const void*>(first))
        << "each type has its own entry";
}

TEST_F(ResourcesTest, AMissingAssetIsLoggedAndRetriedOnTheNextUse) {
    EXPECT_EQ(Resources::Load<assets::Table>("Data/LateData"), nullptr);
    EXPECT_TRUE(LogContains("missing asset 'Data/LateData'"));
    Write("Data/LateData.json", R"({"version":3})");
    const assets::Table* table = Resources::Load<assets::Table>("Data/LateData");
    ASSERT_NE(table, nullptr) << "a miss must not be cached";
    EXPECT_EQ(table->version, 3);
}

TEST_F(ResourcesTest, AMalformedAssetNamesItsPathAndGivesNothing) {
    struct Case {
        const char* name;
        const char* text;
        const char* logged;
    };
    // Three kinds of bad content: text that is cut off, valid JSON of the wrong shape, and an
    // empty file. For the array only the quoted path is looked for in the log.
    const Case cases[] = {
        {"Data/Broken", R"({"version": 3,)", "malformed asset 'Data/Broken'"},
        {"Data/NotAnObject", R"([1, 2, 3])", "'Data/NotAnObject'"},
        {"Data/Empty", "", "malformed asset 'Data/Empty'"},
    };
    for (const Case& c : cases) {
        Write(std::string(c.name) + ".json", c.text);
        EXPECT_EQ(Resources::Load<assets::Table>(c.name), nullptr) << c.name;
        EXPECT_TRUE(LogContains(c.logged)) << c.name;
    }
    // The earlier failure left no entry behind, so the repaired file loads under the same path in
    // the same run.
    Write("Data/Broken.json", R"({"version": 4})");
    const assets::Table* fixed = Resources::Load<assets::Table>("Data/Broken");
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->version, 4);
}

// A data asset follows the same rules as a save record: a NUL byte is damage, a byte-order mark is
// fine, an object with none of the record's fields is not this record, and a number that does not
// fit its field keeps the default with a log line.
TEST_F(ResourcesTest, AssetsReadByTheRecordRules) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string text;
        bool loads;
        int version;
        const char* logged;
    };
    // The s suffix builds strings with their full length; a plain literal converted to std::string
    // would end at its first NUL, and the damage under test would be lost.
    const Case cases[] = {
        {"Data/NulTail", "{\"version\":3}\0garbage"s, false, 0, "NUL byte"},
        {"Data/NulNumber", "123\0"s, false, 0, "NUL byte"},
        {"Data/WithMark", "\xEF\xBB\xBF{\"version\":5}", true, 5, nullptr},
        {"Data/EmptyObject", "{}", false, 0, "none of the record's fields"},
        {"Data/Foreign", R"({"a":"b"})", false, 0, "none of the record's fields"},
        {"Data/TooBig", R"({"version":1e10,"data":[{"id":2147483648,"speed":1e300}]})", true, 7, "do not fit"},
        {"Data/Fits", R"({"version":-2147483648})", true, INT32_MIN, nullptr},
    };
    for (const Case& c : cases) {
        Write(std::string(c.name) + ".json", c.text);
        const assets::Table* table = Resources::Load<assets::Table>(c.name);
        EXPECT_EQ(table != nullptr, c.loads) << c.name;
        // The version is compared only for cases that load, so the 0 in the refused ones is never
        // looked at.
        if (table != nullptr) {
            EXPECT_EQ(table->version, c.version) << c.name;
        }
        if (c.logged != nullptr) {
            EXPECT_TRUE(LogContains(c.logged)) << c.name;
        }
    }
    // Values that do not fit cost only their own field, not the row or the record. 2147483648 is
    // one more than the largest 32-bit int, so id stays 0, and 1e10 likewise leaves version at 7.
    const assets::Table* big = Resources::Load<assets::Table>("Data/TooBig");
    ASSERT_NE(big, nullptr);
    ASSERT_EQ(big->data.size(), 1u);
    EXPECT_EQ(big->data[0].id, 0);
    EXPECT_EQ(big->data[0].speed, 1.5f) << "1e300 is no float speed";
    // The NUL rule holds for plain JSON documents too: without its last byte this text would be
    // the valid number 123.
    EXPECT_EQ(Resources::LoadJson("Data/NulNumber"), nullptr);
}

TEST_F(ResourcesTest, ValidatorsRunAtLoadAndLogWhatTheyFind) {
    // Set before the load, because the validator runs as part of loading. It returns its findings
    // as texts, and each is logged behind the asset's path.
    Resources::SetValidator<assets::CheckedTable>([](const assets::CheckedTable& t) {
        std::vector<std::string> problems;
        std::set<int> seen;
        for (const auto& row : t.data) {
            // insert reports false for an id already in the set, so the ids 0, 1, 1 give exactly
            // one problem, at the third row.
            if (!seen.insert(row.id).second)
                problems.push_back("id " + std::to_string(row.id) + " used twice");
        }
        return problems;
    });
    Write("Data/Waves.json", R"({"data":[{"id":0},{"id":1},{"id":1}]})");
    const assets::CheckedTable* table = Resources::Load<assets::CheckedTable>("Data/Waves");
    ASSERT_NE(table, nullptr) << "a record with problems is still handed out";
    EXPECT_TRUE(LogContains("'Data/Waves': id 1 used twice"));
}

TEST_F(ResourcesTest, PathsOutsideTheResourcesAreRefused) {
    Write("inside.json", "{}");
    // The paths climb out directly, start at the file system's root, go down one folder and up
    // two, and name nothing at all. Record and text loading must both turn them down.
    for (const char* path : {"../inside", "/etc/passwd", "Data/../../x", ""}) {
        EXPECT_EQ(Resources::Load<assets::Table>(path), nullptr) << path;
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
    }
    EXPECT_TRUE(LogContains("not a path inside the resources"));
}

TEST_F(ResourcesTest, ResolvesSpritesAndSoundsByTheFirstExtensionPresent) {
    Write("Sprites/Icons/coin.png", "png");
    Write("Sprites/Icons/gem.svg", "svg");
    Write("Sprites/Icons/gem.png", "png");
    Write("Sounds/hit.ogg", "ogg");
    // Extensions are tried in the order listed: coin has no .svg and falls through to .png, while
    // gem has both and gives the .svg. An empty list takes the path as it stands, and no match
    // gives an empty string.
    EXPECT_EQ(Resources::ResolvePath("Sprites/Icons/coin", {".svg", ".png"}),
              root + "/Sprites/Icons/coin.png");
    EXPECT_EQ(Resources::ResolvePath("Sprites/Icons/gem", {".svg", ".png"}), root + "/Sprites/Icons/gem.svg");
    EXPECT_EQ(Resources::ResolvePath("Sounds/hit", {".wav", ".ogg"}), root + "/Sounds/hit.ogg");
    EXPECT_EQ(Resources::ResolvePath("Sounds/hit.ogg", {}), root + "/Sounds/hit.ogg");
    EXPECT_EQ(Resources::ResolvePath("Sprites/Icons/star", {".svg", ".png"}), "");
    EXPECT_TRUE(LogContains("missing asset 'Sprites/Icons/star'"));
}

TEST_F(ResourcesTest, LoadsTextAndJsonDocuments) {
    std::string bytes = "line one\r\nt\xC3\xA9rm\0end";
    // The explicit length of 5 keeps the leading NUL, where a plain literal would give an empty
    // string.
    bytes += std::string("\0tail", 5);
    Write("Loc/English.txt", bytes);
    // Text is asked for with its extension, unlike records and JSON. A NUL byte is allowed here
    // because the content is not parsed.
    auto text = Resources::LoadText("Loc/English.txt");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, bytes) << "bytes come back untouched";
    EXPECT_EQ(Resources::LoadText("Loc/Klingon.txt"), std::nullopt);

    Write("Loc/Table.json", R"({"_loading":"Loading"})");
    const sky::JsonValue* json = Resources::LoadJson("Loc/Table");
    ASSERT_NE(json, nullptr);
    EXPECT_EQ((*json)["_loading"], "Loading");
    // Getting the same pointer shows that the parsed document is kept and shared, as records are.
    EXPECT_EQ(Resources::LoadJson("Loc/Table"), json);
    EXPECT_EQ(Resources::LoadJson("Loc/Missing"), nullptr);
}

TEST_F(ResourcesTest, TheAssetCheckReportsEveryDeclaredAssetThatFails) {
    Write("Data/Present.json", R"({"version":1})");
    Write("Data/Garbled.json", "{{");
    Resources::Declare<assets::Table>("Data/Present");
    Resources::Declare<assets::Table>("Data/Absent");
    Resources::Declare<assets::Table>("Data/Garbled");
    Resources::Declare<assets::Table>("Data/Absent");
    // Present loads, so it is not listed. The expected order is both that of first declaration and
    // that of the names.
    std::vector<std::string> failed = Resources::CheckDeclared();
    // Declaring twice checks once.
    EXPECT_EQ(failed, (std::vector<std::string>{"Data/Absent", "Data/Garbled"}));
}

}  // namespace

namespace {

TEST(ResourceRoot, ASetRootWinsAndClearingItGoesBackToTheAutomaticChoice) {
    sky::Paths::SetResourceRoot("/somewhere/assets");
    EXPECT_EQ(sky::Paths::ResourceRoot(), "/somewhere/assets/") << "directory texts end in '/'";
    sky::Paths::SetResourceRoot("");
    std::string automatic = sky::Paths::ResourceRoot();
    // The automatic choice depends on the environment the test runs in, so the expectation does as
    // well. A variable that is set but empty counts as not set.
    const char* env = std::getenv("SKY_RESOURCES");
    if (env != nullptr && *env != '\0') {
        EXPECT_EQ(automatic, sky::Paths::Join(env, ""));
    } else {
        // 10 is the length of "resources/". The size is tested first, because on a shorter string
        // the subtraction would wrap round and compare would throw.
        EXPECT_TRUE(automatic.size() >= 10 && automatic.compare(automatic.size() - 10, 10, "resources/") == 0)
            << automatic;
    }
}

TEST(ResourceRoot, JoinPutsExactlyOneSlashBetweenParts) {
    struct Case {
        const char* base;
        const char* relative;
        const char* expected;
    };
    // An empty base gets no slash, so a relative path stays relative. An empty second part still
    // leaves the base ending in a slash, which the test above uses to form a directory text.
    const Case cases[] = {
        {"/a", "b", "/a/b"}, {"/a/", "b", "/a/b"}, {"/a/", "/b", "/a/b"}, {"", "b", "b"}, {"/a", "", "/a/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sky::Paths::Join(c.base, c.relative), c.expected) << c.base << " + " << c.relative;
}

}  // namespace
