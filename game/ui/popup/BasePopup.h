#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/ui/popup/PopupType.h"

namespace Game::UI::Popup {

// The base of every screen and dialog: shows and hides itself through its show/hide animation,
// builds its contents once on first show and redraws them from the saves on every show.
class BasePopup : public sky::Behaviour {
public:
    PopupType type = PopupType::None;
    sky::EventList<> onShowEvents;
    sky::EventList<> onHideEvents;

    PopupType Type() const { return type; }
    bool IsShow() const { return m_isShow; }

    virtual void Show();
    virtual void Hide();
    virtual void CheckShow() {}
    virtual void _OnClick_Close();
    void SoundWhenClick();

protected:
    virtual void Init() { isInited = true; }
    virtual void UpdateState() {}

    bool isInited = false;

private:
    bool m_isShow = false;
};

}  // namespace Game::UI::Popup
