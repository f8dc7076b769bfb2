#pragma once

#include <vector>

#include "engine/core/Json.h"
#include "game/data/ItemValue.h"

namespace Game::Data {

// One milestone of the more-gifts screen: reached after that many rewarded ads today.
struct MoreGiftInfo {
    int Id = 0;
    int AdsRequire = 0;
    std::vector<ItemValue> Items;
};

SKY_RECORD(MoreGiftInfo, Id, AdsRequire, Items)

struct MoreGiftData {
    // Where the screens that show it load it from.
    static constexpr const char* kPath = "Data/MoreGiftData";

    int TotalAdsPerDay = 20;
    int RewardCoinPerAds = 1000;
    std::vector<MoreGiftInfo> listInfo;

    const MoreGiftInfo& Get(int id) const;
    int Count() const { return static_cast<int>(listInfo.size()); }
    // The day's ads are used up: `adsWatchedToday` is the daily save's TotalAdsWatch.
    bool ReachedLimited(int adsWatchedToday) const { return adsWatchedToday >= TotalAdsPerDay; }
};

SKY_RECORD(MoreGiftData, TotalAdsPerDay, RewardCoinPerAds, listInfo)

}  // namespace Game::Data
