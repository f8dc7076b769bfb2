/*
 * Runs the dialog that sells three packs and decides when it opens by itself. CheckShow advances a
 * stored counter, compares it with the thresholds, picks a pack and calls Show, which hands over
 * to UpdatePackState and then ShowOffer to draw one pack. ShowOffer also sets currentOffer and
 * iapName, and _OnClick_Buy relies on both, so a pack has to be drawn before it can be bought. The
 * counter, the first-show flag and the bought flags live in PrefStore and so outlast the popup
 * object, while currentPackId and currentOffer belong to the instance.
 */
#include "game/ui/popup/PopupOffer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/collection/RVDebug.h"
#include "game/collection/SupportFunction.h"
#include "game/save/PlayerSave.h"
#include "game/services/RemoteSetting.h"
#include "game/ui/OfferStore.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"
#include "game/ui/Widgets.h"
#include "game/ui/popup/PopupHome.h"
#include "game/ui/popup/PopupManager.h"

namespace Game::UI::Popup {

namespace {

// The position in this array is the pack id: 0 start, 1 great, 2 super. The toggles, the offer
// panels, the loaded data and the save flags set in _OnClick_Buy use the same order, so reordering
// one means reordering them all.
const char* const kBoughtKeys[] = {PopupOffer::KEY_BOUGHT_START_PACK, PopupOffer::KEY_BOUGHT_GREAT_PACK,
                                   PopupOffer::KEY_BOUGHT_SUPER_PACK};
constexpr int kPacks = 3;

// A key that was never written reads as 0, so a new player starts with every flag unset.
bool Flag(const char* key) { return sky::PrefStore::Current().GetInt(key, 0) == 1; }
void SetFlag(const char* key) {
    sky::PrefStore::Current().SetInt(key, 1);
    sky::PrefStore::Current().Save();
}

}  // namespace

// True once the first introduction has taken place, not while it is still due; CheckShow sets the
// flag just before it opens the dialog for the first time.
bool PopupOffer::FirstShow() { return Flag(KEY_FIRST_SHOW); }
// The range test comes before the array access, so an id such as -1 or 3 simply counts as not
// bought.
bool PopupOffer::IsBought(int id) { return id >= 0 && id < kPacks && Flag(kBoughtKeys[id]); }
bool PopupOffer::IsOwnedAllPack() { return IsBought(0) && IsBought(1) && IsBought(2); }
int PopupOffer::Count() { return sky::PrefStore::Current().GetInt(KEY_COUNT, 0); }

PopupOffer* PopupOffer::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupOffer", parent, 26);
    auto* popup = screen.root->AddComponent<PopupOffer>();
    popup->type = PopupType::Offer;
    // The loaded asset is copied into the popup. When it does not load, data keeps its default
    // value, and the loops below use "_offer" as the label and build no cells for each index that
    // data does not cover.
    if (const auto* offers = sky::Resources::Load<Game::Data::OfferData>(Game::Data::OfferData::kPath)) popup->data = *offers;
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_offer", {920.0f, 1300.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();
    for (int i = 0; i < kPacks; ++i) {
        const std::string term = i < popup->data.Count() ? popup->data.Get(i).Name : std::string("_offer");
        sky::Button* toggle = ScreenKit::LocButton("Toggle" + std::to_string(i), panel, term, {260.0f, 90.0f},
                                                   {(i - 1) * 280.0f, 480.0f}, "purple");
        // The index is captured by value because each listener has to keep its own pack id after
        // the loop has moved on.
        toggle->onClick().AddListener(popup, [popup, i] {
            popup->SoundWhenClick();
            popup->ShowOffer(i);
        });
        popup->toggles.emplace_back(toggle);
    }
    sky::Text* title = ScreenKit::LocTitle("Title", panel, "offer_starter", 60, {820.0f, 90.0f}, {0.0f, 360.0f},
                                           UiStyle::kGold, true);
    popup->locTitle = title->gameObject()->GetComponent<sky::LocalizedText>();
    sky::Text* describe = ScreenKit::LocTitle("Describe", panel, "offer_starter_desc", 36, {820.0f, 110.0f},
                                              {0.0f, 260.0f}, sky::Color::White());
    popup->locDescribe = describe->gameObject()->GetComponent<sky::LocalizedText>();
    // The discount, on a starburst beside the buy button.
    sky::Image* badge = sky::UiBuilder::CreateImage("SaleBadge", panel, sky::Color::White(), {200.0f, 200.0f},
                                                    {290.0f, -330.0f});
    badge->SetSprite(UiStyle::OptionalSprite("Sprites/UI/shop/sale_badge"));
    badge->SetPreserveAspect(true);
    badge->SetRaycastTarget(false);
    badge->transform()->SetLocalEulerAngles({0.0f, 0.0f, -12.0f});
    sky::Text* sale = ScreenKit::LocTitle("Sale", badge->transform(), "offer_sale_50", 50, {160.0f, 86.0f}, {0.0f, 0.0f},
                                          sky::Color::White());
    popup->locSale = sale->gameObject()->GetComponent<sky::LocalizedText>();
    for (int i = 0; i < kPacks; ++i) {
        sky::RectTransform* offer = sky::UiBuilder::CreateRect("Offer" + std::to_string(i), panel, {820.0f, 420.0f},
                                                               {0.0f, -30.0f});
        std::vector<sky::Ref<Game::UI::ItemCountShow>> cells;
        const int count = i < popup->data.Count() ? static_cast<int>(popup->data.Get(i).Items.size()) : 0;
        for (int j = 0; j < count; ++j) {
            // The first three items fill the upper row and the rest go to the lower one, each row
            // centred on its own. With 5 items the upper row has x at -240, 0 and 240 with y at
            // 100, and the lower row has x at -120 and 120 with y at -100.
            const int row = j < 3 ? 0 : 1;
            const int perRow = row == 0 ? std::min(count, 3) : count - 3;
            const int col = row == 0 ? j : j - 3;
            const float x = (static_cast<float>(col) - (perRow - 1) * 0.5f) * 240.0f;
            auto* cell = Game::UI::ItemCountShow::Create(offer->transform(), {190.0f, 170.0f}, {x, 100.0f - row * 200.0f});
            cell->SetValueStyle(Tovrin::Collection::ValueStyle::Plus);
            cell->Inito(popup->data.Get(i).Items[static_cast<size_t>(j)]);
            cells.emplace_back(cell);
        }
        popup->offerItems.push_back(std::move(cells));
        // All the panels start hidden; ShowOffer turns on one at a time and turns off the one
        // before it.
        offer->gameObject()->SetActive(false);
        popup->objOffers.emplace_back(offer->gameObject());
    }
    sky::Button* buy = ScreenKit::LocButton("BtnBuy", panel, "_buy", {360.0f, 110.0f}, {0.0f, -460.0f}, "green");
    buy->onClick().AddListener(popup, [popup] { popup->_OnClick_Buy(); });
    popup->btnBuy = buy->gameObject();
    sky::Text* sold = ScreenKit::LocTitle("SoldOut", panel, "_sold_out", 56, {500.0f, 110.0f}, {0.0f, -460.0f},
                                          UiStyle::kGoldLight, true);
    popup->objSoldOut = sold->gameObject();
    sold->gameObject()->SetActive(false);
    ScreenKit::FinishScreen(screen);
    return popup;
}

