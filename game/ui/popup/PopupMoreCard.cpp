/*
 * Shows a short localized note with a close button and an OK button that opens the lucky box
 * popup. Create builds and wires it without setting a type; _OnClick_OK notifies the onOk
 * listeners, asks the popup manager for the next screen and then closes the note.
 */
#include "game/ui/popup/PopupMoreCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"
#include "game/ui/popup/PopupManager.h"

namespace Game::UI::Popup {

PopupMoreCard* PopupMoreCard::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupMoreCard", parent, 22);
    auto* popup = screen.root->AddComponent<PopupMoreCard>();
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_more_cards", {820.0f, 640.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Text* note = sky::UiBuilder::CreateText("Note", dialog.panel->transform(), "", 40, {680.0f, 220.0f},
                                                 {0.0f, 40.0f});
    note->SetColor(UiStyle::kInk);
    ScreenKit::Localize(note, "_more_cards_note");
    sky::Button* ok = ScreenKit::LocButton("BtnOk", dialog.panel->transform(), "_lucky_boxes", {420.0f, 130.0f},
                                           {0.0f, -200.0f}, "green");
    ok->onClick().AddListener(popup, [popup] { popup->_OnClick_OK(); });
    ScreenKit::FinishScreen(screen);
    return popup;
}

// Listeners run before the note is told to close. Without a popup manager no other screen is
// opened, yet the close is still requested, so OK does not leave the player on the note.
void PopupMoreCard::_OnClick_OK() {
    onOk.Invoke();
    if (auto* popups = POPUP()) popups->Show(PopupType::LuckyBox);
    _OnClick_Close();
}

}  // namespace Game::UI::Popup
