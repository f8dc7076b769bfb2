// The pre-level equipment, booster and boss-selection screens and the fighter hangar.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/scenes/HomeScreensBuilder.h"
#include "game/ui/popup/PopupBoss.h"
#include "game/ui/popup/PopupFighter.h"
#include "game/ui/popup/PopupLevelEquipment.h"
#include "game/ui/popup/PopupManager.h"

// Creation order follows the constructor arguments: the booster popup goes into the chooser, and
// both go into the level equipment screen, just as the outfit popup goes into the fighter screen.
// The chooser and the outfit popup are handed over this way and not registered with popups here.
void BuildEquipmentScreens(sky::GameObject& root, Game::UI::Popup::PopupManager& popups) {
    using namespace Game::UI::Popup;
    sky::Transform* parent = root.transform();
    PopupBuyBooster* buy = PopupBuyBooster::Create(parent);
    PopupChooseFighter* chooser = PopupChooseFighter::Create(parent, buy);
    popups.Register(PopupLevelEquipment::Create(parent, chooser, buy));
    popups.Register(buy);
    PopupOutfit* outfit = PopupOutfit::Create(parent);
    popups.Register(PopupFighter::Create(parent, outfit));
    popups.Register(PopupBoss::Create(parent));
}
