// The daily gift, the more-gifts screen and the VIP screen.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/scenes/HomeScreensBuilder.h"
#include "game/ui/popup/PopupDailyGift.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupMoreGifts.h"
#include "game/ui/popup/PopupVip.h"

void BuildGiftScreens(sky::GameObject& root, Game::UI::Popup::PopupManager& popups) {
    using namespace Game::UI::Popup;
    sky::Transform* parent = root.transform();
    // The claim dialog opens over the calendar, so it is built after it and drawn above it.
    PopupX2Daily* claim = PopupX2Daily::Create(parent);
    popups.Register(PopupDailyGift::Create(parent, claim));
    popups.Register(PopupMoreGifts::Create(parent));
    popups.Register(PopupVip::Create(parent));
}
