/*
 * Builds and runs the daily-gift screens: a grid of day cells, and a dialog that pays the day's
 * gift once, or twice after a rewarded ad. The grid popup works out the day's rewards from the
 * save's day count and claim flag, then hands them to the dialog together with a callback. When
 * the dialog pays, it advances the count, sets the flags and runs that callback, so the grid
 * redraws from the new save state. A player who took the plain gift can come back through the grid
 * popup and earn the second portion with another ad. The two popups share no state except the
 * save, the rewards passed to Show and the callback.
 */
#include "game/ui/popup/PopupDailyGift.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/collection/RVDebug.h"
#include "game/data/DailyGiftData.h"
#include "game/save/DailySave.h"
#include "game/save/PlayerSave.h"
#include "game/services/QZ_Control.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"
#include "game/ui/popup/PopupManager.h"

namespace Game::UI {

using Game::Data::ItemValue;

namespace {

// Slots built per row, for the day cells and for both rows of the dialog. ShowRow drops rewards
// beyond this number from the display, while the payment still covers the whole list.
constexpr int kCellSlots = 3;

// An empty Ref is skipped, so callers can pass widgets that were never built or are already gone.
void SetShown(const sky::Ref<sky::GameObject>& obj, bool shown) {
    if (auto* o = obj.get()) o->SetActive(shown);
}

// The table's look of a reward kind; the plain look for kinds it does not style.
ItemCustom Styled(const ItemCustomConfig& config, Game::Data::ItemType type) {
    // Get may hand back an entry of another kind, so the type is compared and a mismatch is
    // replaced by a default look carrying the requested type.
    ItemCustom custom = config.Get(type);
    if (custom.Type != type) {
        custom = ItemCustom();
        custom.Type = type;
    }
    return custom;
}

// Shows rewards in a row of slots, centred on the ones in use; `shrink` scales a slot down as
// the row fills so three still fit a narrow cell.
void ShowRow(std::vector<sky::Ref<ItemCountShow>>& slots, const std::vector<ItemValue>& rewards,
             const ItemCustomConfig& config, float spacing, bool shrink, bool doubled) {
    // Counts the smaller of slots and rewards, which is the number the row is centred on.
    int shown = 0;
    for (size_t j = 0; j < slots.size(); ++j) {
        if (j < rewards.size()) ++shown;
    }
    // In a shrinking row the spacing shrinks with the slots. Three rewards at spacing 104 get
    // scale 0.64 and step 66.56, so they sit at -66.56, 0 and 66.56; two get scale 0.8 and sit at
    // -41.6 and 41.6. Without shrinking, two rewards at spacing 250 sit at -125 and 125.
    const float scale = !shrink || shown <= 1 ? 1.0f : (shown == 2 ? 0.8f : 0.64f);
    const float step = shrink ? spacing * scale : spacing;
    for (size_t j = 0; j < slots.size(); ++j) {
        ItemCountShow* slot = slots[j].get();
        if (slot == nullptr) continue;
        const bool used = j < rewards.size();
        slot->gameObject()->SetActive(used);
        if (!used) continue;
        const ItemValue& reward = rewards[j];
        const ItemCustom custom = Styled(config, reward.Type);
        // Doubling changes the displayed number only; paying twice is up to the caller.
        slot->Inito(reward.Type, doubled ? reward.Value * 2 : reward.Value);
        slot->SetValueStyle(Tovrin::Collection::ValueStyle::Plus);
        slot->SetScale(custom.Scale);
        slot->SetColor(custom.Color);
        if (custom.CurrencyType != Game::Data::CurrencyUIType::None) slot->SetSpriteCurrency(custom.CurrencyType);
        slot->transform()->SetLocalScale({scale, scale, 1.0f});
        const float x = (static_cast<float>(j) - static_cast<float>(shown - 1) * 0.5f) * step;
        // Only x is moved, so the y given when the slot was created holds for the whole row.
        if (auto* rect = slot->GetComponent<sky::RectTransform>()) rect->SetAnchoredPositionX(x);
    }
}

// A flat image laid over a cell. It is no raycast target, so it does not catch the pointer, and
// the object is returned because callers switch the whole layer on and off.
sky::GameObject* Overlay(const std::string& name, sky::Transform* parent, sky::Vec2 size, sky::Color colour) {
    sky::Image* image = sky::UiBuilder::CreateImage(name, parent, colour, size);
    image->SetRaycastTarget(false);
    return image->gameObject();
}

}  // namespace

// Builds an empty cell: the slots all start at the same spot and get their places from ShowRow
// once Inito supplies the rewards. Both overlays start hidden until CheckState picks one or
// neither.
FrameDailyGift* FrameDailyGift::Create(sky::Transform* parent, sky::Vec2 size, sky::Vec2 position) {
    sky::RectTransform* rect = sky::UiBuilder::CreateRect("FrameDailyGift", parent, size, position);
    auto* frame = rect->gameObject()->AddComponent<FrameDailyGift>();
    frame->config = ItemCustomConfig::Default();
    sky::Image* panel = UiStyle::CreatePanel("Panel", rect->transform(), size, {0.0f, 0.0f}, UiStyle::kSteel);
    panel->SetRaycastTarget(false);
    sky::Text* day = ScreenKit::LocTitle("Day", panel->transform(), "_day", 30, {size.x, 44.0f},
                                         {0.0f, size.y * 0.5f - 28.0f}, sky::Color::White());
    frame->paramDay = day->gameObject()->GetComponent<sky::LocalizedText>();
    for (int j = 0; j < kCellSlots; ++j) {
        frame->items.emplace_back(ItemCountShow::Create(panel->transform(), {104.0f, 124.0f}, {0.0f, -22.0f}));
    }
    // A claimed day is dimmed and ticked.
    sky::Color dim = UiStyle::kInk;
    dim.a = 0.62f;
    sky::GameObject* shade = Overlay("Faded", rect->transform(), size, dim);
    // The tick is a child of the shade, so switching the shade shows or hides both.
    sky::Image* tick = sky::UiBuilder::CreateImage("Tick", shade->transform(), sky::Color::White(), {96.0f, 96.0f});
    tick->SetRaycastTarget(false);
    tick->SetPreserveAspect(true);
    if (auto art = UiStyle::OptionalSprite("Sprites/UI/gifts/tick")) {
        tick->SetSprite(art);
    } else {
        // Without the art the plain image is tinted green, so a claimed day still carries a mark.
        tick->SetColor(UiStyle::kGreen);
    }
    frame->faded = shade;
    // Today's cell wears a gold rim over its edge.
    sky::GameObject* glow = Overlay("Highlight", rect->transform(), {size.x + 14.0f, size.y + 14.0f}, UiStyle::kGold);
    if (auto art = UiStyle::OptionalSprite("Sprites/UI/gifts/day_highlight")) {
        glow->GetComponent<sky::Image>()->SetSprite(art);
        glow->GetComponent<sky::Image>()->SetColor(sky::Color::White());
    }
    frame->highlight = glow;
    glow->SetActive(false);
    shade->SetActive(false);
    return frame;
}

// dayId counts from zero and is kept for CheckState; the label shows it plus one, so id 0 reads as
// day 1.
void FrameDailyGift::Inito(int dayId, const std::vector<ItemValue>& rewards) {
    id = dayId;
    if (auto* day = paramDay.get()) day->SetParameter("VALUE", std::to_string(dayId + 1));
    ShowRow(items, rewards, config, 104.0f, true, false);
}

// currentDay is the zero-based day count of the save. With 3, cells 0 to 2 are faded and cell 3
// may get the rim; once that day is claimed the count becomes 4 and cell 3 fades as well.
void FrameDailyGift::CheckState(int currentDay, bool highlightToday) {
    const bool past = id < currentDay;
    const bool today = id == currentDay;
    SetShown(faded, past);
    SetShown(highlight, today && highlightToday);
}

}  // namespace Game::UI

