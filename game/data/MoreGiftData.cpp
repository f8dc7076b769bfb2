/*
 * Returns one more-gifts milestone by its position in the list.
 */
#include "game/data/MoreGiftData.h"

#include "game/data/DataLookup.h"

namespace Game::Data {

const MoreGiftInfo& MoreGiftData::Get(int id) const { return Lookup::AtOrFirst(listInfo, id, "MoreGiftData.Get"); }

}  // namespace Game::Data
