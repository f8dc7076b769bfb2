#pragma once

#include "game/data/DropRateData.h"
#include "game/ui/popup/BasePopup.h"

namespace Game::UI::Popup {

// The bonus after a victory: watch an ad for extra coins or, on a level not passed before, a
// random item from the bonus table.
class PopupBounsReward : public BasePopup {
public:
    static constexpr const char* kDropRatePath = "Data/BounsRewardData";
    static constexpr float kMinCoinFactor = 0.7f;
    static constexpr float kMaxCoinFactor = 1.2f;
    static constexpr int kMinFallbackCoins = 100;
    static constexpr int kMaxFallbackCoins = 300;  // exclusive

    // The random-item table; loaded from kDropRatePath when the scene sets none.
    const Game::Data::DropRateData* dropRate = nullptr;

    void Show() override;
    void _OnClick_Get();
    void GetRandomGift();
    int GetCoinBouns() const;

protected:
    void UpdateState() override;

private:
    bool m_rewarded = false;
};

}  // namespace Game::UI::Popup
