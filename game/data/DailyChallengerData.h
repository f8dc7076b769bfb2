#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/collection/ResourceAsset.h"
#include "game/data/BounsType.h"
#include "game/data/DropRateData.h"
#include "game/data/IAP_Product.h"
#include "game/data/ItemType.h"

namespace Game::Data {

// The reward of one daily-challenge step.
struct DC_Items {
    int Id = 0;
    int Coin = 0;
    int Gem = 0;
    int Card = 0;

    bool operator==(const DC_Items&) const = default;
};

SKY_RECORD(DC_Items, Id, Coin, Gem, Card)

struct DailyChallengerData {
    static constexpr const char* kPath = "Data/DailyChallengerData";
    static Tovrin::Collection::ResourceAsset<DailyChallengerData> Asset;

    IAP_Product IapX2 = IAP_Product::None;
    IAP_Product IapX4 = IAP_Product::None;
    std::string TermPlay;
    std::string TermWin;
    std::string TermLose;
    std::string TermPlayX2;
    std::string TermPlayX4;
    std::string TermBounsX2;
    std::string TermBounsX4;
    DropRateData dropRate;
    std::vector<DC_Items> data;

    // Entry id scaled by the tier: X4 four times, X2 twice, Normal and None as authored; Id is 0.
    DC_Items GetGifts(int id, BounsType tier) const;
    // The kind of one card drawn from the card table.
    ItemType GetRandomCard() const;
    int Count() const { return static_cast<int>(data.size()); }

    static int TierMultiplier(BounsType tier);
};

SKY_RECORD(DailyChallengerData, IapX2, IapX4, TermPlay, TermWin, TermLose, TermPlayX2, TermPlayX4, TermBounsX2,
           TermBounsX4, dropRate, data)

}  // namespace Game::Data
