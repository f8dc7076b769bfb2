#pragma once

#include "engine/core/Behaviour.h"
#include "game/data/BounsType.h"
#include "game/data/DailyCommissionData.h"
#include "game/save/DailySaveData.h"

namespace Game::Save {

// Keeps what lasts one calendar day of the game clock: the eight commissions and their milestones,
// the daily challenge's boss and tier, free wheel spins and the day's flags. The record is wiped
// and drawn anew when the component is created on another day than the last check. Every change
// rewrites the record under "DailySaveDataV2" and flushes.
class DailySave : public sky::Behaviour {
public:
    static constexpr const char* SAVE_DAILY_V2 = "DailySaveDataV2";
    // The key of an older record format; only ever deleted.
    static constexpr const char* SAVE_DAILY = "DailySaveData";
    static constexpr int kFreeCurrencyAdsPerDay = 10;

    DailySaveData& data() { return m_data; }
    const DailySaveData& data() const { return m_data; }
    // Writes the record; code that changes a field directly calls it afterwards.
    void Save();

    int TotalDaily() const { return static_cast<int>(m_data.Commissions.size()); }
    int TotalTaskDone() const { return m_data.TotalTaskDone(); }
    bool IsThisTaskEnough(int value) const;
    bool IsThisTaskClaimed(int value) const;
    bool HasThisCommission(Game::Data::DailyCommissionType type) const { return m_data.HasThis(type); }
    void UpdateCommissionProgress(Game::Data::DailyCommissionType type, int value);
    void ClaimCommission(Game::Data::DailyCommissionType type);
    const CommissionProgress* GetCommission(Game::Data::DailyCommissionType type) const;
    const CommissionProgress* GetCommission(int id) const;
    void ClaimCommissionTask(int value);

    int RaidBossId() const { return m_data.RaidBossId; }
    Game::Data::BounsType RaidState() const { return m_data.RaidState; }
    void SetRaidState(Game::Data::BounsType value);
    int SpineWheelTime() const { return m_data.SpinWheelTime; }
    void SetSpineWheelTime(int value);
    int TCP_CommomCount() const { return m_data.TCP_CommomCount; }
    void SetTCP_CommomCount(int value);
    int TCP_PremiumCount() const { return m_data.TCP_PremiumCount; }
    void SetTCP_PremiumCount(int value);
    int TotalAdsWatch() const { return m_data.TotalAdsWatch; }
    void SetTotalAdsWatch(int value);
    int ShowDailyCount() const { return m_data.ShowDailyCount; }
    void SetShowDailyCount(int value);
    int AdsLeft_Coin() const { return m_data.AdsLeft_Coin; }
    void SetAdsLeft_Coin(int value);
    int AdsLeft_Gem() const { return m_data.AdsLeft_Gem; }
    void SetAdsLeft_Gem(int value);
    bool ClaimDaily() const { return m_data.ClaimDaily; }
    void SetClaimDaily(bool value);
    bool ClaimDailyX2() const { return m_data.ClaimDailyX2; }
    void SetClaimDailyX2(bool value);
    bool ShowClaimDailyX2() const { return m_data.ShowClaimDailyX2; }
    void SetShowClaimDailyX2(bool value);
    bool SaleFighter() const { return m_data.SaleFighter; }
    void SetSaleFighter(bool value);
    bool ShowRaid() const { return m_data.ShowRaidBoss; }
    void SetShowRaid(bool value);
    bool BuyDaily() const { return m_data.BuyDaily; }
    void SetBuyDaily(bool value);

    // True when this component sits on the object of the registered player save; only then does
    // it touch the store.
    bool IsOnSaveObject() const;

    // The commission catalogue.
    static const Game::Data::DailyCommissionData* TASK_DATA();

protected:
    void Awake() override;

private:
    void CheckData();
    void Create();
    void BoundLists();
    // A new day's record: the raid boss and the commissions drawn, the spins and ads of the day.
    DailySaveData Fresh() const;

    DailySaveData m_data;
};

}  // namespace Game::Save
