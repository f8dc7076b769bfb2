/*
 * Prepares a campaign run: the player picks a difficulty, any number of boosters and one fighter
 * token, and presses start. UpdateState loads stars and level first, then clicks a difficulty
 * button; that click travels through the toggle's callback to ChangeDifficult, which stores the
 * choice in the game manager and decides whether start is offered. Item toggles only mark a choice
 * and show the stock as if one were gone; the stock is really spent by AddUsedItem when the run
 * starts. A toggle with no stock opens the purchase dialog instead, and a completed purchase
 * switches that toggle on. The difficulty in force lives in the manager and item counts live in
 * the save, so the widgets are refreshed from there.
 */
#include "game/ui/popup/PopupLevelEquipment.h"

#include <algorithm>
#include <array>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/audio/AudioManager.h"
#include "game/collection/RVDebug.h"
#include "game/collection/SupportFunction.h"
#include "game/collection/TutorialControl.h"
#include "game/core/MGameManager.h"
#include "game/core/QuestControl.h"
#include "game/data/FighterData.h"
#include "game/data/LevelUIData.h"
#include "game/save/PlayerSave.h"
#include "game/ui/EquipmentTutorial.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"
#include "game/ui/Widgets.h"
#include "game/ui/popup/PopupManager.h"

namespace Game::UI {

using Game::Data::ButtonColorType;
using Game::Data::DifficultType;
using Game::Data::ItemType;

namespace {

// An unset reference is skipped, so screens that leave out an optional object can use the same
// code.
void SetShown(sky::Ref<sky::GameObject>& ref, bool shown) {
    if (sky::GameObject* obj = ref.get()) obj->SetActive(shown);
}

// The type is stored first and then applied, because ChangeColor takes no argument and works from
// what SetType left.
void Paint(sky::Ref<ButtonColorControl>& color, ButtonColorType type) {
    if (auto* c = color.get()) {
        c->SetType(type);
        c->ChangeColor();
    }
}


}  // namespace

// ---- ButtonChooseDifficult ----------------------------------------------------------------------

void ButtonChooseDifficult::SetOn() {
    // SetOn also runs for the clicks UpdateState makes itself, so the button sound and the
    // callback are not limited to real presses.
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Button();
    SetShown(objSelected, true);
    // The callback comes before the base class records the new state, so code reached from here,
    // such as ChangeDifficult, must not rely on this toggle's own on flag.
    if (onClick) onClick(type);
    BasicToggle::SetOn();
}

void ButtonChooseDifficult::SetOff() {
    SetShown(objSelected, false);
    BasicToggle::SetOff();
}

// ---- ButtonChooseItem ---------------------------------------------------------------------------

void ButtonChooseItem::OnEnable() { Inito(); }

// Runs on every enable, so both the icon and the count follow changes made while the button was
// hidden. The scale set here is read back by ShowBuy to draw the same icon in the purchase dialog.
void ButtonChooseItem::Inito() {
    if (auto* image = icon.get()) {
        image->SetSprite(ItemIcon(type));
        image->transform()->SetLocalScale({scale, scale, 1.0f});
    }
    GetValue();
}

// currentValue keeps the full stock from the save, and only the text takes off the chosen one.
// With 3 in stock, an off toggle shows 3 and an on toggle shows 2, while currentValue is 3 in both
// cases. Without a save the stock counts as 0.
void ButtonChooseItem::GetValue() {
    const auto* save = Game::Save::PlayerSave::Instance();
    currentValue = save != nullptr ? save->Item_Amount(type) : 0;
    if (auto* t = txtAmount.get()) t->SetText(std::to_string(isOn ? currentValue - 1 : currentValue));
}

// The stock is read again before deciding, since it may have changed after the last enable. The
// empty-stock branch applies only to a toggle that is off, so one that is on can still be switched
// off.
void ButtonChooseItem::Click() {
    GetValue();
    // Out of stock: offer one; the toggle and whatever its group holds stay as they are until a
    // purchase goes through.
    if (!isOn && currentValue <= 0) {
        ShowBuy();
        return;
    }
    _OnClick();
}

// Checks the cached stock once more because a group or a purchase can get here without passing
// through Click. Callers refresh currentValue with GetValue first, as this method does not read
// the save.
void ButtonChooseItem::SetOn() {
    if (currentValue <= 0) {
        ShowBuy();
        SetOff();
        // The group may already hold this toggle as its current one. Clearing that keeps a refused
        // toggle from counting as the group's choice; another toggle held there is left alone.
        if (auto* g = Group(); g != nullptr && g->current.get() == this) g->ResetCurrent();
        return;
    }
    Paint(btnColor, ButtonColorType::SquareGreen);
    if (auto* t = txtAmount.get()) t->SetText(std::to_string(currentValue - 1));
    BasicToggle::SetOn();
}

// Prints the stock cached by the last GetValue, without the one taken off for a chosen item. It
// does not touch the group, so callers that need the group cleared do that themselves, as SetOn
// and OffItems do.
void ButtonChooseItem::SetOff() {
    Paint(btnColor, ButtonColorType::SquareBlue);
    if (auto* t = txtAmount.get()) t->SetText(std::to_string(currentValue));
    BasicToggle::SetOff();
}

// Uses the dialog handed over at creation and asks the popup manager only when there is none,
// keeping the result for later clicks. If the manager has no dialog of the right class, the cast
// gives null and the click ends with a warning.
void ButtonChooseItem::ShowBuy() {
    if (popupBuyBooster.get() == nullptr) {
        if (auto* popups = Game::UI::Popup::PopupManager::Instance()) {
            popupBuyBooster = dynamic_cast<Game::UI::Popup::PopupBuyBooster*>(
                popups->GetPopup(Game::UI::Popup::PopupType::BuyBooster));
        }
    }
    auto* buy = popupBuyBooster.get();
    if (buy == nullptr) {
        RVDebug::LogWarning("ButtonChooseItem: no booster purchase dialog in this scene");
        return;
    }
    const float iconScale = icon.get() != nullptr ? icon.get()->transform()->localScale().x : 1.0f;
    // The dialog is shared by many toggles, so item, price and callback are set before each
    // showing; they replace what the previous toggle left. The callback points at this button,
    // which must still exist when the purchase completes.
    buy->SetInfo(type, Game::Data::CurrencyType::Coin, price, iconScale, [this] { CallBackWhenBuy(); });
    buy->Show();
}

// Called once the bought item is in the save. GetValue has to come first: SetOn looks at the
// cached count, which was 0 when the dialog opened, and would otherwise open it again. From an
// empty stock the count becomes 1 and the toggle then shows 0.
void ButtonChooseItem::CallBackWhenBuy() {
    GetValue();
    if (isOn) return;
    // Through the group, so a radio choice hands over from the previous toggle.
    if (auto* g = Group()) {
        g->SetOn(this);
    } else {
        SetOn();
    }
}

}  // namespace Game::UI

