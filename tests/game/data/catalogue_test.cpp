/*
 * Pins down what lookups on the content tables return for small fixture assets: the right entry
 * for a known id, index or kind, and the agreed fallback for one the table does not hold. LoadData
 * supplies the tables and LogContains searches the logged messages. Expected values mirror the
 * assets, so an edit to an asset has to be matched here. Fallbacks differ by lookup: many hand
 * back a first entry, while a missing term is an empty string and missing gifts by product are a
 * null pointer.
 */
#include <gtest/gtest.h>

#include "game/data/AchievementData.h"
#include "game/data/BossData.h"
#include "game/data/ButtonColorData.h"
#include "game/data/DailyChallengerData.h"
#include "game/data/DonateData.h"
#include "game/data/EnemyData.h"
#include "game/data/IAPData.h"
#include "game/data/ItemData.h"
#include "game/data/LevelUIData.h"
#include "game/data/LuckyBoxData.h"
#include "game/data/MoreGiftData.h"
#include "game/data/OfferData.h"
#include "tests/game/data/DataFixture.h"

using namespace Game::Data;

namespace {

class CatalogueTest : public skytest::DataFixtureTest {};

// The fixture holds big bosses 0 and 1 and mini-bosses 16 and 20. GetBoss matches ids across both
// lists, so 99 and -1, which match nothing, give boss 0.
TEST_F(CatalogueTest, GetBossFindsBigBossMiniBossAndFallsBackToFirstBigBoss) {
    const BossData* bosses = skytest::LoadData<BossData>();
    ASSERT_NE(bosses, nullptr);
    struct Case {
        int id;
        int expectedId;
        const char* expectedName;
    };
    const Case cases[] = {
        {1, 1, "boss_name_1"},     // a big boss
        {20, 20, "boss_name_20"},  // a mini-boss, found after the big bosses
        {99, 0, "boss_name_0"},    // unknown: the first big boss
        {-1, 0, "boss_name_0"},
    };
    for (const Case& c : cases) {
        const BossInfo& boss = bosses->GetBoss(c.id);
        EXPECT_EQ(boss.Id, c.expectedId) << "id " << c.id;
        EXPECT_EQ(boss.Name, c.expectedName) << "id " << c.id;
    }
}

TEST_F(CatalogueTest, BossIndexLookupsAreRangeCheckedAndCountsMatchTheLists) {
    const BossData* bosses = skytest::LoadData<BossData>();
    ASSERT_NE(bosses, nullptr);
    EXPECT_EQ(bosses->BossCount(), 2);
    EXPECT_EQ(bosses->MiniBossCount(), 2);
    // GetMiniBoss takes a position, not an id: position 1 holds boss 20.
    EXPECT_EQ(bosses->GetMiniBoss(1).Id, 20);
    // Must run before the lookup at 5: it shows that a valid index stays quiet, so the message
    // found afterwards comes from the bad one.
    EXPECT_FALSE(LogContains("BossData.GetMiniBoss"));
    EXPECT_EQ(bosses->GetMiniBoss(5).Id, 16);
    EXPECT_TRUE(LogContains("BossData.GetMiniBoss"));
    EXPECT_EQ(bosses->GetBigBoss(-3).Id, 0);
}

TEST_F(CatalogueTest, AllBossIdListsBigThenMiniBossesAndMissingRewardsStayZero) {
    const BossData* bosses = skytest::LoadData<BossData>();
    ASSERT_NE(bosses, nullptr);
    // Ids come back as floats; whole numbers this small are exact in a float, so plain equality
    // works.
    EXPECT_EQ(bosses->AllBossId(), (std::vector<float>{0.0f, 1.0f, 16.0f, 20.0f}));
    const BossInfo& mini = bosses->GetBoss(20);
    EXPECT_EQ(mini.CoinReward(DifficultType::Normal), 500);
    // A reward left out for one difficulty reads as 0 rather than borrowing the 500 of Normal.
    EXPECT_EQ(mini.CoinReward(DifficultType::Hard), 0);
    EXPECT_EQ(mini.GemReward(DifficultType::Hell), 8);
    EXPECT_EQ(bosses->GetBoss(1).GemReward(DifficultType::Hard), 12);
    EXPECT_EQ(bosses->GetBoss(1).GemReward(DifficultType::None), 0);
}

TEST_F(CatalogueTest, EnemyByKindElseFirst) {
    const EnemyData* enemies = skytest::LoadData<EnemyData>();
    ASSERT_NE(enemies, nullptr);
    EXPECT_EQ(enemies->GetEnemy(NameCreep::creep_spider).Name, "Spider");
    EXPECT_EQ(enemies->GetEnemy(NameCreep::creep_bee).Name, "Chicken");
}

TEST_F(CatalogueTest, AchievementLookupsByIndexKindAndTerm) {
    const AchievementData* achievements = skytest::LoadData<AchievementData>();
    ASSERT_NE(achievements, nullptr);
    EXPECT_EQ(achievements->Count(), 2);
    EXPECT_EQ(achievements->GetAchievement(1).Type, AchievementType::KillBoss);
    EXPECT_EQ(achievements->Get(AchievementType::KillBoss).Id, 1);
    // An absent kind gives a whole achievement here, the one with Id 0, but an empty string from
    // GetTerm below, so the term is what tells a caller that the lookup missed.
    EXPECT_EQ(achievements->Get(AchievementType::Pass40WavesInEndless).Id, 0);
    EXPECT_EQ(achievements->GetTerm(AchievementType::KillEnemy), "achievement_kill_enemy");
    EXPECT_EQ(achievements->GetTerm(AchievementType::PassCampaign), "");
    EXPECT_EQ(achievements->GetI2Term(AchievementType::KillBoss), "achievement_kill_boss");
    const AchievementInfo& kill = achievements->GetAchievement(0);
    ASSERT_EQ(kill.Targets.size(), 2u);
    EXPECT_EQ(kill.Targets[1].Target, 1000);
    EXPECT_EQ(kill.Targets[1].Type, ItemType::Gem);
    EXPECT_EQ(kill.GoTo, GoToType::Campaign);
    EXPECT_FALSE(achievements->GetAchievement(1).IsCountTime);
}

TEST_F(CatalogueTest, DailyChallengerGiftsScaleWithTheTier) {
    const DailyChallengerData* dc = skytest::LoadData<DailyChallengerData>();
    ASSERT_NE(dc, nullptr);
    struct Case {
        BounsType tier;
        DC_Items expected;
    };
    // The first row's base amounts are 100, 5 and 1: X4 turns the 100 into 400 and X2 into 200,
    // while None counts as a factor of 1, like Normal.
    const Case cases[] = {
        {BounsType::X4, {0, 400, 20, 4}},
        {BounsType::X2, {0, 200, 10, 2}},
        {BounsType::Normal, {0, 100, 5, 1}},
        {BounsType::None, {0, 100, 5, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dc->GetGifts(0, c.tier), c.expected) << "tier " << static_cast<int>(c.tier);
    }
    EXPECT_EQ(dc->GetGifts(1, BounsType::X2), (DC_Items{0, 500, 16, 4}));
    EXPECT_EQ(dc->IapX4, IAP_Product::zkv_dailyraidboss_2);
    EXPECT_EQ(dc->TermBounsX4, "dc_bouns_x4");
}

TEST_F(CatalogueTest, DailyChallengerRowPastTheTableFallsBackToTheFirstRowAndLogs) {
    const DailyChallengerData* dc = skytest::LoadData<DailyChallengerData>();
    ASSERT_NE(dc, nullptr);
    // The tier still applies after the fallback: row 40 becomes row 0, whose 100, 5 and 1 are then
    // doubled.
    EXPECT_EQ(dc->GetGifts(40, BounsType::X2), (DC_Items{0, 200, 10, 2}));
    EXPECT_TRUE(LogContains("DailyChallengerData.GetGifts"));
}

TEST_F(CatalogueTest, RandomCardNeverDrawsTheZeroWeightCard) {
    const DailyChallengerData* dc = skytest::LoadData<DailyChallengerData>();
    ASSERT_NE(dc, nullptr);
    // GetRandomCard takes no generator, so the shared gameplay one is seeded to make the 500 draws
    // the same on each run.
    sky::Random::Gameplay().Seed(7);
    for (int i = 0; i < 500; ++i) {
        ASSERT_NE(dc->GetRandomCard(), ItemType::TransformCard2);
    }
}

TEST_F(CatalogueTest, LuckyBoxByPositionAndThreeGiftsPerOpening) {
    const LuckyBoxData* boxes = skytest::LoadData<LuckyBoxData>();
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(boxes->Count(), 2);
    EXPECT_EQ(boxes->GetInfoById(1).Type, ItemType::BoxEpic);
    EXPECT_EQ(boxes->GetInfoById(1).SkinName(), "2");
    sky::Random::Gameplay().Seed(3);
    // Gem has weight 0 in the first box, so none of the three draws may land on it, whatever the
    // seed.
    const std::vector<ItemValue> gifts = boxes->GetGifts(0);
    ASSERT_EQ(gifts.size(), 3u);
    for (const ItemValue& gift : gifts) EXPECT_NE(gift.Type, ItemType::Gem);
    // One-entry table: every draw is that entry.
    EXPECT_EQ(boxes->GetGifts(1), (std::vector<ItemValue>(3, ItemValue(ItemType::Gem, 10))));
}

TEST_F(CatalogueTest, SortByIdOrdersRisingAndKeepsEveryEntry) {
    // Built by hand because the test needs a table that is still out of order. After sorting, id
    // equals position, which is what makes a lookup by position agree with one by id.
    LuckyBoxData boxes;
    for (int id : {3, 1, 2, 0}) {
        LuckyBoxInfo box;
        box.Id = id;
        boxes.listInfo.push_back(box);
    }
    boxes.SortById();
    // Finding 0 to 3 in the four slots also shows that no entry was lost or doubled.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(boxes.listInfo[static_cast<size_t>(i)].Id, i);
    LevelUIData levels;
    for (int id : {2, 0, 1}) levels.listInfo.push_back(LevelInfo{id, 0, 0, 0});
    levels.SortById();
    EXPECT_EQ(levels.listInfo[0].Id, 0);
    EXPECT_EQ(levels.listInfo[2].Id, 2);
}

TEST_F(CatalogueTest, ItemAndCurrencyIconsFallBackToTheFirstEntry) {
    const ItemData* items = skytest::LoadData<ItemData>();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->Count(), 3);
    EXPECT_EQ(items->GetItemIcon(ItemType::Shield), "Sprites/Icons/booster_shield");
    // Icons and terms miss differently: a ticket without an icon gets the first entry's coin, but
    // Rocket without a term gets an empty string below.
    EXPECT_EQ(items->GetItemIcon(ItemType::EndlessTicket), "Sprites/Icons/coin");
    EXPECT_EQ(items->GetCurrencyIcon(CurrencyUIType::Gem3), "Sprites/Icons/gem_3");
    EXPECT_EQ(items->GetCurrencyIcon(CurrencyUIType::Coin7), "Sprites/Icons/coin_1");
    EXPECT_EQ(items->GetItemTerm(ItemType::Gem), "item_gem");
    EXPECT_EQ(items->GetItemTerm(ItemType::Rocket), "");
}

TEST_F(CatalogueTest, LevelUIAndButtonColourLookups) {
    const LevelUIData* levels = skytest::LoadData<LevelUIData>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->Count(), 2);
    EXPECT_EQ(levels->Get(1).HellStarRequire, 4);
    // With two entries the last index is 1, so 2 is the nearest index past the end.
    EXPECT_EQ(levels->Get(2).Id, 0);
    EXPECT_TRUE(LogContains("LevelUIData.Get"));
    const ButtonColorData* buttons = skytest::LoadData<ButtonColorData>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->Get(ButtonColorType::Green), "Sprites/UI/button_green");
    EXPECT_EQ(buttons->Get(ButtonColorType::SquareGreen), "Sprites/UI/button_red");
}

