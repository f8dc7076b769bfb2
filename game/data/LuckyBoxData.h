#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/collection/ResourceAsset.h"
#include "game/data/DropRateData.h"
#include "game/data/ItemType.h"
#include "game/data/ItemValue.h"

namespace Game::Data {

struct LuckyBoxInfo {
    std::string Icon;
    int Id = 0;
    ItemType Type = ItemType::BoxNormal;
    int GemRequire = 0;
    int AdsRequire = 0;
    DropRateData DropRate;
    std::string SkeletonName;
    std::string Name;
    std::string Details;
    std::string TextColor;   // "RRGGBB"
    std::string FrameColor;  // "RRGGBB"

    // The box screen sets the skin of the shared box skeleton by this name.
    const std::string& SkinName() const { return SkeletonName; }
};

SKY_RECORD(LuckyBoxInfo, Icon, Id, Type, GemRequire, AdsRequire, DropRate, SkeletonName, Name, Details, TextColor,
           FrameColor)

struct LuckyBoxData {
    static constexpr const char* kPath = "Data/LuckyBoxData";
    static constexpr int kGiftsPerOpen = 3;
    static Tovrin::Collection::ResourceAsset<LuckyBoxData> Asset;

    std::vector<LuckyBoxInfo> listInfo;

    // By position in the list (not by Id).
    const LuckyBoxInfo& GetInfoById(int id) const;
    int Count() const { return static_cast<int>(listInfo.size()); }
    // What one opening of box `id` gives: three draws from its table.
    std::vector<ItemValue> GetGifts(int id) const;
    // Designer aid: orders the list by Id, rising.
    void SortById();
};

SKY_RECORD(LuckyBoxData, listInfo)

}  // namespace Game::Data