namespace Game::UI::Popup {

using Game::Data::DifficultType;
using Game::Data::ItemType;
using Game::UI::ButtonChooseDifficult;
using Game::UI::ButtonChooseItem;

namespace {

void SetShown(sky::Ref<sky::GameObject>& ref, bool shown) {
    if (sky::GameObject* obj = ref.get()) obj->SetActive(shown);
}

// Separates boosters from fighter tokens for the quest count in AddUsedItem. A new booster type
// has to be added here as well as to kBoosters, or its use will not advance quests.
bool IsBoosterItem(ItemType type) {
    return type == ItemType::B || type == ItemType::P || type == ItemType::Heart || type == ItemType::Rocket ||
           type == ItemType::Shield;
}

using ScreenKit::Picture;

// Takes the zero-based fighter id and falls back to a name built from id + 1 when the data has no
// record or an empty asset name. For id 2 without a record that is Anim/Fighter/Fighter3, which
// leaves as Fighter/Fighter3 once the folder prefix of five characters is cut.
std::string FighterAsset(int id) {
    const auto* data = Game::Data::FighterData::Asset.Value();
    const auto* info = data != nullptr ? data->GetFighterById(id) : nullptr;
    std::string asset = info != nullptr && !info->SkeletonAsset.empty() ? info->SkeletonAsset
                                                                       : "Anim/Fighter/Fighter" + std::to_string(id + 1);
    // Skeletons are named from the animation folder.
    if (asset.rfind("Anim/", 0) == 0) asset = asset.substr(5);
    return asset;
}

constexpr float kPreviewScale = 260.0f;

// Ties an item to its coin price, so one table row is enough to build a toggle and to fill in the
// purchase dialog.
struct ItemPrice {
    ItemType type;
    int price;
};
// Coin prices of one more of each, balanced against the campaign's coin rewards.
constexpr std::array<ItemPrice, 5> kBoosters{{{ItemType::B, 400},
                                             {ItemType::P, 500},
                                             {ItemType::Heart, 600},
                                             {ItemType::Rocket, 450},
                                             {ItemType::Shield, 450}}};
// The chooser lays these out as a row of four and a row of three with the row sizes written into
// its arithmetic, so adding or removing an entry means changing that layout too.
constexpr std::array<ItemPrice, 7> kTokens{{{ItemType::Fighter1, 800},
                                           {ItemType::Fighter2, 1000},
                                           {ItemType::Fighter3, 1200},
                                           {ItemType::Fighter4, 1500},
                                           {ItemType::Fighter5, 1800},
                                           {ItemType::Fighter6, 2100},
                                           {ItemType::Fighter7, 2500}}};

// Builds one item button with its colour control, icon and count, used alike for boosters and
// fighter tokens. It sets no group; the caller adds one where only a single choice is allowed.
ButtonChooseItem* CreateItemToggle(sky::Transform* parent, const ItemPrice& item, sky::Vec2 at, PopupBuyBooster* buy) {
    sky::Image* bg = sky::UiBuilder::CreateImage("Item" + std::to_string(static_cast<int>(item.type)), parent,
                                                 sky::Color::White(), {156.0f, 156.0f}, at);
    auto* colour = bg->gameObject()->AddComponent<Game::UI::ButtonColorControl>();
    colour->imgBtn = bg;
    auto* button = bg->gameObject()->AddComponent<sky::Button>();
    auto* toggle = bg->gameObject()->AddComponent<ButtonChooseItem>();
    toggle->type = item.type;
    toggle->price = item.price;
    toggle->scale = 1.0f;
    toggle->btnColor = colour;
    toggle->popupBuyBooster = buy;
    sky::Image* icon = Picture("Icon", bg->transform(), "", {120.0f, 120.0f}, {0.0f, 10.0f});
    toggle->icon = icon;
    toggle->txtAmount = UiStyle::CreateTitle("Amount", bg->transform(), "0", 44, {140.0f, 54.0f}, {36.0f, -52.0f},
                                             sky::Color::White());
    // The press goes to Click rather than straight to the base toggle's handler, so the stock is
    // checked before the toggle or its group changes.
    button->onClick().AddListener(toggle, [toggle] { toggle->Click(); });
    // Paints the off colour and writes the first count, so the button looks right from the start.
    toggle->SetOff();
    return toggle;
}

}  // namespace

// ---- PopupBuyBooster ----------------------------------------------------------------------------

PopupBuyBooster* PopupBuyBooster::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupBuyBooster", parent, 40);
    auto* popup = screen.root->AddComponent<PopupBuyBooster>();
    popup->type = PopupType::BuyBooster;
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_buy_booster", {700.0f, 640.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();
    UiStyle::CreatePanel("IconBack", panel, {220.0f, 220.0f}, {0.0f, 80.0f}, UiStyle::kInk)->SetRaycastTarget(false);
    popup->iconItem = Picture("Icon", panel, "", {160.0f, 160.0f}, {0.0f, 80.0f});
    sky::Button* buy = ScreenKit::LocButton("BtnBuy", panel, "", {360.0f, 130.0f}, {0.0f, -170.0f}, "green");
    buy->onClick().AddListener(popup, [popup] { popup->_OnClick_Buy(); });
    // The price widget is placed on the buy button itself and stays empty of meaning until SetInfo
    // gives it a currency and a value.
    auto* price = Game::UI::ItemCountShow::Create(buy->transform(), {300.0f, 90.0f}, {0.0f, 0.0f});
    popup->priceShow = price;
    ScreenKit::FinishScreen(screen);
    return popup;
}