// Without a remote setting the thresholds keep the values they already have.
void PopupOffer::ReadThresholds() {
    if (const auto* remote = VMNetWork::RemoteSetting::current()) {
        firstShowStart = remote->FirstShow_StartOffer();
        firstShowGreat = remote->FirstShow_GreatOffer();
        firstShowSuper = remote->FirstShow_SuperOffer();
    }
}

// Each call counts as one check, and the new count is saved before any early return. With
// thresholds of 1, 3 and 5, check 1 opens the start pack, check 3 the great pack, checks 5 and 6
// the super pack, checks 2 and 4 nothing, and from check 7 on a random draw decides.
void PopupOffer::CheckShow() {
    const int count = Count() + 1;
    sky::PrefStore::Current().SetInt(KEY_COUNT, count);
    sky::PrefStore::Current().Save();
    ReadThresholds();
    // With every pack taken there is nothing left to offer: the count goes on, the dialog stays shut.
    if (IsOwnedAllPack()) return;
    if (!FirstShow()) {
        // At or above the threshold is enough here, so a player whose count is already past it
        // still gets the first introduction. The return below ends the check either way, so the
        // later packs wait until this one has been introduced.
        if (count >= firstShowStart) {
            currentPackId = 0;
            SetFlag(KEY_FIRST_SHOW);
            Show();
        }
        return;
    }
    if (count < firstShowSuper) {
        // An exact match, unlike the first introduction: the great pack is introduced at this one
        // count only.
        if (count == firstShowGreat) {
            currentPackId = 1;
            Show();
        }
        return;
    }
    if (count == firstShowSuper || count == firstShowSuper + 1) {
        currentPackId = 2;
        Show();
        return;
    }
    // currentPackId is left alone here, so the dialog opens on the pack this instance introduced
    // last, or on pack 0 if it has introduced none.
    if (sky::Random::Service().Range(0, 3) == 2) Show();
}

