/*
 * Finds the icon or name term for an item or currency kind by searching the asset's lists for a
 * matching Type.
 */
#include "game/data/ItemData.h"

#include "game/data/DataLookup.h"

namespace Game::Data {

Tovrin::Collection::ResourceAsset<ItemData> ItemData::Asset(ItemData::kPath);

// Returned by reference, not copied, so do not keep it longer than the entry it belongs to.
const std::string& ItemData::GetItemIcon(ItemType type) const {
    return Lookup::FindOrFirst(listInfo, [type](const ItemUIInfo& i) { return i.Type == type; }, "ItemData.GetItemIcon")
        .Icon;
}

const std::string& ItemData::GetCurrencyIcon(CurrencyUIType type) const {
    return Lookup::FindOrFirst(
               currencyUIData, [type](const CurrencyUIInfo& c) { return c.Type == type; }, "ItemData.GetCurrencyIcon")
        .Icon;
}

std::string ItemData::GetItemTerm(ItemType type) const {
    const ItemUIInfo* info = Lookup::FindFirst(listInfo, [type](const ItemUIInfo& i) { return i.Type == type; });
    return info ? info->Term : std::string();
}

}  // namespace Game::Data
