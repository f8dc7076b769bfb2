/*
 * Shows a toast whose title term is chosen by message kind and whose value is coloured inside the
 * text. Create fills the table from kind to term and keeps the localized title; Show sets the term
 * and the VALUE parameter on it before opening through the base class, and UpdateState starts the
 * countdown that hides it.
 */
#include "game/ui/popup/PopupMessage.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loc/Localization.h"
#include "engine/loc/LocalizedText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"

namespace Game::UI::Popup {

PopupMessage* PopupMessage::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupMessage", parent, 40);
    auto* popup = screen.root->AddComponent<PopupMessage>();
    popup->type = PopupType::Message;
    popup->valueColor = UiStyle::kGold;
    popup->terms = {
        {MessageType::NotEnoughLevelUpgradeFighter, "_msg_level_upgrade_fighter"},
        {MessageType::NotEnoughLevelBuyFighter, "_msg_level_buy_fighter"},
        {MessageType::NotEnoughLevelRaid, "_msg_level_raid"},
        {MessageType::NotEnoughLevelBoss, "_msg_level_boss"},
        {MessageType::NotEnoughLevelEndless, "_msg_level_endless"},
        {MessageType::LockedLevel, "_msg_locked_level"},
        {MessageType::ComingSoon, "_msg_coming_soon"},
        {MessageType::NotEnoughLevel, "_msg_level_boss_difficulty"},
        {MessageType::PassPreDifficult, "_msg_pass_difficulty"},
        {MessageType::FighterUnlockRequired, "_msg_fighter_required"},
    };
    sky::Image* panel = UiStyle::CreatePanel("Panel", screen.content->transform(), {900.0f, 190.0f}, {0.0f, 200.0f},
                                             UiStyle::kInk);
    panel->SetRaycastTarget(false);
    sky::Text* title = UiStyle::CreateTitle("Title", panel->transform(), "", 46, {860.0f, 170.0f}, {0.0f, 0.0f},
                                            sky::Color::White());
    // Show puts colour tags around the value; without rich text they would appear as plain
    // characters.
    title->SetSupportRichText(true);
    title->SetWrap(true);
    popup->locTitle = ScreenKit::Localize(title, "_msg_coming_soon");
    ScreenKit::FinishScreen(screen);
    return popup;
}

void PopupMessage::Show(MessageType kind, int value) {
    auto* loc = locTitle.get();
    if (loc != nullptr) {
        for (const MessageTerm& entry : terms) {
            // A kind missing from the table leaves the previous term in place; with a repeated
            // kind the last entry wins.
            if (entry.Type == kind) loc->SetTerm(entry.Term);
        }
        // Six hex digits and the closing zero byte take 7 of the 8 bytes, given channels from 0 to
        // 1. Adding 0.5 rounds to nearest: a channel of 0.5 becomes 127.5 + 0.5 = 128, written as
        // 80.
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X%02X%02X", static_cast<int>(valueColor.r * 255.0f + 0.5f),
                      static_cast<int>(valueColor.g * 255.0f + 0.5f), static_cast<int>(valueColor.b * 255.0f + 0.5f));
        std::string shown = "<color=#" + std::string(hex) + ">" + std::to_string(value) + "</color>";
        // Here value selects a difficulty and is not printed: 2 gives the hard name, 1 the normal
        // one, other values an empty name.
        if (kind == MessageType::PassPreDifficult) {
            const std::string name = value == 2   ? sky::Localization::Get().Translate("_hard")
                                     : value == 1 ? sky::Localization::Get().Translate("_normal")
                                                  : std::string();
            shown = "<color=#" + std::string(hex) + ">" + name + "</color>";
        }
        loc->SetParameter("VALUE", shown);
    }
    BasePopup::Show();
}

std::string PopupMessage::Term() const {
    const auto* loc = locTitle.get();
    return loc != nullptr ? loc->term() : std::string();
}

std::string PopupMessage::Shown() const {
    const auto* loc = locTitle.get();
    return loc != nullptr ? loc->text() : std::string();
}

void PopupMessage::UpdateState() {
    // Dropping the pending call restarts the countdown: with 2 seconds, a second run at 1.5 closes
    // the toast at 3.5, not at 2. The string passed to Invoke must match the name bound by
    // DefineMethod.
    CancelInvoke("Hide");
    DefineMethod("Hide", [this] { Hide(); });
    Invoke("Hide", timeAutoHide);
}

}  // namespace Game::UI::Popup
