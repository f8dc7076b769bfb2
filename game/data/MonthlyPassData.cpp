#include "game/data/MonthlyPassData.h"

#include <algorithm>

#include "game/save/PlayerSave.h"

namespace Game::Data {

sky::DateTime MonthlyPassData::EndAfterBuy(const sky::DateTime& currentEnd, const sky::DateTime& now) const {
    const sky::DateTime from = std::max(currentEnd.Date(), now.Date());
    return from.AddDays(durationDays);
}

void MonthlyPassData::OnBuy(Game::Save::PlayerSave& save, const sky::DateTime& now) const {
    save.SetMonthlyPassDateBuy(EndAfterBuy(save.MonthlyPassDateBuy(), now));
    save.EarnGift(BuyReward, true);
}

void MonthlyPassData::OnDaily(Game::Save::PlayerSave& save, const sky::DateTime& now) const {
    save.SetMonthlyPassDateClaim(now.Date());
    save.EarnGifts(DayReward, true);
}

}  // namespace Game::Data
