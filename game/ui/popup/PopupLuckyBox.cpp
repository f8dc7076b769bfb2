/*
 * Builds the lucky box screen: a list of cells, one per box in LuckyBoxData, plus a second popup
 * with the drop table of a chosen box. Create functions assemble the widgets and store weak
 * references, then Init fills the cells from data and UpdateState refreshes what depends on the
 * player save. A cell takes payment as a held box, gems or watched ads, and the three ways meet in
 * OpenBox, which grants the gifts and shows them. References are tested for null before use,
 * because a widget, the save or a manager may be absent.
 */
#include "game/ui/popup/PopupLuckyBox.h"

#include <string>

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
#include "game/core/QuestControl.h"
#include "game/data/CurrencyType.h"
#include "game/data/LuckyBoxData.h"
#include "game/save/CurrencyReason.h"
#include "game/save/PlayerSave.h"
#include "game/services/QZ_Control.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"
#include "game/ui/Widgets.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupOpenBox.h"

namespace Game::UI::Popup {

using Game::Data::ItemType;

namespace {

constexpr const char* kArt = "Sprites/UI/BoxWheel/";
// Rows are 90 high, so a step of 100 leaves a gap of 10 between them.
constexpr float kRowStep = 100.0f;

// Turns six hex digits into an opaque colour. "FF8000" becomes 0xFF8000, which the shifts split
// into 255, 128 and 0, giving 1.0, about 0.5 and 0.0. A string of another length, such as one with
// a leading "#", returns the fallback without a warning.
sky::Color Hex(const std::string& rgb, sky::Color fallback) {
    if (rgb.size() != 6) return fallback;
    try {
        const unsigned long v = std::stoul(rgb, nullptr, 16);
        return {((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f, 1.0f};
    } catch (...) {
        // stoul throws when it can convert nothing; catching it here lets a bad data entry cost a
        // log line instead of the whole screen.
        RVDebug::LogWarning("PopupLuckyBox: \"" + rgb + "\" is not a colour; using the default");
        return fallback;
    }
}

// Creates a decorative picture that keeps its sprite's proportions. When the sprite cannot be
// found the plain white image stays, so callers get a usable image either way and may set its
// sprite later.
sky::Image* Art(const std::string& name, sky::Transform* parent, const std::string& sprite, sky::Vec2 size,
                sky::Vec2 position) {
    sky::Image* image = sky::UiBuilder::CreateImage(name, parent, sky::Color::White(), size, position);
    // Pictures lie on top of buttons and cells, so they must not catch the presses meant for what
    // is beneath them.
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    if (auto art = UiStyle::OptionalSprite(sprite)) image->SetSprite(art);
    return image;
}

// A coloured button with an icon on its left and a plain number beside it.
sky::Button* PriceButton(const std::string& name, sky::Transform* parent, const std::string& colour,
                         const std::string& icon, sky::Vec2 position, sky::Text** number) {
    sky::Button* button = UiStyle::CreateButton(name, parent, "", {250.0f, 96.0f}, position, colour);
    Art("Icon", button->transform(), icon, {64.0f, 64.0f}, {-70.0f, 2.0f});
    if (sky::Transform* label = button->transform()->Find("Label")) {
        if (auto* rect = label->gameObject()->GetComponent<sky::RectTransform>()) {
            // Moves the number right to make room for the icon, which sits 70 left of the button's
            // centre.
            rect->SetAnchoredPosition({30.0f, 0.0f});
        }
        *number = label->gameObject()->GetComponent<sky::Text>();
    }
    return button;
}

// The ad placement names the box kind as the item enumeration spells it.
std::string BoxName(ItemType type) {
    static constexpr const char* kNames[] = {"BoxNormal", "BoxEpic", "BoxSuperRare", "BoxMystic", "BoxUnique"};
    const int k = static_cast<int>(type) - static_cast<int>(ItemType::BoxNormal);
    return k >= 0 && k < 5 ? kNames[k] : "Box";
}

// Returns null when there is no manager, no such popup, or the popup is of another class, since
// dynamic_cast yields null then. Callers have to test the result.
PopupOpenBox* OpenBoxPopup() {
    auto* popups = PopupManager::Instance();
    return popups != nullptr ? dynamic_cast<PopupOpenBox*>(popups->GetPopup(PopupType::OpenBox)) : nullptr;
}

}  // namespace

// ---- drop-rate line ----

FrameDropRate* FrameDropRate::Create(sky::Transform* parent, sky::Vec2 position) {
    sky::Image* bg = sky::UiBuilder::CreateImage("FrameDropRate", parent, sky::Color::White(), {760.0f, 90.0f},
                                                 position);
    bg->SetColor({1.0f, 1.0f, 1.0f, 0.12f});
    auto* frame = bg->gameObject()->AddComponent<FrameDropRate>();
    frame->iconItem = Art("Icon", bg->transform(), "", {90.0f, 90.0f}, {-300.0f, 0.0f});
    frame->txtPercent = UiStyle::CreateTitle("Percent", bg->transform(), "", 46, {220.0f, 80.0f}, {240.0f, 0.0f},
                                             UiStyle::kGoldLight);
    sky::RectTransform* value = sky::UiBuilder::CreateRect("Value", bg->transform(), {300.0f, 80.0f}, {-60.0f, 0.0f});
    frame->objValue = value->gameObject();
    frame->txtValue = UiStyle::CreateTitle("Text", value->transform(), "", 44, {300.0f, 80.0f}, {},
                                           sky::Color::White());
    sky::RectTransform* named = sky::UiBuilder::CreateRect("Name", bg->transform(), {380.0f, 80.0f}, {-40.0f, 0.0f});
    frame->objName = named->gameObject();
    frame->txtName = UiStyle::CreateTitle("Text", named->transform(), "", 38, {380.0f, 80.0f}, {},
                                          sky::Color::White());
    return frame;
}

// Both middle texts are written whatever isName says; the flag only picks which holder is active.
// The scale changes the icon's rectangle, so a scale of 1.2 gives an icon of 108 by 108 inside the
// row.
void FrameDropRate::Init(std::shared_ptr<sky::Sprite> icon, float scale, int percent, bool isName, int value,
                         const std::string& name) {
    if (auto* image = iconItem.get()) {
        image->SetSprite(std::move(icon));
        image->rectTransform()->SetSizeDelta(sky::Vec2{90.0f, 90.0f} * scale);
    }
    if (auto* o = objValue.get()) o->SetActive(!isName);
    if (auto* o = objName.get()) o->SetActive(isName);
    if (auto* t = txtPercent.get()) t->SetText(std::to_string(percent) + "%");
    if (auto* t = txtValue.get()) t->SetText("x" + std::to_string(value));
    if (auto* t = txtName.get()) t->SetText(name);
}

// ---- box drop rates ----

PopupLuckyBoxDropRate* PopupLuckyBoxDropRate::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupLuckyBoxDropRate", parent, 18);
    auto* popup = screen.root->AddComponent<PopupLuckyBoxDropRate>();
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_drop_rate", {900.0f, 1360.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    popup->imgBox = Art("Box", dialog.panel->transform(), "", {170.0f, 170.0f}, {0.0f, 460.0f});
    popup->listParent =
        sky::UiBuilder::CreateRect("List", dialog.panel->transform(), {780.0f, 900.0f}, {0.0f, -160.0f})->transform();
    ScreenKit::FinishScreen(screen);
    return popup;
}

// The id is stored before the base class shows the popup, so that a refresh during showing already
// reads the new box.
void PopupLuckyBoxDropRate::Show(int id) {
    currentId = id;
    BasePopup::Show();
}

int PopupLuckyBoxDropRate::Rows() const {
    const auto* parent = listParent.get();
    return parent != nullptr ? parent->childCount() : 0;
}

// Rebuilds the list for currentId from nothing. Old rows are cleared first, because the same popup
// serves all the boxes and rows would otherwise pile up with each refresh. Without box data or a
// list parent it leaves the content as it was.
void PopupLuckyBoxDropRate::UpdateState() {
    const Game::Data::LuckyBoxData* boxes = Game::Data::LuckyBoxData::Asset.Value();
    sky::Transform* parent = listParent.get();
    if (boxes == nullptr || parent == nullptr || boxes->Count() == 0) return;
    parent->gameObject()->DestroyChildren();
    const Game::Data::LuckyBoxInfo& info = boxes->GetInfoById(currentId);
    if (auto* image = imgBox.get()) image->SetSprite(UiStyle::OptionalSprite(info.Icon));
    const auto& table = info.DropRate.Data();
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        const auto& entry = table[static_cast<size_t>(i)];
        // Rows run downwards from y = 420: row 0 is at 420, row 1 at 320 and row 3 at 120.
        FrameDropRate* row = FrameDropRate::Create(parent, {0.0f, 420.0f - kRowStep * static_cast<float>(i)});
        const ItemCustom look = RewardLook(entry.Type);
        // Currencies have their own icon set; a reward whose look names no currency falls back to
        // the item icon.
        auto icon = look.CurrencyType != Game::Data::CurrencyUIType::None ? CurrencyIcon(look.CurrencyType)
                                                                          : ItemIcon(entry.Type);
        // The percentage is asked of the table by index rather than taken from the entry, so i
        // must stay the entry's position in the table. Passing false selects the amount, shown as
        // "x" and the value.
        row->Init(icon, look.Scale, info.DropRate.GetPercent(i), false, entry.Value, "");
    }
}

// Drops the rows on closing, as the next Show builds its own.
void PopupLuckyBoxDropRate::_OnClick_Close() {
    if (auto* parent = listParent.get()) parent->gameObject()->DestroyChildren();
    BasePopup::_OnClick_Close();
}

// ---- box cell ----

LuckyBoxFrame* LuckyBoxFrame::Create(sky::Transform* parent, sky::Vec2 position) {
    sky::Image* bg = Art("LuckyBoxFrame", parent, std::string(kArt) + "cell_frame", {920.0f, 270.0f}, position);
    // The frame has to fill the cell's 920 by 270 exactly, so the aspect lock that Art sets is
    // taken off again.
    bg->SetPreserveAspect(false);
    auto* frame = bg->gameObject()->AddComponent<LuckyBoxFrame>();
    sky::Transform* t = bg->transform();

    sky::RectTransform* rig = sky::UiBuilder::CreateRect("Box", t, {260.0f, 260.0f}, {-320.0f, -10.0f});
    auto* graphic = rig->gameObject()->AddComponent<sky::SkeletonGraphic>("UI/lucky_box", "1");
    rig->gameObject()->AddComponent<sky::SkeletonRenderer>();
    graphic->SetScale(0.62f);
    frame->skeletonBox = graphic;

    sky::Image* nameFrame = sky::UiBuilder::CreateImage("NameFrame", t, UiStyle::kSteel, {400.0f, 70.0f},
                                                        {20.0f, 70.0f});
    nameFrame->SetRaycastTarget(false);
    frame->nameFrame = nameFrame;
    // Plain text: each box names its own text colour against its frame colour.
    sky::Text* name = sky::UiBuilder::CreateText("Name", nameFrame->transform(), "", 40, {390.0f, 64.0f}, {});
    name->SetFontStyle(sky::Text::FontStyle::Bold);
    frame->txtName = name;
    frame->locName = ScreenKit::Localize(name, "");
    sky::Text* details = sky::UiBuilder::CreateText("Details", t, "", 28, {340.0f, 110.0f}, {10.0f, -40.0f});
    details->SetColor(UiStyle::kInk);
    frame->locDetail = ScreenKit::Localize(details, "");

    sky::Button* info = ScreenKit::IconButton("BtnInfo", t, std::string(kArt) + "button_info", {74.0f, 74.0f},
                                              {-420.0f, 95.0f});
    info->onClick().AddListener(frame, [frame] { frame->_OnClick_DropInfo(); });

    sky::Button* free = ScreenKit::LocButton("BtnFree", t, "_free_open", {250.0f, 110.0f}, {320.0f, 0.0f}, "green");
    if (sky::Transform* label = free->transform()->Find("Label")) {
        // Keeps the localized label of the free button, because UpdateState passes the held count
        // into its text as a parameter.
        frame->paramFree = label->gameObject()->GetComponent<sky::LocalizedText>();
    }
    free->onClick().AddListener(frame, [frame] { frame->_OnClick_OpenByFree(); });
    frame->btnFree = free;

    sky::RectTransform* prices = sky::UiBuilder::CreateRect("Prices", t, {260.0f, 230.0f}, {320.0f, 0.0f});
    frame->btnsPrice = prices->gameObject();
    sky::Text* gems = nullptr;
    // The two price buttons sit at 56 above and below the group's centre. At 96 high each, that
    // leaves a gap of 16 between them.
    sky::Button* gem = PriceButton("BtnGems", prices->transform(), "purple", "Sprites/Icons/gem", {0.0f, 56.0f}, &gems);
    gem->onClick().AddListener(frame, [frame] { frame->_OnClick_OpenByGems(); });
    frame->btnGems = gem;
    frame->txtGems = gems;
    sky::Text* ads = nullptr;
    sky::Button* ad = PriceButton("BtnAds", prices->transform(), "orange", "Sprites/UI/button_ads", {0.0f, -56.0f},
                                  &ads);
    ad->onClick().AddListener(frame, [frame] { frame->_OnClick_OpenByAds(); });
    frame->btnAds = ad;
    frame->txtAds = ads;
    return frame;
}

// Copies the values the cell needs later, so the info reference is not kept after the call.
// UpdateState comes last, because it looks up the save by the type stored here.
void LuckyBoxFrame::Init(const Game::Data::LuckyBoxInfo& info, PopupLuckyBox* owner) {
    id = info.Id;
    type = info.Type;
    gemRequire = info.GemRequire;
    adsRequire = info.AdsRequire;
    popupLuckyBox = owner;
    // A colour that cannot be read falls back to white text or a steel frame, so a faulty entry
    // still gives a visible cell.
    if (auto* t = txtName.get()) t->SetColor(Hex(info.TextColor, sky::Color::White()));
    if (auto* f = nameFrame.get()) f->SetColor(Hex(info.FrameColor, UiStyle::kSteel));
    if (auto* graphic = skeletonBox.get()) {
        // Keep this order: the initial skin is named before Initialize, and the looping idle
        // animation starts on track 0 after it.
        graphic->SetInitialSkinName(info.SkinName());
        graphic->Initialize();
        graphic->SetAnimation(0, PopupOpenBox::aB_Idle, true);
    }
    if (auto* l = locName.get()) l->SetTerm(info.Name);
    if (auto* l = locDetail.get()) l->SetTerm(info.Details);
    if (auto* t = txtGems.get()) t->SetText(std::to_string(gemRequire));
    UpdateState();
}

// Shows either the free button or the two price buttons, depending on whether the player holds a
// box of this type. With 3 held, the free button shows and its parameter is "x3"; with none, the
// gem and ad buttons show. A missing save counts as nothing held.
void LuckyBoxFrame::UpdateState() {
    const auto* save = Game::Save::PlayerSave::Instance();
    const int held = save != nullptr ? save->Item_Amount(type) : 0;
    if (auto* b = btnFree.get()) b->gameObject()->SetActive(held > 0);
    if (auto* p = btnsPrice.get()) p->SetActive(held <= 0);
    // This is the number of ads still to watch as kept in the save, not the full requirement in
    // adsRequire.
    if (auto* t = txtAds.get()) t->SetText(std::to_string(save != nullptr ? save->LuckyBox_Ads(type) : 0));
    if (auto* p = paramFree.get()) p->SetParameter("VALUE", "x" + std::to_string(held));
}

void LuckyBoxFrame::SoundClick() {
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Button();
}

void LuckyBoxFrame::_OnClick_OpenByFree() {
    auto* save = Game::Save::PlayerSave::Instance();
    // The free button is only up while a box is held; a stale press opens nothing.
    if (save == nullptr || save->Item_Amount(type) <= 0) return;
    // The box is taken before OpenBox runs, since OpenBox refreshes the cell and must see the
    // lowered count. The argument is a change, not a new total.
    save->LuckyBox_SetAmount(type, -1);
    OpenBox();
    SoundClick();
}

// Opening happens in the callback given to Currency_Spend, not after the call, so the box depends
// on the payment going through. The click sound plays whatever the outcome.
void LuckyBoxFrame::_OnClick_OpenByGems() {
    auto* save = Game::Save::PlayerSave::Instance();
    if (save == nullptr) return;
    // The callback holds a reference that can be tested instead of a bare this, so a cell
    // destroyed in the meantime is skipped.
    sky::Ref<LuckyBoxFrame> self(this);
    save->Currency_Spend(
        Game::Data::CurrencyType::Gem, gemRequire,
        [self] {
            if (auto* me = self.get()) me->OpenBox();
        },
        nullptr, Game::Save::CurrencyReason::BuyLuckyBox);
    SoundClick();
}

// Starts one rewarded ad and leaves the counting to OnCompleted_WatchAds. The placement joins
// "LuckyBox" and the kind, so a normal box reports as "LuckyBoxBoxNormal".
void LuckyBoxFrame::_OnClick_OpenByAds() {
    sky::Ref<LuckyBoxFrame> self(this);
    VMSDK::QZ_Control::ShowRewardAds(
        [self](bool isSuccess) {
            if (auto* me = self.get()) me->OnCompleted_WatchAds(isSuccess);
        },
        "LuckyBox" + BoxName(type), 1);
    SoundClick();
}

// Counts one watched ad and opens the box when none are left. An ad that did not succeed changes
// nothing.
void LuckyBoxFrame::OnCompleted_WatchAds(bool isSuccess) {
    if (!isSuccess) return;
    auto* save = Game::Save::PlayerSave::Instance();
    if (save == nullptr) return;
    save->LuckyBox_SetAds(type, -1);
    const int left = save->LuckyBox_Ads(type);
    // A counter at or below zero (an old or damaged record) opens the box too, and starts the
    // next round of ads from the full count, so no box is ever left unopenable.
    if (left <= 0) {
        // Subtracting left brings the counter to the full requirement from wherever it stands.
        // With adsRequire 3 and left 0 it adds 3; with left -2 it adds 5, and both end at 3. The
        // max keeps a round at one ad or more when the data says zero or less.
        save->LuckyBox_SetAds(type, std::max(adsRequire, 1) - left);
        OpenBox();
    }
    // Needed even when no box opened, as the shown number of remaining ads has just dropped.
    UpdateState();
}

// The common end of the three ways to open a box. It charges nothing itself, so each caller must
// have taken the box, gems or ads beforehand.
void LuckyBoxFrame::OpenBox() {
    const Game::Data::LuckyBoxData* boxes = Game::Data::LuckyBoxData::Asset.Value();
    auto* save = Game::Save::PlayerSave::Instance();
    if (boxes == nullptr || save == nullptr || boxes->Count() == 0) return;
    const std::vector<Game::Data::ItemValue> gifts = boxes->GetGifts(id);
    // The same gifts list is saved here and shown below, so the player sees what was granted.
    // Saving comes first, so the gifts do not depend on the opening popup being there.
    save->EarnGifts(gifts, false);
    if (auto* quests = Game::Core::QuestControl::Instance()) quests->OpenLuckyBox();
    UpdateState();
    // The opening popup is given id + 1, so the box with id 0 arrives there as 1.
    if (auto* open = OpenBoxPopup()) open->Show(gifts, OpenType::Box, false, id + 1);
}

// The drop-rate popup belongs to the screen, so the cell passes its id up instead of opening it
// directly.
void LuckyBoxFrame::_OnClick_DropInfo() {
    if (auto* owner = popupLuckyBox.get()) owner->ShowDropRate(id);
    SoundClick();
}

// ---- screen ----

PopupLuckyBox* PopupLuckyBox::Create(sky::Transform* parent, PopupLuckyBoxDropRate* dropRate) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupLuckyBox", parent, 12);
    auto* popup = screen.root->AddComponent<PopupLuckyBox>();
    popup->type = PopupType::LuckyBox;
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_lucky_boxes", {1000.0f, 1640.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    popup->listParent =
        sky::UiBuilder::CreateRect("List", dialog.panel->transform(), {940.0f, 1450.0f}, {0.0f, -50.0f})->transform();
    popup->popupDropRate = dropRate;
    ScreenKit::FinishScreen(screen);
    return popup;
}

