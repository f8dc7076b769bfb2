/*
 * Runs a popup's show and hide, through the menu animation on its own object or, without one,
 * through a plain flag. Show starts the animation, raises its events, builds the contents on first
 * use and then redraws; Hide raises its events before anything closes.
 */
#include "game/ui/popup/BasePopup.h"

#include "game/audio/AudioManager.h"
#include "game/collection/MenuAnimation.h"
#include "game/core/GameplayControl.h"
#include "game/core/MGameManager.h"
#include "game/save/PlayerSave.h"
#include "game/ui/popup/PopupManager.h"

namespace Game::UI::Popup {

Tovrin::Collection::MenuAnimation* BasePopup::MenuAni() const {
    if (auto* cached = menuAni.get()) return cached;
    auto* found = GetComponent<Tovrin::Collection::MenuAnimation>();
    // A miss stores null, so a popup without an animation searches again on each call.
    menuAni = sky::Ref<Tovrin::Collection::MenuAnimation>(found);
    return found;
}

bool BasePopup::IsShow() const {
    if (const auto* ani = MenuAni()) return ani->IsShow();
    return m_isShow;
}

void BasePopup::Show() {
    m_isShow = true;
    if (auto* ani = MenuAni()) ani->Run(true, 0.0f);
    onShowEvents.Invoke();
    // An override of Init has to set isInited itself, or the contents are built again on every
    // show.
    if (!isInited) Init();
    UpdateState();
}

void BasePopup::Hide() {
    onHideEvents.Invoke();
    m_isShow = false;
    if (auto* ani = MenuAni()) ani->Run(false, 0.0f);
}

void BasePopup::_OnClick_Close() {
    Hide();
    SoundWhenClick();
}

void BasePopup::SoundWhenClick() {
    if (auto* audio = AUDIO()) audio->SFX_Button();
}

Game::Core::MGameManager* BasePopup::MANAGER() { return Game::Core::MGameManager::Instance(); }
PopupManager* BasePopup::POPUP() { return PopupManager::Instance(); }
Game::Core::GameplayControl* BasePopup::GAMEPLAY() { return Game::Core::GameplayControl::Instance(); }
Game::Core::AudioManager* BasePopup::AUDIO() { return Game::Core::AudioManager::Instance(); }
Game::Save::PlayerSave* BasePopup::SAVE() { return Game::Save::PlayerSave::Instance(); }

}  // namespace Game::UI::Popup
