/*
 * Defines the shared asset of the shop table and gives access to its lists. The pack getters take
 * a position in their own list, so the same id means a different offer in each, while deals are
 * searched by kind.
 */
#include "game/data/IAPData.h"

#include "game/data/DataLookup.h"

namespace Game::Data {

Tovrin::Collection::ResourceAsset<IAPData> IAPData::Asset(IAPData::kPath);

const CurrencyPackInfo& IAPData::GetCoinPack(int id) const {
    return Lookup::AtOrFirst(coinData, id, "IAPData.GetCoinPack");
}

const CurrencyPackInfo& IAPData::GetGemPack(int id) const {
    return Lookup::AtOrFirst(gemData, id, "IAPData.GetGemPack");
}

const ItemPackInfo& IAPData::GetItemPack(int id) const {
    return Lookup::AtOrFirst(itemData, id, "IAPData.GetItemPack");
}

const ItemPackInfo& IAPData::GetPackPack(int id) const {
    return Lookup::AtOrFirst(packData, id, "IAPData.GetPackPack");
}

const ItemPackInfo& IAPData::GetEndlessPack(int id) const {
    return Lookup::AtOrFirst(endlessData, id, "IAPData.GetEndlessPack");
}

// Matches on the Type field, so the order of dealData matters only for the fallback to its first
// entry.
const DealInfo& IAPData::GetDeal(DealType type) const {
    return Lookup::FindOrFirst(dealData, [type](const DealInfo& d) { return d.Type == type; }, "IAPData.GetDeal");
}

}  // namespace Game::Data
