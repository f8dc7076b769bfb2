#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/data/IAP_Product.h"
#include "game/data/ItemValue.h"

namespace Game::Data {

// One pack of the donation screen.
struct DonateInfo {
    std::string Name;         // localisation term
    std::string Description;  // localisation term
    IAP_Product IapName = IAP_Product::None;
    std::vector<ItemValue> Items;
};

SKY_RECORD(DonateInfo, Name, Description, IapName, Items)

struct DonateData {
    // Where the screens that show it load it from.
    static constexpr const char* kPath = "Data/DonateData";

    std::vector<DonateInfo> data;

    const DonateInfo& Get(int id) const;
    int Count() const { return static_cast<int>(data.size()); }
    // The contents of the pack sold as `iap`; null when no pack is.
    const std::vector<ItemValue>* GetGifts(IAP_Product iap) const;
};

SKY_RECORD(DonateData, data)

}  // namespace Game::Data
