#pragma once

namespace Game::Save {

// The reasons that go with every currency change to telemetry (lower-cased on the way out). The
// empty reason marks endless sweeps and tickets bought with gems.
namespace CurrencyReason {

// Earned.
inline constexpr const char* GiftReward = "GiftReward";
inline constexpr const char* GameVictory = "GameVictory";
inline constexpr const char* GameLose = "GameLose";
inline constexpr const char* EarnCoinPassWaveEndless = "EarnCoinPassWaveEndless";
inline constexpr const char* EarnGemPassWaveEndless = "EarnGemPassWaveEndless";
inline constexpr const char* GetEndlessBonus = "GetEndlessBonus";
inline constexpr const char* WatchAdsFreeCurrency = "WatchAdsFreeCurrency";
inline constexpr const char* WatchAdsMoreGifts = "WatchAdsMoreGifts";
inline constexpr const char* FrameRemoveAds = "FrameRemoveAds";

// Spent.
inline constexpr const char* Revival = "Revival";
inline constexpr const char* UpgradeFighter = "UpgradeFighter";
inline constexpr const char* UnlockFighter = "UnlockFighter";
inline constexpr const char* BuyBoosterAndFighter = "BuyBooster&Fighter";
inline constexpr const char* BuyLuckyBox = "BuyLuckyBox";
inline constexpr const char* BuyTransformPack = "BuyTransformPack";
inline constexpr const char* SpinLuckyWheel = "SpinLuckyWheel";
inline constexpr const char* EndlessPurchase = "";

}  // namespace CurrencyReason

}  // namespace Game::Save