// Must be called before Show, as the dialog keeps the item, price and callback of its last use.
// The price drawn and the price charged by _OnClick_Buy both come from the price field set here,
// so they cannot differ.
void PopupBuyBooster::SetInfo(ItemType item, Game::Data::CurrencyType currency, int value, float scale,
                              std::function<void()> callback) {
    itemType = item;
    currencyType = currency;
    price = value;
    onBuyCallBack = std::move(callback);
    if (auto* icon = iconItem.get()) {
        icon->SetSprite(Game::UI::ItemIcon(item));
        icon->transform()->SetLocalScale({scale, scale, 1.0f});
    }
    if (auto* show = priceShow.get()) show->Inito(SupportFunction::ToItem(currency), price);
}

// The item is granted inside the success callback, so it is given only for a spend that went
// through. No failure callback is passed, so this dialog does nothing of its own when the spend is
// refused.
void PopupBuyBooster::_OnClick_Buy() {
    if (auto* save = SAVE()) {
        save->Currency_Spend(
            currencyType, price,
            [this, save] {
                save->EarnGift(itemType, 1);
                // Follows EarnGift because the toggle reads its new stock from the save in this
                // callback.
                if (onBuyCallBack) onBuyCallBack();
                Hide();
            },
            nullptr, "BuyBooster&Fighter");
    }
    SoundWhenClick();
}

