/*
 * Finds donation packs by position or by product; for a product the first match wins, and the
 * pointer refers into this table.
 */
#include "game/data/DonateData.h"

#include "game/data/DataLookup.h"

namespace Game::Data {

const DonateInfo& DonateData::Get(int id) const { return Lookup::AtOrFirst(data, id, "DonateData.Get"); }

const std::vector<ItemValue>* DonateData::GetGifts(IAP_Product iap) const {
    const DonateInfo* pack = Lookup::FindFirst(data, [iap](const DonateInfo& d) { return d.IapName == iap; });
    return pack ? &pack->Items : nullptr;
}

}  // namespace Game::Data
