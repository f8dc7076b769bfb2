#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "game/collection/Singleton.h"
#include "game/data/CurrencyType.h"
#include "game/data/ItemValue.h"

namespace Game::UI::Popup {

// The scene's popup registry, as far as the saves need it: the not-enough-currency dialog and the
// reward list. Until the screens exist, each request is raised on its event list for whoever
// stands in for the dialog (tests, the developer panel); both return at once.
class PopupManager : public Tovrin::Collection::Singleton<PopupManager> {
public:
    void NotEnoughCurrency(Game::Data::CurrencyType type);
    void ShowRewards(const std::vector<Game::Data::ItemValue>& itemValues);

    sky::EventList<Game::Data::CurrencyType> onNotEnoughCurrency;
    sky::EventList<const std::vector<Game::Data::ItemValue>&> onShowRewards;
};

}  // namespace Game::UI::Popup
