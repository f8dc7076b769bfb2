/*
 * Checks weighted drawing: an entry's chance is its weight over the sum of weights, and a uniform
 * value from 0 to 1 is scaled to that sum to pick one. Tests read either the first lucky box's
 * table, through Table, or small ones built by Weights. The generator is passed in, seeded where
 * proportions are measured and scripted where the exact draw matters.
 */
#include <gtest/gtest.h>

#include <array>

#include "game/data/DropRateData.h"
#include "game/data/LuckyBoxData.h"
#include "tests/game/data/DataFixture.h"

using namespace Game::Data;

namespace {

class DropRateTest : public skytest::DataFixtureTest {
protected:
    // The first lucky box of the fixture weighs coin 1, gem 0, booster B 3.
    const DropRateData& Table() {
        // EXPECT is used because a gtest ASSERT returns without a value and cannot stand in a
        // function that returns one. If the load fails, the member empty is returned, since a
        // reference to a local would dangle.
        const LuckyBoxData* boxes = skytest::LoadData<LuckyBoxData>();
        EXPECT_NE(boxes, nullptr);
        return boxes ? boxes->GetInfoById(0).DropRate : empty;
    }
    DropRateData empty;
};

DropRateData Weights(std::initializer_list<int> rates) {
    DropRateData table;
    int n = 0;
    // The running number becomes the entry's value, so entries that share the type Coin can still
    // be told apart.
    for (int rate : rates) table.data.emplace_back(ItemType::Coin, ++n, rate);
    return table;
}

TEST_F(DropRateTest, PercentsOfTheLoadedTable) {
    const DropRateData& table = Table();
    EXPECT_EQ(table.Total(), 4);
    EXPECT_EQ(table.GetPercent(0), 25);
    EXPECT_EQ(table.GetPercent(1), 0);
    EXPECT_EQ(table.GetPercent(2), 75);
}

TEST_F(DropRateTest, PercentsRoundDownAndAllZeroGivesZero) {
    const DropRateData thirds = Weights({1, 1, 1});
    // 100 / 3 is cut to 33, so the three percents add up to 99, not 100.
    EXPECT_EQ(thirds.GetPercent(0), 33);
    const DropRateData none = Weights({0, 0});
    EXPECT_EQ(none.GetPercent(0), 0);
    EXPECT_EQ(none.GetPercent(1), 0);
}

TEST_F(DropRateTest, ItemAndIndexLookups) {
    const DropRateData& table = Table();
    EXPECT_EQ(table.GetItem(2), ItemValue(ItemType::B, 1));
    EXPECT_EQ(table.GetIndex(ItemType::Gem), 1);
    EXPECT_EQ(table.GetIndex(ItemType::Shield), -1);
    EXPECT_EQ(table.GetItem(9), ItemValue(ItemType::Coin, 100));
    EXPECT_TRUE(LogContains("DropRateData.GetItem"));
}

TEST_F(DropRateTest, ZeroWeightEntryIsNeverDrawnAndTheOthersFollowTheirWeights) {
    const DropRateData& table = Table();
    sky::Rng rng(2024);
    // Expected counts are 2000, 0 and 6000. The tolerance of 0.03 is 240 draws, about six standard
    // deviations, so another seed should pass too.
    std::array<int, 3> counts{};
    const int draws = 8000;
    for (const ItemValue& item : table.GetRandomItems(draws, rng))
        ++counts[static_cast<size_t>(table.GetIndex(item.Type))];
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[0] / static_cast<double>(draws), 0.25, 0.03);
    EXPECT_NEAR(counts[2] / static_cast<double>(draws), 0.75, 0.03);
}

TEST_F(DropRateTest, DrawsRepeatAndFollowTheUniformValue) {
    const DropRateData& table = Table();
    sky::Rng rng;
    // r = 4u: below 1 is the coin, from 1 on the zero-weight gem is skipped and B takes the rest.
    rng.ScriptValues({0.0f, 0.2f, 0.25f, 1.0f, 0.9f, 0.9f});
    // 0.2 gives r = 0.8, still the coin; 0.25 gives exactly 1 and already belongs to B; 1.0 gives
    // 4, the full sum, and must not run off the end.
    const std::vector<ItemValue> items = table.GetRandomItems(6, rng);
    const std::vector<ItemType> expected = {ItemType::Coin, ItemType::Coin, ItemType::B,
                                            ItemType::B,    ItemType::B,    ItemType::B};
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].Type, expected[i]) << "draw " << i;
}

TEST_F(DropRateTest, PickWeightedNeverLandsOnATrailingZeroWeight) {
    struct Case {
        std::vector<int> weights;
        float u;
        int expected;
    };
    const Case cases[] = {
        {{1, 0, 3}, 0.0f, 0},    {{1, 0, 3}, 0.25f, 2}, {{1, 0, 3}, 1.0f, 2},
        {{1, 3, 0}, 1.0f, 1},  // the end of the range belongs to the last entry that weighs anything
        {{0, 5, 0, 0}, 0.0f, 1}, {{0, 0, 0}, 0.5f, 0},  // nothing weighs: the first entry
        {{2, -4, 2}, 0.6f, 2},                          // a negative weight counts as none
    };
    // In the last case the total is 4, not 0, so u = 0.6 gives 2.4: past the first 2 and into the
    // third entry.
    for (const Case& c : cases) {
        EXPECT_EQ(DropRateData::PickWeighted(c.weights, c.u), c.expected) << "u " << c.u;
    }
}

TEST_F(DropRateTest, AllZeroTableLogsAndYieldsTheFirstEntry) {
    const DropRateData none = Weights({0, 0, 0});
    sky::Rng rng(5);
    EXPECT_EQ(none.GetRandomItem(rng), ItemValue(ItemType::Coin, 1));
    EXPECT_TRUE(LogContains("every weight is 0"));
}

TEST_F(DropRateTest, EmptyTableDrawsNothingAndLogs) {
    sky::Rng rng(5);
    // A single draw has to return something, so it gives a default ItemValue; asking for 0 or
    // fewer items gives an empty list.
    EXPECT_EQ(empty.GetRandomItem(rng), ItemValue());
    EXPECT_TRUE(LogContains("empty table"));
    EXPECT_TRUE(empty.GetRandomItems(0, rng).empty());
    EXPECT_TRUE(empty.GetRandomItems(-2, rng).empty());
}

}  // namespace