namespace Game::UI::Popup {

using Game::Data::ItemValue;
using Game::UI::ItemCountShow;

namespace {

// Hides the identical helper in the enclosing namespace for the popups below; ShowRow and
// kCellSlots are still found there.
void SetShown(const sky::Ref<sky::GameObject>& obj, bool shown) {
    if (auto* o = obj.get()) o->SetActive(shown);
}

// A missing table and an empty one both come back as null, so callers need one test and can rely
// on at least one day in the cycle.
const Game::Data::DailyGiftData* GiftTable() {
    const auto* table = Game::Data::DailyGiftData::Asset.Value();
    if (table == nullptr || table->Count() == 0) {
        RVDebug::LogError("PopupDailyGift: no daily gifts at " + std::string(Game::Data::DailyGiftData::kPath));
        return nullptr;
    }
    return table;
}

}  // namespace

// ---- PopupX2Daily ---------------------------------------------------------------------------------

PopupX2Daily* PopupX2Daily::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupX2Daily", parent, 30);
    auto* popup = screen.root->AddComponent<PopupX2Daily>();
    popup->config = Game::UI::ItemCustomConfig::Default();
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_daily_gift", {860.0f, 820.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();

    // The choice and the result are two panels of the same size in the same place; UpdateState and
    // ShowClaim keep one of them active at a time.
    sky::RectTransform* choice = sky::UiBuilder::CreateRect("ObjX2", panel, {860.0f, 700.0f}, {0.0f, -50.0f});
    ScreenKit::LocTitle("Question", choice->transform(), "_claim_your_gift", 44, {780.0f, 70.0f}, {0.0f, 230.0f},
                        UiStyle::kGoldLight);
    for (int i = 0; i < kCellSlots; ++i) {
        popup->items.emplace_back(ItemCountShow::Create(choice->transform(), {200.0f, 220.0f}, {0.0f, 30.0f}));
    }
    sky::Button* claim =
        ScreenKit::LocButton("BtnClaim", choice->transform(), "_claim", {330.0f, 130.0f}, {-195.0f, -220.0f}, "green");
    claim->onClick().AddListener(popup, [popup] { popup->_OnClick_Claim(); });
    sky::Button* x2 = ScreenKit::LocButton("BtnClaimX2", choice->transform(), "_claim_x2", {330.0f, 130.0f},
                                           {195.0f, -220.0f}, "orange");
    sky::Image* ad = sky::UiBuilder::CreateImage("Ad", x2->transform(), sky::Color::White(), {64.0f, 64.0f},
                                                 {-150.0f, 52.0f});
    // The badge overlaps the button, so it is taken out of raycasts to leave the press to the
    // button.
    ad->SetRaycastTarget(false);
    ad->SetPreserveAspect(true);
    ad->SetSprite(UiStyle::OptionalSprite("Sprites/UI/button_ads"));
    x2->onClick().AddListener(popup, [popup] { popup->_OnClick_ClaimX2(); });
    popup->objX2 = choice->gameObject();

