#pragma once

#include <string>

#include "engine/core/Json.h"
#include "game/data/IAP_Product.h"
#include "game/save/TimeType.h"

namespace Game::Data {

// The normal and the discounted offer of one fighter or outfit.
struct IAP_Pair {
    IAP_Product Original = IAP_Product::None;
    IAP_Product Sale = IAP_Product::None;

    IAP_Pair() = default;
    IAP_Pair(IAP_Product original, IAP_Product sale) : Original(original), Sale(sale) {}
};

SKY_RECORD(IAP_Pair, Original, Sale)

// The daily fighter sale: which offers go on sale and for how long.
struct SaleFighterData {
    static constexpr const char* kPath = "Data/SaleFighterData";
    static constexpr const char* KEY_FIRST_SALE = "SaleFighterFirstTime";
    static constexpr const char* KEY_SALE_CASE = "SaleFighterCase";

    std::string CDKey = "SaleFighter";
    Tovrin::Collection::TimeType TimeType = Tovrin::Collection::TimeType::Hour;
    float TimeSale = 1.0f;
    IAP_Pair iapFighter4;
    IAP_Pair iapFighter5;
    IAP_Pair iapFighter6;
    IAP_Pair iapFighter7;
    IAP_Pair iapFighter4Skin;
    IAP_Pair iapFighter5Skin;

    // Stored flags of the sale, written without a flush (the next save carries them).
    static bool IsFirstSale();
    static void SetIsFirstSale(bool value);
    // -1 before the first sale; the sale screen moves it on each new sale day.
    static int SaleCase();
    static void SetSaleCase(int value);
};

SKY_RECORD(SaleFighterData, CDKey, TimeType, TimeSale, iapFighter4, iapFighter5, iapFighter6, iapFighter7,
           iapFighter4Skin, iapFighter5Skin)

}  // namespace Game::Data
