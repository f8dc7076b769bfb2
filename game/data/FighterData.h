#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/collection/ResourceAsset.h"
#include "game/data/CurrencyType.h"
#include "game/data/FighterType.h"
#include "game/data/IAP_Product.h"
#include "game/data/ItemType.h"

namespace Game::Data {

// One upgrade step of a fighter's power or bullets: its price and the rewarded ads that make it free.
struct FighterUpgradeInfo {
    int Level = 0;
    CurrencyType Currency = CurrencyType::Coin;
    int Price = 0;
    int AdsRequest = 0;
};

SKY_RECORD(FighterUpgradeInfo, Level, Currency, Price, AdsRequest)

// One fighter of the hangar: price, upgrade steps, outfit and transformer. The rules here combine
// the catalogue with the player's saved state of the same fighter.
struct FighterInfo {
    FighterType Type = FighterType::Fighter1;
    std::string Name;
    float BaseCP = 0.0f;
    std::string SkeletonAsset;
    int UnlockLevel = 0;
    CurrencyType Currency = CurrencyType::Coin;
    int Price = 0;
    IAP_Product IapName = IAP_Product::None;
    int CoinReduceEachAds = 0;
    int GemReduceEachAds = 0;
    int baseLevelRequirePowerUp = 0;
    int baseLevelRequireBulletUp = 0;
    std::vector<FighterUpgradeInfo> PowerUpInfo;
    std::vector<FighterUpgradeInfo> BulletUpInfo;
    std::string OutfitName;
    ItemType OutfitCardType = ItemType::None;
    int OutfitCardRequire = 0;
    float OutfitDmgIncrease = 0.0f;
    IAP_Product IapOutfit = IAP_Product::None;
    ItemType TransformCardType = ItemType::None;
    int TransformCardRequire = 0;
    int MaxTransformLevel = 0;
    float TransformDmgIncrease = 0.0f;
    float TransformDmgIncreasePerLV = 0.0f;

    // The player can pay the unlock price of a fighter not yet owned.
    bool IsCanBuy() const;
    int PowerLevelRequire() const;
    int BulletLevelRequire() const;
    bool IsEnoughToUpgradePower() const;
    bool IsEnoughToUpgradeBullet() const;
    bool CheckCanUpgradePower() const;
    bool CheckCanUpgradeBullet() const;
};

SKY_RECORD(FighterInfo, Type, Name, BaseCP, SkeletonAsset, UnlockLevel, Currency, Price, IapName, CoinReduceEachAds,
           GemReduceEachAds, baseLevelRequirePowerUp, baseLevelRequireBulletUp, PowerUpInfo, BulletUpInfo, OutfitName,
           OutfitCardType, OutfitCardRequire, OutfitDmgIncrease, IapOutfit, TransformCardType, TransformCardRequire,
           MaxTransformLevel, TransformDmgIncrease, TransformDmgIncreasePerLV)

// The seven fighters ("Data/FighterData"), entry i is fighter i.
struct FighterData {
    static constexpr const char* kPath = "Data/FighterData";
    // Power and bullet levels shown and flown start here; the save counts the upgrades on top.
    static constexpr int kBaseLevel = 10;
    static Tovrin::Collection::ResourceAsset<FighterData> Asset;

    std::vector<FighterInfo> listInfo;

    int Count() const { return static_cast<int>(listInfo.size()); }
    // Entry id; the first entry (and a log line) for an index outside the catalogue.
    const FighterInfo* GetFighterById(int id) const;
    const FighterInfo* GetFighterByType(FighterType type) const;

    int CurrentPower(int id) const;
    int CurrentBullet(int id) const;
    int MaxPower(int id) const;
    int MaxBullet(int id) const;
    float PowerCoeff(int id) const;
    float SkinCoeff(int id) const;
    float TransformerCoeff(int id) const;
    bool IsAnyFighterCanUpgrade() const;
    bool IsThisFighterCanUpgrade(int id) const;
};

SKY_RECORD(FighterData, listInfo)

}  // namespace Game::Data
