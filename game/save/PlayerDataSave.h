/*
 * Groups the player's balances, purchases, fighters, progress lists, inventory, tutorial flags and
 * dates into one value that can be copied, replaced and stored as a whole. The fixed arrays take
 * their sizes from the constants at the top, and SKY_RECORD at the end lists the fields for JSON.
 * The methods work in memory; PlayerSave wraps the currency ones with saving, reporting and
 * popups.
 */
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/data/CurrencyType.h"
#include "game/save/AchievementSave.h"
#include "game/save/DifficultStateSave.h"
#include "game/save/FighterSave.h"
#include "game/save/ItemSave.h"

namespace Game::Save {

// The player's whole stored progress. The field order is the stored JSON's key order: keep it.
struct PlayerDataSave {
    // PlayerSave indexes Fighters by the FighterType value, so slot i belongs to type i and valid
    // types run from 0 to 6.
    static constexpr int kFighterCount = 7;
    // A box kind's slot in LuckyBoxAds is its distance from BoxNormal.
    static constexpr int kLuckyBoxKinds = 5;
    static constexpr int kMoreGiftMilestones = 4;

    int Coin = 0;
    int Gem = 0;
    int Vip = 0;
    int VipPoint = 0;
    bool RemoveAds = false;
    bool X2Coin = false;
    bool BuyStarter = false;
    bool BuyGreat = false;
    bool BuySuper = false;
    bool BuyDonate = false;
    bool BuyGoodhearted = false;
    bool BuyKindness = false;
    std::array<FighterSave, kFighterCount> Fighters{};
    std::vector<ItemSave> Items;
    // Entry i is expected to hold id i, in this list and in Bosses, so an id doubles as an index.
    // PlayerSave rebuilds a list that has lost this shape.
    std::vector<DifficultStateSave> Levels;
    std::vector<DifficultStateSave> Bosses;
    std::vector<AchievementSave> Achievements;
    bool TutorialMoveFighter = false;
    bool TutorialPlay = false;
    bool TutorialUpgrade = false;
    bool TutorialReplay = false;
    bool TutorialNextlevel = false;
    bool TutorialRevival = false;
    std::array<int, kLuckyBoxKinds> LuckyBoxAds{};
    std::array<bool, kMoreGiftMilestones> ClaimMoreGifts{};
    int TotalAdsWatch = 0;
    int DailyCount = 0;
    int OpenTransformPackCount = 0;
    // Dates are kept as text, and an empty string means the date was never set.
    std::string MonthlyPassDateBuy;
    std::string MonthlyPassDateClaim;
    std::string FirstPlayTime;
    std::string PlayEndlessDate;

    // Plain record arithmetic: no save, no telemetry, no popups.
    bool Currency_CheckEnough(Game::Data::CurrencyType type, int value) const;
    void Currency_Earn(Game::Data::CurrencyType type, int value);
    void Currency_Spend(Game::Data::CurrencyType type, int value, const std::function<void()>& onCan,
                        const std::function<void()>& onCant);
    // The entry of that kind; the first entry when none matches; null for an empty list.
    AchievementSave* Achiemvent_Get(Game::Data::AchievementType type);
};

SKY_RECORD(PlayerDataSave, Coin, Gem, Vip, VipPoint, RemoveAds, X2Coin, BuyStarter, BuyGreat, BuySuper, BuyDonate,
           BuyGoodhearted, BuyKindness, Fighters, Items, Levels, Bosses, Achievements, TutorialMoveFighter, TutorialPlay,
           TutorialUpgrade, TutorialReplay, TutorialNextlevel, TutorialRevival, LuckyBoxAds, ClaimMoreGifts, TotalAdsWatch,
           DailyCount, OpenTransformPackCount, MonthlyPassDateBuy, MonthlyPassDateClaim, FirstPlayTime, PlayEndlessDate)

}  // namespace Game::Save
