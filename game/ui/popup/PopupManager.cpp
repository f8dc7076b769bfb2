#include "game/ui/popup/PopupManager.h"

#include "engine/core/SceneManager.h"
#include "game/collection/RVDebug.h"
#include "game/collection/SupportFunction.h"
#include "game/ui/popup/BasePopup.h"

namespace Game::UI::Popup {

void PopupManager::Register(BasePopup* popup) {
    if (popup == nullptr || popup->Type() == PopupType::None) return;
    popups.emplace_back(popup);
}

BasePopup* PopupManager::GetPopup(PopupType type) const {
    for (const auto& ref : popups) {
        if (BasePopup* popup = ref.get(); popup != nullptr && popup->Type() == type) return popup;
    }
    return nullptr;
}

void PopupManager::Show(PopupType type) {
    if (BasePopup* popup = GetPopup(type)) {
        popup->Show();
        return;
    }
    RVDebug::LogWarning("PopupManager: no popup of type " + std::to_string(static_cast<int>(type)));
}

void PopupManager::Hide(PopupType type) {
    if (BasePopup* popup = GetPopup(type)) popup->Hide();
}

bool PopupManager::IsShow(PopupType type) const {
    const BasePopup* popup = GetPopup(type);
    return popup != nullptr && popup->IsShow();
}

void PopupManager::LoadScene(Game::Core::SceneType type) {
    sky::SceneManager::Get().LoadScene(SupportFunction::GetSceneName(type));
}

void PopupManager::TurnOnBackGround() {}
void PopupManager::TurnOffBackGround() {}

void PopupManager::NotEnoughCurrency(Game::Data::CurrencyType type) { onNotEnoughCurrency.Invoke(type); }

void PopupManager::ShowRewards(const std::vector<Game::Data::ItemValue>& itemValues) { onShowRewards.Invoke(itemValues); }

}  // namespace Game::UI::Popup