// ---- PopupChooseFighter -------------------------------------------------------------------------

PopupChooseFighter* PopupChooseFighter::Create(sky::Transform* parent, PopupBuyBooster* buy) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupChooseFighter", parent, 32);
    auto* popup = screen.root->AddComponent<PopupChooseFighter>();
    ScreenKit::Dialog dialog =
        ScreenKit::CreateDialog(screen.content->transform(), "_choose_items", {940.0f, 1180.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();

    ScreenKit::LocTitle("BoostersTitle", panel, "_boosters", 46, {800.0f, 70.0f}, {0.0f, 420.0f}, UiStyle::kGoldLight);
    // Boosters get no toggle group, so several can be on together. Their centres run from -340 to
    // 340 in steps of 170.
    for (size_t i = 0; i < kBoosters.size(); ++i) {
        const float x = -340.0f + 170.0f * static_cast<float>(i);
        popup->items.emplace_back(CreateItemToggle(panel, kBoosters[i], {x, 280.0f}, buy));
    }
    ScreenKit::LocTitle("FightersTitle", panel, "_fighter_tokens", 46, {800.0f, 70.0f}, {0.0f, 110.0f},
                        UiStyle::kGoldLight);
    // The fighter tokens share one group, which makes them a radio choice: at most one fighter
    // flies.
    auto* group = dialog.panel->gameObject()->AddComponent<Tovrin::Collection::BasicToggleGroup>();
    for (size_t i = 0; i < kTokens.size(); ++i) {
        const int row = static_cast<int>(i) / 4;
        const int col = static_cast<int>(i) % 4;
        const int inRow = row == 0 ? 4 : 3;
        // Centres each row on its own number of buttons. In the first row the columns fall at
        // -285, -95, 95 and 285; in the second at -190, 0 and 190. Entry 5 has row 1 and column 1,
        // so it lands at x 0, y -240.
        const float x = (static_cast<float>(col) - (static_cast<float>(inRow) - 1.0f) * 0.5f) * 190.0f;
        ButtonChooseItem* toggle = CreateItemToggle(panel, kTokens[i], {x, -40.0f - 200.0f * static_cast<float>(row)}, buy);
        toggle->SetGroup(group);
        popup->items.emplace_back(toggle);
        // Fighter toggles are kept in both lists: items drives spending and resetting, while
        // fighters is searched for the chosen ship alone.
        popup->fighters.emplace_back(toggle);
    }
    sky::Button* done = ScreenKit::LocButton("BtnDone", panel, "_ok", {360.0f, 120.0f}, {0.0f, -480.0f}, "green");
    done->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    ScreenKit::FinishScreen(screen);
    return popup;
}

// Keeps the preview that belongs to the equipment screen, so that Hide can redraw it with the
// fighter chosen here.
void PopupChooseFighter::Show(sky::SkeletonGraphic* preview) {
    animFighter = preview;
    BasePopup::Show();
}

// Returns the zero-based id of the first token that is on, or 0, the default fighter, when none
// is.
int PopupChooseFighter::ChosenFighter() const {
    for (const auto& ref : fighters) {
        if (const auto* t = ref.get(); t != nullptr && t->IsOn()) return ConvertItemTypeToFighterId(t->Type());
    }
    return 0;
}

// The preview changes when the dialog hides, not at each press on a token, so it reflects the
// final choice. The choice must be read before any reset of the toggles if the chosen fighter is
// to be shown.
void PopupChooseFighter::Hide() {
    if (auto* anim = animFighter.get()) {
        anim->SetSkeletonData(FighterAsset(ChosenFighter()));
        anim->SetAnimation(0, "Fighter_Idle", true);
    }
    BasePopup::Hide();
}

// Relies on Fighter1 to Fighter7 being consecutive enumerators: Fighter4 gives 3. Fighter1 is
// outside the range test but still gets its right id, 0, from the final return, which also serves
// any type that is not a fighter.
int PopupChooseFighter::ConvertItemTypeToFighterId(ItemType type) {
    const int v = static_cast<int>(type);
    if (v >= static_cast<int>(ItemType::Fighter2) && v <= static_cast<int>(ItemType::Fighter7)) {
        return v - static_cast<int>(ItemType::Fighter1);
    }
    return 0;
}

// Hands each chosen item to the run and takes one of it from the save. It reads the on flags, so
// it has to run before OffItems clears them. Manager, save and quests are checked separately, so a
// missing one does not hold back the others.
void PopupChooseFighter::AddUsedItem() {
    auto* manager = Game::Core::MGameManager::Instance();
    auto* save = SAVE();
    auto* quests = Game::Core::QuestControl::Instance();
    for (auto& ref : items) {
        auto* toggle = ref.get();
        if (toggle == nullptr || !toggle->IsOn()) continue;
        if (manager != nullptr) manager->UseItem(toggle->Type());
        if (save != nullptr) save->Item_Use(toggle->Type(), 1, nullptr, nullptr);
        // A fighter token is not a booster use.
        if (quests != nullptr && IsBoosterItem(toggle->Type())) quests->UseBooster(1);
    }
}

// Clears the choices without spending anything. The group lets go of its current toggle before
// that toggle goes off, so it is not left holding one that is no longer chosen.
void PopupChooseFighter::OffItems() {
    for (auto& ref : items) {
        if (auto* toggle = ref.get()) {
            if (auto* g = toggle->Group(); g != nullptr && g->current.get() == toggle) g->ResetCurrent();
            toggle->SetOff();
        }
    }
}

// ---- PopupLevelEquipment ------------------------------------------------------------------------

PopupLevelEquipment* PopupLevelEquipment::Create(sky::Transform* parent, PopupChooseFighter* chooser,
                                                 PopupBuyBooster* buy) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupLevelEquipment", parent, 30);
    auto* popup = screen.root->AddComponent<PopupLevelEquipment>();
    popup->type = PopupType::LevelEquipment;
    // Both dialogs are created elsewhere and passed in; this screen only keeps references to them
    // and checks the chooser before each use.
    popup->popupChooseFighter = chooser;
    popup->popBuyBooster = buy;
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_equipment", {960.0f, 1560.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();

    // Level and stars.
    sky::Text* levelText = UiStyle::CreateTitle("Level", panel, "", 64, {700.0f, 90.0f}, {0.0f, 620.0f},
                                                sky::Color::White());
    popup->paramLevel = ScreenKit::Localize(levelText, "_level_value", true);
    sky::Image* starPanel = UiStyle::CreatePanel("StarPanel", panel, {240.0f, 90.0f}, {0.0f, 530.0f}, UiStyle::kInk);
    starPanel->SetRaycastTarget(false);
    Picture("Star", starPanel->transform(), "Sprites/UI/star_on", {70.0f, 66.0f}, {-70.0f, 2.0f});
    popup->txtStar = UiStyle::CreateTitle("Value", starPanel->transform(), "0", 48, {140.0f, 80.0f}, {36.0f, 0.0f},
                                          UiStyle::kGoldLight);

    // The fighter about to fly, and the chooser of boosters and fighter.
    sky::Image* stage = UiStyle::CreatePanel("Stage", panel, {820.0f, 520.0f}, {0.0f, 210.0f}, UiStyle::kSpaceBottom);
    stage->SetRaycastTarget(false);
    sky::RectTransform* rig = sky::UiBuilder::CreateRect("Fighter", stage->transform(), {400.0f, 400.0f}, {0.0f, 60.0f});
    auto* anim = rig->gameObject()->AddComponent<sky::SkeletonGraphic>(FighterAsset(0));
    rig->gameObject()->AddComponent<sky::SkeletonRenderer>();
    anim->SetAnimation(0, "Fighter_Idle", true);
    // Skeletons are authored in world units; on the canvas one unit is this many canvas units.
    anim->SetScale(kPreviewScale);
    popup->animFighter = anim;
    sky::Button* change = ScreenKit::LocButton("BtnChange", panel, "_boosters_and_fighter", {640.0f, 110.0f},
                                               {0.0f, -110.0f}, "purple");
    change->onClick().AddListener(popup, [popup] { popup->_OnClick_Change(); });

    // Difficulty.
    auto* group = dialog.panel->gameObject()->AddComponent<Tovrin::Collection::BasicToggleGroup>();
    // The order must match the numeric values of DifficultType: the loop casts its index to the
    // type, and UpdateState uses the difficulty as an index into btnDifficults.
    const std::array<const char*, 3> terms{"_normal", "_hard", "_hell"};
    const std::array<const char*, 3> colours{"green", "orange", "red"};
    sky::RectTransform* difficults = sky::UiBuilder::CreateRect("Difficults", panel, {880.0f, 150.0f}, {0.0f, -270.0f});
    for (int i = 0; i < 3; ++i) {
        const sky::Vec2 at{-290.0f + 290.0f * static_cast<float>(i), 0.0f};
        // The mark shares the button's centre but is 30 units wider and 28 taller, so it shows as
        // a rim of 15 units at the sides and 14 above and below.
        sky::Image* mark = UiStyle::CreatePanel("Selected" + std::to_string(i), difficults->transform(),
                                                {280.0f, 140.0f}, at, UiStyle::kGold);
        mark->SetRaycastTarget(false);
        sky::Button* b = ScreenKit::LocButton(std::string("BtnDifficult") + terms[i], difficults->transform(), terms[i],
                                              {250.0f, 112.0f}, at, colours[i]);
        auto* toggle = b->gameObject()->AddComponent<ButtonChooseDifficult>();
        toggle->type = static_cast<DifficultType>(i);
        toggle->objSelected = mark->gameObject();
        toggle->SetGroup(group);
        // This is the link from a toggle to the screen: switching a difficulty on, by hand or from
        // UpdateState, ends in ChangeDifficult.
        toggle->onClick = [popup](DifficultType t) { popup->ChangeDifficult(t); };
        b->onClick().AddListener(toggle, [toggle] { toggle->_OnClick(); });
        mark->gameObject()->SetActive(false);
        popup->btnDifficults.emplace_back(toggle);
    }

    // Reward and waves.
    Picture("Coin", panel, "Sprites/Icons/coin", {80.0f, 80.0f}, {-230.0f, -410.0f});
    popup->txtReward = UiStyle::CreateTitle("Reward", panel, "+0", 52, {300.0f, 80.0f}, {-80.0f, -410.0f},
                                            UiStyle::kGoldLight);
    sky::Text* waves = UiStyle::CreateTitle("Waves", panel, "", 44, {360.0f, 80.0f}, {220.0f, -410.0f},
                                            UiStyle::kGemLight);
    popup->paramWave = ScreenKit::Localize(waves, "_waves_value");

    // Start, or why not.
    sky::Button* start = ScreenKit::LocButton("BtnStart", panel, "_start", {460.0f, 150.0f}, {0.0f, -600.0f}, "green");
    popup->objCanStart = start->gameObject();
    sky::RectTransform* cant = sky::UiBuilder::CreateRect("CantStart", panel, {860.0f, 200.0f}, {0.0f, -570.0f});
    sky::Image* locked = UiStyle::CreatePanel("Locked", cant->transform(), {460.0f, 120.0f}, {0.0f, -30.0f},
                                              UiStyle::kSteel);
    locked->SetRaycastTarget(false);
    Picture("Lock", locked->transform(), "Sprites/UI/lock", {80.0f, 80.0f}, {0.0f, 0.0f});
    sky::Text* reason = UiStyle::CreateTitle("Reason", cant->transform(), "", 38, {860.0f, 60.0f}, {0.0f, 80.0f},
                                             UiStyle::kGoldLight);
    popup->locNotEnoughRequire = ScreenKit::Localize(reason, NOT_ENOUGH_STAR);
    // One component plays both parts: SetTerm swaps the sentence and SetParameter fills in the
    // star count within it.
    popup->paramReqire = popup->locNotEnoughRequire;
    popup->objCantStart = cant->gameObject();
    cant->gameObject()->SetActive(false);

    // The first visit walks through the screen; its last page is the start itself, so the walk
    // ends with the press that starts the run (listened to before the start does its work).
    using Game::UI::EquipmentTutorial::Page;
    popup->tutorial = Game::UI::EquipmentTutorial::Build(
        "Tutorial", screen.content->transform(), 40,
        {Page{difficults->gameObject(), "_tut_equip_difficulty", {0.0f, 60.0f}, true},
         Page{change->gameObject(), "_tut_equip_items", {0.0f, 300.0f}, true},
         Page{start->gameObject(), "_tut_equip_start", {0.0f, -300.0f}, false}},
        [popup] { popup->_OnCompleted_Tutorial(); });
    start->onClick().AddListener(popup, [popup] { popup->_OnClick_Start(); });

    ScreenKit::FinishScreen(screen);
    return popup;
}