TEST_F(CatalogueTest, ShopListsByIndexCountsAndDeals) {
    const IAPData* shop = skytest::LoadData<IAPData>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->CoinCount(), 2);
    EXPECT_EQ(shop->GemCount(), 1);
    EXPECT_EQ(shop->ItemCount(), 1);
    EXPECT_EQ(shop->PackCount(), 1);
    EXPECT_EQ(shop->EndlessCount(), 1);
    EXPECT_TRUE(shop->GetCoinPack(1).IsRemoveAds);
    EXPECT_EQ(shop->GetCoinPack(1).Deal, DealType::Popular);
    EXPECT_EQ(shop->GetGemPack(0).IAP_Name, IAP_Product::zkv_gempack_1);
    EXPECT_TRUE(shop->GetItemPack(0).IsNew);
    EXPECT_EQ(shop->GetPackPack(0).ItemsBonus, (std::vector<ItemValue>{{ItemType::Gem, 50}}));
    EXPECT_EQ(shop->GetEndlessPack(0).Items[0].Type, ItemType::EndlessTicket);
    EXPECT_EQ(shop->GetDeal(DealType::Best).Title, "deal_best");
    // Highest has no deal of its own and gets the popular one; likewise pack 3 below falls back to
    // the single endless pack.
    EXPECT_EQ(shop->GetDeal(DealType::Highest).Title, "deal_popular");
    EXPECT_EQ(shop->GetEndlessPack(3).IAP_Name, IAP_Product::zkv_miniendless);
}

