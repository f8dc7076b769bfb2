#pragma once

#include "engine/core/Event.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class Transform;
}

namespace Game::UI::Popup {

// A note that outfit cards come from the lucky boxes; its OK button leads there. It has no type
// of its own: the screen that needs it holds it (find it in the scene by its class).
class PopupMoreCard : public BasePopup {
public:
    sky::EventList<> onOk;

    static PopupMoreCard* Create(sky::Transform* parent);
    void _OnClick_OK();
};

}  // namespace Game::UI::Popup