// Brings the whole screen in line with the current level and save. The level and both star flags
// must be set before any difficulty button is clicked, because the click runs ChangeDifficult,
// which reads them. Without a manager the level is 0, and without level data the requirements are
// those of a default LevelInfo.
void PopupLevelEquipment::UpdateState() {
    auto* save = SAVE();
    auto* manager = MANAGER();
    totalStar = save != nullptr ? save->TotalStar() : 0;
    level = manager != nullptr ? manager->Level() : 0;
    const auto* levels = Game::Data::LevelUIData::Asset.Value();
    const Game::Data::LevelInfo info = levels != nullptr ? levels->Get(level) : Game::Data::LevelInfo{};
    isEnoughHardStar = totalStar >= info.HardStarRequire;
    isEnoughHellStar = totalStar >= info.HellStarRequire;
    if (auto* t = txtStar.get()) t->SetText(std::to_string(totalStar));
    // Levels are counted from 0 in code and shown from 1, so level 4 reads as 5.
    if (auto* p = paramLevel.get()) p->SetParameter("VALUE", std::to_string(level + 1));
    // Cleared here because ChangeDifficult fills in the wave count only for a difficulty that can
    // be started; otherwise the previous level's number would stay.
    if (auto* p = paramWave.get()) p->SetParameter("VALUE", "");

    // The automatic choice, by how far the level has been passed.
    const int state = save != nullptr ? save->Level_State(level) : 0;
    int chosen = -1;
    // With 12 stars and 10 needed for Hard, a level in state 0 or 1 opens on Hard; with 8 stars it
    // opens on Normal. State 2 opens on Hell if the stars suffice and on Hard if not. A higher
    // state leaves chosen at -1, so the manager's difficulty is kept.
    if (state <= 1) chosen = isEnoughHardStar ? 1 : 0;
    if (state == 2) chosen = isEnoughHellStar ? 2 : 1;
    if (chosen >= 0 && chosen < static_cast<int>(btnDifficults.size())) {
        if (auto* b = btnDifficults[static_cast<size_t>(chosen)].get()) b->_OnClick();
    }
    // Whether or not a button was clicked (a level passed at Hell, or a button that was current
    // already), the screen shows the difficulty in force for this level.
    const DifficultType current = manager != nullptr ? manager->Difficult() : DifficultType::Normal;
    const auto index = static_cast<size_t>(current);
    if (index < btnDifficults.size()) {
        auto* b = btnDifficults[index].get();
        if (b != nullptr && !b->IsOn()) b->_OnClick();
    }
    // Called directly as well, because a button that is already on is not clicked above, and the
    // requirement text, start state and reward would otherwise still belong to the previous level.
    ChangeDifficult(current);
    if (save != nullptr && !save->TutorialPlay()) {
        // UpdateState can run again during the walk, so a tutorial already under way is not begun
        // a second time.
        if (auto* t = tutorial.get(); t != nullptr && !t->IsTutorial()) t->Begin();
    }
}