void PopupOffer::Show() {
    BasePopup::Show();
    UpdatePackState();
}

// Brings the dialog in line with the bought flags, both when it opens and after a purchase. The
// flag of a new purchase must therefore be stored before this is called.
void PopupOffer::UpdatePackState() {
    for (int i = 0; i < kPacks && i < static_cast<int>(toggles.size()); ++i) {
        if (auto* t = toggles[static_cast<size_t>(i)].get()) t->gameObject()->SetActive(!IsBought(i));
    }
    if (IsOwnedAllPack()) {
        // Once the last pack is bought, the home screen's offer button goes too, provided that
        // popup exists.
        if (auto* popups = POPUP()) {
            if (auto* home = dynamic_cast<PopupHome*>(popups->GetPopup(PopupType::Home))) home->TurnOffBtnOffer();
        }
        Hide();
        return;
    }
    // A bought pack is replaced by the lowest id still for sale: with currentPackId 1 already
    // bought and pack 0 not, pack 0 is shown. The loop finds one because the case of all packs
    // owned has returned above. currentPackId itself does not change.
    int id = currentPackId;
    if (IsBought(id)) {
        for (int i = 0; i < kPacks; ++i) {
            if (!IsBought(i)) {
                id = i;
                break;
            }
        }
    }
    ShowOffer(id);
}

void PopupOffer::ShowOffer(int id) {
    // An id without a pack is rejected before anything changes, so the previous pack stays on
    // screen and stays the one that can be bought.
    if (id < 0 || id >= kPacks || id >= data.Count()) {
        RVDebug::LogWarning("PopupOffer: no pack " + std::to_string(id));
        return;
    }
    // currentOffer is -1 until the first pack is drawn, and then there is no earlier panel to
    // hide.
    if (currentOffer >= 0 && currentOffer < static_cast<int>(objOffers.size())) {
        if (auto* o = objOffers[static_cast<size_t>(currentOffer)].get()) o->SetActive(false);
    }
    currentOffer = id;
    if (auto* o = objOffers[static_cast<size_t>(id)].get()) o->SetActive(true);
    for (size_t i = 0; i < toggles.size(); ++i) {
        if (auto* img = toggles[i].get() != nullptr ? toggles[i]->gameObject()->GetComponent<sky::Image>() : nullptr) {
            img->SetColor(static_cast<int>(i) == id ? sky::Color::White() : sky::Color{0.55f, 0.55f, 0.65f, 1.0f});
        }
    }
    const Game::Data::OfferInfo& info = data.Get(id);
    iapName = info.IapName;
    if (auto* l = locTitle.get()) l->SetTerm(info.Name);
    if (auto* l = locDescribe.get()) l->SetTerm(info.Describe);
    if (auto* l = locSale.get()) {
        // A discount of "50" gives the term "offer_sale_50".
        l->SetTerm(kSaleTermPrefix + info.Precent);
        // A pack without a discount shows no badge.
        if (sky::Transform* badge = l->transform()->parent()) badge->gameObject()->SetActive(!info.Precent.empty());
    }
    // The buy button and the sold-out label occupy the same spot, so they are switched as
    // opposites.
    const bool bought = IsBought(id);
    if (auto* b = btnBuy.get()) b->SetActive(!bought);
    if (auto* s = objSoldOut.get()) s->SetActive(bought);
}

void PopupOffer::_OnClick_Buy() {
    SoundWhenClick();
    const int id = currentOffer;
    if (id < 0 || id >= data.Count() || IsBought(id)) return;
    // The id and the items are copied for the callback, so picking another toggle before it runs
    // cannot change what is granted.
    const std::vector<Game::Data::ItemValue> items = data.Get(id).Items;
    // The callback reaches the popup through this Ref and checks it at each use, so the items and
    // flags are still stored if the popup has gone by then.
    sky::Ref<PopupOffer> self(this);
    Game::UI::OfferStore::Take(iapName, [self, id, items] {
        if (auto* popup = self.get()) popup->Hide();
        if (auto* save = Game::Save::PlayerSave::Instance()) {
            save->EarnGifts(SupportFunction::ConvertValueForVip(items), false);
            // The record's own flags of the packs follow, for the screens that read the record.
            if (id == 0) save->SetStartOffer(true);
            if (id == 1) save->SetGreatOffer(true);
            if (id == 2) save->SetSuperOffer(true);
        }
        // Stored ahead of UpdatePackState, which reads this flag to drop the toggle and move on to
        // a pack still for sale.
        SetFlag(kBoughtKeys[id]);
        if (auto* popup = self.get()) popup->UpdatePackState();
    });
}

}  // namespace Game::UI::Popup
