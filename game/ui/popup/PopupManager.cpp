#include "game/ui/popup/PopupManager.h"

namespace Game::UI::Popup {

void PopupManager::NotEnoughCurrency(Game::Data::CurrencyType type) { onNotEnoughCurrency.Invoke(type); }

void PopupManager::ShowRewards(const std::vector<Game::Data::ItemValue>& itemValues) { onShowRewards.Invoke(itemValues); }

}  // namespace Game::UI::Popup