void PopupLevelEquipment::ShowReward() {
    const auto* manager = MANAGER();
    if (auto* t = txtReward.get()) t->SetText("+" + std::to_string(manager != nullptr ? manager->RewardCoin() : 0));
}

// Applies a difficulty and works out whether it may be started; Normal has no condition. The
// manager takes the choice even when it is locked, so that ShowReward can read the matching
// reward, and the start button's state is what keeps a locked run from starting.
void PopupLevelEquipment::ChangeDifficult(DifficultType difficult) {
    auto* manager = MANAGER();
    if (manager != nullptr) manager->SetDifficult(difficult);
    const auto* levels = Game::Data::LevelUIData::Asset.Value();
    const Game::Data::LevelInfo info = levels != nullptr ? levels->Get(level) : Game::Data::LevelInfo{};
    auto* loc = locNotEnoughRequire.get();
    bool allowed = true;
    if (difficult == DifficultType::Hard) {
        if (auto* p = paramReqire.get()) p->SetParameter("VALUE", std::to_string(info.HardStarRequire));
        if (loc != nullptr) loc->SetTerm(NOT_ENOUGH_STAR);
        allowed = isEnoughHardStar;
    } else if (difficult == DifficultType::Hell) {
        if (auto* p = paramReqire.get()) p->SetParameter("VALUE", std::to_string(info.HellStarRequire));
        const auto* save = SAVE();
        const bool hardPassed = save != nullptr && save->Level_CheckPassed(level, DifficultType::Hard);
        // Missing stars are reported before a missing Hard pass. If Hell needs 30 stars, a player
        // with 20 sees the star message whether or not Hard is passed; one with 35 and no Hard
        // pass sees NOT_COMPLETED_HARD; one with 35 and the pass may start.
        if (hardPassed || !isEnoughHellStar) {
            if (loc != nullptr) loc->SetTerm(NOT_ENOUGH_STAR);
            allowed = isEnoughHellStar;
        } else {
            if (loc != nullptr) loc->SetTerm(NOT_COMPLETED_HARD);
            allowed = false;
        }
    }
    // Has to come before CanStart, which reads the state that this call sets on the start button.
    ChangeStartState(allowed);
    if (CanStart()) {
        if (auto* p = paramWave.get()) p->SetParameter("VALUE", std::to_string(info.TotalWave));
    }
    // The reward shown is always the one of the difficulty in force.
    ShowReward();
}

