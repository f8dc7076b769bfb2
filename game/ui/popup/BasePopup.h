#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/ui/popup/PopupType.h"

namespace Tovrin::Collection {
class MenuAnimation;
}
namespace Game::Core {
class AudioManager;
class GameplayControl;
class MGameManager;
}  // namespace Game::Core
namespace Game::Save {
class PlayerSave;
}

namespace Game::UI::Popup {

class PopupManager;

// The base of every screen and dialog: shows and hides itself through the show/hide animation on
// its own object, builds its contents once on first show and redraws them from the saves on every
// show. The popup's object stays active; its animated items switch its contents on and off.
class BasePopup : public sky::Behaviour {
public:
    PopupType type = PopupType::None;
    bool useEvent = false;
    sky::EventList<> onShowEvents;
    sky::EventList<> onHideEvents;

    PopupType Type() const { return type; }
    // The direction of the show/hide animation: true from the moment Show starts it.
    bool IsShow() const;

    virtual void Show();
    virtual void Hide();
    virtual void CheckShow() {}
    virtual void _OnClick_Close();
    // Plays the button click sound; every button handler calls it first.
    void SoundWhenClick();

    // The show/hide animation on this object, found on first use and kept (null without one).
    Tovrin::Collection::MenuAnimation* MenuAni() const;

protected:
    virtual void Init() { isInited = true; }
    virtual void UpdateState() {}

    static Game::Core::MGameManager* MANAGER();
    static PopupManager* POPUP();
    static Game::Core::GameplayControl* GAMEPLAY();
    static Game::Core::AudioManager* AUDIO();
    static Game::Save::PlayerSave* SAVE();

    bool isInited = false;

private:
    mutable sky::Ref<Tovrin::Collection::MenuAnimation> menuAni;
    // The direction when the popup has no animation of its own.
    bool m_isShow = false;
};

}  // namespace Game::UI::Popup
