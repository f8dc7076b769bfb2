/*
 * Checks orderings and ratios in the shipped content tables instead of exact numbers, so prices
 * and rewards can be retuned as long as the relations hold. The fixture points the resource root
 * at the source tree's resources folder before a test asks for a table, and clears it afterwards.
 * The tests then set a new player's savings against fighter prices, boss rewards against each
 * other, and a VIP level against the one below it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Paths.h"
#include "game/data/AchievementData.h"
#include "game/data/BossData.h"
#include "game/data/CurrencyType.h"
#include "game/data/DailyGiftData.h"
#include "game/data/FighterData.h"
#include "game/data/VipData.h"
#include "game/save/NewPlayerData.h"
#include "tests/support/EngineFixture.h"

// The shipped tables must keep the game playable without paying: these tests read the real
// content, so a retuned table that breaks the economy fails here rather than in a player's hands.
namespace {

using namespace Game::Data;

class BalanceTest : public skytest::EngineTest {
protected:
    // The base set-up runs first and the root is changed on top of it; TearDown undoes the two in
    // reverse order.
    void SetUp() override {
        EngineTest::SetUp();
        sky::Paths::SetResourceRoot(std::string(SKY_SOURCE_DIR) + "/resources");
    }
    void TearDown() override {
        sky::Paths::SetResourceRoot("");
        EngineTest::TearDown();
    }
};

// Adds up repeated gem entries: 5 gems, 100 coins and 10 gems give 15. An empty list gives 0.
int GemsIn(const std::vector<ItemValue>& items) {
    int gems = 0;
    for (const ItemValue& item : items) {
        if (item.Type == ItemType::Gem) gems += item.Value;
    }
    return gems;
}

TEST_F(BalanceTest, TheFirstUpgradeIsWithinReachAfterAFewLevels) {
    const FighterData* fighters = FighterData::Asset.Value();
    const Game::Save::NewPlayerData* fresh = Game::Save::NewPlayerData::Asset.Value();
    ASSERT_NE(fighters, nullptr);
    ASSERT_NE(fresh, nullptr);
    ASSERT_GT(fighters->Count(), 0);
    const FighterInfo& first = fighters->listInfo[0];
    ASSERT_FALSE(first.PowerUpInfo.empty());
    const FighterUpgradeInfo& step = first.PowerUpInfo[0];
    EXPECT_TRUE(fresh->newData.Fighters[0].IsUnlocked) << "the first fighter is owned from the start";
    EXPECT_LE(first.baseLevelRequirePowerUp, 3) << "the first power step waits for at most three levels";
    EXPECT_GE(first.baseLevelRequirePowerUp, 1) << "but not before the first level is flown";
    // The price is compared with coins below, which would mean nothing if the step cost another
    // currency.
    ASSERT_EQ(step.Currency, CurrencyType::Coin);
    EXPECT_LE(step.Price, fresh->newData.Coin) << "the starting coins pay for the first step";
    // With the check above this holds the price in a window: for 1000 starting coins it must lie
    // from 501 to 1000.
    EXPECT_GT(step.Price * 2, fresh->newData.Coin) << "but not for a pile of upgrades before any play";
}

TEST_F(BalanceTest, BossRewardsGrowWithTheDifficultyAndTheCampaign) {
    const BossData* bosses = BossData::Asset.Value();
    ASSERT_NE(bosses, nullptr);
    // Big bosses and mini-bosses form separate ladders. The index restarts for the second list, so
    // its first entry is not compared with the last big boss.
    for (const auto* list : {&bosses->listBoss, &bosses->listMiniBoss}) {
        for (size_t i = 0; i < list->size(); ++i) {
            const BossInfo& b = (*list)[i];
            SCOPED_TRACE(b.Id);
            EXPECT_LT(b.CoinReward(DifficultType::Normal), b.CoinReward(DifficultType::Hard));
            EXPECT_LT(b.CoinReward(DifficultType::Hard), b.CoinReward(DifficultType::Hell));
            EXPECT_LT(b.GemReward(DifficultType::Normal), b.GemReward(DifficultType::Hard));
            EXPECT_LT(b.GemReward(DifficultType::Hard), b.GemReward(DifficultType::Hell));
            if (i == 0) continue;
            const BossInfo& before = (*list)[i - 1];
            EXPECT_GE(b.LevelUnlock, before.LevelUnlock) << "bosses come in campaign order";
            // Between neighbours equal pay passes, unlike between difficulties, and only Normal
            // coins are compared, so gem rewards may dip from one boss to the next.
            EXPECT_GE(b.CoinRewardNormal, before.CoinRewardNormal) << "a later boss pays no less";
        }
    }
}

TEST_F(BalanceTest, GemFightersAreScarceButReachableWithoutPaying) {
    const FighterData* fighters = FighterData::Asset.Value();
    const Game::Save::NewPlayerData* fresh = Game::Save::NewPlayerData::Asset.Value();
    const DailyGiftData* gifts = DailyGiftData::Asset.Value();
    const AchievementData* achievements = AchievementData::Asset.Value();
    const BossData* bosses = BossData::Asset.Value();
    ASSERT_TRUE(fighters && fresh && gifts && achievements && bosses);

    // Gems a player earns by playing: one daily-gift cycle, every achievement milestone and the
    // first clear of every boss on Normal.
    int freeGems = fresh->newData.Gem;
    for (const DailyGiftInfo& day : gifts->listInfo) freeGems += GemsIn(day.Items);
    for (const AchievementInfo& a : achievements->listInfo) {
        for (const AchievementTarget& t : a.Targets) {
            if (t.Type == ItemType::Gem) freeGems += t.Value;
        }
    }
    for (const auto* list : {&bosses->listBoss, &bosses->listMiniBoss}) {
        for (const BossInfo& b : *list) freeGems += b.GemReward(DifficultType::Normal);
    }

    // 0 means no gem fighter seen yet. Prices 300, 500 and 200 set it to 300, leave it there, then
    // lower it to 200. If it is still 0 after the loop, the ASSERT fails rather than letting 0
    // pass as affordable.
    int cheapestGemFighter = 0;
    for (const FighterInfo& f : fighters->listInfo) {
        if (f.Currency != CurrencyType::Gem) continue;
        SCOPED_TRACE(f.Name);
        EXPECT_GT(f.Price, fresh->newData.Gem) << "no gem fighter is bought with the starting gems";
        if (cheapestGemFighter == 0 || f.Price < cheapestGemFighter) cheapestGemFighter = f.Price;
    }
    ASSERT_GT(cheapestGemFighter, 0) << "some fighter is sold for gems";
    EXPECT_LE(cheapestGemFighter, freeGems) << "the first gem fighter can be earned by playing";
}

TEST_F(BalanceTest, AHigherVipLevelNeverTakesABenefitOrRewardAway) {
    const VipData* vip = VipData::Asset.Value();
    ASSERT_NE(vip, nullptr);
    ASSERT_GT(vip->Count(), 1);
    // emplace keeps the first value if a level lists a benefit twice, while amount below adds
    // repeated items up and gives 0 for an item the level lacks.
    auto benefits = [](const VipInfo& level) {
        std::map<VipBenefitType, float> values;
        for (const VipBenefit& b : level.Benefits) values.emplace(b.Type, b.Value);
        return values;
    };
    auto amount = [](const VipInfo& level, ItemType type) {
        int total = 0;
        for (const ItemValue& item : level.Items) {
            if (item.Type == type) total += item.Value;
        }
        return total;
    };
    // Comparing neighbours is enough: if level 2 is no worse than 1 and 3 no worse than 2, then 3
    // is no worse than 1. Starting at 1 leaves the lowest level free to pay nothing.
    for (size_t k = 1; k < vip->listInfo.size(); ++k) {
        const VipInfo& before = vip->listInfo[k - 1];
        const VipInfo& level = vip->listInfo[k];
        SCOPED_TRACE(level.Id);
        EXPECT_FALSE(level.Items.empty()) << "reaching a level pays something";
        EXPECT_GE(amount(level, ItemType::Coin), amount(before, ItemType::Coin));
        EXPECT_GE(amount(level, ItemType::Gem), amount(before, ItemType::Gem));
        const auto now = benefits(level);
        // Walks the lower level's benefits, so one that first appears at the higher level needs no
        // match.
        for (const auto& [type, value] : benefits(before)) {
            const auto it = now.find(type);
            ASSERT_NE(it, now.end()) << "benefit " << static_cast<int>(type) << " is lost";
            EXPECT_GE(it->second, value) << "benefit " << static_cast<int>(type) << " shrinks";
        }
    }
}

}  // namespace
