// The lucky boxes, transformer card packs, the opening sequence and the prize wheel.
#include "engine/core/GameObject.h"
#include "game/scenes/HomeScreensBuilder.h"
#include "game/ui/popup/PopupLuckyBox.h"
#include "game/ui/popup/PopupLuckyWheel.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupMoreCard.h"
#include "game/ui/popup/PopupOpenBox.h"
#include "game/ui/popup/PopupTransformCard.h"

void BuildBoxAndWheelScreens(sky::GameObject& root, Game::UI::Popup::PopupManager& popups) {
    using namespace Game::UI::Popup;
    sky::Transform* parent = root.transform();
    popups.Register(PopupLuckyWheel::Create(parent));
    popups.Register(PopupLuckyBox::Create(parent, PopupLuckyBoxDropRate::Create(parent)));
    popups.Register(PopupTransformCard::Create(parent, PopupDropRateTransformCard::Create(parent)));
    popups.Register(PopupOpenBox::Create(parent));
    // Held by the screens that point players to the boxes for more cards.
    PopupMoreCard::Create(parent);
}