    sky::RectTransform* result = sky::UiBuilder::CreateRect("ObjClaim", panel, {860.0f, 700.0f}, {0.0f, -50.0f});
    ScreenKit::LocTitle("Received", result->transform(), "_you_received", 48, {780.0f, 70.0f}, {0.0f, 230.0f},
                        UiStyle::kGoldLight);
    for (int i = 0; i < kCellSlots; ++i) {
        popup->claimItems.emplace_back(ItemCountShow::Create(result->transform(), {230.0f, 250.0f}, {0.0f, 20.0f}));
    }
    sky::Button* ok =
        ScreenKit::LocButton("BtnOk", result->transform(), "_ok", {360.0f, 130.0f}, {0.0f, -220.0f}, "green");
    ok->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    popup->objClaim = result->gameObject();
    result->gameObject()->SetActive(false);
    ScreenKit::FinishScreen(screen);
    return popup;
}

// The rewards and the mode are stored before the base Show, so a redraw it sets off already reads
// the new values. With showClaim the caller has paid already and the dialog goes straight to the
// result.
void PopupX2Daily::Show(const std::vector<ItemValue>& rewards, bool showClaim) {
    itemValues = rewards;
    isShowClaim = showClaim;
    BasePopup::Show();
}

void PopupX2Daily::UpdateState() {
    if (isShowClaim) {
        ShowClaim(false);
        return;
    }
    SetShown(objX2, true);
    SetShown(objClaim, false);
    ShowRow(items, itemValues, config, 250.0f, false, false);
}

