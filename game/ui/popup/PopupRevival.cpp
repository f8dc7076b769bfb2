/*
 * Offers a defeated player another try, for currency, for a watched ad or free the first time,
 * while a clock runs down to a refusal. UpdateState picks between the free tutorial offer and the
 * priced one, and only the priced one starts the clock. Each answer checks CanAnswer and ends in
 * Revive or NotRevive, which pass the result on to the gameplay control. The clock's state is
 * shared: isCounting pauses it, while IE_COUNT_TIME holds the routine so that it can be stopped.
 */
#include "game/ui/popup/PopupRevival.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/collection/RVDebug.h"
#include "game/core/GameplayControl.h"
#include "game/core/MGameManager.h"
#include "game/save/PlayerSave.h"
#include "game/services/QZ_Control.h"

namespace Game::UI::Popup {

using Game::Data::CurrencyType;

namespace {

// Without a game manager the mode counts as not Endless.
bool IsEndless() {
    const auto* manager = Game::Core::MGameManager::Instance();
    return manager != nullptr && manager->Mode() == Game::Core::GameMode::Endless;
}

int RevivalTime() {
    const auto* gameplay = Game::Core::GameplayControl::Instance();
    return gameplay != nullptr ? gameplay->RevivalTime() : 0;
}

void SetActive(const sky::Ref<sky::GameObject>& obj, bool active) {
    if (sky::GameObject* o = obj.get()) o->SetActive(active);
}

// Sixty frame times summed in single precision can land a hair under one second.
constexpr float kSecondSlack = 1e-4f;

const char* CurrencyIcon(CurrencyType type) { return type == CurrencyType::Coin ? "Sprites/Icons/coin" : "Sprites/Icons/gem"; }

}  // namespace

void PopupRevival::UpdateState() {
    m_answered = false;
    SetActive(objClock, true);
    if (sky::Text* text = txtTimeCount.get()) text->gameObject()->SetActive(true);
    const auto* save = Game::Save::PlayerSave::Instance();
    // Endless mode goes straight to the priced offer, even when the tutorial has not been seen.
    if ((save != nullptr && save->TutorialRevival()) || IsEndless()) {
        SetActive(tutorial, false);
        SetActive(btnCoin, true);
        SetState();
        StartCountTime();
        return;
    }
    // The first offer ever: a free revival, explained, with no clock running against it.
    if (sky::Text* text = txtTimeCount.get()) text->gameObject()->SetActive(false);
    SetActive(objClock, false);
    SetActive(btnAds, false);
    SetActive(btnCoin, false);
    SetActive(tutorial, true);
    EndCountTime();
}

void PopupRevival::SetState() {
    currentCurrency = CurrencyType::Gem;
    SetCurrency();
}

void PopupRevival::SetCurrency() {
    const auto* manager = Game::Core::MGameManager::Instance();
    if (currentCurrency == CurrencyType::Gem) {
        // The first revival costs kFirstRevivalGems and can also be had for an ad. Later ones take
        // the manager's gem price and, outside Endless, offer no ad.
        const bool first = RevivalTime() == 0;
        currentValue = first ? kFirstRevivalGems : (manager != nullptr ? manager->RevivalGem() : kFirstRevivalGems);
        SetActive(btnAds, first || IsEndless());
    } else {
        currentValue = manager != nullptr ? manager->RevivalCoin() : 0;
        SetActive(btnAds, true);
    }
    if (sky::Image* icon = imgCurrency.get()) icon->SetSprite(sky::Sprite::Load(CurrencyIcon(currentCurrency)));
    if (sky::Text* text = txtCurrency.get()) text->SetText(std::to_string(currentValue));
}

void PopupRevival::StartCountTime() {
    // Any earlier clock is stopped first, as two routines would both take seconds off m_timeLeft.
    EndCountTime();
    if (!gameObject()->activeInHierarchy()) return;
    IE_COUNT_TIME = StartRoutine("IE_Counting", IE_Counting());
}

void PopupRevival::EndCountTime() {
    if (IE_COUNT_TIME) StopRoutine(IE_COUNT_TIME);
    IE_COUNT_TIME = {};
    isCounting = false;
}

void PopupRevival::ShowTime(int seconds) {
    m_timeLeft = seconds;
    if (sky::Text* text = txtTimeCount.get()) text->SetText(std::to_string(seconds));
}

// Counts once per frame after the frame ends. Whole seconds live in m_timeLeft and the part of the
// running second in accumulator.
sky::Routine PopupRevival::IE_Counting() {
    isCounting = true;
    ShowTime(timeCount);
    float accumulator = 0.0f;
    if (sky::Image* ring = imgTimeRing.get()) ring->SetFillAmount(1.0f);
    for (;;) {
        co_await sky::EndOfFrame();
        // Tested before the subtraction, so the 0 is displayed for a frame before the offer is
        // declined.
        if (m_timeLeft <= 0) {
            isCounting = false;
            // This routine ends here; the close must not stop it from inside.
            IE_COUNT_TIME = {};
            _OnClick_Nothank();
            co_return;
        }
        // A paused clock keeps its routine alive but adds no time, so it resumes with the same
        // seconds and fraction.
        if (!isCounting) continue;
        accumulator += sky::Time::deltaTime();
        if (accumulator + kSecondSlack >= 1.0f) {
            // Starting again from 0 drops any excess, so one long frame of 2.5 seconds costs the
            // player just one second.
            accumulator = 0.0f;
            ShowTime(m_timeLeft - 1);
        }
        if (sky::Image* ring = imgTimeRing.get(); ring != nullptr && timeCount > 0) {
            // The ring moves smoothly between seconds: with timeCount 5, 3 seconds left and 0.5
            // accumulated, it is filled to (3 - 0.5) / 5 = 0.5.
            ring->SetFillAmount((static_cast<float>(m_timeLeft) - accumulator) / static_cast<float>(timeCount));
        }
    }
}

void PopupRevival::_OnClick_ByCurrency() {
    if (!CanAnswer()) return;
    auto* save = Game::Save::PlayerSave::Instance();
    if (save == nullptr) return;
    sky::Ref<PopupRevival> self(this);
    // Revive runs only from the first callback, once the spending went through; the popup is
    // looked up again because it may be gone by then.
    save->Currency_Spend(
        currentCurrency, currentValue,
        [self] {
            if (PopupRevival* popup = self.get()) popup->Revive();
        },
        [self] {
            // The not-enough-currency dialog is up; the clock waits for it.
            if (PopupRevival* popup = self.get()) popup->isCounting = false;
        },
        "Revival");
    SoundWhenClick();
}

void PopupRevival::_OnClick_ByAds() {
    if (!CanAnswer()) return;
    sky::Ref<PopupRevival> self(this);
    // The clock waits while the ad is up; the answer may come at once (no ad ready).
    isCounting = false;
    VMSDK::QZ_Control::ShowRewardAds(
        [self](bool isSuccess) {
            PopupRevival* popup = self.get();
            if (popup == nullptr) return;
            // A late or repeated answer after the offer was settled revives nobody.
            if (isSuccess && popup->CanAnswer()) {
                popup->Revive();
                return;
            }
            if (isSuccess) return;
            RVDebug::Log(kTryAgainLog);
            // No reward: the offer stands and its clock runs on from where it stopped.
            if (popup->CanAnswer() && popup->IE_COUNT_TIME) popup->isCounting = true;
        },
        "", 1);
    SoundWhenClick();
}

void PopupRevival::_OnClick_Tutorial() {
    if (!CanAnswer()) return;
    Revive();
    SoundWhenClick();
}

void PopupRevival::_OnClick_Nothank() {
    if (!CanAnswer()) return;
    // The defeat is reported before the popup closes. The clock also arrives here when it runs
    // out, having already cleared its own handle, so EndCountTime finds nothing to stop.
    NotRevive();
    EndCountTime();
    BasePopup::_OnClick_Close();
}

void PopupRevival::Revive() {
    m_answered = true;
    if (auto* gameplay = Game::Core::GameplayControl::Instance()) gameplay->Revival();
    // The clock ends before the popup hides, so it cannot run out and decline an offer already
    // accepted.
    EndCountTime();
    Hide();
}

void PopupRevival::NotRevive() {
    m_answered = true;
    if (auto* gameplay = Game::Core::GameplayControl::Instance()) gameplay->Defeat();
}

void PopupRevival::Hide() {
    BasePopup::Hide();
    // The first hide marks the tutorial as seen, in Endless too, so later showings take the priced
    // path.
    if (auto* save = Game::Save::PlayerSave::Instance(); save != nullptr && !save->TutorialRevival()) save->SetTutorialRevival(true);
}

}  // namespace Game::UI::Popup
