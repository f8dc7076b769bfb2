/*
 * Changes coin and gem balances with saturating arithmetic and looks up achievement entries, all
 * in memory. A caller that wants a change kept has to store the record itself.
 */
#include "game/save/PlayerDataSave.h"

#include "game/save/SaveMath.h"

namespace Game::Save {

using Game::Data::CurrencyType;

bool PlayerDataSave::Currency_CheckEnough(CurrencyType type, int value) const {
    switch (type) {
        case CurrencyType::Coin:
            return Coin >= value;
        case CurrencyType::Gem:
            return Gem >= value;
        default:
            return false;
    }
}

void PlayerDataSave::Currency_Earn(CurrencyType type, int value) {
    if (type == CurrencyType::Coin) Coin = SaturatingAdd(Coin, value);
    else if (type == CurrencyType::Gem) Gem = SaturatingAdd(Gem, value);
}

// Another currency returns without running either callback. With Gem at 50 and a value of 80,
// onCant runs and nothing changes; with Gem at 80 the balance drops to 0 first, so onCan already
// sees the new balance.
void PlayerDataSave::Currency_Spend(CurrencyType type, int value, const std::function<void()>& onCan,
                                    const std::function<void()>& onCant) {
    if (type != CurrencyType::Coin && type != CurrencyType::Gem) return;
    if (!Currency_CheckEnough(type, value)) {
        if (onCant) onCant();
        return;
    }
    if (type == CurrencyType::Coin) Coin = SaturatingSub(Coin, value);
    else Gem = SaturatingSub(Gem, value);
    if (onCan) onCan();
}

// The pointer leads into the vector, so adding or removing achievements can leave it dangling.
AchievementSave* PlayerDataSave::Achiemvent_Get(Game::Data::AchievementType type) {
    if (Achievements.empty()) return nullptr;
    for (auto& a : Achievements) {
        if (a.Type == type) return &a;
    }
    return &Achievements.front();
}

}  // namespace Game::Save
