/*
 * Builds two dialogs: one showing what the player owns, and one with links to the prize wheel and
 * web pages. The inventory keeps its widgets in lists that run parallel to lists of item types, so
 * the position in a list is what ties a widget to its data. Create() fills both kinds of list,
 * Init() then gives each counter its type and first amount, and UpdateState() refreshes amounts
 * and lock marks from the save. Card counters get their text from a separate step, because they
 * show a need beside the amount. The second dialog holds no data and only reacts to its buttons.
 */
#include "game/ui/popup/PopupInventory.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/collection/RVDebug.h"
#include "game/data/FighterData.h"
#include "game/data/FighterType.h"
#include "game/save/PlayerSave.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"
#include "game/ui/Widgets.h"
#include "game/ui/popup/PopupManager.h"

namespace Game::UI::Popup {

using Game::Data::ItemType;

namespace {

constexpr sky::Vec2 kCell{150.0f, 170.0f};

void Section(sky::Transform* panel, const std::string& term, float y) {
    sky::Image* band = UiStyle::CreatePanel("Band", panel, {880.0f, 70.0f}, {0.0f, y}, UiStyle::kGemDeep);
    band->SetRaycastTarget(false);
    ScreenKit::LocTitle("Label", band->transform(), term, 40, {860.0f, 64.0f}, {0.0f, 0.0f}, sky::Color::White(), true);
}

// Centres a row on x = 0 with 200 between cells: four cells stand at -300, -100, 100 and 300,
// three at -200, 0 and 200.
float Column(int i, int perRow) { return (static_cast<float>(i % perRow) - (perRow - 1) * 0.5f) * 200.0f; }

// Returns the mark's object so that the caller can store it and UpdateState() can switch it on and
// off.
sky::GameObject* Lock(sky::Transform* parent, sky::Vec2 at, float size) {
    sky::Image* lock = sky::UiBuilder::CreateImage("Lock", parent, sky::Color::White(), {size, size}, at);
    lock->SetSprite(UiStyle::OptionalSprite("Sprites/UI/lock"));
    lock->SetPreserveAspect(true);
    lock->SetRaycastTarget(false);
    return lock->gameObject();
}

}  // namespace

PopupInventory* PopupInventory::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupInventory", parent, 20);
    auto* popup = screen.root->AddComponent<PopupInventory>();
    popup->type = PopupType::Inventory;
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_inventory", {1000.0f, 1760.0f},
                                                       {0.0f, -40.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();

    // The order here is the order on screen, and there must be seven entries to fill the rows of
    // four and three laid out below.
    popup->itemsType = {ItemType::B,      ItemType::P,           ItemType::Heart,        ItemType::Rocket,
                        ItemType::Shield, ItemType::EndlessSweep, ItemType::EndlessTicket};
    // Relies on the seven card types being consecutive enum values from TransformCard1, and the
    // next line on five from BoxNormal. A value inserted between them would shift every later
    // counter.
    for (int i = 0; i < 7; ++i) popup->cardsType.push_back(static_cast<ItemType>(static_cast<int>(ItemType::TransformCard1) + i));
    for (int i = 0; i < 5; ++i) popup->boxesType.push_back(static_cast<ItemType>(static_cast<int>(ItemType::BoxNormal) + i));

    // Items: two rows of four and three.
    Section(panel, "_items", 690.0f);
    for (size_t i = 0; i < popup->itemsType.size(); ++i) {
        // Entry 5, for example, falls in row 1 as its second cell: the row holds three, so x is 0
        // and y is 570 - 170 = 400.
        const int row = static_cast<int>(i) / 4;
        const int perRow = row == 0 ? 4 : 3;
        popup->items.emplace_back(Game::UI::ItemCountShow::Create(
            panel, kCell, {Column(static_cast<int>(i) - row * 4, perRow), 570.0f - 170.0f * row}));
    }
    // Fighters, each with its outfit mark below it.
    Section(panel, "_fighters", 260.0f);
    for (int i = 0; i < 7; ++i) {
        const int row = i / 4;
        const int perRow = row == 0 ? 4 : 3;
        const sky::Vec2 at{Column(i - row * 4, perRow), 160.0f - 170.0f * row};
        sky::Image* icon = sky::UiBuilder::CreateImage("Fighter" + std::to_string(i + 1), panel, sky::Color::White(),
                                                       {130.0f, 130.0f}, at);
        icon->SetSprite(UiStyle::OptionalSprite("Sprites/Icons/fighter_" + std::to_string(i + 1)));
        icon->SetPreserveAspect(true);
        icon->SetRaycastTarget(false);
        // What is stored is the lock and not the fighter icon; the icon itself stays visible
        // whether or not the fighter is owned.
        popup->fighters.emplace_back(Lock(icon->transform(), {0.0f, 0.0f}, 80.0f));
        sky::Image* outfit = sky::UiBuilder::CreateImage("Outfit", icon->transform(), sky::Color::White(),
                                                         {64.0f, 64.0f}, {52.0f, -50.0f});
        outfit->SetSprite(UiStyle::OptionalSprite("Sprites/Icons/outfit_card_" + std::to_string(i + 1)));
        outfit->SetPreserveAspect(true);
        outfit->SetRaycastTarget(false);
        // The outfit's lock is a child of the outfit icon, which is a child of the fighter icon,
        // so (0, 0) centres it on the small picture. Both lock lists are filled in the same pass
        // and share one index.
        popup->outfits.emplace_back(Lock(outfit->transform(), {0.0f, 0.0f}, 44.0f));
    }
    // Transformer cards against each fighter's need.
    Section(panel, "_cards", -150.0f);
    for (int i = 0; i < 7; ++i) {
        const int row = i / 4;
        const int perRow = row == 0 ? 4 : 3;
        // The position in this list doubles as the fighter id in ShowCards(), so the widgets must
        // be added in fighter order. Index 4 starts the second row, at x -200 and y -425.
        popup->cards.emplace_back(Game::UI::ItemCountShow::Create(panel, {130.0f, 150.0f},
                                                                  {Column(i - row * 4, perRow), -265.0f - 160.0f * row}));
    }
    // Lucky boxes.
    Section(panel, "_boxes", -575.0f);
    for (int i = 0; i < 5; ++i) {
        // Five boxes fit in a single row with a step of 180, from -360 to 360, so Column() with
        // its step of 200 is not used.
        auto* box = Game::UI::ItemCountShow::Create(panel, {130.0f, 150.0f}, {(i - 2) * 180.0f, -685.0f});
        popup->boxes.emplace_back(box);
    }
    ScreenKit::FinishScreen(screen);
    return popup;
}

void PopupInventory::Init() {
    const auto* save = SAVE();
    auto fill = [&](std::vector<sky::Ref<Game::UI::ItemCountShow>>& widgets, const std::vector<ItemType>& types) {
        // Stops at the shorter of the two lists, so a mismatch leaves widgets unfilled instead of
        // reading past the end.
        for (size_t i = 0; i < widgets.size() && i < types.size(); ++i) {
            if (auto* w = widgets[i].get()) {
                // Without a save each amount is shown as 0.
                w->Inito(types[i], save != nullptr ? save->Item_Amount(types[i]) : 0);
                w->SetColor(txtColor);
            }
        }
    };
    fill(items, itemsType);
    fill(cards, cardsType);
    fill(boxes, boxesType);
    // Has to follow the fill, so that the held and needed text is the last thing written to the
    // card counters.
    ShowCards();
    BasePopup::Init();
}

// Writes the cards as held/need, for example 3/10. The held amount is not capped, so 12 cards
// against a need of 10 read 12/10.
void PopupInventory::ShowCards() {
    const auto* save = SAVE();
    const auto* data = Game::Data::FighterData::Asset.Value();
    for (size_t i = 0; i < cards.size() && i < cardsType.size(); ++i) {
        auto* w = cards[i].get();
        if (w == nullptr) continue;
        // The card's index is used directly as the fighter id. A missing asset or an unknown id
        // gives a need of 0.
        const auto* fighter = data != nullptr ? data->GetFighterById(static_cast<int>(i)) : nullptr;
        const int need = fighter != nullptr ? fighter->TransformCardRequire : 0;
        const int held = save != nullptr ? save->Item_Amount(cardsType[i]) : 0;
        w->SetString(std::to_string(held) + "/" + std::to_string(need));
    }
}

void PopupInventory::UpdateState() {
    const auto* save = SAVE();
    for (size_t i = 0; i < fighters.size(); ++i) {
        // The index is cast straight to the enum, so the lock lists must follow the enum's order.
        const auto type = static_cast<Game::Data::FighterType>(i);
        const bool unlocked = save != nullptr && save->Fighter_Get(type).IsUnlocked;
        const bool outfit = save != nullptr && save->Fighter_Get(type).HasOutfit;
        // The mark is the inverse of ownership: it shows while the fighter is locked. With no
        // save, every fighter and outfit appears locked.
        if (auto* lock = fighters[i].get()) lock->SetActive(!unlocked);
        if (i < outfits.size()) {
            if (auto* lock = outfits[i].get()) lock->SetActive(!outfit);
        }
    }
    // Updates only the numbers; the types were set in Init(). Cards are left out because
    // ShowCards() below writes their text together with the need.
    auto amounts = [&](std::vector<sky::Ref<Game::UI::ItemCountShow>>& widgets, const std::vector<ItemType>& types) {
        for (size_t i = 0; i < widgets.size() && i < types.size(); ++i) {
            if (auto* w = widgets[i].get()) w->SetValue(save != nullptr ? save->Item_Amount(types[i]) : 0);
        }
    };
    amounts(items, itemsType);
    amounts(boxes, boxesType);
    ShowCards();
}

// ---- PopupFree ----------------------------------------------------------------------------------

PopupFree* PopupFree::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupFree", parent, 15);
    auto* popup = screen.root->AddComponent<PopupFree>();
    popup->type = PopupType::Free;
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_free", {820.0f, 1000.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();
    sky::Button* wheel = ScreenKit::LocButton("BtnLuckyWheel", panel, "_spin", {560.0f, 150.0f}, {0.0f, 230.0f}, "orange");
    wheel->onClick().AddListener(popup, [popup] { popup->_OnClick_LuckyWheel(); });
    sky::Button* community = ScreenKit::LocButton("BtnCommunity", panel, "_join_community", {560.0f, 150.0f},
                                                  {0.0f, 40.0f}, "purple");
    community->onClick().AddListener(popup, [popup] { popup->_OnClick_JoinCommunity(); });
    sky::Button* terms = ScreenKit::LocButton("BtnTerms", panel, "_terms_of_service", {560.0f, 110.0f},
                                              {0.0f, -170.0f}, "square_blue");
    terms->onClick().AddListener(popup, [popup] { popup->_OnClick_TermsOfService(); });
    sky::Button* privacy = ScreenKit::LocButton("BtnPrivacy", panel, "_privacy_policy", {560.0f, 110.0f},
                                                {0.0f, -310.0f}, "square_blue");
    privacy->onClick().AddListener(popup, [popup] { popup->_OnClick_PrivacyPolicy(); });
    ScreenKit::FinishScreen(screen);
    return popup;
}

