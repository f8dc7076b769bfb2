/*
 * Defines the shared daily-gift asset and looks days up by zero-based position, not by the entry's
 * Id.
 */
#include "game/data/DailyGiftData.h"

#include "game/data/DataLookup.h"

namespace Game::Data {

Tovrin::Collection::ResourceAsset<DailyGiftData> DailyGiftData::Asset(DailyGiftData::kPath);

const DailyGiftInfo& DailyGiftData::GetDailyGift(int id) const {
    return Lookup::AtOrFirst(listInfo, id, "DailyGiftData.GetDailyGift");
}

}  // namespace Game::Data
