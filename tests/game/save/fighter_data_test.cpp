/*
 * Checks what the fighter catalogue derives from its fixed steps and prices together with the
 * player's saved state. The catalogue's methods read the live saves at each call, so a test
 * changes the saved fighter, currency, passed levels or daily tier and simply asks again. Most
 * tests use a small catalogue with round numbers, which makes the expected results easy to work
 * out by hand. The upgrade test and the final one use the authored catalogue.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/data/FighterData.h"
#include "game/save/SaveLinks.h"
#include "tests/game/save/save_fixture.h"

using Game::Data::BounsType;
using Game::Data::CurrencyType;
using Game::Data::FighterData;
using Game::Data::FighterInfo;
using Game::Data::FighterType;
using Game::Data::FighterUpgradeInfo;

namespace {

// A catalogue with round numbers: 15 power steps and 10 bullet steps per fighter, step k of power
// costing 100 x (k + 1) coins and asking k + 1 ads.
FighterData MakeCatalogue() {
    FighterData data;
    for (int i = 0; i < 7; ++i) {
        FighterInfo info;
        info.Type = static_cast<FighterType>(i);
        info.Currency = CurrencyType::Gem;
        info.Price = 100;
        info.baseLevelRequirePowerUp = 2;
        info.baseLevelRequireBulletUp = 1;
        // The first number runs from 11 to 25, in line with levels that start at ten and rise by
        // one for each of the 15 steps.
        for (int k = 0; k < 15; ++k) info.PowerUpInfo.push_back({k + 11, CurrencyType::Coin, 100 * (k + 1), k + 1});
        // Bullet steps cost gems, 10 for the first and 100 for the tenth, and their ads start at
        // 2, so a mix-up with the power steps shows.
        for (int k = 0; k < 10; ++k) info.BulletUpInfo.push_back({k + 11, CurrencyType::Gem, 10 * (k + 1), k + 2});
        info.OutfitDmgIncrease = 0.25f;
        info.TransformDmgIncrease = 0.2f;
        info.TransformDmgIncreasePerLV = 0.05f;
        data.listInfo.push_back(info);
    }
    return data;
}

class FighterDataTest : public savetest::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        Launch();
        catalogue = MakeCatalogue();
    }
    // Returns a reference into the live player record, so a change is seen by the next catalogue
    // call without a relaunch.
    Game::Save::FighterSave& Saved(int id) { return Player()->data().Fighters[static_cast<size_t>(id)]; }
    // Marks levels as passed but never clears any, so repeated calls in one test need rising
    // counts.
    void PassLevels(int count) {
        for (int i = 0; i < count; ++i) Player()->data().Levels[static_cast<size_t>(i)].State = 1;
    }
    FighterData catalogue;
};

}  // namespace

TEST_F(FighterDataTest, LevelsStartAtTenAndCountTheStepsOnTop) {
    Saved(2).PowerLV = 3;
    Saved(2).BulletLV = 4;
    // Ten plus the saved steps: 10 + 3 = 13 for power and 10 + 4 = 14 for bullets. The maximum
    // adds the number of steps in the catalogue, 10 + 15 = 25 and 10 + 10 = 20.
    EXPECT_EQ(catalogue.CurrentPower(2), 13);
    EXPECT_EQ(catalogue.MaxPower(2), 25);
    EXPECT_EQ(catalogue.CurrentBullet(2), 14);
    EXPECT_EQ(catalogue.MaxBullet(2), 20);
}

TEST_F(FighterDataTest, PowerCoefficientFollowsTheDailyChallengeTier) {
    struct Case {
        const char* name;
        bool dailyChallenge;
        BounsType tier;
        float expected;
    };
    // Full power is the maximum of 25, given only in a daily challenge at tier X4 or None.
    // Otherwise the fighter keeps its own level, 10 + 3 = 13.
    const std::vector<Case> cases = {
        {"daily challenge at X4 flies at full power", true, BounsType::X4, 25.0f},
        {"daily challenge at the last tier too", true, BounsType::None, 25.0f},
        {"daily challenge at X2 flies as upgraded", true, BounsType::X2, 13.0f},
        {"daily challenge at Normal flies as upgraded", true, BounsType::Normal, 13.0f},
        {"the campaign ignores the tier", false, BounsType::X4, 13.0f},
    };
    Saved(0).PowerLV = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A local copy lets the lambda hold the flag by value instead of a reference to the case.
        const bool dailyChallenge = c.dailyChallenge;
        Game::Save::SaveLinks::Get().isDailyChallengerRun = [dailyChallenge] { return dailyChallenge; };
        Daily()->SetRaidState(c.tier);
        EXPECT_FLOAT_EQ(catalogue.PowerCoeff(0), c.expected);
    }
}

TEST_F(FighterDataTest, OutfitAndTransformerFactors) {
    struct Case {
        const char* name;
        bool hasOutfit;
        bool hasTransform;
        int transformLV;
        BounsType tier;
        float skin;
        float transformer;
    };
    // An outfit gives 1 + 0.25. A transformer at level 2 gives 1 + 0.2 + 2 * 0.05 = 1.3. Tier None
    // grants that same factor to a player who does not own the transformer, still using the saved
    // level, whereas X4, which gives full power in a daily challenge, has no effect here.
    const std::vector<Case> cases = {
        {"nothing owned", false, false, 2, BounsType::Normal, 1.0f, 1.0f},
        {"outfit owned", true, false, 0, BounsType::Normal, 1.25f, 1.0f},
        {"transformer at level 2", false, true, 2, BounsType::Normal, 1.0f, 1.3f},
        {"the day's last tier lends the transformer", false, false, 2, BounsType::None, 1.0f, 1.3f},
        {"X4 lends nothing", false, false, 2, BounsType::X4, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Saved(4).HasOutfit = c.hasOutfit;
        Saved(4).HasTransform = c.hasTransform;
        Saved(4).TransformLV = c.transformLV;
        Daily()->SetRaidState(c.tier);
        EXPECT_FLOAT_EQ(catalogue.SkinCoeff(4), c.skin);
        EXPECT_FLOAT_EQ(catalogue.TransformerCoeff(4), c.transformer);
    }
}

TEST_F(FighterDataTest, UpgradeRequirementsGrowWithTheStepsBought) {
    Saved(1).PowerLV = 3;
    Saved(1).BulletLV = 2;
    const FighterInfo& info = *catalogue.GetFighterById(1);
    EXPECT_EQ(info.PowerLevelRequire(), 8);
    EXPECT_EQ(info.BulletLevelRequire(), 7);

    struct Case {
        int levelsPassed;
        bool power;
        bool bullet;
    };
    // The required number itself is enough: at 7 passed levels only the bullet upgrade opens, at 8
    // both. The counts rise because PassLevels only adds.
    for (const Case& c : std::vector<Case>{{6, false, false}, {7, false, true}, {8, true, true}}) {
        SCOPED_TRACE(c.levelsPassed);
        PassLevels(c.levelsPassed);
        EXPECT_EQ(info.IsEnoughToUpgradePower(), c.power);
        EXPECT_EQ(info.IsEnoughToUpgradeBullet(), c.bullet);
    }
}

TEST_F(FighterDataTest, UpgradeCheckReadsThePriceOfTheNextStep) {
    // Passes far more levels than any step here needs, so only the price and the step count can
    // decide the result.
    PassLevels(40);
    Saved(1).PowerLV = 3;
    const FighterInfo& info = *catalogue.GetFighterById(1);
    // With three steps bought the next one is index 3, priced 100 * (3 + 1) = 400. One coin less
    // is refused and the exact price is accepted.
    Player()->data().Coin = 399;
    EXPECT_FALSE(info.CheckCanUpgradePower()) << "step 3 costs 400";
    Player()->data().Coin = 400;
    EXPECT_TRUE(info.CheckCanUpgradePower());
    // Fifteen bought steps leave no entry to read a price from, so the answer must be false
    // however many coins there are.
    Saved(1).PowerLV = 15;
    Player()->data().Coin = 1000000;
    EXPECT_FALSE(info.CheckCanUpgradePower()) << "no step left";
}

TEST_F(FighterDataTest, AnOwnedFighterIsNotForSale) {
    // Exactly the price of 100 gems, with no coins for a power step. For a fighter not yet owned
    // the upgrade check also reports true when it can be bought.
    Player()->data().Gem = 100;
    Player()->data().Coin = 0;
    const FighterInfo& info = *catalogue.GetFighterById(5);
    Saved(5).IsUnlocked = false;
    EXPECT_TRUE(info.IsCanBuy());
    EXPECT_TRUE(catalogue.IsThisFighterCanUpgrade(5));
    Saved(5).IsUnlocked = true;
    EXPECT_FALSE(info.IsCanBuy());
    EXPECT_FALSE(catalogue.IsThisFighterCanUpgrade(5)) << "coins for no step, gems only for an owned fighter";
}

TEST_F(FighterDataTest, UpgradeSetsTheAdsOfTheNextStepAndKeepsThemAtTheLast) {
    const FighterData* authored = FighterData::Asset.Value();
    ASSERT_NE(authored, nullptr);
    const FighterInfo& info = *authored->GetFighterById(3);
    const int steps = static_cast<int>(info.PowerUpInfo.size());
    // The check below reads the step at index 1, so at least two must exist.
    ASSERT_GE(steps, 2);
    Player()->Fighter_Upgrade(FighterType::Fighter4, 1, 0, 0);
    // After the first upgrade the saved ad count belongs to the next step, index 1, and not to the
    // one just bought.
    EXPECT_EQ(Saved(3).PowerAdsLeft, info.PowerUpInfo[1].AdsRequest);
    Saved(3).PowerLV = steps - 1;
    // 77 is a marker value. The upgrade to the last step has no following entry to take ads from,
    // so the marker must survive.
    Saved(3).PowerAdsLeft = 77;
    Player()->Fighter_Upgrade(FighterType::Fighter4, 1, 0, 0);
    EXPECT_EQ(Saved(3).PowerLV, steps);
    EXPECT_EQ(Saved(3).PowerAdsLeft, 77);
}

TEST_F(FighterDataTest, AuthoredCatalogueHoldsSevenFightersInOrder) {
    const FighterData* authored = FighterData::Asset.Value();
    ASSERT_NE(authored, nullptr);
    ASSERT_EQ(authored->Count(), 7);
    for (int i = 0; i < 7; ++i) {
        const FighterInfo& info = *authored->GetFighterById(i);
        EXPECT_EQ(static_cast<int>(info.Type), i);
        // Compares addresses: both lookups must return the same entry of the catalogue, not equal
        // copies.
        EXPECT_EQ(authored->GetFighterByType(info.Type), &info);
        EXPECT_FALSE(info.PowerUpInfo.empty());
        EXPECT_FALSE(info.BulletUpInfo.empty());
    }
    // An unknown id falls back to the first fighter instead of giving null, so a caller cannot
    // detect a bad id by a null check.
    EXPECT_EQ(authored->GetFighterById(99), authored->GetFighterById(0));
}
