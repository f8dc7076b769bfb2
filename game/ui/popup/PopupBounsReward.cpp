/*
 * Offers a bonus for watching a rewarded ad: the tap requests the ad, and its callback picks a
 * gift, pays it into the save and hides the popup. A flag cleared by UpdateState and set on the
 * first successful answer holds a showing to one gift. The gift is either an item from the bonus
 * table or coins scaled from what the finished run earned.
 */
#include "game/ui/popup/PopupBounsReward.h"

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "game/collection/RVDebug.h"
#include "game/core/GameplayControl.h"
#include "game/core/MGameManager.h"
#include "game/save/PlayerSave.h"
#include "game/services/QZ_Control.h"

namespace Game::UI::Popup {

using Game::Data::ItemType;
using Game::Data::ItemValue;

void PopupBounsReward::Show() {
    const auto* manager = Game::Core::MGameManager::Instance();
    if (manager == nullptr) return;
    // Campaign level 1 ends without a bonus.
    if (manager->Level() <= 0 && manager->Mode() == Game::Core::GameMode::Campaign) return;
    BasePopup::Show();
}

void PopupBounsReward::UpdateState() { m_rewarded = false; }

void PopupBounsReward::_OnClick_Get() {
    if (!IsShow() || m_rewarded) return;
    // The ad answers later, when the popup may be gone, so the callback goes through a Ref and
    // checks it.
    sky::Ref<PopupBounsReward> self(this);
    VMSDK::QZ_Control::ShowRewardAds(
        [self](bool isSuccess) {
            PopupBounsReward* popup = self.get();
            // One reward per showing, however often the ad answers.
            if (popup == nullptr || !isSuccess || popup->m_rewarded || !popup->IsShow()) return;
            popup->m_rewarded = true;
            if (auto* manager = Game::Core::MGameManager::Instance()) manager->SetIsWatchAdsEndGame(true);
            popup->GetRandomGift();
            popup->Hide();
        },
        "", 1);
}

void PopupBounsReward::GetRandomGift() {
    if (dropRate == nullptr) dropRate = sky::Resources::Load<Game::Data::DropRateData>(kDropRatePath);
    ItemValue item{ItemType::Coin, 0};
    if (dropRate != nullptr && !dropRate->Data().empty()) {
        item = dropRate->GetRandomItem();
    } else {
        RVDebug::LogWarning(std::string("PopupBounsReward: no bonus table at ") + kDropRatePath + "; the bonus is coins");
    }
    const auto* manager = Game::Core::MGameManager::Instance();
    const bool isNewLevel = manager != nullptr && manager->IsNewLevel();
    // A coin entry gives only its type: the amount is replaced by GetCoinBouns. Other items
    // survive on a new level only; a replay pays coins.
    if (item.Type == ItemType::Coin || !isNewLevel) item = ItemValue{ItemType::Coin, GetCoinBouns()};
    if (auto* save = Game::Save::PlayerSave::Instance()) save->EarnGift(item, true);
}

int PopupBounsReward::GetCoinBouns() const {
    const auto* gameplay = Game::Core::GameplayControl::Instance();
    const int coinEndGame = gameplay != nullptr ? gameplay->CoinEndGame() : 0;
    // A run that earned 200 coins pays roughly 140 to 240, fraction cut off; one that earned none
    // pays 100 to 299.
    if (coinEndGame <= 0) return sky::Random::Range(kMinFallbackCoins, kMaxFallbackCoins);
    return static_cast<int>(sky::Random::Range(kMinCoinFactor, kMaxCoinFactor) * static_cast<float>(coinEndGame));
}

}  // namespace Game::UI::Popup
