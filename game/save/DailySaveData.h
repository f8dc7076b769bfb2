#pragma once

#include <vector>

#include "engine/core/Json.h"
#include "game/data/BounsType.h"
#include "game/save/CommissionProgress.h"
#include "game/save/DailyTaskProgress.h"

namespace Game::Save {

// Everything that lasts one calendar day. The field order is the stored JSON's key order.
struct DailySaveData {
    std::vector<CommissionProgress> Commissions;
    std::vector<DailyTaskProgress> Tasks;
    Game::Data::BounsType RaidState = Game::Data::BounsType::Normal;
    int RaidBossId = 0;
    int TotalAdsWatch = 0;
    int SpinWheelTime = 0;
    int TCP_CommomCount = 0;
    int TCP_PremiumCount = 0;
    int ShowDailyCount = 0;
    int AdsLeft_Coin = 0;
    int AdsLeft_Gem = 0;
    bool SaleFighter = false;
    bool ClaimDaily = false;
    bool ClaimDailyX2 = false;
    bool ShowClaimDailyX2 = false;
    bool ShowRaidBoss = false;
    bool BuyDaily = false;

    // Commissions claimed today (claimed, not merely completed).
    int TotalTaskDone() const;
    bool HasThis(Game::Data::DailyCommissionType type) const;
    // Adds to the first commission of the kind; false when today has none.
    bool UpdateValue(Game::Data::DailyCommissionType type, int addValue);
    CommissionProgress* GetCommission(Game::Data::DailyCommissionType type);
    const CommissionProgress* GetCommission(Game::Data::DailyCommissionType type) const;
};

SKY_RECORD(DailySaveData, Commissions, Tasks, RaidState, RaidBossId, TotalAdsWatch, SpinWheelTime, TCP_CommomCount,
           TCP_PremiumCount, ShowDailyCount, AdsLeft_Coin, AdsLeft_Gem, SaleFighter, ClaimDaily, ClaimDailyX2,
           ShowClaimDailyX2, ShowRaidBoss, BuyDaily)

}  // namespace Game::Save
