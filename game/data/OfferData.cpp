/*
 * Finds offer packs by list position or by the product they are sold as.
 */
#include "game/data/OfferData.h"

#include "game/data/DataLookup.h"

namespace Game::Data {

const OfferInfo& OfferData::Get(int id) const { return Lookup::AtOrFirst(data, id, "OfferData.Get"); }

// Points into data, so it goes stale when that list changes.
const std::vector<ItemValue>* OfferData::GetGift(IAP_Product iap) const {
    const OfferInfo* offer = Lookup::FindFirst(data, [iap](const OfferInfo& o) { return o.IapName == iap; });
    return offer ? &offer->Items : nullptr;
}

}  // namespace Game::Data
