/*
 * Assembles screens, dialogs, bars, buttons and labels out of UiBuilder and UiStyle parts, and
 * opens registered popups. CreateScreen makes the root and its content rectangle, the caller fills
 * the content, and FinishScreen then switches it off. Labels with a term go through Localize,
 * which reuses a LocalizedText already on the text. Sprites are looked up as optional, and several
 * pieces take a plain colour when the art is absent. The buttons come back without click handlers,
 * which the caller adds.
 */
#include "game/ui/ScreenKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/collection/MenuAnimation.h"
#include "game/collection/MenuItemACTIVE.h"
#include "game/collection/MenuItemSCALE.h"
#include "game/collection/RVDebug.h"
#include "game/ui/UiStyle.h"
#include "game/ui/popup/BasePopup.h"
#include "game/ui/popup/PopupManager.h"

namespace Game::UI::ScreenKit {

using Game::UI::Popup::PopupManager;
using Game::UI::Popup::PopupType;

Screen CreateScreen(const std::string& name, sky::Transform* parent, int sortingOrder) {
    Screen screen;
    screen.root = sky::GameObject::Create(name, parent);
    auto* ani = screen.root->AddComponent<Tovrin::Collection::MenuAnimation>();
    ani->unscaleTime = true;
    sky::Canvas* canvas = sky::UiBuilder::CreateCanvas(name + "Canvas", sortingOrder);
    canvas->transform()->SetParent(screen.root->transform(), false);
    screen.content = sky::UiBuilder::CreateRect("Content", canvas->transform());
    screen.content->StretchToParent();
    auto* item = screen.content->gameObject()->AddComponent<Tovrin::Collection::MenuItemACTIVE>();
    // FinishScreen reaches the content only through this list; an item left out of it would not be
    // switched off.
    ani->Items.emplace_back(item);
    return screen;
}

void FinishScreen(const Screen& screen) {
    auto* ani = screen.root->GetComponent<Tovrin::Collection::MenuAnimation>();
    if (ani == nullptr) return;
    for (auto& ref : ani->Items) {
        if (auto* item = ref.get()) item->SetState(false);
    }
}

sky::LocalizedText* Localize(sky::Text* text, const std::string& term, bool upper) {
    // Null is passed through, so the result of a failed component lookup can be given straight to
    // this function, as LocButton does.
    if (text == nullptr) return nullptr;
    auto* loc = text->gameObject()->GetComponent<sky::LocalizedText>();
    // A second LocalizedText on one label would compete for its text, so an existing one is given
    // the new term.
    if (loc == nullptr) loc = text->gameObject()->AddComponent<sky::LocalizedText>();
    loc->SetUpperCase(upper);
    loc->SetTerm(term);
    return loc;
}

sky::Text* LocTitle(const std::string& name, sky::Transform* parent, const std::string& term, int fontSize,
                    sky::Vec2 size, sky::Vec2 position, sky::Color color, bool upper) {
    sky::Text* text = UiStyle::CreateTitle(name, parent, "", fontSize, size, position, color);
    Localize(text, term, upper);
    return text;
}

sky::Button* IconButton(const std::string& name, sky::Transform* parent, const std::string& sprite, sky::Vec2 size,
                        sky::Vec2 position) {
    sky::Button* button = sky::UiBuilder::CreateButton(name, parent, "", size, position, sky::Color::White());
    for (sky::Text* old : button->gameObject()->GetComponentsInChildren<sky::Text>(true)) old->SetText("");
    if (auto* image = button->GetComponent<sky::Image>()) {
        if (auto art = UiStyle::OptionalSprite(sprite)) {
            image->SetSprite(art);
            image->SetPreserveAspect(true);
        } else {
            image->SetColor(UiStyle::kSteel);
        }
    }
    return button;
}

sky::Button* LocButton(const std::string& name, sky::Transform* parent, const std::string& term, sky::Vec2 size,
                       sky::Vec2 position, const std::string& colour) {
    sky::Button* button = UiStyle::CreateButton(name, parent, "", size, position, colour);
    // The label is found by its child name, so UiStyle::CreateButton has to keep calling it Label;
    // without it the term is not shown.
    if (sky::Transform* label = button->transform()->Find("Label")) {
        Localize(label->gameObject()->GetComponent<sky::Text>(), term, true);
    }
    return button;
}

sky::GameObject* Badge(sky::Transform* button, sky::Vec2 buttonSize) {
    // The dot's centre lies 14 units inside the corner on both axes. On a 116 unit button that is
    // 58 - 14 = 44, so the 44 unit dot reaches 66, 8 beyond the edge.
    sky::Image* dot = sky::UiBuilder::CreateImage("Badge", button, sky::Color::White(), {44.0f, 44.0f},
                                                  {buttonSize.x * 0.5f - 14.0f, buttonSize.y * 0.5f - 14.0f});
    dot->SetRaycastTarget(false);
    if (auto art = UiStyle::OptionalSprite("Sprites/UI/badge")) {
        dot->SetSprite(art);
    } else {
        dot->SetColor({0xE6 / 255.0f, 0x39 / 255.0f, 0x46 / 255.0f, 1.0f});
    }
    // Hidden until the caller activates the returned object.
    dot->gameObject()->SetActive(false);
    return dot->gameObject();
}

sky::Image* Picture(const std::string& name, sky::Transform* parent, const std::string& sprite, sky::Vec2 size,
                    sky::Vec2 position) {
    sky::Image* image = sky::UiBuilder::CreateImage(name, parent, sky::Color::White(), size, position);
    image->SetSprite(UiStyle::OptionalSprite(sprite));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

TopBar CreateTopBar(sky::Transform* content, const std::string& titleTerm, sky::Vec2 titleOffset) {
    TopBar out;
    out.bar = sky::UiBuilder::CreateRect("Top", content, {1080.0f, 140.0f});
    // Anchors and pivot all sit at the top centre, so position zero holds the bar against the top
    // edge at any screen height.
    out.bar->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    out.bar->SetPivot({0.5f, 1.0f});
    out.bar->SetAnchoredPosition({0.0f, 0.0f});
    UiStyle::CreatePanel("Band", out.bar->transform(), {1100.0f, 140.0f}, {}, UiStyle::kGemDeep)->SetRaycastTarget(false);
    // The title spans 280 units each side of its offset, and the back button ends at -455 + 58 =
    // -397. That leaves 117 units before a title moved left would meet it.
    LocTitle("Title", out.bar->transform(), titleTerm, 62, {560.0f, 100.0f}, titleOffset, sky::Color::White(), true);
    out.back = IconButton("BtnClose", out.bar->transform(), "Sprites/UI/button_back", {116.0f, 116.0f}, {-455.0f, 0.0f});
    return out;
}

Dialog CreateDialog(sky::Transform* content, const std::string& titleTerm, sky::Vec2 size, sky::Vec2 position) {
    Dialog dialog;
    sky::Color dim = UiStyle::kInk;
    dim.a = 0.78f;
    sky::Image* shade = sky::UiBuilder::CreateImage("Dim", content, dim, {0.0f, 0.0f});
    // The shade fills the content and takes the taps that miss the panel. It is the panel's
    // sibling and is not returned, so hiding the panel alone would leave it blocking.
    shade->rectTransform()->StretchToParent();
    shade->SetRaycastTarget(true);
    sky::Image* panel = sky::UiBuilder::CreateImage("Panel", content, sky::Color::White(), size, position);
    if (auto art = UiStyle::OptionalSprite("Sprites/UI/panel")) {
        panel->SetSprite(art);
    } else {
        panel->SetColor(UiStyle::kSteel);
    }
    dialog.panel = panel;
    // The header straddles the panel's top edge: with a panel height of 1000 its centre is at 490
    // and its 130 unit height reaches 555, 55 above the edge at 500.
    sky::Image* header = sky::UiBuilder::CreateImage("Header", panel->transform(), sky::Color::White(),
                                                     {size.x * 0.86f, 130.0f}, {0.0f, size.y * 0.5f - 10.0f});
    header->SetRaycastTarget(false);
    if (auto art = UiStyle::OptionalSprite("Sprites/UI/panel_header")) {
        header->SetSprite(art);
    } else {
        header->SetColor(UiStyle::kGemDeep);
    }
    LocTitle("Title", header->transform(), titleTerm, 58, {size.x * 0.8f, 110.0f}, {0.0f, 4.0f}, sky::Color::White(),
             true);
    dialog.close = IconButton("BtnClose", panel->transform(), "Sprites/UI/button_close", {112.0f, 112.0f},
                              {size.x * 0.5f - 30.0f, size.y * 0.5f - 10.0f});
    return dialog;
}

bool IsRegistered(PopupType type) {
    auto* popups = PopupManager::Instance();
    return popups != nullptr && popups->GetPopup(type) != nullptr;
}

bool Open(PopupType type) {
    auto* popups = PopupManager::Instance();
    // The lookup comes first so that false tells the caller nothing was shown and its own screen
    // may stay.
    if (popups == nullptr || popups->GetPopup(type) == nullptr) return false;
    popups->Show(type);
    return true;
}

bool OpenShop(int tab) {
    auto* popups = PopupManager::Instance();
    Game::UI::Popup::BasePopup* shop = popups != nullptr ? popups->GetPopup(PopupType::Shop) : nullptr;
    if (shop == nullptr) {
        RVDebug::LogWarning("ScreenKit: the scene has no shop; nothing opens");
        return false;
    }
    // The tab is chosen before Show so the shop opens on it. The method is called by its name as
    // text, so renaming SetShopTab in the shop must be matched here.
    if (tab >= 0) shop->CallMethod("SetShopTab", tab);
    shop->Show();
    return true;
}

}  // namespace Game::UI::ScreenKit
