/*
 * Pins down the collection helpers: short number text, VIP bonuses, level and screen arithmetic,
 * scene names, and random picks. Plain arithmetic is checked through tables of inputs and expected
 * results, where each row guards a boundary or a rounding case. Random helpers are checked in
 * three ways: by repeating a seed, by scripting the exact draw, or by drawing often enough that
 * chance stays far inside the tolerance.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/platform/Device.h"
#include "game/collection/ListExtensions.h"
#include "game/collection/RandomUtilities.h"
#include "game/collection/StringUtilities.h"
#include "game/collection/SupportFunction.h"
#include "tests/support/EngineFixture.h"

namespace {

using Game::Core::SceneType;
using Game::Data::CurrencyType;
using Game::Data::ItemType;
using Game::Data::ItemValue;
using Tovrin::Collection::ListExtensions;
using Tovrin::Collection::RandomUtilities;
using Tovrin::Collection::StringUtilities;
using Tovrin::Collection::ValueType;

using HelpersTest = skytest::EngineTest;

// One call of ConvertValue: the type picks the unit to divide by and the letter to append.
struct ConvertCase {
    int64_t value;
    ValueType type;
    // When true, amounts up to and including one unit stay in full. With M, 1000000 stays whole
    // and 2500000 becomes 2.5M.
    bool unConvertLower;
    const char* expected;
};

const ConvertCase kConvertCases[] = {
    {1000, ValueType::K, true, "1000"},  // at most one thousand stays in full
    {1001, ValueType::K, true, "1.001K"},
    {1500, ValueType::K, false, "1.5K"},
    {999, ValueType::K, false, "0.999K"},  // without unConvertLower even small amounts shorten
    {2000000, ValueType::M, false, "2M"},
    {1000000, ValueType::M, true, "1000000"},
    {2500000, ValueType::M, true, "2.5M"},
    {3000000000LL, ValueType::B, false, "3B"},
    {1000000000, ValueType::B, true, "1000000000"},
    {123456, ValueType::None, false, "123456"},  // None always shows the whole number
    {-5, ValueType::None, true, "-5"},
};

TEST_F(HelpersTest, ConvertValueTable) {
    for (const ConvertCase& c : kConvertCases) {
        EXPECT_EQ(StringUtilities::ConvertValue(c.value, c.type, c.unConvertLower), c.expected)
            << c.value << " type " << static_cast<int>(c.type) << " lower " << c.unConvertLower;
    }
}

TEST_F(HelpersTest, ConvertValueUsesTheDevicesDecimalSeparator) {
    // Only the device setting changes, so the helper must take its separator from there and not
    // from a fixed dot.
    sky::Device::Get().info().decimalSeparator = ',';
    EXPECT_EQ(StringUtilities::ConvertValue(1500, ValueType::K, false), "1,5K");
}

struct VipCase {
    int amount;
    // A fraction of the amount to add on top: 0.05 turns 100 into 105.
    float benefit;
    int expected;
    const char* why;
};

// The rows pull two ways. As a float 1.05 is slightly under its true value, so plain truncation of
// 100 times it could give 104. Yet 3.999999 must still truncate to 3, so any allowance for
// rounding has to be smaller than a millionth there. The largest result, 2100000000, still fits in
// a 32-bit int.
const VipCase kVipCases[] = {
    {100, 0.05f, 105, "5 % of 100 is whole: binary rounding must not cost a coin"},
    {100, 0.15f, 115, "15 % of 100 gems is whole too"},
    {150, 0.1f, 165, "10 % of 150"},
    {7, 0.15f, 8, "a real fraction (8.05) still truncates"},
    {99, 0.1f, 108, "108.9 truncates"},
    {100, 0.0f, 100, "no benefit keeps the amount"},
    {0, 0.5f, 0, "nothing stays nothing"},
    {3, 0.333f, 3, "3.999 is a real fraction, not a rounding slip"},
    {3, 0.333333f, 3, "3.999999 is still a real fraction"},
    {-100, 0.05f, -105, "a negative amount keeps its whole result too"},
    {2000000000, 0.05f, 2100000000, "the largest rewards stay exact"},
    {1000000, 0.07f, 1070000, "large whole results stay whole"},
};

TEST_F(HelpersTest, VipBonusTable) {
    for (const VipCase& c : kVipCases) {
        EXPECT_EQ(SupportFunction::ApplyVipBonus(c.amount, c.benefit), c.expected) << c.why;
    }
}

// Supplies a small VIP table on disk for one test, with a single level that has a benefit for two
// reward types.
class VipDataFixture : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running side by side out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("foundation_vip_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Data");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the resource root points to it.
        std::ofstream(root / "Data/VipData.json")
            << R"({"listInfo":[{"Id":0,"Benefits":[{"Type":0,"Value":0.05},{"Type":1,"Value":0.15}]}]})";
        sky::Paths::SetResourceRoot(root.string());
    }
    // Undoes SetUp in reverse: the root leaves the folder before the folder is deleted, and the
    // base teardown comes last.
    void TearDown() override {
        sky::Paths::SetResourceRoot("");
        std::filesystem::remove_all(root);
        EngineTest::TearDown();
    }
    std::filesystem::path root;
};

TEST_F(VipDataFixture, ConvertValueForVipAppliesTheCurrentLevelsBenefitsToANewList) {
    // Type B has no benefit in the table and must pass through unchanged. The 7 coins would become
    // 7.35, which truncates back to 7.
    const std::vector<ItemValue> rewards{
        {ItemType::Coin, 100}, {ItemType::Gem, 100}, {ItemType::B, 3}, {ItemType::Coin, 7}};
    const std::vector<ItemValue> before = rewards;
    const std::vector<ItemValue> result = SupportFunction::ConvertValueForVip(rewards);
    EXPECT_EQ(rewards, before) << "the input is not modified";
    // Order and length are compared as well, so the two coin entries must stay separate.
    EXPECT_EQ(result, (std::vector<ItemValue>{
                          {ItemType::Coin, 105}, {ItemType::Gem, 115}, {ItemType::B, 3}, {ItemType::Coin, 7}}));
}

TEST_F(HelpersTest, CurrencyAndItemMapping) {
    EXPECT_EQ(SupportFunction::ToItem(CurrencyType::Coin), ItemType::Coin);
    EXPECT_EQ(SupportFunction::ToItem(CurrencyType::Gem), ItemType::Gem);
    EXPECT_EQ(SupportFunction::ToItem(CurrencyType::None), ItemType::None);
    EXPECT_EQ(SupportFunction::ToCurrency(ItemType::Coin), CurrencyType::Coin);
    EXPECT_EQ(SupportFunction::ToCurrency(ItemType::Gem), CurrencyType::Gem);
    // An item without a matching currency maps to None, so the two mappings are not full inverses.
    EXPECT_EQ(SupportFunction::ToCurrency(ItemType::VipPoint), CurrencyType::None);
}

struct LevelCase {
    int level;
    bool boss;
    int bossId;
};

// Levels count from 0 and every fourth is a boss level. The id is (level + 1) / 4 in whole
// numbers: level 7 gives 2, while level 6 gives 7 / 4 = 1, the last boss passed.
const LevelCase kLevels[] = {
    {0, false, 0}, {2, false, 0}, {3, true, 1},  {4, false, 1},
    {6, false, 1}, {7, true, 2},  {11, true, 3}, {59, true, 15},
};

TEST_F(HelpersTest, BossLevelArithmeticTable) {
    for (const LevelCase& c : kLevels) {
        EXPECT_EQ(SupportFunction::IsBossLevel(c.level), c.boss) << "level " << c.level;
        EXPECT_EQ(SupportFunction::ConvertLevelToBossId(c.level), c.bossId) << "level " << c.level;
    }
}

struct AspectCase {
    int width;
    int height;
    float expected;
    float tolerance;
};

// The factor is width over height, divided by the same ratio of 1080x1920. For 1080x2400 that is
// 0.45 / 0.5625 = 0.8, so a taller screen gives less than 1.
const AspectCase kAspects[] = {
    {1080, 1920, 1.0f, 0.0f},
    {1080, 2340, 0.8205128f, 1e-6f},
    {720, 1280, 1.0f, 1e-6f},
    {1080, 2400, 0.8f, 1e-6f},
};

TEST_F(HelpersTest, ScreenAspectTable) {
    for (const AspectCase& c : kAspects) {
        EXPECT_NEAR(SupportFunction::ScreenAspect(c.width, c.height), c.expected, c.tolerance)
            << c.width << "x" << c.height;
    }
    EXPECT_FLOAT_EQ(SupportFunction::ScreenAspect(1080, 1920), 1.0f) << "exactly 1 on the authored screen";
}

TEST_F(HelpersTest, FixedScreenAspectComesFromTheLogicalScreenAndStays) {
    // The factor is kept for the whole process, so this relies on no earlier test having asked for
    // it under another screen size.
    const float first = SupportFunction::FixedScreenAspect();
    EXPECT_FLOAT_EQ(first, 1.0f) << "the default logical screen is 1080x1920";
    EXPECT_EQ(SupportFunction::FixedScreenAspect(), first);
}

TEST_F(HelpersTest, SceneNames) {
    EXPECT_EQ(SupportFunction::GetSceneName(SceneType::Begin), "BeginScene");
    EXPECT_EQ(SupportFunction::GetSceneName(SceneType::Home), "HomeScene");
    EXPECT_EQ(SupportFunction::GetSceneName(SceneType::Gameplay), "GameplayScene");
    // A value outside the named scenes falls back to the begin scene.
    EXPECT_EQ(SupportFunction::GetSceneName(static_cast<SceneType>(9)), "BeginScene");
}

TEST_F(HelpersTest, RandomElementReachesEveryElementIncludingTheLast) {
    const std::vector<int> kinds{10, 11, 12, 13, 14};
    std::map<int, int> seen;
    // 5000 draws over five elements average 1000 each, with a spread of about 28, so the limit of
    // 800 is not reached by chance.
    for (int i = 0; i < 5000; ++i) ++seen[RandomUtilities::RandomElement(kinds)];
    ASSERT_EQ(seen.size(), kinds.size());
    for (int k : kinds) EXPECT_GT(seen[k], 800) << "element " << k << " is drawn far too rarely";

    const std::array<int, 2> pair{1, 2};
    std::set<int> pairSeen;
    // Missing one of two elements in 200 fair draws is practically impossible, so a failure here
    // means it is never drawn.
    for (int i = 0; i < 200; ++i) pairSeen.insert(RandomUtilities::RandomElement(pair));
    EXPECT_EQ(pairSeen, (std::set<int>{1, 2})) << "the last of two is drawn as well";
    EXPECT_EQ(RandomUtilities::RandomElement(std::vector<int>{9}), 9);
}

TEST_F(HelpersTest, RandomElementDrawsFromTheSeededGameplayStream) {
    const std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7};
    sky::Random::Gameplay().Seed(77);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(RandomUtilities::RandomElement(list));
    // Seeding again rewinds the stream. The lists match only if the helper draws from this stream
    // and no other.
    sky::Random::Gameplay().Seed(77);
    std::vector<int> second;
    for (int i = 0; i < 20; ++i) second.push_back(RandomUtilities::RandomElement(list));
    EXPECT_EQ(first, second);
}

TEST_F(HelpersTest, RandomElementOfAnEmptyListIsLoggedAndDefault) {
    // An empty list gives the default value of the element type, 0 for int, and leaves a log entry
    // instead of stopping.
    EXPECT_EQ(RandomUtilities::RandomElement(std::vector<int>{}), 0);
    EXPECT_TRUE(LogContains("empty list"));
}

TEST_F(HelpersTest, RandomElementsAreDistinctAndCanIncludeTheLast) {
    const std::vector<int> six{1, 2, 3, 4, 5, 6};
    bool sawSixth = false;
    for (int round = 0; round < 200; ++round) {
        std::vector<int> picked = RandomUtilities::RandomElements(six, 5);
        ASSERT_EQ(picked.size(), 5u);
        EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 5u) << "no element twice";
        // A fair pick of 5 out of 6 holds the last element in five rounds of six, so 200 rounds
        // should see it.
        sawSixth = sawSixth || std::count(picked.begin(), picked.end(), 6) > 0;
    }
    EXPECT_TRUE(sawSixth);
    std::vector<int> all = RandomUtilities::RandomElements(six, 6);
    // The picks come in random order, so they are sorted before the comparison.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, six);
    EXPECT_EQ(RandomUtilities::RandomElements(six, 9).size(), 6u) << "asking too many gives the whole list";
    EXPECT_TRUE(LogContains("asked of a list"));
}

TEST_F(HelpersTest, ProbabilityRandomNeverReturnsAZeroWeightEntry) {
    const std::vector<float> weights{1.0f, 0.0f, 3.0f, 0.0f};
    std::map<int, int> seen;
    // The weights add up to 4, so index 2 should come up in 3 of 4 draws and index 0 in the rest.
    for (int i = 0; i < 4000; ++i) ++seen[RandomUtilities::ProbabilityRandom(weights)];
    // Uses count because the map's index operator would insert the missing entry.
    EXPECT_EQ(seen.count(1), 0u);
    EXPECT_EQ(seen.count(3), 0u) << "a trailing zero weight is not the fallback";
    EXPECT_NEAR(seen[2] / 4000.0, 0.75, 0.04);
}

// Fixes the random draw, a fraction from 0 to 1, so that both ends can be tested exactly instead
// of waiting for chance.
struct EdgeDraw {
    std::vector<float> weights;
    float draw;
    int expected;
    const char* why;
};

TEST_F(HelpersTest, ProbabilityRandomAtTheEdgesOfTheDraw) {
    const EdgeDraw cases[] = {
        {{1.0f, 0.0f, 3.0f}, 1.0f, 2, "a draw of exactly 1 lands on the last weighted entry"},
        {{1.0f, 3.0f, 0.0f}, 1.0f, 1, "a draw of exactly 1 skips a zero-weight last entry"},
        {{1.0f, 0.0f, 3.0f}, 0.0f, 0, "a draw of 0 takes the first weighted entry"},
        {{0.0f, 2.0f}, 0.0f, 1, "a leading zero weight is skipped even at 0"},
        {{0.0f, 0.0f}, 0.5f, 1, "no weight at all gives the last index"},
    };
    for (const EdgeDraw& c : cases) {
        // Scripted anew for each case, so that the next draw is the one under test.
        sky::Random::Gameplay().ScriptValues({c.draw});
        EXPECT_EQ(RandomUtilities::ProbabilityRandom(c.weights), c.expected) << c.why;
    }
    const std::array<float, 2> fixed{0.0f, 1.0f};
    // All the weight is on index 1, so the result does not depend on the draw.
    EXPECT_EQ(RandomUtilities::ProbabilityRandom(fixed), 1) << "arrays work too";
}

TEST_F(HelpersTest, ShuffleKeepsTheElementsAndReachesEveryOrder) {
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 6000; ++i) {
        // Each round starts from the same order, so the counts measure one shuffle and not a chain
        // of them.
        std::vector<int> list{1, 2, 3};
        ListExtensions::Shuffle(list);
        ++orders[list];
    }
    // Three elements have 3! = 6 orders, each expected about 1000 times with up to 180 either way
    // allowed.
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) EXPECT_NEAR(count / 6000.0, 1.0 / 6.0, 0.03);
    std::vector<int> empty;
    ListExtensions::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

}  // namespace
