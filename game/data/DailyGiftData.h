#pragma once

#include <vector>

#include "engine/core/Json.h"
#include "game/audio/SFXAudioAsset.h"
#include "game/collection/ResourceAsset.h"
#include "game/data/ItemValue.h"

namespace Game::Data {

// The gifts of one day of the daily-gift cycle.
struct DailyGiftInfo {
    int Id = 0;
    std::vector<ItemValue> Items;
};

SKY_RECORD(DailyGiftInfo, Id, Items)

struct DailyGiftData {
    static constexpr const char* kPath = "Data/DailyGiftData";
    static constexpr int kCycleDays = 28;
    static Tovrin::Collection::ResourceAsset<DailyGiftData> Asset;

    std::vector<DailyGiftInfo> listInfo;
    // The daily-gift screen's three sounds.
    std::vector<Game::Audio::SFXAudioAsset> Audios = std::vector<Game::Audio::SFXAudioAsset>(3);

    // By day of the cycle (the player's DailyCount).
    const DailyGiftInfo& GetDailyGift(int id) const;
    int Count() const { return static_cast<int>(listInfo.size()); }
};

SKY_RECORD(DailyGiftData, listInfo, Audios)

}  // namespace Game::Data
