#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/collection/ResourceAsset.h"
#include "game/data/CurrencyUIType.h"
#include "game/data/ItemType.h"

namespace Game::Data {

struct ItemUIInfo {
    std::string Icon;
    ItemType Type = ItemType::None;
    // Localisation term of the item's name, for lists that name what they give.
    std::string Term;
};

SKY_RECORD(ItemUIInfo, Icon, Type, Term)

struct CurrencyUIInfo {
    std::string Icon;
    CurrencyUIType Type = CurrencyUIType::None;
};

SKY_RECORD(CurrencyUIInfo, Icon, Type)

struct ItemData {
    static constexpr const char* kPath = "Data/ItemData";
    static Tovrin::Collection::ResourceAsset<ItemData> Asset;

    std::vector<ItemUIInfo> listInfo;
    std::vector<CurrencyUIInfo> currencyUIData;

    // The icon of a kind; the first entry's icon when the kind is not listed.
    const std::string& GetItemIcon(ItemType type) const;
    const std::string& GetCurrencyIcon(CurrencyUIType type) const;
    // The name term of a kind, empty when it is not listed.
    std::string GetItemTerm(ItemType type) const;
    int Count() const { return static_cast<int>(listInfo.size()); }
};

SKY_RECORD(ItemData, listInfo, currencyUIData)

}  // namespace Game::Data
