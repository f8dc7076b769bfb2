#include <gtest/gtest.h>

#include "engine/core/PrefStore.h"
#include "game/data/BossData.h"
#include "game/data/DailyGiftData.h"
#include "game/data/MonthlyPassData.h"
#include "game/data/SaleFighterData.h"
#include "tests/game/data/DataFixture.h"

using namespace Game::Data;

namespace {

class OffersTest : public skytest::DataFixtureTest {
protected:
    static sky::DateTime Day(int year, int month, int day, int hour = 0) {
        sky::DateTime midnight;
        EXPECT_TRUE(sky::DateTime::TryParse(sky::Log::Format("%02d/%02d/%04d %02d:00:00", month, day, year, hour),
                                            midnight));
        return midnight;
    }
};

TEST_F(OffersTest, MonthlyPassBoughtTwiceKeepsEveryPaidDay) {
    const MonthlyPassData* pass = skytest::LoadData<MonthlyPassData>();
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->durationDays, 30);
    EXPECT_EQ(pass->IapName, IAP_Product::zkv_monthlypass);
    EXPECT_EQ(pass->BuyReward, ItemValue(ItemType::Gem, 300));
    // Never bought: the save reads yesterday, so the pass runs from today for 30 days.
    const sky::DateTime firstBuy = Day(2026, 3, 10, 15);
    const sky::DateTime end1 = pass->EndAfterBuy(firstBuy.AddDays(-1), firstBuy);
    EXPECT_EQ(end1, Day(2026, 4, 9));
    // Bought again on day 11 of the pass: the new 30 days start where the first pass ends.
    const sky::DateTime secondBuy = Day(2026, 3, 20, 9);
    const sky::DateTime end2 = pass->EndAfterBuy(end1, secondBuy);
    EXPECT_EQ(end2, Day(2026, 5, 9));
    EXPECT_EQ((end2 - secondBuy.Date()).Days(), 50);
    // Bought after it ran out: from today again.
    const sky::DateTime lateBuy = Day(2026, 6, 1, 23);
    EXPECT_EQ(pass->EndAfterBuy(end2, lateBuy), Day(2026, 7, 1));
}

TEST_F(OffersTest, MonthlyPassBoughtOnItsLastDayExtendsFromTheEnd) {
    MonthlyPassData pass;
    const sky::DateTime end = Day(2026, 1, 31);
    // Jan 30 is the last day the pass runs; the extension starts on Jan 31.
    EXPECT_EQ(pass.EndAfterBuy(end, Day(2026, 1, 30, 22)), Day(2026, 3, 2));
    // On Jan 31 it no longer runs, and the same date counts as "now".
    EXPECT_EQ(pass.EndAfterBuy(end, Day(2026, 1, 31, 1)), Day(2026, 3, 2));
}

TEST_F(OffersTest, SaleFighterDefaultsAndStoredFlags) {
    const SaleFighterData defaults;
    EXPECT_EQ(defaults.CDKey, "SaleFighter");
    EXPECT_EQ(defaults.TimeType, Tovrin::Collection::TimeType::Hour);
    EXPECT_FLOAT_EQ(defaults.TimeSale, 1.0f);
    EXPECT_EQ(defaults.iapFighter6.Original, IAP_Product::None);
    EXPECT_FALSE(SaleFighterData::IsFirstSale());
    EXPECT_EQ(SaleFighterData::SaleCase(), -1);
    SaleFighterData::SetSaleCase(2);
    SaleFighterData::SetIsFirstSale(true);
    EXPECT_EQ(SaleFighterData::SaleCase(), 2);
    EXPECT_TRUE(SaleFighterData::IsFirstSale());
    EXPECT_EQ(sky::PrefStore::Current().GetInt("SaleFighterFirstTime", 0), 1);
    EXPECT_EQ(sky::PrefStore::Current().GetInt("SaleFighterCase", 0), 2);
}

TEST_F(OffersTest, SaleFighterPairsFromTheAssetAndDefaultsForTheRest) {
    const SaleFighterData* sale = skytest::LoadData<SaleFighterData>();
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->iapFighter4.Original, IAP_Product::zkv_buyfighter_4);
    EXPECT_EQ(sale->iapFighter4.Sale, IAP_Product::zkv_salefighter_4);
    EXPECT_EQ(sale->iapFighter4Skin.Sale, IAP_Product::zkv_saleskinfighter_4);
    EXPECT_EQ(sale->CDKey, "SaleFighter");
    EXPECT_FLOAT_EQ(sale->TimeSale, 1.0f);
}

TEST_F(OffersTest, DailyGiftByDayOfTheCycle) {
    const DailyGiftData* gifts = skytest::LoadData<DailyGiftData>();
    ASSERT_NE(gifts, nullptr);
    EXPECT_EQ(gifts->Count(), 2);
    EXPECT_EQ(gifts->GetDailyGift(1).Items.size(), 2u);
    EXPECT_EQ(gifts->GetDailyGift(1).Items[1], ItemValue(ItemType::B, 1));
    EXPECT_EQ(gifts->GetDailyGift(27).Id, 0);
    EXPECT_TRUE(LogContains("DailyGiftData.GetDailyGift"));
}

TEST_F(OffersTest, BossNamesAreTranslated) {
    const BossData* bosses = skytest::LoadData<BossData>();
    ASSERT_NE(bosses, nullptr);
    EXPECT_EQ(bosses->GetBossName(1), "Rooster Baron");
    EXPECT_EQ(bosses->GetBossName(20), "Hen Drone");
    EXPECT_EQ(bosses->CurrentBossName(20), "Hen Drone");
    EXPECT_EQ(bosses->GetBossName(77), "boss_name_0");  // unknown id: the first boss, whose term has no text here
}

}  // namespace
