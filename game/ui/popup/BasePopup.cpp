#include "game/ui/popup/BasePopup.h"

#include "game/audio/AudioManager.h"

namespace Game::UI::Popup {

void BasePopup::Show() {
    m_isShow = true;
    onShowEvents.Invoke();
    if (!isInited) Init();
    UpdateState();
}

void BasePopup::Hide() {
    m_isShow = false;
    onHideEvents.Invoke();
}

void BasePopup::_OnClick_Close() {
    Hide();
    SoundWhenClick();
}

void BasePopup::SoundWhenClick() {
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Button();
}

}  // namespace Game::UI::Popup
