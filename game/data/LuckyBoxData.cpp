/*
 * Looks up lucky boxes by list position and draws the gifts of one opening from that box's own
 * drop table.
 */
#include "game/data/LuckyBoxData.h"

#include <algorithm>

#include "game/data/DataLookup.h"

namespace Game::Data {

Tovrin::Collection::ResourceAsset<LuckyBoxData> LuckyBoxData::Asset(LuckyBoxData::kPath);

const LuckyBoxInfo& LuckyBoxData::GetInfoById(int id) const {
    return Lookup::AtOrFirst(listInfo, id, "LuckyBoxData.GetInfoById");
}

// An id outside the list draws from the fallback entry of GetInfoById.
std::vector<ItemValue> LuckyBoxData::GetGifts(int id) const {
    return GetInfoById(id).DropRate.GetRandomItems(kGiftsPerOpen);
}

void LuckyBoxData::SortById() {
    std::stable_sort(listInfo.begin(), listInfo.end(),
                     [](const LuckyBoxInfo& a, const LuckyBoxInfo& b) { return a.Id < b.Id; });
}

}  // namespace Game::Data
