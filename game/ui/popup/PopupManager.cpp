/*
 * Looks popups up by type in a registered list and forwards show, hide, check and is-showing
 * requests to the one found. Those requests go through Search, which scans the scene after a miss
 * and records its result in current, so even an IsShow query changes what Current returns.
 * References in the list can turn out null and are tested before a popup is called. Scene changes
 * and the backdrop take their own paths and do not touch the list.
 */
#include "game/ui/popup/PopupManager.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneManager.h"
#include "game/collection/RVDebug.h"
#include "game/collection/SupportFunction.h"
#include "game/ui/SpaceBackgroundControl.h"
#include "game/ui/popup/BasePopup.h"
#include "game/ui/popup/PopupLoadScene.h"

namespace Game::UI::Popup {

namespace {

// Gives the names used in log lines. A value outside the listed cases falls past the switch to
// "Unknown", so a newly added type logs that way until it gets a case here.
const char* PopupTypeName(PopupType type) {
    switch (type) {
        case PopupType::None: return "None";
        case PopupType::Shop: return "Shop";
        case PopupType::Loading: return "Loading";
        case PopupType::NotEnoughCurreny: return "NotEnoughCurreny";
        case PopupType::ShowRewardItem: return "ShowRewardItem";
        case PopupType::Home: return "Home";
        case PopupType::Campaign: return "Campaign";
        case PopupType::Boss: return "Boss";
        case PopupType::Endless: return "Endless";
        case PopupType::LevelEquipment: return "LevelEquipment";
        case PopupType::DailyChallenger: return "DailyChallenger";
        case PopupType::DailyGift: return "DailyGift";
        case PopupType::Fighter: return "Fighter";
        case PopupType::Free: return "Free";
        case PopupType::Inventory: return "Inventory";
        case PopupType::LuckyBox: return "LuckyBox";
        case PopupType::LuckyWheel: return "LuckyWheel";
        case PopupType::MoreGifts: return "MoreGifts";
        case PopupType::MonthlyPass: return "MonthlyPass";
        case PopupType::Message: return "Message";
        case PopupType::Setting: return "Setting";
        case PopupType::Vip: return "Vip";
        case PopupType::Subcription: return "Subcription";
        case PopupType::SubcriptionClaim: return "SubcriptionClaim";
        case PopupType::Task: return "Task";
        case PopupType::TransformCard: return "TransformCard";
        case PopupType::OpenBox: return "OpenBox";
        case PopupType::Revival: return "Revival";
        case PopupType::EndGame: return "EndGame";
        case PopupType::EndDailyChallenger: return "EndDailyChallenger";
        case PopupType::BounsReward: return "BounsReward";
        case PopupType::SaleFighter: return "SaleFighter";
        case PopupType::RemoveAds: return "RemoveAds";
        case PopupType::Donate: return "Donate";
        case PopupType::Offer: return "Offer";
        case PopupType::PushGame: return "PushGame";
        case PopupType::Rate: return "Rate";
        case PopupType::EndlessBonus: return "EndlessBonus";
        case PopupType::EndlessReward: return "EndlessReward";
        case PopupType::Pause: return "Pause";
        case PopupType::EndlessRwWaveEnd: return "EndlessRwWaveEnd";
        case PopupType::BuyBooster: return "BuyBooster";
    }
    return "Unknown";
}

}  // namespace

// A null popup, a None type and a popup already in the list are ignored, so collecting the scene
// repeatedly adds no duplicates. The type is looked up before the popup is added; once added, it
// would match itself and warn every time.
void PopupManager::Register(BasePopup* popup) {
    if (popup == nullptr || popup->Type() == PopupType::None) return;
    for (const auto& ref : popups) {
        if (ref.get() == popup) return;
    }
    // Searches find the first popup of a type: a second one of the same type is never reached.
    if (Find(popup->Type()) != nullptr) {
        RVDebug::LogWarning(std::string("PopupManager: a second popup of type ") + PopupTypeName(popup->Type()) +
                            " is never found; the first one registered is kept");
    }
    popups.emplace_back(popup);
}

// Returns the first non-null entry of the type in registration order, or null. It neither scans
// the scene nor touches current, which makes it the quiet test for optional dialogs.
BasePopup* PopupManager::Find(PopupType type) const {
    for (const auto& ref : popups) {
        if (BasePopup* popup = ref.get(); popup != nullptr && popup->Type() == type) return popup;
    }
    return nullptr;
}

void PopupManager::CollectScenePopups() {
    for (BasePopup* popup : sky::FindObjectsOfType<BasePopup>(true)) {
        if (popup->gameObject()->IsPendingDestroy()) continue;
        Register(popup);
    }
}

BasePopup* PopupManager::Search(PopupType type) {
    // Clearing comes first: the failing return below never touches current, which would otherwise
    // keep the previous popup.
    current = sky::Ref<BasePopup>();
    BasePopup* found = Find(type);
    // The scene is scanned only on a miss, then the list is asked once more; types already
    // registered cost no scan.
    if (found == nullptr) {
        CollectScenePopups();
        found = Find(type);
    }
    if (found == nullptr) {
        RVDebug::Log(std::string("NOT FOUND ") + PopupTypeName(type));
        return nullptr;
    }
    current = sky::Ref<BasePopup>(found);
    return found;
}

BasePopup* PopupManager::Current() const { return current.get(); }

void PopupManager::Show(PopupType type) {
    if (BasePopup* popup = Search(type)) popup->Show();
}

void PopupManager::Hide(PopupType type) {
    if (BasePopup* popup = Search(type)) popup->Hide();
}

void PopupManager::CheckShow(PopupType type) {
    if (BasePopup* popup = Search(type)) popup->CheckShow();
}

BasePopup* PopupManager::GetPopup(PopupType type) { return Search(type); }

bool PopupManager::IsShow(PopupType type) {
    BasePopup* popup = Search(type);
    return popup != nullptr && popup->IsShow();
}

bool PopupManager::IsAnyPopupIsShow() {
    return std::any_of(popups.begin(), popups.end(), [](const sky::Ref<BasePopup>& ref) {
        const BasePopup* popup = ref.get();
        return popup != nullptr && popup->IsShow();
    });
}

void PopupManager::ShowHomeWhenOff() {
    if (!IsAnyPopupIsShow()) Show(PopupType::Home);
}

// Tries the remembered loading screen, then one found in the scene, which is kept for later calls,
// and otherwise changes scene directly by name. The early returns make one request start one load.
void PopupManager::LoadScene(Game::Core::SceneType type) {
    if (PopupLoadScene* screen = loadScene.get()) {
        screen->Load(type);
        return;
    }
    if (auto* found = sky::FindObjectOfType<PopupLoadScene>(true)) {
        loadScene = sky::Ref<PopupLoadScene>(found);
        found->Load(type);
        return;
    }
    RVDebug::LogWarning("PopupManager: no scene-loading screen; changing scene at once");
    sky::SceneManager::Get().LoadScene(SupportFunction::GetSceneName(type));
}

void PopupManager::TurnOnBackGround() {
    // Set even where no backdrop exists, so IsBackGroundOn reports the last request rather than
    // the state of an object.
    m_backgroundOn = true;
    if (auto* backdrop = spaceBackground.get()) backdrop->TurnOn();
}

void PopupManager::TurnOffBackGround() {
    m_backgroundOn = false;
    if (auto* backdrop = spaceBackground.get()) backdrop->TurnOff();
}

// Listeners are told first, whether or not a dialog exists. The Find guard keeps a scene without
// this dialog from logging NOT FOUND, but it sees only popups registered by then.
void PopupManager::NotEnoughCurrency(Game::Data::CurrencyType type) {
    onNotEnoughCurrency.Invoke(type);
    if (Find(PopupType::NotEnoughCurreny) != nullptr) Show(PopupType::NotEnoughCurreny);
}

// The rewards themselves travel only through the event, because Show takes a type and nothing
// else.
void PopupManager::ShowRewards(const std::vector<Game::Data::ItemValue>& itemValues) {
    onShowRewards.Invoke(itemValues);
    if (Find(PopupType::ShowRewardItem) != nullptr) Show(PopupType::ShowRewardItem);
}

}  // namespace Game::UI::Popup
