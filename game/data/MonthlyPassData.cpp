/*
 * Works out when a monthly pass ends and records purchases and daily claims in the player save.
 * The short OnBuy and OnDaily fetch the save and the game clock, then hand over to the versions
 * that take both.
 */
#include "game/data/MonthlyPassData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/save/PlayerSave.h"
#include "game/save/TimeSystem.h"

namespace Game::Data {

sky::DateTime MonthlyPassData::EndAfterBuy(const sky::DateTime& currentEnd, const sky::DateTime& now) const {
    // Whole days only: with the end on day 20, today day 5 and 30 days, the new end is day 50.
    const sky::DateTime from = std::max(currentEnd.Date(), now.Date());
    return from.AddDays(durationDays);
}

void MonthlyPassData::OnBuy() const {
    Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
    if (save == nullptr) {
        sky::Log::Warning("MonthlyPassData.OnBuy: no player save");
        return;
    }
    OnBuy(*save, Tovrin::Collection::TimeSystem::Now());
}

void MonthlyPassData::OnDaily() const {
    Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
    if (save == nullptr) {
        sky::Log::Warning("MonthlyPassData.OnDaily: no player save");
        return;
    }
    OnDaily(*save, Tovrin::Collection::TimeSystem::Now());
}

void MonthlyPassData::OnBuy(Game::Save::PlayerSave& save, const sky::DateTime& now) const {
    save.SetMonthlyPassDateBuy(EndAfterBuy(save.MonthlyPassDateBuy(), now));
    save.EarnGift(BuyReward, true);
}

// Grants on each call; whether today was already claimed is not tested here.
void MonthlyPassData::OnDaily(Game::Save::PlayerSave& save, const sky::DateTime& now) const {
    save.SetMonthlyPassDateClaim(now.Date());
    save.EarnGifts(DayReward, true);
}

}  // namespace Game::Data
