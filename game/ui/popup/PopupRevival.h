#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/CurrencyType.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class GameObject;
class Image;
class Text;
}  // namespace sky

namespace Game::UI::Popup {

// The revival offer after the fighter's last life: pay gems, watch an ad (the first revival of a
// level, and every one in Endless) or let the 10 s countdown run out and lose the level. The very
// first offer outside Endless is a free revival with a tutorial and no countdown.
class PopupRevival : public BasePopup {
public:
    static constexpr int kFirstRevivalGems = 2;
    static constexpr const char* kTryAgainLog = "Hien thong bao try again len";

    // The countdown length, seconds.
    int timeCount = 10;
    // The price display: the currency icon and the amount.
    sky::Ref<sky::Image> imgCurrency;
    sky::Ref<sky::Text> txtCurrency;
    sky::Ref<sky::Text> txtTimeCount;
    // The ring around the countdown, emptied as the time runs.
    sky::Ref<sky::Image> imgTimeRing;
    // The clock as a whole (ring, seconds and its line), hidden on the free first revival.
    sky::Ref<sky::GameObject> objClock;
    sky::Ref<sky::GameObject> btnCoin;
    sky::Ref<sky::GameObject> btnAds;
    sky::Ref<sky::GameObject> tutorial;

    Game::Data::CurrencyType CurrentCurrency() const { return currentCurrency; }
    int CurrentValue() const { return currentValue; }
    bool IsCounting() const { return isCounting; }
    void SetIsCounting(bool value) { isCounting = value; }
    // Seconds still shown on the countdown.
    int TimeLeft() const { return m_timeLeft; }

    void SetState();
    void SetCurrency();
    void StartCountTime();
    void EndCountTime();

    void _OnClick_ByCurrency();
    void _OnClick_ByAds();
    void _OnClick_Tutorial();
    void _OnClick_Nothank();
    void Revive();
    void NotRevive();

    void Hide() override;

protected:
    void UpdateState() override;

private:
    sky::Routine IE_Counting();
    void ShowTime(int seconds);
    // Whether a button may still act in this showing: each offer is answered once.
    bool CanAnswer() const { return IsShow() && !m_answered; }

    Game::Data::CurrencyType currentCurrency = Game::Data::CurrencyType::Gem;
    int currentValue = 0;
    bool isCounting = false;
    sky::RoutineHandle IE_COUNT_TIME;
    int m_timeLeft = 0;
    bool m_answered = false;
};

}  // namespace Game::UI::Popup
