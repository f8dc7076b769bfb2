/*
 * Builds the tap-to-play screen and decides where the player goes from it. Start reads the game
 * manager's state and takes one of three routes: wait for a tap, resume a daily challenge that was
 * already bought, or carry out a stored back-home request at once. The tap and the back-home route
 * both end in CheckNextAction, which turns the request into a game mode or a popup. The request
 * and the back-home flag live in the manager, so each is reset after use to keep it from acting
 * again.
 */
#include "game/ui/popup/PopupTapToPlay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/loc/Localization.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/audio/AudioManager.h"
#include "game/audio/MusicType.h"
#include "game/collection/MenuAnimation.h"
#include "game/collection/MenuItemACTIVE.h"
#include "game/core/MGameManager.h"
#include "game/data/BounsType.h"
#include "game/save/DailySave.h"
#include "game/save/PlayerSave.h"
#include "game/ui/UiStyle.h"
#include "game/ui/popup/PopupManager.h"

namespace Game::UI::Popup {

using Game::Core::BackHomeType;
using Game::Core::GameMode;

PopupTapToPlay* PopupTapToPlay::Create(sky::Transform* parent) {
    sky::GameObject* obj = sky::GameObject::Create("PopupTapToPlay", parent);
    auto* popup = obj->AddComponent<PopupTapToPlay>();
    auto* ani = obj->AddComponent<Tovrin::Collection::MenuAnimation>();
    // The animation runs on unscaled time, so it still plays if the time scale was left at zero.
    ani->unscaleTime = true;

    sky::Canvas* canvas = sky::UiBuilder::CreateCanvas("TapToPlayCanvas", 20);
    canvas->transform()->SetParent(obj->transform(), false);
    sky::RectTransform* content = sky::UiBuilder::CreateRect("Content", canvas->transform());
    content->StretchToParent();
    auto* item = content->gameObject()->AddComponent<Tovrin::Collection::MenuItemACTIVE>();
    ani->Items.emplace_back(item);

    UiStyle::CreateSpaceBackdrop(content->transform(), 11u);
    UiStyle::CreateLogo(content->transform(), {0.0f, 420.0f}, 820.0f);
    // The fighter picture is optional: without its sprite the screen is built with no image in its
    // place.
    if (auto art = UiStyle::OptionalSprite("Sprites/Icons/fighter_1")) {
        sky::Image* fighter = sky::UiBuilder::CreateImage("Fighter", content->transform(), sky::Color::White(),
                                                          {360.0f, 360.0f}, {0.0f, -60.0f});
        fighter->SetSprite(art);
        fighter->SetPreserveAspect(true);
        // The picture does not take part in hit tests, so it cannot take a tap meant for the
        // full-screen button.
        fighter->SetRaycastTarget(false);
    }
    popup->txtTap = UiStyle::CreateTitle("Tap", content->transform(),
                                         sky::Localization::Get().Translate("_tap_to_play"), 80, {1000.0f, 120.0f},
                                         {0.0f, -520.0f}, UiStyle::kGoldLight);
    // The whole screen is the button.
    sky::Button* tap = sky::UiBuilder::CreateButton("TapArea", content->transform(), "", {0.0f, 0.0f});
    tap->rectTransform()->StretchToParent();
    // Only the colour is cleared. The image stays on the button as an invisible surface.
    if (auto* image = tap->GetComponent<sky::Image>()) image->SetColor(sky::Color::Clear());
    for (sky::Text* label : tap->gameObject()->GetComponentsInChildren<sky::Text>(true)) label->SetText("");
    tap->SetPressedScale(1.0f);
    tap->onClick().AddListener(popup, [popup] { popup->_OnClick_Start(); });
    item->SetState(false);
    return popup;
}

void PopupTapToPlay::Start() {
    // Sound is restored before any route is chosen, so the home music also starts when the manager
    // is missing and nothing else happens.
    if (auto* audio = AUDIO()) {
        audio->Mute(false);
        audio->PlayMusic(Game::Audio::MusicType::Home);
    }
    auto* manager = MANAGER();
    if (manager == nullptr) return;
    // Without the back-home flag this counts as a fresh launch: the screen stays up for a tap
    // unless a bought daily challenge is waiting.
    if (!manager->IsBackHome()) {
        auto* save = SAVE();
        auto* daily = save != nullptr ? save->DAILY() : nullptr;
        if (daily == nullptr || !daily->BuyDaily()) {
            Show();
            return;
        }
        // The game ended between buying a daily-challenge tier and starting it: step the tier
        // back (never below the first) and re-enter the bought play.
        const int state = static_cast<int>(daily->RaidState());
        if (state > static_cast<int>(Game::Data::BounsType::Normal)) {
            daily->SetRaidState(static_cast<Game::Data::BounsType>(state - 1));
        }
        if (auto* popups = POPUP()) {
            popups->TurnOnBackGround();
            BasePopup* screen = popups->GetPopup(PopupType::DailyChallenger);
            if (screen != nullptr) {
                // The screen is shown before AutoPlay is called on it by name, the same order
                // CheckNextAction uses.
                screen->Show();
                screen->CallMethod("AutoPlay");
            } else {
                // Without the daily-challenge screen the player lands on the home screen.
                manager->SetMode(GameMode::Campaign);
                popups->Show(PopupType::Home);
            }
        }
        return;
    }
    // On the way back from a level no tap is needed: the request is carried out first, then this
    // screen hides, and the flag is cleared so that a later Start does not take this route again.
    CheckNextAction();
    Hide();
    manager->SetIsBackHome(false);
}

void PopupTapToPlay::Update() {
    if (!IsShow()) return;
    // Unscaled time keeps the text pulsing while the game is paused.
    m_pulse += sky::Time::unscaledDeltaTime();
    if (auto* text = txtTap.get()) {
        sky::Color c = text->color();
        // The cosine is mapped to 0..1 and then to an alpha of 0.55..1.0, so the text dims but
        // never vanishes. At cos = 1 the alpha is 0.55 + 0.45 = 1.0, at cos = -1 it is 0.55. One
        // cycle takes 2π / 3.2, about 1.96 seconds.
        c.a = 0.55f + 0.45f * (0.5f + 0.5f * std::cos(m_pulse * 3.2f));
        text->SetColor(c);
    }
}

void PopupTapToPlay::_OnClick_Start() {
    // Once Hide has run, further taps stop here and cannot start the next action twice.
    if (!IsShow()) return;
    CheckNextAction();
    SoundWhenClick();
    Hide();
}

void PopupTapToPlay::CheckNextAction() {
    auto* manager = MANAGER();
    if (manager == nullptr) return;
    auto* save = SAVE();
    // With no save or no passed level the stored request is not looked at, and the campaign is
    // chosen directly.
    if (save == nullptr || save->HighestLevelPassed() < 0) {
        manager->ChooseGameMode(GameMode::Campaign, Game::Data::DifficultType::Normal, -1);
        return;
    }
    auto* popups = POPUP();
    switch (manager->BackHome()) {
        case BackHomeType::None:
            manager->SetMode(GameMode::Campaign);
            if (popups != nullptr) popups->Show(PopupType::Home);
            break;
        case BackHomeType::NextLevel:
            manager->NextLevelSetup();
            break;
        case BackHomeType::Replay:
            manager->ReplaySetup();
            break;
        case BackHomeType::UpgradeFighter:
            if (popups != nullptr) {
                // The popup is looked up first so that a missing fighter screen leads to the home
                // screen and not to an empty one.
                if (popups->GetPopup(PopupType::Fighter) != nullptr) {
                    popups->Show(PopupType::Fighter);
                } else {
                    popups->Show(PopupType::Home);
                }
            }
            break;
        case BackHomeType::DailyChallenger:
            if (popups != nullptr) {
                popups->TurnOnBackGround();
                if (BasePopup* screen = popups->GetPopup(PopupType::DailyChallenger)) {
                    screen->Show();
                    screen->CallMethod("AutoPlay");
                } else {
                    popups->Show(PopupType::Home);
                }
            }
            break;
    }
    // Resets the request after it was handled, so the next call falls into the None case and opens
    // the home screen.
    manager->SetBackHome(BackHomeType::None);
}

}  // namespace Game::UI::Popup
