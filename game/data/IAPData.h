#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/collection/ResourceAsset.h"
#include "game/data/DealType.h"
#include "game/data/IAP_Product.h"
#include "game/data/ItemValue.h"

namespace Game::Data {

// A coin or gem pack of the shop.
struct CurrencyPackInfo {
    std::string Icon;
    IAP_Product IAP_Name = IAP_Product::None;
    DealType Deal = DealType::None;
    bool IsRemoveAds = false;
    std::vector<ItemValue> Items;
};

SKY_RECORD(CurrencyPackInfo, Icon, IAP_Name, Deal, IsRemoveAds, Items)

// An item, bundle or endless pack; ItemsBonus comes on top while the offer has never been taken.
struct ItemPackInfo {
    std::string Icon;
    IAP_Product IAP_Name = IAP_Product::None;
    bool IsNew = false;
    bool IsBonusFirstTime = false;
    std::vector<ItemValue> Items;
    std::vector<ItemValue> ItemsBonus;
};

SKY_RECORD(ItemPackInfo, Icon, IAP_Name, IsNew, IsBonusFirstTime, Items, ItemsBonus)

// The ribbon of a deal kind.
struct DealInfo {
    DealType Type = DealType::None;
    std::string Title;  // localisation term
    std::string Color;  // "RRGGBB"
    std::string Frame;
};

SKY_RECORD(DealInfo, Type, Title, Color, Frame)

struct IAPData {
    static constexpr const char* kPath = "IAP/IAPData";
    static Tovrin::Collection::ResourceAsset<IAPData> Asset;

    std::vector<CurrencyPackInfo> coinData;
    std::vector<CurrencyPackInfo> gemData;
    std::vector<ItemPackInfo> itemData;
    std::vector<ItemPackInfo> packData;
    std::vector<ItemPackInfo> endlessData;
    std::vector<DealInfo> dealData;

    const CurrencyPackInfo& GetCoinPack(int id) const;
    const CurrencyPackInfo& GetGemPack(int id) const;
    const ItemPackInfo& GetItemPack(int id) const;
    const ItemPackInfo& GetPackPack(int id) const;
    const ItemPackInfo& GetEndlessPack(int id) const;
    int CoinCount() const { return static_cast<int>(coinData.size()); }
    int GemCount() const { return static_cast<int>(gemData.size()); }
    int ItemCount() const { return static_cast<int>(itemData.size()); }
    int PackCount() const { return static_cast<int>(packData.size()); }
    int EndlessCount() const { return static_cast<int>(endlessData.size()); }
    // The ribbon of a deal kind, else the first one.
    const DealInfo& GetDeal(DealType type) const;
};

SKY_RECORD(IAPData, coinData, gemData, itemData, packData, endlessData, dealData)

}  // namespace Game::Data
