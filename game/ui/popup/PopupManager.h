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
class PopupLoadScene;
}  // namespace Game::UI::Popup
namespace Game::UI {
class SpaceBackgroundControl;
}
namespace Game::UI::Popup {

// The scene's popup registry: opens, closes, tests and finds the scene's popups by type, changes
// scenes through the scene-loading screen and owns the shared dialogs. There is no stack: several
// popups can be up at once.
class PopupManager : public Tovrin::Collection::Singleton<PopupManager> {
public:
    // The scene-loading screen of this scene.
    sky::Ref<PopupLoadScene> loadScene;
    // The animated space backdrop of the scene (absent in scenes that draw their own).
    sky::Ref<Game::UI::SpaceBackgroundControl> spaceBackground;

    // Registers a popup under its type (a popup of type None is not registered). Popups of the
    // scene that were not registered by hand are collected at the first search that misses.
    void Register(BasePopup* popup);

    void Show(PopupType type);
    void Hide(PopupType type);
    void CheckShow(PopupType type);
    BasePopup* GetPopup(PopupType type);
    bool IsShow(PopupType type);
    // Shows the home screen when no registered popup is showing.
    void ShowHomeWhenOff();
    void LoadScene(Game::Core::SceneType type);
    void TurnOnBackGround();
    void TurnOffBackGround();
    bool IsBackGroundOn() const { return m_backgroundOn; }

    void NotEnoughCurrency(Game::Data::CurrencyType type);
    void ShowRewards(const std::vector<Game::Data::ItemValue>& itemValues);

    // The popup found by the last search; null after a failed one.
    BasePopup* Current() const;

    // Raised with every request, for the shared dialogs and for tests.
    sky::EventList<Game::Data::CurrencyType> onNotEnoughCurrency;
    sky::EventList<const std::vector<Game::Data::ItemValue>&> onShowRewards;

private:
    BasePopup* Search(PopupType type);
    BasePopup* Find(PopupType type) const;
    void CollectScenePopups();
    bool IsAnyPopupIsShow();

    std::vector<sky::Ref<BasePopup>> popups;
    sky::Ref<BasePopup> current;
    bool m_backgroundOn = false;
};

}  // namespace Game::UI::Popup
