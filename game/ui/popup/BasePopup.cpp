#include "game/ui/popup/BasePopup.h"

#include "game/audio/AudioManager.h"

namespace Game::UI::Popup {

bool BasePopup::IsShow() const {
    if (const Tovrin::Collection::MenuAnimation* ani = menuAni.get()) return ani->IsShow();
    return m_isShow;
}

Tovrin::Collection::MenuAnimation* BasePopup::MenuAni() {
    if (menuAni.get() == nullptr) menuAni = sky::Ref<Tovrin::Collection::MenuAnimation>(GetComponent<Tovrin::Collection::MenuAnimation>());
    return menuAni.get();
}

void BasePopup::Show() {
    m_isShow = true;
    if (Tovrin::Collection::MenuAnimation* ani = MenuAni()) ani->Run(true, 0.0f);
    onShowEvents.Invoke();
    if (!isInited) Init();
    UpdateState();
}

void BasePopup::Hide() {
    m_isShow = false;
    onHideEvents.Invoke();
    if (Tovrin::Collection::MenuAnimation* ani = MenuAni()) ani->Run(false, 0.0f);
}

void BasePopup::_OnClick_Close() {
    Hide();
    SoundWhenClick();
}

void BasePopup::SoundWhenClick() {
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Button();
}

}  // namespace Game::UI::Popup