// Creates one cell per box, using the loop index as the box id. Cells are appended without
// clearing earlier ones, so a second run would double the list.
void PopupLuckyBox::Init() {
    BasePopup::Init();
    const Game::Data::LuckyBoxData* boxes = Game::Data::LuckyBoxData::Asset.Value();
    sky::Transform* parent = listParent.get();
    if (boxes == nullptr || parent == nullptr) return;
    for (int i = 0; i < boxes->Count(); ++i) {
        // Cells start at y = 580 and step down by 290, which leaves 20 between cells 270 high.
        // Five boxes land at 580, 290, 0, -290 and -580, centred in the list.
        LuckyBoxFrame* frame = LuckyBoxFrame::Create(parent, {0.0f, 580.0f - 290.0f * static_cast<float>(i)});
        frame->Init(boxes->GetInfoById(i), this);
        frames.emplace_back(frame);
    }
}

// Refreshes the existing cells without rebuilding them; references to destroyed cells are passed
// over.
void PopupLuckyBox::UpdateState() {
    for (auto& f : frames) {
        if (auto* frame = f.get()) frame->UpdateState();
    }
}

void PopupLuckyBox::ShowDropRate(int id) {
    if (auto* d = popupDropRate.get()) d->Show(id);
}

// The popup closes first, and only then is the manager asked about showing the home screen.
void PopupLuckyBox::_OnClick_Close() {
    BasePopup::_OnClick_Close();
    if (auto* popups = POPUP()) popups->ShowHomeWhenOff();
}

}  // namespace Game::UI::Popup
