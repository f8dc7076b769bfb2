/*
 * Builds the object trees of the wave-end, bonus and run-end popups, fills in the popups' fields
 * and binds their buttons. Frame makes the shell they share and hands back its panel, which each
 * Build function then fills. The wave-end and run-end popups are complete once built, while the
 * bonus popup receives a factory that calls BuildCard for each card it asks for. Texts and
 * pictures that depend on the run start empty, at "+0" or switched off.
 */
#include "game/scenes/EndlessRunPopupsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/collection/MenuAnimation.h"
#include "game/collection/MenuItemFADE.h"
#include "game/collection/MenuItemSCALE.h"
#include "game/save/TfPiece.h"
#include "game/scenes/HudWidgets.h"
#include "game/ui/popup/PopupEndlessRun.h"
#include "game/ui/popup/PopupManager.h"

namespace {

using HudWidgets::LabelStyle;
namespace Palette = HudWidgets::Palette;
using namespace Game::UI::Popup;
using sky::Vec2;

constexpr float kDimAlpha = 0.8f;
constexpr float kShowSeconds = 0.22f;
constexpr float kHideSeconds = 0.15f;
constexpr Vec2 kCardSize{300.0f, 460.0f};
constexpr Vec2 kSweepCardSize{270.0f, 420.0f};
// The sweep card's height of 420 plus a gap of 20 between rows; change it together with
// kSweepCardSize.
constexpr float kSweepRowHeight = 440.0f;

LabelStyle Style(int size, sky::Color color = sky::Color::White(), bool wrap = false) {
    LabelStyle style;
    style.fontSize = size;
    style.color = color;
    style.wrap = wrap;
    return style;
}

// A dim (optional) and a panel with a header, animated in and out on real time.
template <class TPopup>
TPopup* Frame(const std::string& name, sky::Transform* layer, PopupType type, Vec2 panelSize, Vec2 panelAt,
              const std::string& titleTerm, bool dim, sky::Transform*& panelOut) {
    sky::GameObject* root = sky::GameObject::Create(name, layer);
    HudWidgets::Stretch(root);
    auto* popup = root->AddComponent<TPopup>();
    popup->type = type;
    auto* animation = root->AddComponent<Tovrin::Collection::MenuAnimation>();
    // Keeps the popup animating while the game's time scale is at zero.
    animation->unscaleTime = true;
    if (dim) {
        sky::Image* shade = HudWidgets::Picture("Dim", root->transform(), "Sprites/UI/dim", {}, {}, Palette::Dim);
        HudWidgets::Stretch(shade->gameObject());
        // The dim covers the whole layer, so it catches touches beside the panel before they reach
        // what lies below.
        shade->SetRaycastTarget(true);
        auto* fade = shade->gameObject()->AddComponent<Tovrin::Collection::MenuItemFADE>();
        fade->ShowAni = {kDimAlpha, kShowSeconds, 0.0f};
        fade->HideAni = {0.0f, kHideSeconds, 0.0f};
        animation->Items.emplace_back(fade);
    }
    sky::Image* panel = HudWidgets::Frame("Panel", root->transform(), "Sprites/UI/panel", panelSize, panelAt, Palette::Panel);
    // A popup without a dim must not block the game, so its panel lets touches through as well.
    panel->SetRaycastTarget(dim);
    auto* scale = panel->gameObject()->AddComponent<Tovrin::Collection::MenuItemSCALE>();
    scale->ShowAni = {Vec2::One(), kShowSeconds, 0.0f};
    scale->HideAni = {Vec2{0.6f, 0.6f}, kHideSeconds, 0.0f};
    animation->Items.emplace_back(scale);
    // The header is 80 narrower than the panel and sits across its top edge. On a panel 1560 high
    // the edge is at 780 and the header's centre at 760, so with its height of 140 it reaches up
    // to 830.
    sky::Image* header = HudWidgets::Frame("Header", panel->transform(), "Sprites/UI/panel_header", {panelSize.x - 80.0f, 140.0f},
                                           {0.0f, panelSize.y * 0.5f - 20.0f}, Palette::Header);
    header->SetRaycastTarget(false);
    HudWidgets::Term("Title", header->transform(), titleTerm, {panelSize.x - 160.0f, 104.0f}, {0.0f, 6.0f}, Style(60), true);
    // Done after the dim and the panel have joined Items, so that the hidden state can reach both.
    animation->SetState(false);
    panelOut = panel->transform();
    return popup;
}

// The icon and the font follow the button's height. At 620 by 140 the icon is 86.8 wide and
// centred at x = -236.6, which leaves 30 to the left edge; the font size is 47.6 cut to 47, and
// the label is given 122.8 to make room for the icon. Without an icon that value is 0.
sky::Button* WideButton(const std::string& name, sky::Transform* parent, const std::string& sprite, sky::Color fallback,
                        const std::string& term, Vec2 size, Vec2 position, const std::string& icon = {}) {
    sky::Button* button = HudWidgets::ImageButton(name, parent, sprite, size, position, fallback);
    const float iconSize = size.y * 0.62f;
    if (!icon.empty()) HudWidgets::ButtonIcon(button, icon, iconSize, -size.x * 0.5f + iconSize * 0.5f + 30.0f);
    HudWidgets::ButtonLabel(button, term, static_cast<int>(size.y * 0.34f), icon.empty() ? 0.0f : iconSize + 36.0f);
    return button;
}

// Returns the value text, which is what the popup has to update. The icon ends at x = -110 and the
// text box starts at -100; the text is left aligned, so longer numbers grow away from the icon.
sky::Text* Amount(const std::string& name, sky::Transform* parent, const std::string& icon, Vec2 at, sky::Color colour) {
    sky::GameObject* row = sky::GameObject::Create(name, parent);
    HudWidgets::Anchored(row, {0.5f, 0.5f}, {420.0f, 90.0f}, at);
    HudWidgets::Picture("Icon", row->transform(), icon, {80.0f, 80.0f}, {-150.0f, 0.0f}, colour);
    LabelStyle style = Style(60, colour);
    style.alignment = sky::TextAnchor::MiddleLeft;
    return HudWidgets::Label("Value", row->transform(), "+0", {300.0f, 90.0f}, {50.0f, 0.0f}, style);
}

// The seven piece slots in a row; with counts when `counts` is set.
std::vector<ImgTfPieceData> PieceRow(sky::Transform* parent, float y, bool counts) {
    std::vector<ImgTfPieceData> slots;
    sky::GameObject* row = sky::GameObject::Create("Pieces", parent);
    HudWidgets::Anchored(row, {0.5f, 0.5f}, {840.0f, 140.0f}, {0.0f, y});
    for (int k = 0; k < Game::Save::kTfPieceCount; ++k) {
        ImgTfPieceData slot;
        // The cast needs the TfPiece values to run from 0 without gaps. The sprite files count
        // from 1, so piece 0 uses transform_card_1.
        slot.tfName = static_cast<Game::Save::TfPiece>(k);
        // Steps of 120 from -360 put the seventh piece at 360, which centres the row. Another
        // number of pieces needs a new start offset and row width.
        sky::Image* piece = HudWidgets::Picture("Piece" + std::to_string(k), row->transform(),
                                                "Sprites/Icons/transform_card_" + std::to_string(k + 1), {100.0f, 100.0f},
                                                {-360.0f + 120.0f * static_cast<float>(k), 10.0f}, Palette::GemBlue);
        slot.imgPiece = piece->gameObject();
        if (counts) {
            // The count is a child of the piece, so it appears and disappears with it.
            slot.txtCount = HudWidgets::Label("Count", piece->transform(), "+0", {100.0f, 50.0f}, {20.0f, -50.0f}, Style(34, Palette::Gold));
        }
        // Slots start hidden, and the popup turns on the ones it needs through imgPiece.
        piece->gameObject()->SetActive(false);
        slots.push_back(slot);
    }
    return slots;
}

// Makes one card for either layout. The card is returned with empty texts and pictures and with
// its light, ad and done marks off, for the popup to fill in.
ItemEndlessBonus* BuildCard(sky::Transform* parent, int index, bool sweep) {
    const Vec2 size = sweep ? kSweepCardSize : kCardSize;
    sky::GameObject* obj = sky::GameObject::Create("Card" + std::to_string(index), parent);
    auto* rect = HudWidgets::Anchored(obj, sweep ? Vec2{0.5f, 1.0f} : Vec2{0.5f, 0.5f}, size, {});
    if (sweep) {
        // Three cards to a row, hanging from the top of the scroll content. Index 5 is column 2
        // and row 1, so x = 290 and y = -450.
        rect->SetAnchoredPosition({(static_cast<float>(index % 3) - 1.0f) * (size.x + 20.0f),
                                   -kSweepRowHeight * static_cast<float>(index / 3) - 10.0f});
    } else {
        // Expects indexes 0 to 2, which land at x = -324, 0 and 324.
        rect->SetAnchoredPosition({(static_cast<float>(index) - 1.0f) * (size.x + 24.0f), 0.0f});
    }
    auto* card = obj->AddComponent<ItemEndlessBonus>();
    // The light is 28 larger than the card, so 14 stick out on each side as a rim around the
    // button that is added after it.
    sky::Image* light = HudWidgets::Picture("Light", obj->transform(), "", size + Vec2{28.0f, 28.0f}, {}, Palette::Gold);
    light->SetRaycastTarget(false);
    light->gameObject()->SetActive(false);
    card->imgLight = light->gameObject();
    // The button is the card's whole face, so a touch anywhere on it picks the card. Its own image
    // doubles as imgBg.
    sky::Button* get = HudWidgets::ImageButton("BtnGet", obj->transform(), "Sprites/UI/endless/card_common", size, {}, Palette::GemBlue, false);
    card->btnGet = get;
    card->imgBg = get->GetComponent<sky::Image>();
    sky::Transform* face = get->transform();
    // Shrinks the contents with the card's width. It is 1 for a normal card and 0.9 for a sweep
    // card, where the picture becomes 135 wide and the name's font size 30.6 is cut to 30.
    const float s = size.x / kCardSize.x;
    card->txtName = HudWidgets::Label("Name", face, "", {size.x - 30.0f, 56.0f}, {0.0f, size.y * 0.5f - 46.0f}, Style(static_cast<int>(34 * s)));
    sky::Image* picture = HudWidgets::Picture("Bonus", face, "", {150.0f * s, 150.0f * s}, {0.0f, 60.0f * s}, Palette::GemBlue);
    picture->SetPreserveAspect(true);
    card->imgBonus = picture;
    card->txtValue = HudWidgets::Label("Value", face, "", {size.x - 30.0f, 60.0f}, {0.0f, -60.0f * s}, Style(static_cast<int>(48 * s), Palette::Gold));
    card->txtDescription = HudWidgets::Label("Description", face, "", {size.x - 36.0f, 120.0f * s}, {0.0f, -150.0f * s},
                                             Style(static_cast<int>(28 * s), sky::Color::White(), true));
    sky::Image* ad = HudWidgets::Picture("Ad", face, "Sprites/UI/button_ads", {64.0f, 64.0f}, {size.x * 0.5f - 36.0f, size.y * 0.5f - 36.0f}, Palette::Gold);
    ad->gameObject()->SetActive(false);
    card->imgAd = ad->gameObject();
    sky::Image* done = HudWidgets::Picture("Done", face, "Sprites/UI/endless/done", {120.0f * s, 120.0f * s}, {0.0f, 60.0f * s}, Palette::Green);
    done->gameObject()->SetActive(false);
    card->imgDone = done->gameObject();
    // The listener holds a Ref instead of the bare pointer and checks it on each click, so a click
    // that arrives after the card is gone does nothing.
    sky::Ref<ItemEndlessBonus> ref(card);
    get->onClick().AddListener(card, [ref] {
        if (auto* c = ref.get()) c->OnClickGet();
    });
    return card;
}

// Both layouts are built under one panel as separate roots, objNonSweep and objSweep, so switching
// between them means toggling two objects.
PopupEndlessBonus* BuildBonus(sky::Transform* layer) {
    sky::Transform* panel = nullptr;
    auto* popup = Frame<PopupEndlessBonus>("PopupEndlessBonus", layer, PopupType::EndlessBonus, {1020.0f, 1560.0f}, {0.0f, 20.0f},
                                           "endless_bonus_title", true, panel);
    // The normal layout: three cards, one free.
    sky::GameObject* normal = sky::GameObject::Create("NonSweep", panel);
    HudWidgets::Stretch(normal);
    popup->objNonSweep = normal;
    // This text and the next two share one place and size, so they would overlap if shown
    // together; which one is visible is up to the popup.
    popup->txtTittle = HudWidgets::Term("Title", normal->transform(), "endless_bonus_roll", {900.0f, 120.0f}, {0.0f, 520.0f}, Style(44, Palette::LightBlue, true))->GetComponent<sky::Text>();
    popup->txtMore = HudWidgets::Term("More", normal->transform(), "endless_bonus_more", {900.0f, 120.0f}, {0.0f, 520.0f}, Style(44, Palette::Gold, true))->GetComponent<sky::Text>();
    popup->txtReady = HudWidgets::Term("Ready", normal->transform(), "endless_bonus_ready", {900.0f, 120.0f}, {0.0f, 520.0f}, Style(44, Palette::Green, true))->GetComponent<sky::Text>();
    sky::GameObject* cards = sky::GameObject::Create("Cards", normal->transform());
    HudWidgets::Anchored(cards, {0.5f, 0.5f}, {980.0f, 500.0f}, {0.0f, 140.0f});
    // Cards are parented here in the normal layout. The factory below tells the layouts apart by
    // the parent it is given.
    popup->parentNonSweep = cards->transform();
    sky::GameObject* buttons = sky::GameObject::Create("Buttons", normal->transform());
    HudWidgets::Stretch(buttons);
    // Groups the two buttons so that they can be hidden with a single switch.
    popup->objBtns = buttons;
    sky::Button* more = WideButton("BtnGetMore", buttons->transform(), "Sprites/Icons/ui_button_orange", Palette::Gold,
                                   "endless_bonus_get_more", {620.0f, 140.0f}, {0.0f, -300.0f}, "Sprites/UI/button_ads");
    HudWidgets::Bind(more, popup, &PopupEndlessBonus::OnClickGetMore);
    popup->btnGetMore = more;
    sky::Button* fight = WideButton("BtnFight", buttons->transform(), "Sprites/Icons/ui_button_green", Palette::Green,
                                    "endless_bonus_fight", {620.0f, 150.0f}, {0.0f, -480.0f}, "Sprites/UI/button_play");
    // Closing is inherited, so the popup is cast to BasePopup to match the class of the bound
    // method. The sweep layout's fight button goes to OnClickFightSweep instead.
    HudWidgets::Bind(fight, static_cast<BasePopup*>(popup), &BasePopup::_OnClick_Close);
    popup->btnFight = fight;

    // The sweep layout: three cards for each planet skipped, all granted.
    sky::GameObject* sweep = sky::GameObject::Create("Sweep", panel);
    HudWidgets::Stretch(sweep);
    popup->objSweep = sweep;
    HudWidgets::Term("Title", sweep->transform(), "endless_sweep_bonus", {900.0f, 110.0f}, {0.0f, 560.0f}, Style(42, Palette::LightBlue, true));
    sky::ScrollRect* scroll = sky::UiBuilder::CreateScrollView("Cards", sweep->transform(), {900.0f, 900.0f}, {0.0f, 40.0f}, true);
    // The factory compares its parent with this transform, so sweep cards must be created directly
    // under the scroll content.
    popup->parentSweep = scroll->content()->transform();
    sky::Button* reroll = WideButton("BtnReroll", sweep->transform(), "Sprites/Icons/ui_button_orange", Palette::Gold,
                                     "endless_sweep_reroll", {440.0f, 140.0f}, {-230.0f, -560.0f}, "Sprites/UI/button_ads");
    HudWidgets::Bind(reroll, popup, &PopupEndlessBonus::OnClickRerollSweep);
    sky::Button* go = WideButton("BtnFightSweep", sweep->transform(), "Sprites/Icons/ui_button_green", Palette::Green,
                                 "endless_bonus_fight", {440.0f, 140.0f}, {230.0f, -560.0f}, "Sprites/UI/button_play");
    HudWidgets::Bind(go, popup, &PopupEndlessBonus::OnClickFightSweep);
    // The normal layout is the one left active after the build.
    sweep->SetActive(false);

    sky::Ref<PopupEndlessBonus> ref(popup);
    // The popup calls this for each card. The lambda is stored in the popup itself and holds it
    // through a Ref, so it doesn't keep a raw pointer to its owner.
    popup->prefItemBonus = [ref](sky::Transform* parent, int index) -> ItemEndlessBonus* {
        auto* p = ref.get();
        // If the popup is gone, the card falls back to the normal layout.
        const bool isSweep = p != nullptr && parent == p->parentSweep.get();
        if (isSweep) {
            if (auto* content = parent->GetComponent<sky::RectTransform>()) {
                const float rows = static_cast<float>(index / 3 + 1);
                // The content is resized for the row of the card being made, so cards must be
                // requested in rising index order to end at the full height. Index 8 lies in the
                // third row and gives 440 * 3 + 20 = 1340; a lower index requested later would
                // shrink it again.
                content->SetSizeDelta({900.0f, kSweepRowHeight * rows + 20.0f});
            }
        }
        return BuildCard(parent, index, isSweep);
    };
    return popup;
}

PopupEndlessRwWaveEnd* BuildWaveEnd(sky::Transform* layer) {
    sky::Transform* panel = nullptr;
    // A banner over the top of the level that lets the play go on under it.
    auto* popup = Frame<PopupEndlessRwWaveEnd>("PopupEndlessRwWaveEnd", layer, PopupType::EndlessRwWaveEnd, {900.0f, 440.0f},
                                               {0.0f, 600.0f}, "endless_wave_clear", false, panel);
    // The offsets keep the two amounts apart: the coin text box ends at x = 60 and the gem icon
    // starts at 70.
    popup->txtCoins = Amount("Coins", panel, "Sprites/Icons/coin", {-140.0f, 50.0f}, Palette::Gold);
    popup->txtGems = Amount("Gems", panel, "Sprites/Icons/gem", {260.0f, 50.0f}, Palette::GemBlue);
    // This row shows only which pieces were won, so the slots' txtCount is left unset.
    popup->imgTfPieces = PieceRow(panel, -100.0f, false);
    return popup;
}

PopupEndlessReward* BuildRunEnd(sky::Transform* layer) {
    sky::Transform* panel = nullptr;
    auto* popup = Frame<PopupEndlessReward>("PopupEndlessReward", layer, PopupType::EndlessReward, {960.0f, 1500.0f}, {0.0f, 20.0f},
                                            "endless_run_over", true, panel);
    sky::Image* record = HudWidgets::Picture("NewRecord", panel, "Sprites/UI/endless/new_record", {200.0f, 200.0f}, {0.0f, 500.0f}, Palette::Gold);
    HudWidgets::Term("Label", record->transform(), "endless_new_record", {500.0f, 60.0f}, {0.0f, -110.0f}, Style(40, Palette::Gold));
    // The label is a child of the picture, so this one switch shows or hides both.
    popup->imgNewRecord = record->gameObject();
    HudWidgets::Term("BestCaption", panel, "endless_best", {800.0f, 50.0f}, {0.0f, 330.0f}, Style(36, Palette::LightBlue));
    // Left empty here, like the reached wave below; the popup writes both numbers.
    popup->txtHighestWave = HudWidgets::Label("Best", panel, "", {800.0f, 80.0f}, {0.0f, 270.0f}, Style(54));
    HudWidgets::Term("ReachedCaption", panel, "endless_reached", {800.0f, 50.0f}, {0.0f, 190.0f}, Style(36, Palette::LightBlue));
    popup->txtCurrentWave = HudWidgets::Label("Reached", panel, "", {800.0f, 80.0f}, {0.0f, 130.0f}, Style(54));

    HudWidgets::Term("WaveCaption", panel, "endless_wave_coins", {800.0f, 50.0f}, {0.0f, 40.0f}, Style(36, Palette::LightBlue));
    popup->txtCoinsWave = Amount("CoinsWave", panel, "Sprites/Icons/coin", {0.0f, -30.0f}, Palette::Gold);
    sky::GameObject* planet = sky::GameObject::Create("PassPlanet", panel);
    HudWidgets::Stretch(planet);
    // Holds the planet caption and its two amounts, so they can be hidden as a block. The piece
    // row further down belongs to the panel and stays independent of it.
    popup->objPassPlanetRw = planet;
    HudWidgets::Term("PlanetCaption", planet->transform(), "endless_planet_rewards", {800.0f, 50.0f}, {0.0f, -120.0f}, Style(36, Palette::LightBlue));
    popup->txtCoinsPlanet = Amount("CoinsPlanet", planet->transform(), "Sprites/Icons/coin", {-200.0f, -190.0f}, Palette::Gold);
    popup->txtGemsPlanet = Amount("GemsPlanet", planet->transform(), "Sprites/Icons/gem", {240.0f, -190.0f}, Palette::GemBlue);
    // Here the slots also carry a count text, unlike the row of the wave-end banner.
    popup->imgTfPieces = PieceRow(panel, -340.0f, true);
    sky::Button* home = WideButton("BtnHome", panel, "Sprites/Icons/ui_button_green", Palette::Green, "btn_home", {560.0f, 150.0f},
                                   {0.0f, -580.0f}, "Sprites/UI/button_home");
    HudWidgets::Bind(home, popup, &PopupEndlessReward::_OnClick_Home);
    return popup;
}

}  // namespace

// Everything is built even without a manager; the popups then exist under the layer but are not
// registered anywhere. The run-end popup is created last, which makes it the last of the three
// siblings.
void BuildEndlessRunPopups(sky::Transform* layer, PopupManager* manager) {
    PopupEndlessRwWaveEnd* waveEnd = BuildWaveEnd(layer);
    PopupEndlessBonus* bonus = BuildBonus(layer);
    PopupEndlessReward* runEnd = BuildRunEnd(layer);
    if (manager == nullptr) return;
    manager->Register(waveEnd);
    manager->Register(bonus);
    manager->Register(runEnd);
}
