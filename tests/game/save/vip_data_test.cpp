/*
 * Tests the VIP table rules on a small hand-made table and then checks the authored asset. The
 * upgrade and benefit calls take no player: they read level and points from the running player
 * save, so SetUp launches the saves object first and the cases write Vip and VipPoint before
 * asking.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/data/VipData.h"
#include "tests/game/save/save_fixture.h"

using Game::Data::VipBenefitType;
using Game::Data::VipData;
using Game::Data::VipInfo;

namespace {

VipData MakeTable() {
    VipData data;
    const int require[] = {0, 100, 300, 700};
    for (int level = 0; level < 4; ++level) {
        VipInfo info;
        info.Id = level;
        info.VipPointRequire = require[level];
        data.listInfo.push_back(info);
    }
    // Only level 2 has benefits, and ExtraCoins is listed twice so that a lookup returning 0.1
    // proves the first entry wins over 0.5.
    data.listInfo[2].Benefits = {{VipBenefitType::ExtraCoins, 0.1f, true},
                                 {VipBenefitType::MoreSpinWheel, 2.0f, false},
                                 {VipBenefitType::ExtraCoins, 0.5f, true}};
    data.benefitTerms = {{VipBenefitType::ExtraCoins, "vip_benefit_extra_coins"}};
    return data;
}

class VipDataTest : public savetest::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        Launch();
        table = MakeTable();
    }
    VipData table;
};

}  // namespace

TEST_F(VipDataTest, ReachingALevelTakesStrictlyMorePointsThanItAsks) {
    struct Case {
        int vip;
        int points;
        bool canUpgrade;
    };
    const std::vector<Case> cases = {
        {0, 99, false}, {0, 100, false}, {0, 101, true}, {1, 300, false}, {1, 301, true}, {3, 100000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vip " << c.vip << " points " << c.points);
        Player()->data().Vip = c.vip;
        Player()->data().VipPoint = c.points;
        EXPECT_EQ(table.IsCanUpgrade(), c.canUpgrade);
        // Level 3 is the last, so it has no next level to query. For the others the points still
        // needed are not clamped: level 2 asks 300, giving 0 at 300 points, where the upgrade is
        // still refused, and -1 at 301.
        if (c.vip + 1 < table.Count()) {
            EXPECT_EQ(table.IsPassThisVip(c.vip + 1), c.canUpgrade);
            EXPECT_EQ(table.VipPointRequireToUpgrade(c.vip + 1), table.GetVipPointRequire(c.vip + 1) - c.points);
        }
    }
}

TEST_F(VipDataTest, BenefitsReadTheCurrentLevelAndTheFirstListing) {
    Player()->data().Vip = 2;
    EXPECT_TRUE(table.HasBenefit(VipBenefitType::ExtraCoins));
    EXPECT_FLOAT_EQ(table.GetBenefitValue(VipBenefitType::ExtraCoins), 0.1f);
    EXPECT_FLOAT_EQ(table.GetBenefitValue(VipBenefitType::MoreSpinWheel), 2.0f);
    EXPECT_FALSE(table.HasBenefit(VipBenefitType::ExtraATK));
    EXPECT_FLOAT_EQ(table.GetBenefitValue(VipBenefitType::ExtraATK), 0.0f);
    // Level 1 lists no benefits, yet the term below is still found, because terms belong to the
    // table and not to a level.
    Player()->data().Vip = 1;
    EXPECT_FALSE(table.HasBenefit(VipBenefitType::ExtraCoins));
    EXPECT_EQ(table.GetBenefitTerm(VipBenefitType::ExtraCoins), "vip_benefit_extra_coins");
    EXPECT_EQ(table.GetBenefitTerm(VipBenefitType::ExtraGems), "");
}

TEST_F(VipDataTest, ALevelOutsideTheTableFallsBackToTheFirst) {
    Player()->data().Vip = 9;
    EXPECT_FALSE(table.HasBenefit(VipBenefitType::ExtraCoins));
    EXPECT_EQ(table.GetInfo(-1), table.GetInfo(0));
    EXPECT_TRUE(LogContains("no VIP level 9"));
}

TEST_F(VipDataTest, AuthoredTableNeedsMorePointsForEveryLevel) {
    const VipData* authored = VipData::Asset.Value();
    ASSERT_NE(authored, nullptr);
    // With fewer than two levels the loop would compare nothing and pass.
    ASSERT_GE(authored->Count(), 2);
    for (int level = 1; level < authored->Count(); ++level) {
        EXPECT_GT(authored->GetVipPointRequire(level), authored->GetVipPointRequire(level - 1)) << "level " << level;
        EXPECT_EQ(authored->GetInfo(level)->Id, level);
    }
    // Relies on the values running from 0 without gaps; one added after StartBulletLevel is not
    // checked until this bound moves.
    for (int t = 0; t <= static_cast<int>(VipBenefitType::StartBulletLevel); ++t) {
        EXPECT_NE(authored->GetBenefitTerm(static_cast<VipBenefitType>(t)), "") << "benefit " << t;
    }
}
