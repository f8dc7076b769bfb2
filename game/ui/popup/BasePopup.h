#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/collection/MenuAnimation.h"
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
    // The direction of the show/hide animation (true from the moment Show starts it); without an
    // animation, whether Show was called last.
    bool IsShow() const;

    virtual void Show();
    virtual void Hide();
    virtual void CheckShow() {}
    virtual void _OnClick_Close();
    void SoundWhenClick();

protected:
    virtual void Init() { isInited = true; }
    virtual void UpdateState() {}

    bool isInited = false;

    // The show/hide animation on the popup's own object, found on first use and kept.
    Tovrin::Collection::MenuAnimation* MenuAni();

private:
    bool m_isShow = false;
    sky::Ref<Tovrin::Collection::MenuAnimation> menuAni;
};

}  // namespace Game::UI::Popup
