/*
 * Serves campaign level entries by list position, so Get(3) reads the fourth entry whatever its
 * Id.
 */
#include "game/data/LevelUIData.h"

#include <algorithm>

#include "game/data/DataLookup.h"

namespace Game::Data {

Tovrin::Collection::ResourceAsset<LevelUIData> LevelUIData::Asset(LevelUIData::kPath);

const LevelInfo& LevelUIData::Get(int id) const { return Lookup::AtOrFirst(listInfo, id, "LevelUIData.Get"); }

void LevelUIData::SortById() {
    // Stable, so entries with equal Ids keep their order.
    std::stable_sort(listInfo.begin(), listInfo.end(),
                     [](const LevelInfo& a, const LevelInfo& b) { return a.Id < b.Id; });
}

}  // namespace Game::Data
