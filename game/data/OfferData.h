#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/data/IAP_Product.h"
#include "game/data/ItemValue.h"

namespace Game::Data {

// One pack of the offer screen (start, great, super).
struct OfferInfo {
    std::string Name;      // localisation term
    std::string Describe;  // localisation term
    std::string Precent;   // term suffix of the sale badge
    IAP_Product IapName = IAP_Product::None;
    std::vector<ItemValue> Items;
};

SKY_RECORD(OfferInfo, Name, Describe, Precent, IapName, Items)

struct OfferData {
    // Where the screens that show it load it from.
    static constexpr const char* kPath = "Data/OfferData";

    std::vector<OfferInfo> data;

    const OfferInfo& Get(int id) const;
    int Count() const { return static_cast<int>(data.size()); }
    // The contents of entry id.
    const std::vector<ItemValue>& GetGift(int id) const { return Get(id).Items; }
    // The contents of the pack sold as `iap`; null when no pack is.
    const std::vector<ItemValue>* GetGift(IAP_Product iap) const;
};

SKY_RECORD(OfferData, data)

}  // namespace Game::Data