// Switches to the result panel and tells the opener through onClaim. It pays nothing itself: the
// save must be up to date before the call, because the callback redraws the grid from it. isX2
// only doubles the numbers shown.
void PopupX2Daily::ShowClaim(bool isX2) {
    if (onClaim) {
        // Cleared before it runs, so a redraw that opens the dialog again cannot run it twice.
        std::function<void()> run = std::move(onClaim);
        // A moved-from std::function is not guaranteed to be empty, so it is reset explicitly.
        onClaim = nullptr;
        run();
    }
    SetShown(objX2, false);
    SetShown(objClaim, true);
    ShowRow(claimItems, itemValues, config, 260.0f, false, isX2);
}

// Plain claim. The count and the flag have to change together, since ItemsOfToday takes one off
// the count when the flag is set. ShowClaim comes last because its callback reads both.
void PopupX2Daily::_OnClick_Claim() {
    auto* save = SAVE();
    auto* daily = save != nullptr ? save->DAILY() : nullptr;
    if (daily == nullptr) return;
    // A dialog left open across a claim made elsewhere pays nothing twice.
    if (daily->ClaimDaily()) {
        RVDebug::LogWarning("PopupX2Daily: today's gift is already claimed");
        return;
    }
    save->SetDailyCount(save->DailyCount() + 1);
    daily->SetClaimDaily(true);
    save->EarnGifts(itemValues, false);
    SoundWhenClick();
    ShowClaim(false);
}

void PopupX2Daily::_OnClick_ClaimX2() {
    // The ad answers later, perhaps after the popup is gone, so the callback holds a Ref and tests
    // it instead of capturing this.
    sky::Ref<PopupX2Daily> self(this);
    VMSDK::QZ_Control::ShowRewardAds(
        [self](bool success) {
            if (auto* popup = self.get()) popup->OnCompleted_WatchAds(success);
        },
        kAdPlace, 1);
    SoundWhenClick();
}

// A failed ad leaves the save and the choice panel as they were, so the plain claim is still open.
// The claim flag is read again here because it may have changed while the ad was running.
void PopupX2Daily::OnCompleted_WatchAds(bool success) {
    if (!success) return;
    auto* save = SAVE();
    auto* daily = save != nullptr ? save->DAILY() : nullptr;
    if (daily == nullptr) return;
    if (daily->ClaimDaily()) {
        RVDebug::LogWarning("PopupX2Daily: today's gift is already claimed; the late ad pays nothing");
        return;
    }
    save->SetDailyCount(save->DailyCount() + 1);
    daily->SetClaimDaily(true);
    // Marks the second portion as taken too, which keeps the grid popup from offering it again.
    daily->SetClaimDailyX2(true);
    // Two payments of the same list match the doubled numbers of ShowClaim(true): a reward of 50
    // is paid as 50 and 50 and shown as 100.
    save->EarnGifts(itemValues, false);
    save->EarnGifts(itemValues, false);
    ShowClaim(true);
}

void PopupX2Daily::_OnClick_Close() {
    SetShown(objClaim, false);
    BasePopup::_OnClick_Close();
}

// ---- PopupDailyGift -------------------------------------------------------------------------------