TEST_F(CatalogueTest, ReachedLimitedAtTheDailyAdLimit) {
    const MoreGiftData* gifts = skytest::LoadData<MoreGiftData>();
    ASSERT_NE(gifts, nullptr);
    // Keys left out of the asset keep the constructor values.
    EXPECT_EQ(gifts->TotalAdsPerDay, 20);
    EXPECT_EQ(gifts->RewardCoinPerAds, 1000);
    struct Case {
        int watched;
        bool reached;
    };
    // 19, 20 and 21 straddle the limit of 20: the comparison is at or above, so the 20th ad
    // already closes the day.
    for (const Case& c : {Case{0, false}, Case{19, false}, Case{20, true}, Case{21, true}}) {
        EXPECT_EQ(gifts->ReachedLimited(c.watched), c.reached) << c.watched << " ads";
    }
    EXPECT_EQ(gifts->Count(), 2);
    EXPECT_EQ(gifts->Get(1).AdsRequire, 8);
}

TEST_F(CatalogueTest, OfferAndDonateGiftsByOfferIdOrNone) {
    const OfferData* offers = skytest::LoadData<OfferData>();
    ASSERT_NE(offers, nullptr);
    ASSERT_NE(offers->GetGift(IAP_Product::zkv_offer_great), nullptr);
    EXPECT_EQ(*offers->GetGift(IAP_Product::zkv_offer_great), (std::vector<ItemValue>{{ItemType::Gem, 300}}));
    // By product the gifts come as a pointer, null when there is no such offer, so callers must
    // test it before use. By index they come as a list that can be used directly.
    EXPECT_EQ(offers->GetGift(IAP_Product::zkv_offer_super), nullptr);
    EXPECT_EQ(offers->GetGift(0).size(), 2u);
    EXPECT_EQ(offers->Get(1).Precent, "60");
    const DonateData* donate = skytest::LoadData<DonateData>();
    ASSERT_NE(donate, nullptr);
    ASSERT_NE(donate->GetGifts(IAP_Product::zkv_pack_goodhearted), nullptr);
    EXPECT_EQ(donate->GetGifts(IAP_Product::zkv_pack_goodhearted)->at(0).Value, 60);
    EXPECT_EQ(donate->GetGifts(IAP_Product::zkv_pack_kindness), nullptr);
    EXPECT_EQ(donate->Get(0).Name, "donate_small");
}

TEST_F(CatalogueTest, EmptyTablesAnswerADefaultEntryAndLog) {
    // With no first entry to fall back on, the lookup still answers with a default boss. Its Id of
    // 0 looks like a real boss 0, so the log is what tells the two apart.
    const BossData empty;
    EXPECT_EQ(empty.GetBoss(3).Id, 0);
    EXPECT_TRUE(LogContains("empty table"));
    const ItemData noItems;
    EXPECT_EQ(noItems.GetItemIcon(ItemType::Coin), "");
}

}  // namespace