void PopupFree::_OnClick_LuckyWheel() {
    // Checked before anything closes, so the dialog stays open when there is no wheel to go to.
    if (!ScreenKit::IsRegistered(PopupType::LuckyWheel)) {
        SoundWhenClick();
        RVDebug::LogWarning("PopupFree: this build has no prize wheel yet; the button does nothing");
        return;
    }
    // The wheel is opened before this dialog closes, because _OnClick_Close() goes on to call
    // ShowHomeWhenOff(); by then the wheel has already been asked to open.
    ScreenKit::Open(PopupType::LuckyWheel);
    _OnClick_Close();
}

void PopupFree::_OnClick_JoinCommunity() {
    // The group's app link first; the web page as well when the app link came back at once
    // (no app took it).
    const float first = sky::Time::time();
    sky::Device::Get().OpenURL(kCommunityApp);
    if (sky::Time::time() - first <= 1.0f) sky::Device::Get().OpenURL(kCommunityWeb);
    SoundWhenClick();
}

void PopupFree::_OnClick_Close() {
    // The base close comes first, so that this dialog is already closing when the manager is asked
    // about showing home.
    BasePopup::_OnClick_Close();
    if (auto* popups = POPUP()) popups->ShowHomeWhenOff();
}

void PopupFree::_OnClick_TermsOfService() {
    SoundWhenClick();
    sky::Device::Get().OpenURL(kTermsOfService);
}

void PopupFree::_OnClick_PrivacyPolicy() {
    SoundWhenClick();
    sky::Device::Get().OpenURL(kPrivacyPolicy);
}

}  // namespace Game::UI::Popup