PopupDailyGift* PopupDailyGift::Create(sky::Transform* parent, PopupX2Daily* dialog) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupDailyGift", parent, 20);
    auto* popup = screen.root->AddComponent<PopupDailyGift>();
    popup->type = PopupType::DailyGift;
    popup->popupX2 = dialog;
    ScreenKit::Dialog frame =
        ScreenKit::CreateDialog(screen.content->transform(), "_daliy_gift", {1020.0f, 1740.0f}, {0.0f, -30.0f});
    frame.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    // The title is looked up by its path inside the dialog. If that path changes, locTitle stays
    // empty and UpdateState leaves the title alone.
    if (sky::Transform* title = frame.panel->transform()->Find("Header/Title")) {
        popup->locTitle = title->gameObject()->GetComponent<sky::LocalizedText>();
    }
    sky::Transform* panel = frame.panel->transform();
    popup->listParent = sky::UiBuilder::CreateRect("List", panel, {960.0f, 1400.0f}, {0.0f, 30.0f})->transform();

    sky::Button* claim = ScreenKit::LocButton("BtnClaim", panel, "_claim", {420.0f, 130.0f}, {0.0f, -765.0f}, "green");
    claim->onClick().AddListener(popup, [popup] { popup->_OnClick_Claim(); });
    popup->btnClaim = claim->gameObject();
    sky::Button* more =
        ScreenKit::LocButton("BtnClaimMore", panel, "_claim_more", {420.0f, 130.0f}, {210.0f, -765.0f}, "orange");
    sky::Image* ad = sky::UiBuilder::CreateImage("Ad", more->transform(), sky::Color::White(), {64.0f, 64.0f},
                                                 {-190.0f, 52.0f});
    ad->SetRaycastTarget(false);
    ad->SetPreserveAspect(true);
    ad->SetSprite(UiStyle::OptionalSprite("Sprites/UI/button_ads"));
    more->onClick().AddListener(popup, [popup] { popup->_OnClick_ClaimMore(); });
    popup->btnClaimMore = more->gameObject();
    sky::Button* back = ScreenKit::LocButton("BtnBack", panel, "_back", {380.0f, 130.0f}, {-230.0f, -765.0f}, "purple");
    back->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    popup->btnBack = back->gameObject();
    ScreenKit::FinishScreen(screen);
    return popup;
}

// Gives the same gift before and after the claim. With count 3 and nothing claimed it reads day 3;
// the claim makes the count 4 and sets the flag, so 4 - 1 is day 3 again. In a cycle of 7, a
// claimed day with count 0 gives -1, which becomes 6. Without a table or a save the list is empty.
std::vector<ItemValue> PopupDailyGift::ItemsOfToday() {
    const auto* table = GiftTable();
    const auto* save = SAVE();
    const auto* daily = save != nullptr ? save->DAILY() : nullptr;
    if (table == nullptr || save == nullptr || daily == nullptr) return {};
    const int cycle = table->Count();
    int day = save->DailyCount();
    if (daily->ClaimDaily()) day -= 1;
    // The claim on the last day starts the cycle again; the day claimed is then the last one.
    if (day < 0) day += cycle;
    return table->GetDailyGift(day).Items;
}