void PopupLevelEquipment::ChangeStartState(bool allowed) {
    SetShown(objCanStart, allowed);
    SetShown(objCantStart, !allowed);
}

// The active flag of the start button doubles as the record of whether a start is allowed, so
// hiding that button for another reason would also block the start.
bool PopupLevelEquipment::CanStart() const { return objCanStart.get() != nullptr && objCanStart.get()->activeSelf(); }

void PopupLevelEquipment::_OnClick_Start() {
    if (!CanStart()) return;
    // Chosen items go to the manager before StartGame, so they are registered when the run begins.
    if (auto* chooser = popupChooseFighter.get()) chooser->AddUsedItem();
    auto* manager = MANAGER();
    if (manager != nullptr) {
        manager->SetMode(Game::Core::GameMode::Campaign);
        manager->StartGame();
    }
    // The base version is called on purpose: this class's own _OnClick_Close would bring the
    // campaign screen back as the run starts.
    BasePopup::_OnClick_Close();
    if (auto* chooser = popupChooseFighter.get()) {
        chooser->OffItems();
        // With the toggles already off, Hide finds no chosen fighter and sets the preview back to
        // fighter 0, ready for the next visit.
        if (chooser->IsShow()) chooser->Hide();
    }
}

void PopupLevelEquipment::_OnClick_Change() {
    SoundWhenClick();
    if (auto* chooser = popupChooseFighter.get()) chooser->Show(animFighter.get());
}

// Leaving without a start returns to the campaign screen and drops the choices. No stock is lost,
// since this path does not call AddUsedItem.
void PopupLevelEquipment::_OnClick_Close() {
    BasePopup::_OnClick_Close();
    if (auto* popups = POPUP()) popups->Show(PopupType::Campaign);
    if (auto* chooser = popupChooseFighter.get()) chooser->OffItems();
}

// Saves that the walk is done, which is the flag UpdateState checks before beginning it.
void PopupLevelEquipment::_OnCompleted_Tutorial() {
    if (auto* save = SAVE()) save->SetTutorialPlay(true);
}

}  // namespace Game::UI::Popup
