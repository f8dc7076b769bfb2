#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/collection/SceneType.h"
#include "game/collection/Singleton.h"
#include "game/data/CurrencyType.h"
#include "game/data/ItemValue.h"
#include "game/ui/popup/PopupType.h"

namespace Game::UI::Popup {

class BasePopup;

// The scene's popup registry: opens, closes, tests and finds the scene's popups by type, changes
// scenes through the scene-loading screen and owns the shared dialogs. There is no stack: several
// popups can be up at once.
class PopupManager : public Tovrin::Collection::Singleton<PopupManager> {
public:
    // Registers a popup under its type (a popup of type None is not registered).
    void Register(BasePopup* popup);

    void Show(PopupType type);
    void Hide(PopupType type);
    BasePopup* GetPopup(PopupType type) const;
    bool IsShow(PopupType type) const;
    void LoadScene(Game::Core::SceneType type);
    void TurnOnBackGround();
    void TurnOffBackGround();

    void NotEnoughCurrency(Game::Data::CurrencyType type);
    void ShowRewards(const std::vector<Game::Data::ItemValue>& itemValues);

    sky::EventList<Game::Data::CurrencyType> onNotEnoughCurrency;
    sky::EventList<const std::vector<Game::Data::ItemValue>&> onShowRewards;

private:
    std::vector<sky::Ref<BasePopup>> popups;
};

}  // namespace Game::UI::Popup
