/*
 * Builds the shop's offer cards and carries out what each one sells or gives. Create makes a card
 * and its widgets, Inito or OnEnable fills them in, and a tap goes to OfferStore::Take for money
 * or to QZ_Control::ShowRewardAds for an ad view. Both answer later, so the callbacks hold the
 * items by value or a Ref to the frame. Frames derived from BaseFrameIAP put their reward in
 * Grant, which works without the frame, while OnCompleted_Buy adds any change to the card.
 * Contents and daily view counts go to PlayerSave and DailySave.
 */
#include "game/ui/ShopFrames.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Transform.h"
#include "engine/loc/Localization.h"
#include "engine/loc/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/audio/AudioManager.h"
#include "game/collection/RVDebug.h"
#include "game/collection/SupportFunction.h"
#include "game/data/IAP_ProductName.h"
#include "game/save/DailySave.h"
#include "game/save/PlayerSave.h"
#include "game/services/QZ_Control.h"
#include "game/ui/OfferStore.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"
#include "game/ui/Widgets.h"

namespace Game::UI {

using Game::Data::CurrencyType;
using Game::Data::FighterType;
using Game::Data::IAP_Product;
using Game::Data::ItemType;
using Game::Data::ItemValue;
using Tovrin::Collection::ValueStyle;

namespace {

Game::Save::PlayerSave* Save() { return Game::Save::PlayerSave::Instance(); }
// The daily save hangs off the player save, so without a player save both are null; callers test
// the result each time and do not keep it.
Game::Save::DailySave* Daily() {
    auto* save = Save();
    return save != nullptr ? save->DAILY() : nullptr;
}

void Click() {
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Button();
}

// A frame's card: the panel whose object carries the frame component.
sky::Image* Card(const std::string& name, sky::Transform* parent, sky::Vec2 size, sky::Color fill) {
    return UiStyle::CreatePanel(name, parent, size, {}, fill);
}

using ScreenKit::Picture;

// A small ribbon in the card's upper corner bound to a term (the "new" and "bonus" marks).
sky::GameObject* Ribbon(const std::string& name, sky::Transform* card, const std::string& term, sky::Vec2 at,
                        sky::Color colour) {
    sky::Image* band = sky::UiBuilder::CreateImage(name, card, colour, {150.0f, 46.0f}, at);
    band->SetRaycastTarget(false);
    ScreenKit::LocTitle("Label", band->transform(), term, 28, {146.0f, 44.0f}, {}, sky::Color::White(), true);
    band->gameObject()->SetActive(false);
    return band->gameObject();
}

// An amount read in one line: the icon on the left, the figure large beside it.
ItemCountShow* AmountRow(sky::Transform* parent, sky::Vec2 size, sky::Vec2 at) {
    return ItemCountShow::CreateRow(parent, size, at, 0.62f);
}

FrameDeal* CreateDeal(sky::Transform* card, sky::Vec2 at) {
    sky::Image* bg = sky::UiBuilder::CreateImage("Deal", card, sky::Color::White(), {200.0f, 60.0f}, at);
    bg->SetRaycastTarget(false);
    auto* deal = bg->gameObject()->AddComponent<FrameDeal>();
    deal->imgBg = bg;
    sky::Text* text = ScreenKit::LocTitle("Label", bg->transform(), "deal_popular", 30, {190.0f, 56.0f}, {0.0f, 2.0f},
                                          sky::Color::White(), true);
    deal->txt = text;
    deal->loc = text->gameObject()->GetComponent<sky::LocalizedText>();
    bg->gameObject()->SetActive(false);
    return deal;
}

}  // namespace

// ---- deal ribbon -------------------------------------------------------------------------------

void FrameDeal::Inito(Game::Data::DealType type) {
    if (type == Game::Data::DealType::None) {
        gameObject()->SetActive(false);
        return;
    }
    const auto* data = Game::Data::IAPData::Asset.Value();
    // GetDeal is reached only with a filled list; with no data the ribbon is hidden like that of
    // an offer without a deal.
    if (data == nullptr || data->dealData.empty()) {
        RVDebug::LogWarning("FrameDeal: no deal ribbons in the offer data; the ribbon stays hidden");
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    const Game::Data::DealInfo& info = data->GetDeal(type);
    if (auto* bg = imgBg.get()) {
        // Missing art leaves the sprite as it was, and the colour below is then used only if the
        // band has no sprite at all.
        if (auto art = UiStyle::OptionalSprite(info.Frame)) bg->SetSprite(art);
    }
    sky::Color colour = sky::Color::White();
    if (auto* bg = imgBg.get(); bg != nullptr && !bg->sprite() && sky::Color::FromHex(info.Color.c_str(), colour)) {
        bg->SetColor(colour);  // without ribbon art the band itself carries the deal's colour
    }
    if (auto* l = loc.get()) l->SetTerm(info.Title);
}

// ---- currency pack -----------------------------------------------------------------------------

FrameCurrencyPack* FrameCurrencyPack::Create(sky::Transform* parent, sky::Vec2 size) {
    sky::Image* card = Card("FrameCurrencyPack", parent, size, UiStyle::kSteel);
    auto* frame = card->gameObject()->AddComponent<FrameCurrencyPack>();
    sky::Transform* t = card->transform();
    frame->imgMain = Picture("Main", t, "", {200.0f, 160.0f}, {0.0f, 90.0f});
    // Both marks are placed from the card's upper corners: the deal band is 200 wide and centred
    // 100 in, so it starts at the left edge, and the 150 wide ribbon centred 80 in ends 5 units
    // short of the right edge.
    frame->deal = CreateDeal(t, {-size.x * 0.5f + 100.0f, size.y * 0.5f - 26.0f});
    frame->objRemoveAds = Ribbon("RemoveAds", t, "_no_ads", {size.x * 0.5f - 80.0f, size.y * 0.5f - 26.0f},
                                 UiStyle::kPurple);
    frame->itemCurrency = AmountRow(t, {300.0f, 64.0f}, {0.0f, -22.0f});
    sky::RectTransform* bonus = sky::UiBuilder::CreateRect("Bonus", t, {300.0f, 48.0f}, {0.0f, -80.0f});
    frame->objBouns = bonus->gameObject();
    frame->itemBouns = AmountRow(bonus->transform(), {240.0f, 48.0f}, {});
    sky::Button* buy = ScreenKit::LocButton("Buy", t, "_buy", {size.x - 60.0f, 80.0f}, {0.0f, -size.y * 0.5f + 60.0f},
                                            "green");
    buy->onClick().AddListener(frame, [frame] { frame->_OnClick_BuyPack(); });
    frame->btnPrice = buy->gameObject();
    return frame;
}

// Fills the card from one offer. The first item is the main amount and the second the bonus;
// further items get no row here but are still granted by ClaimItem.
void FrameCurrencyPack::Inito(const Game::Data::CurrencyPackInfo& info) {
    iapName = info.IAP_Name;
    items.insert(items.end(), info.Items.begin(), info.Items.end());
    if (auto* d = deal.get()) d->Inito(info.Deal);
    if (auto* img = imgMain.get()) img->SetSprite(UiStyle::OptionalSprite(info.Icon));
    if (auto* o = objRemoveAds.get()) o->SetActive(info.IsRemoveAds);
    // One item hides the bonus row, two or more show it with items[1]; an empty list hides it too,
    // is logged and leaves the main amount as it was.
    const bool hasBonus = items.size() > 1;
    if (auto* o = objBouns.get()) o->SetActive(hasBonus);
    if (items.empty()) {
        RVDebug::LogWarning("FrameCurrencyPack: offer " + Game::Data::IAP_ProductName(iapName) + " lists nothing");
        return;
    }
    if (auto* w = itemCurrency.get()) {
        w->SetValueStyle(ValueStyle::DotPlus);
        w->Inito(items[0]);
    }
    if (hasBonus) {
        if (auto* w = itemBouns.get()) {
            w->SetValueStyle(ValueStyle::DotPlus);
            w->Inito(items[1]);
        }
    }
}

// Works from its argument alone, so callbacks can call it after the frame has gone. The amounts
// pass through ConvertValueForVip here, at grant time; Inito hands the widgets the plain ones.
void FrameCurrencyPack::ClaimItem(const std::vector<ItemValue>& items) {
    if (auto* save = Save()) save->EarnGifts(SupportFunction::ConvertValueForVip(items), true);
}

void FrameCurrencyPack::_OnClick_BuyPack() {
    Click();
    // A copy of the items goes into the callback, since the payment can finish after the shop is
    // closed.
    OfferStore::Take(iapName, [items = items] { ClaimItem(items); });
}

void FrameCurrencyPack::_OnClick_Ads() {
    Click();
    auto* daily = Daily();
    // The first item decides which daily counter pays for the view; an empty offer counts as
    // coins, and a currency other than gems uses the coin counter.
    const CurrencyType currency =
        items.empty() ? CurrencyType::Coin : SupportFunction::ToCurrency(items[0].Type);
    const bool gem = currency == CurrencyType::Gem;
    if (daily == nullptr || (gem ? daily->AdsLeft_Gem() : daily->AdsLeft_Coin()) <= 0) {
        RVDebug::Log("FrameCurrencyPack: no ad views of this currency left today");
        return;
    }
    VMSDK::QZ_Control::ShowRewardAds(
        [items = items, gem](bool success) {
            if (!success) return;
            auto* d = Daily();
            if (d == nullptr) return;
            // The counter is read again because it may have changed while the ad ran. With 1 left
            // it becomes 0 and is saved before the items are claimed; with 0 left nothing is
            // given.
            const int left = gem ? d->AdsLeft_Gem() : d->AdsLeft_Coin();
            if (left <= 0) return;
            if (gem) d->SetAdsLeft_Gem(left - 1); else d->SetAdsLeft_Coin(left - 1);
            d->Save();
            ClaimItem(items);
        },
        "ShopFreePack", 1);
}

// ---- free currency -----------------------------------------------------------------------------

FrameFreeCurrency* FrameFreeCurrency::Create(sky::Transform* parent, sky::Vec2 size, CurrencyType currency, int amount) {
    // Only the widgets are made here; the amount, the views left and the button state come from
    // UpdateState.
    sky::Image* card = Card("FrameFreeCurrency", parent, size, UiStyle::kTeal);
    auto* frame = card->gameObject()->AddComponent<FrameFreeCurrency>();
    frame->currencyType = currency;
    frame->value = amount;
    sky::Transform* t = card->transform();
    ScreenKit::LocTitle("Title", t, "_free", 40, {size.x - 30.0f, 56.0f}, {0.0f, size.y * 0.5f - 44.0f},
                        sky::Color::White(), true);
    frame->itemShow = ItemCountShow::Create(t, {size.x - 160.0f, 190.0f}, {0.0f, 50.0f});
    sky::Text* remain = UiStyle::CreateTitle("Remain", t, "", 30, {size.x - 30.0f, 44.0f}, {0.0f, -60.0f},
                                             UiStyle::kGoldLight);
    frame->paramRemain = ScreenKit::Localize(remain, "_views_left");
    sky::Text* refresh = ScreenKit::LocTitle("Refresh", t, "come_back_tomorrow", 28, {size.x - 30.0f, 40.0f},
                                             {0.0f, -100.0f}, sky::Color::White());
    frame->txtRefresh = refresh->gameObject();
    sky::Button* watch = ScreenKit::LocButton("Watch", t, "_watch", {size.x - 60.0f, 80.0f},
                                              {0.0f, -size.y * 0.5f + 60.0f}, "orange");
    watch->onClick().AddListener(frame, [frame] { frame->_OnClick_WatchAds(); });
    frame->btnWatch = watch;
    return frame;
}

void FrameFreeCurrency::OnEnable() { UpdateState(); }

// Returns 0 without a save, which makes UpdateState switch the button off and show the come-back
// note.
int FrameFreeCurrency::ViewsLeft() const {
    const auto* daily = Daily();
    if (daily == nullptr) return 0;
    return currencyType == CurrencyType::Coin ? daily->AdsLeft_Coin() : daily->AdsLeft_Gem();
}

// Run on enabling and after each successful view, so the card follows the daily counter. Widgets
// are tested one by one, so a partly built card can be updated too.
void FrameFreeCurrency::UpdateState() {
    if (auto* w = itemShow.get()) {
        w->SetValueStyle(ValueStyle::Plus);
        w->Inito(SupportFunction::ToItem(currencyType), value);
    }
    const int left = ViewsLeft();
    if (auto* p = paramRemain.get()) p->SetParameter("VALUE", std::to_string(left));
    if (auto* b = btnWatch.get()) b->SetInteractable(left > 0);
    if (auto* r = txtRefresh.get()) r->SetActive(left <= 0);
}

void FrameFreeCurrency::_OnClick_WatchAds() {
    Click();
    if (ViewsLeft() <= 0) return;  // the button is off; a stray tap changes nothing
    const std::string where = std::string("WatchAdsToEarn") + (currencyType == CurrencyType::Coin ? "Coin" : "Gem");
    // The answer needs the frame for its currency, value and widgets; if it has gone, no reward is
    // given and no view is spent.
    sky::Ref<FrameFreeCurrency> self(this);
    VMSDK::QZ_Control::ShowRewardAds(
        [self](bool success) {
            if (auto* frame = self.get()) frame->OnCompleted_Watch(success);
        },
        where, 1);
}

void FrameFreeCurrency::OnCompleted_Watch(bool success) {
    if (!success) return;
    // The day's views bound the reward even when an answer comes late.
    if (ViewsLeft() <= 0) {
        UpdateState();
        return;
    }
    // ViewsLeft above zero has shown that the saves exist. The currency is earned first, then the
    // counter drops, for example from 3 to 2, and Save writes it before the card is redrawn.
    if (auto* save = Save()) save->Currency_Earn(currencyType, value, "WatchAdsFreeCurrency");
    if (auto* daily = Daily()) {
        if (currencyType == CurrencyType::Coin) {
            daily->SetAdsLeft_Coin(daily->AdsLeft_Coin() - 1);
        } else if (currencyType == CurrencyType::Gem) {
            daily->SetAdsLeft_Gem(daily->AdsLeft_Gem() - 1);
        }
        daily->Save();
    }
    UpdateState();
}

// ---- item pack ---------------------------------------------------------------------------------

FrameItemPack* FrameItemPack::Create(sky::Transform* parent, sky::Vec2 size) {
    sky::Image* card = Card("FrameItemPack", parent, size, UiStyle::kSteel);
    auto* frame = card->gameObject()->AddComponent<FrameItemPack>();
    sky::Transform* t = card->transform();
    frame->item = ItemCountShow::Create(t, {size.x - 120.0f, 240.0f}, {0.0f, 40.0f});
    frame->objNew = Ribbon("New", t, "_new", {size.x * 0.5f - 80.0f, size.y * 0.5f - 26.0f}, UiStyle::kPurple);
    sky::Button* buy = ScreenKit::LocButton("Buy", t, "_buy", {size.x - 60.0f, 80.0f}, {0.0f, -size.y * 0.5f + 60.0f},
                                            "green");
    buy->onClick().AddListener(frame, [frame] { frame->_OnClick_Buy(); });
    return frame;
}

// Shows only the first item, while _OnClick_Buy grants the whole list. Without items the cell
// keeps what it had.
void FrameItemPack::Inito(const Game::Data::ItemPackInfo& info) {
    iapName = info.IAP_Name;
    items.insert(items.end(), info.Items.begin(), info.Items.end());
    if (auto* o = objNew.get()) o->SetActive(info.IsNew);
    if (items.empty()) return;
    if (auto* w = item.get()) {
        w->SetValueStyle(ValueStyle::Plus);
        w->Inito(items[0]);
    }
}

void FrameItemPack::_OnClick_Buy() {
    Click();
    OfferStore::Take(iapName, [items = items] {
        if (auto* save = Save()) save->EarnGifts(items, false);
    });
}

// ---- frames with their own success path --------------------------------------------------------

void BaseFrameIAP::_OnClick_Buy() {
    Click();
    sky::Ref<BaseFrameIAP> self(this);
    // One of two paths grants the purchase. A living frame gets OnCompleted_Buy, which in the
    // frames here calls its own Grant and may then update the card; when it has gone, the function
    // taken from Grant at the time of the tap does the work. Running both would pay twice.
    OfferStore::Take(
        iapName,
        [self, grant = Grant()] {
            if (auto* frame = self.get()) {
                frame->OnCompleted_Buy(true);
            } else if (grant) {
                grant();
            }
        },
        [self] {
            if (auto* frame = self.get()) frame->UpdateAfterBuy();
        });
}

FramePackPack* FramePackPack::Create(sky::Transform* parent, sky::Vec2 size) {
    sky::Image* card = Card("FramePackPack", parent, size, UiStyle::kGemDeep);
    auto* frame = card->gameObject()->AddComponent<FramePackPack>();
    sky::Transform* t = card->transform();
    frame->itemCurrency = AmountRow(t, {360.0f, 64.0f}, {0.0f, size.y * 0.5f - 70.0f});
    // Two rows of cells under the coin line, above the buy button.
    frame->gridControl = CustomGridControl::Create(t, {size.x - 160.0f, 240.0f}, 120.0f);
    if (auto* grid = frame->gridControl.get()) {
        if (auto* rect = grid->gameObject()->GetComponent<sky::RectTransform>()) {
            rect->SetAnchoredPosition({0.0f, size.y * 0.5f - 295.0f});
        }
    }
    frame->objNew = Ribbon("New", t, "_new", {-size.x * 0.5f + 90.0f, size.y * 0.5f - 26.0f}, UiStyle::kPurple);
    frame->objUnlock = Ribbon("UnlockAll", t, "_unlock_all", {size.x * 0.5f - 90.0f, size.y * 0.5f - 26.0f},
                              UiStyle::kGoldDeep);
    sky::Button* buy = ScreenKit::LocButton("Buy", t, "_buy", {320.0f, 80.0f}, {0.0f, -size.y * 0.5f + 56.0f}, "green");
    buy->onClick().AddListener(frame, [frame] { frame->_OnClick_Buy(); });
    return frame;
}

void FramePackPack::Inito(const Game::Data::ItemPackInfo& info) {
    iapName = info.IAP_Name;
    items.insert(items.end(), info.Items.begin(), info.Items.end());
    // True only when there are items and none has a positive value: -1 and -1 give true, 500 and
    // -1 give false. The flag must be complete before the cell loop, which uses it to choose the
    // text.
    isUnlockAllFighter = !items.empty();
    for (const ItemValue& item : items) isUnlockAllFighter = isUnlockAllFighter && item.Value <= 0;
    if (auto* o = objUnlock.get()) o->SetActive(isUnlockAllFighter);
    if (auto* o = objNew.get()) o->SetActive(info.IsNew);
    // The coin line starts hidden and is shown only when a coin item turns up; coins get no cell
    // in the grid.
    if (auto* c = itemCurrency.get()) c->gameObject()->SetActive(false);
    std::vector<sky::GameObject*> cells;
    for (const ItemValue& item : items) {
        if (item.Type == ItemType::Coin) {
            if (auto* c = itemCurrency.get()) {
                c->SetValueStyle(ValueStyle::DotPlus);
                c->Inito(item);
                c->gameObject()->SetActive(true);
            }
        } else if (auto* grid = gridControl.get()) {
            ItemCountShow* cell = ItemCountShow::Create(grid->transform(), {170.0f, 120.0f});
            cell->SetValueStyle(ValueStyle::Plus);
            cell->Inito(item);
            // A negative value marks an unlock, so this replaces what Inito put in the cell and
            // has to follow it. When the whole pack unlocks, the ribbon says so and the cells stay
            // without text; otherwise each such cell carries the unlock word.
            if (item.Value < 0) cell->SetString(isUnlockAllFighter ? "" : sky::Localization::Get().Translate("_unlock"));
            shown.emplace_back(cell);
            cells.push_back(cell->gameObject());
        }
        if (item.Value < 0) {
            const int type = static_cast<int>(item.Type);
            // Fighter4 to Fighter7 become an index counted from Fighter1, so Fighter4 gives 3 when
            // the item types are consecutive. Other types fall back to 0.
            const int fighter = type >= static_cast<int>(ItemType::Fighter4) && type <= static_cast<int>(ItemType::Fighter7)
                                    ? type - static_cast<int>(ItemType::Fighter1)
                                    : 0;
            unlockFighters.push_back(static_cast<FighterType>(fighter));
        }
    }
    if (auto* grid = gridControl.get()) grid->Inito(cells);
}

// Takes everything as arguments so that it can run after the frame has gone. Negative items are
// passed to EarnGifts with the rest, and the fighters are then unlocked one by one.
void FramePackPack::Grant(const std::vector<ItemValue>& items, const std::vector<FighterType>& fighters) {
    auto* save = Save();
    if (save == nullptr) return;
    save->EarnGifts(items, false);
    for (FighterType f : fighters) save->Fighter_Unlock(f, true);
}

void FramePackPack::OnCompleted_Buy(bool success) {
    if (success) Grant()();
}

// The copies are made at the time of the call, so a later change of the frame does not alter a
// function already taken.
std::function<void()> FramePackPack::Grant() const {
    return [items = items, fighters = unlockFighters] { FramePackPack::Grant(items, fighters); };
}

FrameRemoveAds* FrameRemoveAds::Create(sky::Transform* parent, sky::Vec2 size) {
    sky::Image* card = Card("FrameRemoveAds", parent, size, UiStyle::kPurple);
    auto* frame = card->gameObject()->AddComponent<FrameRemoveAds>();
    frame->iapName = IAP_Product::zkv_removeads;
    sky::Transform* t = card->transform();
    ScreenKit::LocTitle("Title", t, "_remove_ads", 44, {size.x * 0.5f, 60.0f}, {-size.x * 0.22f, 30.0f},
                        sky::Color::White(), true);
    frame->itemCoin = AmountRow(t, {300.0f, 56.0f}, {-size.x * 0.22f, -40.0f});
    sky::Button* buy = ScreenKit::LocButton("Buy", t, "_buy", {280.0f, 90.0f}, {size.x * 0.5f - 180.0f, 0.0f}, "orange");
    buy->onClick().AddListener(frame, [frame] { frame->_OnClick_Buy(); });
    return frame;
}

// Shows BonusCoinRemoveAds, the same constant Grant pays, so the figure and the reward stay equal.
void FrameRemoveAds::OnEnable() {
    if (auto* w = itemCoin.get()) {
        w->SetValueStyle(ValueStyle::DotPlus);
        w->Inito(ItemType::Coin, Game::Save::PlayerSave::BonusCoinRemoveAds);
    }
}

// Listeners of onBuy run after the grant, so they read the new state, and while the card is still
// active.
void FrameRemoveAds::OnCompleted_Buy(bool success) {
    if (!success) return;
    Grant()();
    onBuy.Invoke();
    gameObject()->SetActive(false);
}

// Captures nothing, since the reward is a constant. OfferStore::Take has switched ads off before
// this runs, so RemoveAds has to bear a second call.
std::function<void()> FrameRemoveAds::Grant() const {
    return [] {
        auto* save = Save();
        VMSDK::QZ_Control::RemoveAds();
        if (save != nullptr) save->Currency_Earn(CurrencyType::Coin, Game::Save::PlayerSave::BonusCoinRemoveAds, "FrameRemoveAds");
    };
}

FrameX2CoinPack* FrameX2CoinPack::Create(sky::Transform* parent, sky::Vec2 size) {
    sky::Image* card = Card("FrameX2CoinPack", parent, size, UiStyle::kGoldDeep);
    auto* frame = card->gameObject()->AddComponent<FrameX2CoinPack>();
    frame->iapName = IAP_Product::zkv_x2coins;
    ScreenKit::LocTitle("Title", card->transform(), "_x2_coins", 44, {size.x * 0.5f, 60.0f}, {-size.x * 0.22f, 0.0f},
                        sky::Color::White(), true);
    sky::Button* buy = ScreenKit::LocButton("Buy", card->transform(), "_buy", {280.0f, 90.0f},
                                            {size.x * 0.5f - 180.0f, 0.0f}, "green");
    buy->onClick().AddListener(frame, [frame] { frame->_OnClick_Buy(); });
    return frame;
}

// A missing save counts as not owned and leaves the offer visible.
void FrameX2CoinPack::Inito() {
    const auto* save = Save();
    gameObject()->SetActive(save == nullptr || !save->X2Coin());
}

void FrameX2CoinPack::OnCompleted_Buy(bool success) {
    if (!success) return;
    Grant()();
    gameObject()->SetActive(false);
}

std::function<void()> FrameX2CoinPack::Grant() const {
    return [] {
        if (auto* save = Save()) save->SetX2Coin(true);
        VMSDK::QZ_Control::RemoveAds();
    };
}

FrameMonthlyPack* FrameMonthlyPack::Create(sky::Transform* parent, sky::Vec2 size,
                                           const Game::Data::MonthlyPassData& pass) {
    sky::Image* card = Card("FrameMonthlyPack", parent, size, UiStyle::kGemDeep);
    auto* frame = card->gameObject()->AddComponent<FrameMonthlyPack>();
    // The frame keeps its own copy of the pass, because Grant needs it later and the caller's
    // reference need not last.
    frame->data = pass;
    frame->iapName = pass.IapName;
    ScreenKit::LocTitle("Title", card->transform(), "_monthly_pass", 44, {size.x * 0.5f, 60.0f},
                        {-size.x * 0.22f, 0.0f}, sky::Color::White(), true);
    sky::Button* buy = ScreenKit::LocButton("Buy", card->transform(), "_buy", {280.0f, 90.0f},
                                            {size.x * 0.5f - 180.0f, 0.0f}, "green");
    buy->onClick().AddListener(frame, [frame] { frame->_OnClick_Buy(); });
    return frame;
}

void FrameMonthlyPack::OnEnable() { iapName = data.IapName; }

void FrameMonthlyPack::OnCompleted_Buy(bool success) {
    if (!success) return;
    Grant()();
    gameObject()->SetActive(false);
}

// The pass is copied into the function, so its OnBuy runs on the copy and does not need the frame.
std::function<void()> FrameMonthlyPack::Grant() const {
    return [pass = data] { pass.OnBuy(); };
}

// ---- endless pack ------------------------------------------------------------------------------

std::function<void()> FrameEndlessPack::Grant() const {
    // Marks the product as taken under its product name, then grants. The items were copied
    // beforehand, bonus included, so the mark does not take the bonus from the purchase that sets
    // it. A product without a name leaves no mark.
    return [iap = iapName, items = items] {
        const std::string key = Game::Data::IAP_ProductName(iap);
        if (!key.empty()) {
            sky::PrefStore::Current().SetInt(key, 1);
            sky::PrefStore::Current().Save();
        }
        if (auto* save = Save()) save->EarnGifts(items, false);
    };
}

// Looks only for the key and not at its value. IsTaken and Grant must build the key in the same
// way, or the first-purchase bonus would return.
bool FrameEndlessPack::IsTaken(IAP_Product iap) {
    const std::string key = Game::Data::IAP_ProductName(iap);
    return !key.empty() && sky::PrefStore::Current().HasKey(key);
}

FrameEndlessPack* FrameEndlessPack::Create(sky::Transform* parent, sky::Vec2 size) {
    sky::Image* card = Card("FrameEndlessPack", parent, size, UiStyle::kSteel);
    auto* frame = card->gameObject()->AddComponent<FrameEndlessPack>();
    sky::Transform* t = card->transform();
    // The background is found by the name of the panel's child; if there is none, imgBg stays
    // empty and Inito leaves the background alone.
    if (auto* fill = t->Find("Fill")) frame->imgBg = fill->gameObject()->GetComponent<sky::Image>();
    sky::Image* title = sky::UiBuilder::CreateImage("Title", t, UiStyle::kGemDeep, {size.x - 80.0f, 70.0f},
                                                    {0.0f, size.y * 0.5f - 50.0f});
    title->SetRaycastTarget(false);
    frame->imgTittle = title;
    sky::Text* text = ScreenKit::LocTitle("Label", title->transform(), "_endless_pack", 42, {size.x - 100.0f, 64.0f},
                                          {}, sky::Color::White(), true);
    frame->txtTittle = text;
    frame->locTittle = text->gameObject()->GetComponent<sky::LocalizedText>();
    frame->gridControl = CustomGridControl::Create(t, {size.x - 340.0f, 240.0f}, 120.0f);
    if (auto* grid = frame->gridControl.get()) {
        if (auto* rect = grid->gameObject()->GetComponent<sky::RectTransform>()) {
            rect->SetAnchoredPosition({-100.0f, size.y * 0.5f - 275.0f});
        }
    }
    frame->objNew = Ribbon("New", t, "_new", {-size.x * 0.5f + 90.0f, size.y * 0.5f - 110.0f}, UiStyle::kPurple);
    frame->objBonus = Ribbon("Bonus", t, "_first_bonus", {size.x * 0.5f - 100.0f, size.y * 0.5f - 110.0f},
                             UiStyle::kGoldDeep);
    sky::Button* buy = ScreenKit::LocButton("Buy", t, "_buy", {260.0f, 90.0f}, {size.x * 0.5f - 170.0f, -40.0f},
                                            "green");
    buy->onClick().AddListener(frame, [frame] { frame->_OnClick_Buy(); });
    // Either sprite may be absent; Inito then keeps the sprite in place and changes only the
    // title's colours and term.
    frame->sprTittleSuper = UiStyle::OptionalSprite("Sprites/UI/shop/endless_title_super");
    frame->sprBgSuper = UiStyle::OptionalSprite("Sprites/UI/shop/endless_bg_super");
    return frame;
}

bool FrameEndlessPack::IsSuper() const {
    if (superLook) return true;
    // Its place among the endless frames of its parent, whatever else shares that parent.
    const sky::Transform* parent = transform()->parent();
    if (parent == nullptr) return false;
    // Counts the endless frames that come before this one. Among a label, pack A, a coin card and
    // pack B, A has place 0 and B place 1, so B has the super look; a third pack would have 2 and
    // look plain.
    int place = 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        const sky::Transform* child = parent->GetChild(i);
        if (child == transform()) return place == 1;
        if (child->gameObject()->GetComponent<FrameEndlessPack>() != nullptr) ++place;
    }
    return false;
}

// Can be called again on the same frame, as OnEnable and OnCompleted_Buy do: old items and cells
// are dropped before new ones are made. For a pack of 3 items with 2 bonus items the card lists 5
// until the product is taken and 3 afterwards.
void FrameEndlessPack::Inito(const Game::Data::ItemPackInfo& info, std::function<void()> onBought) {
    callback = std::move(onBought);
    data = info;
    iapName = data.IAP_Name;
    items.clear();
    // These are the cells of the previous call; without this they would stay in the grid beside
    // the new ones.
    for (auto& obj : listObj) {
        if (auto* o = obj.get()) sky::GameObject::Destroy(o);
    }
    listObj.clear();
    const bool bonus = !IsTaken(iapName);
    items.insert(items.end(), data.Items.begin(), data.Items.end());
    if (bonus) items.insert(items.end(), data.ItemsBonus.begin(), data.ItemsBonus.end());
    if (auto* o = objNew.get()) o->SetActive(data.IsNew);
    std::vector<sky::GameObject*> cells;
    if (auto* grid = gridControl.get()) {
        for (const ItemValue& item : items) {
            ItemCountShow* cell = ItemCountShow::Create(grid->transform(), {170.0f, 120.0f});
            cell->SetValueStyle(ValueStyle::Plus);
            cell->Inito(item);
            listObj.emplace_back(cell->gameObject());
            cells.push_back(cell->gameObject());
        }
    }
    // The plain look is recorded once, before the first change. Recording it on every call would
    // store the super look as the plain one, and a pack that lost its place could not go back.
    if (!m_lookKept) {
        m_lookKept = true;
        if (auto* t = imgTittle.get()) m_baseTitle = t->sprite();
        if (auto* b = imgBg.get()) m_baseBg = b->sprite();
        if (auto* t = txtTittle.get()) m_baseTitleColor = t->color();
    }
    const bool super = IsSuper();
    if (auto* t = imgTittle.get()) {
        // A super pack without its own art keeps the current sprite; a plain one gets the recorded
        // sprite back. The colour is set in both cases.
        if (super && sprTittleSuper) t->SetSprite(sprTittleSuper); else if (!super) t->SetSprite(m_baseTitle);
        t->SetColor(super ? UiStyle::kGoldDeep : UiStyle::kGemDeep);
    }
    if (auto* b = imgBg.get()) {
        if (super && sprBgSuper) b->SetSprite(sprBgSuper); else if (!super) b->SetSprite(m_baseBg);
    }
    if (auto* t = txtTittle.get()) t->SetColor(super ? colorSuper : m_baseTitleColor);
    if (auto* l = locTittle.get()) l->SetTerm(super ? "_super_endless_pack" : "_endless_pack");
    if (auto* grid = gridControl.get()) grid->Inito(cells);
    if (auto* o = objBonus.get()) o->SetActive(bonus);
}

void FrameEndlessPack::OnEnable() {
    if (data.IAP_Name == IAP_Product::None) return;
    const auto* bonus = objBonus.get();
    // The ribbon and the mark should be opposites: bonus shown means not taken. When they are
    // equal the card is out of date, for instance after another frame marked the same product, and
    // is rebuilt with its callback.
    if (bonus != nullptr && bonus->activeSelf() == IsTaken(iapName)) Inito(data, callback);
}

void FrameEndlessPack::OnCompleted_Buy(bool success) {
    if (!success) return;
    // The grant comes first: it pays the items now on the card and marks the product, so the Inito
    // at the end leaves the bonus out.
    Grant()();
    // The caller's follow-up stays with the frame: a dialog placing it still hears of the next purchase.
    std::function<void()> next = callback;
    // The follow-up may itself call Inito, which replaces callback, so the copy is what runs here.
    if (next) next();
    Inito(data, next);
}

}  // namespace Game::UI
