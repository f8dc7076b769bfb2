/*
 * Answers questions about the day's commissions by walking the short list in order, so the first
 * entry of a kind wins if there are duplicates. Nothing here saves; the owner of the record does
 * that after a change.
 */
#include "game/save/DailySaveData.h"

#include "game/save/SaveMath.h"

namespace Game::Save {

using Game::Data::DailyCommissionType;

int DailySaveData::TotalTaskDone() const {
    int done = 0;
    for (const CommissionProgress& c : Commissions) {
        if (c.IsClaimed) ++done;
    }
    return done;
}

bool DailySaveData::HasThis(DailyCommissionType type) const { return GetCommission(type) != nullptr; }

bool DailySaveData::UpdateValue(DailyCommissionType type, int addValue) {
    CommissionProgress* c = GetCommission(type);
    if (c == nullptr) return false;
    // Saturating, so a huge total stops at the integer limit instead of wrapping round to a
    // negative one.
    c->Value = SaturatingAdd(c->Value, addValue);
    return true;
}

CommissionProgress* DailySaveData::GetCommission(DailyCommissionType type) {
    for (CommissionProgress& c : Commissions) {
        if (c.Type == type) return &c;
    }
    return nullptr;
}

const CommissionProgress* DailySaveData::GetCommission(DailyCommissionType type) const {
    // Shares the search with the non-const overload, which is why that one must never modify the
    // record.
    return const_cast<DailySaveData*>(this)->GetCommission(type);
}

}  // namespace Game::Save
