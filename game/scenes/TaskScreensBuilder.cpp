// The achievements and daily commissions and the daily-challenge screens.
#include "game/scenes/HomeScreensBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/popup/PopupDailyChallenger.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupTask.h"

void BuildTaskScreens(sky::GameObject& root, Game::UI::Popup::PopupManager& popups) {
    using namespace Game::UI::Popup;
    sky::Transform* parent = root.transform();
    popups.Register(PopupTask::Create(parent));
    PopupDailyChallenger* daily = PopupDailyChallenger::Create(parent);
    // The choice screen has no type of its own: the entry screen reaches it directly.
    daily->popChooseFighter = PopupChooseFighterDailyChallenger::Create(parent);
    popups.Register(daily);
}