void PopupDailyGift::Init() {
    const auto* table = GiftTable();
    sky::Transform* parent = listParent.get();
    if (table != nullptr && parent != nullptr) {
        constexpr int kColumns = 4;
        constexpr sky::Vec2 kCell{222.0f, 184.0f};
        // Rounds up, so a partly filled last row counts: 7 days in 4 columns give (7 + 3) / 4 = 2
        // rows.
        const int rows = (table->Count() + kColumns - 1) / kColumns;
        for (int i = 0; i < table->Count(); ++i) {
            const int row = i / kColumns;
            // The grid is centred on the list, with row 0 on top. For 7 days, index 5 falls in row
            // 1, column 1, at x = (1 - 1.5) * 236 = -118 and y = (0.5 - 1) * 198 = -99.
            const int column = i % kColumns;
            const sky::Vec2 at{(static_cast<float>(column) - (kColumns - 1) * 0.5f) * 236.0f,
                               (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * 198.0f};
            auto* frame = Game::UI::FrameDailyGift::Create(parent, kCell, at);
            frame->Inito(i, table->listInfo[static_cast<size_t>(i)].Items);
            frames.emplace_back(frame);
        }
    }
    BasePopup::Init();
}

void PopupDailyGift::UpdateState() {
    const auto* save = SAVE();
    const auto* daily = save != nullptr ? save->DAILY() : nullptr;
    const bool claimed = daily != nullptr && daily->ClaimDaily();
    const bool claimedX2 = daily != nullptr && daily->ClaimDailyX2();
    const int day = save != nullptr ? save->DailyCount() : 0;
    // Worked out again at every show: the day may have rolled over since the screen was built.
    currentItems = ItemsOfToday();
    // True when the plain gift was taken and the second portion is still open. The count has then
    // moved past the claimed day, so the rim is withheld rather than put on the next cell.
    const bool onlyPlain = claimed && !claimedX2;
    if (auto* title = locTitle.get()) title->SetTerm(onlyPlain ? "_maybe_you_missed_it!" : "_daliy_gift");
    for (auto& ref : frames) {
        if (auto* frame = ref.get()) frame->CheckState(day, !onlyPlain);
    }
    // Three button layouts follow: claim alone before the claim, back and claim more after a plain
    // one, and back alone after both portions.
    SetShown(btnClaim, !claimed);
    SetShown(btnClaimMore, onlyPlain);
    SetShown(btnBack, claimed);
    // With only the back button up it takes the middle.
    if (auto* back = btnBack.get()) {
        if (auto* rect = back->GetComponent<sky::RectTransform>()) rect->SetAnchoredPositionX(onlyPlain ? -230.0f : 0.0f);
    }
}

void PopupDailyGift::_OnClick_Claim() {
    SoundWhenClick();
    auto* dialog = popupX2.get();
    if (dialog == nullptr) return;
    sky::Ref<PopupDailyGift> self(this);
    // Run by the dialog at the moment of payment, so the cells and buttons are redrawn while the
    // dialog is still open.
    dialog->onClaim = [self] {
        if (auto* popup = self.get()) popup->UpdateState();
    };
    dialog->Show(currentItems, false);
    SetShown(btnClaim, false);
    SetShown(btnBack, true);
}

void PopupDailyGift::_OnClick_ClaimMore() {
    SoundWhenClick();
    sky::Ref<PopupDailyGift> self(this);
    VMSDK::QZ_Control::ShowRewardAds(
        [self](bool success) {
            if (auto* popup = self.get()) popup->OnCompleted_WatchMore(success);
        },
        kMoreAdPlace, 1);
}

// Pays the second portion after a plain claim. The day count stays as it is, because the plain
// claim has already advanced it.
void PopupDailyGift::OnCompleted_WatchMore(bool success) {
    if (!success) return;
    auto* save = SAVE();
    auto* daily = save != nullptr ? save->DAILY() : nullptr;
    if (daily == nullptr) return;
    // Once a day: a second answer of the ad, or one after a doubled claim, pays nothing.
    if (!daily->ClaimDaily() || daily->ClaimDailyX2()) {
        RVDebug::LogWarning("PopupDailyGift: no second claim is open today");
        return;
    }
    save->EarnGifts(currentItems, false);
    daily->SetClaimDailyX2(true);
    SetShown(btnClaimMore, false);
    // The dialog opens on its result panel with undoubled numbers, as this ad paid a single
    // portion.
    if (auto* dialog = popupX2.get()) dialog->Show(currentItems, true);
}

// Reached from both the close button of the frame and the back button. The base close runs before
// the popup manager is called.
void PopupDailyGift::_OnClick_Close() {
    BasePopup::_OnClick_Close();
    if (auto* popups = POPUP()) popups->ShowHomeWhenOff();
}

}  // namespace Game::UI::Popup
