/*
 * Builds the card shop with its two packs, sells them, and shows the chance of each card.
 * PopupTransformCard creates both packs and redraws them through Inito, which reads today's counts
 * from the save. A purchase runs from _OnClick_Buy to a payment, a currency spend for pack 0 or
 * OfferGate for pack 1, and only the payment's callback draws the card, credits it, raises the
 * counters and opens the result. The player's save holds the counters, so what the packs display
 * is always derived from it and must be redrawn after each change.
 */
#include "game/ui/popup/PopupTransformCard.h"

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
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
#include "game/save/CurrencyReason.h"
#include "game/save/DailySave.h"
#include "game/save/PlayerSave.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"
#include "game/ui/Widgets.h"
#include "game/ui/popup/PopupLuckyBox.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupOpenBox.h"

namespace Game::UI::Popup {

using Game::Data::ItemType;

namespace {

// Sizes the weight arrays, the loop that fills a table and the rows of the drop-rate popup, so
// these have to change together.
constexpr int kFighters = 7;

// Ids start at 0 while the translation keys start at 1: id 5 reads "item_fighter_6".
std::string FighterName(int id) {
    return sky::Localization::Get().Translate("item_fighter_" + std::to_string(id + 1));
}

// Gives six hex digits for a rich-text colour tag; alpha is dropped. Each channel is clamped and
// rounded, so 0.5 becomes 127.5 + 0.5 = 128, written "80". Six digits and the terminator fit in
// the eight bytes.
std::string HexOf(sky::Color c) {
    auto byte = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char buf[8];
    std::snprintf(buf, sizeof(buf), "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

// Entry i is the card i places after TransformCard1, so the seven card types must stay consecutive
// and in fighter order in ItemType. The drop-rate popup depends on the same order when it names
// its rows.
Game::Data::DropRateData CardTable(const int (&weights)[kFighters], int amount) {
    Game::Data::DropRateData table;
    for (int i = 0; i < kFighters; ++i) {
        table.data.emplace_back(static_cast<ItemType>(static_cast<int>(ItemType::TransformCard1) + i), amount,
                                weights[i]);
    }
    return table;
}

// The packs: the common one leans to the early fighters' cards, the premium one to the late ones.
constexpr int kCommonWeights[kFighters] = {25, 20, 16, 13, 11, 9, 6};
// These weights add up to 100, as the common ones do, so each is a share out of a hundred: the
// last card has 6 in the common pack and 22 here.
constexpr int kPremiumWeights[kFighters] = {8, 10, 12, 14, 16, 18, 22};

// Builds one pack and fills in its rules along with its widgets. The id decides everything that
// differs: 0 is paid with currency and shows its price, 1 goes through the offer gate and shows
// the bonus progress.
FrameTransformerCardPack* Pack(sky::Transform* parent, PopupTransformCard* owner, int id, sky::Vec2 position) {
    sky::Image* bg = sky::UiBuilder::CreateImage(id == 0 ? "PackCommon" : "PackPremium", parent, sky::Color::White(),
                                                 {900.0f, 560.0f}, position);
    if (auto art = UiStyle::OptionalSprite("Sprites/UI/BoxWheel/cell_frame")) bg->SetSprite(art);
    auto* pack = bg->gameObject()->AddComponent<FrameTransformerCardPack>();
    pack->id = id;
    pack->popupTransformCard = owner;
    sky::Transform* t = bg->transform();
    sky::Image* cards = sky::UiBuilder::CreateImage("Cards", t, sky::Color::White(), {200.0f, 280.0f},
                                                    {-300.0f, 40.0f});
    // The picture is decoration and must not catch presses meant for the controls.
    cards->SetRaycastTarget(false);
    if (auto art = UiStyle::OptionalSprite("Sprites/UI/BoxWheel/card_back")) cards->SetSprite(art);
    ScreenKit::LocTitle("Name", t, id == 0 ? "_card_pack_common" : "_card_pack_premium", 46, {560.0f, 70.0f},
                        {110.0f, 210.0f}, UiStyle::kGoldLight, true);
    sky::Text* remain = sky::UiBuilder::CreateText("Remain", t, "", 32, {520.0f, 50.0f}, {110.0f, 140.0f});
    remain->SetColor(UiStyle::kInk);
    pack->paramRemain = ScreenKit::Localize(remain, "_packs_left_today");
    sky::Button* info = ScreenKit::IconButton("BtnInfo", t, "Sprites/UI/BoxWheel/button_info", {74.0f, 74.0f},
                                              {-400.0f, 220.0f});
    info->onClick().AddListener(pack, [pack] { pack->_OnClick_DropRate(); });

    sky::Button* buy = UiStyle::CreateButton("BtnBuy", t, "", {330.0f, 120.0f}, {110.0f, -190.0f}, "green");
    auto* colour = buy->gameObject()->AddComponent<ButtonColorControl>();
    colour->imgBtn = buy->GetComponent<sky::Image>();
    pack->btnColor = colour;
    pack->btnBuy = buy;
    buy->onClick().AddListener(pack, [pack] { pack->_OnClick_Buy(); });
    if (id == 0) {
        pack->maxPerDay = 5;
        pack->Price = {ItemType::Coin, 3000};
        pack->dropRateData = CardTable(kCommonWeights, 1);
        sky::Transform* label = buy->transform()->Find("Label");
        // The price widget created next sits in the middle of the button, so the plain label has
        // to make room for it.
        if (label != nullptr) label->gameObject()->SetActive(false);
        pack->item = ItemCountShow::Create(buy->transform(), {110.0f, 100.0f}, {0.0f, 0.0f});
        sky::Text* note = sky::UiBuilder::CreateText("Details", t, "", 30, {520.0f, 120.0f}, {110.0f, 30.0f});
        note->SetColor(UiStyle::kInk);
        ScreenKit::Localize(note, "_card_pack_common_details");
    } else {
        pack->maxPerDay = 3;
        pack->dropRateData = CardTable(kPremiumWeights, 3);
        // Zero-based ids of the two cards with the largest premium weights, 18 and 22; Inito puts
        // their names into the details text.
        pack->idFighter1 = 5;
        pack->idFighter2 = 6;
        pack->paramColor = UiStyle::kGoldDeep;
        if (sky::Transform* label = buy->transform()->Find("Label")) ScreenKit::Localize(
            label->gameObject()->GetComponent<sky::Text>(), "_buy", true);
        sky::Text* fighters = sky::UiBuilder::CreateText("Fighters", t, "", 30, {520.0f, 90.0f}, {110.0f, 60.0f});
        fighters->SetColor(UiStyle::kInk);
        pack->paramFighter = ScreenKit::Localize(fighters, "_card_pack_premium_details");
        sky::Image* frame = sky::UiBuilder::CreateImage("Progress", t, UiStyle::kSteel, {520.0f, 44.0f},
                                                        {110.0f, -50.0f});
        sky::Image* fill = sky::UiBuilder::CreateImage("Fill", frame->transform(), UiStyle::kGold, {520.0f, 44.0f});
        // A filled image can be cut to a fraction of its width, which is what a progress display
        // needs; the frame behind it stays at full size.
        fill->SetType(sky::Image::Type::Filled);
        fill->SetFillMethod(sky::Image::FillMethod::Horizontal);
        auto* bar = frame->gameObject()->AddComponent<ProgressBar>();
        bar->img = fill;
        bar->txt = UiStyle::CreateTitle("Text", frame->transform(), "", 30, {300.0f, 44.0f}, {}, sky::Color::White());
        pack->progressBar = bar;
        sky::Text* bonus = sky::UiBuilder::CreateText("Bonus", t, "", 26, {560.0f, 44.0f}, {110.0f, -100.0f});
        bonus->SetColor(UiStyle::kInk);
        ScreenKit::Localize(bonus, "_card_pack_bonus");
    }
    return pack;
}

}  // namespace

// ---- offers ----

OfferGate::Taker& OfferGate::Current() {
    // One taker shared by the whole program, created empty on first use. It is handed out by
    // reference so that a store can assign itself.
    static Taker taker;
    return taker;
}

// Without a taker onResult is not called at all, so a caller must not wait for an answer. With
// one, the callback is handed over and may be answered after this returns.
void OfferGate::Take(Game::Data::IAP_Product product, std::function<void(bool)> onResult) {
    if (!Current()) {
        RVDebug::LogWarning("OfferGate: no store in this scene; the offer cannot be taken");
        return;
    }
    Current()(product, std::move(onResult));
}

// ---- card drop rates ----

PopupDropRateTransformCard* PopupDropRateTransformCard::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupDropRateTransformCard", parent, 18);
    auto* popup = screen.root->AddComponent<PopupDropRateTransformCard>();
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_drop_rate", {900.0f, 1100.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    for (int i = 0; i < kFighters; ++i) {
        // Rows go downwards in steps of 105: the first is at 330, the seventh at 330 - 630 = -300.
        popup->frames.emplace_back(
            FrameDropRate::Create(dialog.panel->transform(), {0.0f, 330.0f - 105.0f * static_cast<float>(i)}));
    }
    ScreenKit::FinishScreen(screen);
    return popup;
}

void PopupDropRateTransformCard::Show(const Game::Data::DropRateData& table) {
    // The popup keeps its own copy, and it is stored before the base class shows anything because
    // UpdateState reads it.
    data = table;
    BasePopup::Show();
}

void PopupDropRateTransformCard::UpdateState() {
    const int entries = static_cast<int>(data.Data().size());
    for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
        auto* frame = frames[static_cast<size_t>(i)].get();
        if (frame == nullptr) continue;
        // A frame with no entry behind it stays hidden rather than reading past the table.
        frame->gameObject()->SetActive(i < entries);
        if (i >= entries) continue;
        const auto& entry = data.Data()[static_cast<size_t>(i)];
        // The icon comes from the entry but the name comes from the row number, so the table must
        // list its cards in fighter order, as CardTable does.
        frame->Init(ItemIcon(entry.Type), 0.6f, data.GetPercent(i), true, 0, FighterName(i));
    }
}

// ---- pack ----

void FrameTransformerCardPack::Inito() {
    // Redraws the pack from the save: with maxPerDay 5 and two taken today it shows 3 left. Each
    // widget is checked before use, so a call made before Pack has attached them does no harm.
    // Without a save or its daily part the pack keeps its last look.
    auto* save = Game::Save::PlayerSave::Instance();
    const auto* daily = save != nullptr ? save->DAILY() : nullptr;
    if (daily == nullptr) return;
    int remain = 0;
    if (id == 0) {
        remain = maxPerDay - daily->TCP_CommomCount();
        if (auto* p = paramRemain.get()) p->SetParameter("VALUE", std::to_string(remain));
        if (auto* w = item.get()) w->Inito(Price);
    } else if (id == 1) {
        remain = maxPerDay - daily->TCP_PremiumCount();
        if (auto* p = paramRemain.get()) p->SetParameter("VALUE", std::to_string(remain));
        if (auto* bar = progressBar.get()) bar->Init(static_cast<float>(save->CardCount()), kPremiumCycle);
        if (auto* p = paramFighter.get()) {
            const std::string tag = "<color=#" + HexOf(paramColor) + ">";
            p->SetParameter("VALUE_1", tag + FighterName(idFighter1) + "</color>");
            p->SetParameter("VALUE_2", tag + FighterName(idFighter2) + "</color>");
        }
    } else {
        return;
    }
    CHeckIfOutOff(remain);
}

// Interactability and colour are set together so that a sold-out pack both looks and acts
// disabled; zero or a negative remainder counts as sold out.
void FrameTransformerCardPack::CHeckIfOutOff(int remain) {
    if (auto* b = btnBuy.get()) b->SetInteractable(remain > 0);
    if (auto* c = btnColor.get()) {
        c->SetType(remain > 0 ? Game::Data::ButtonColorType::Green : Game::Data::ButtonColorType::Gray);
    }
}

void FrameTransformerCardPack::_OnClick_Buy() {
    auto* save = Game::Save::PlayerSave::Instance();
    const auto* daily = save != nullptr ? save->DAILY() : nullptr;
    if (daily == nullptr) return;
    // A pack with nothing left today cannot be taken, however the press arrived.
    const int taken = id == 0 ? daily->TCP_CommomCount() : daily->TCP_PremiumCount();
    if (taken >= maxPerDay) return;
    // The payment callbacks go through this reference instead of a bare pointer, because an answer
    // can arrive late and the pack has to be looked up again at that moment.
    sky::Ref<FrameTransformerCardPack> self(this);
    if (id == 0) {
        save->Currency_Spend(
            SupportFunction::ToCurrency(Price.Type), Price.Value,
            [self] {
                if (auto* me = self.get()) me->OnCanBuyPack();
            },
            nullptr, Game::Save::CurrencyReason::BuyTransformPack);
    } else if (id == 1) {
        OfferGate::Take(iapName, [self](bool isSuccess) {
            if (auto* me = self.get()) me->OnCompleted_BuyPack(isSuccess);
        });
    }
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Button();
}

// The draw has to come first: it fills the items that the opening then shows.
void FrameTransformerCardPack::OnCanBuyPack() {
    GetRandomCard();
    ShowGetRandomCard();
}

void FrameTransformerCardPack::OnCompleted_BuyPack(bool isSuccess) {
    if (!isSuccess) return;
    GetRandomCard();
    // The opening follows the store's confirmation.
    ShowGetRandomCard();
}

// Makes a single draw, credits it and counts the pack against its own daily limit. Only a premium
// pack also advances the saved card count that leads to the bonus.
void FrameTransformerCardPack::GetRandomCard() {
    auto* save = Game::Save::PlayerSave::Instance();
    auto* daily = save != nullptr ? save->DAILY() : nullptr;
    if (daily == nullptr) return;
    const Game::Data::ItemValue card = dropRateData.GetRandomItem();
    save->EarnGift(card, false);
    // Replaces the previous result, so an earlier purchase is not shown again.
    items = {card};
    if (id == 1) {
        daily->SetTCP_PremiumCount(daily->TCP_PremiumCount() + 1);
        save->SetCardCount(save->CardCount() + 1);
    } else {
        daily->SetTCP_CommomCount(daily->TCP_CommomCount() + 1);
    }
    // The fifth premium pack brings the count from 4 to 5: it restarts at 0 and a bonus box joins
    // the drawn card, leaving two items to show. A roll below 7 gives bounsItem[0], any other roll
    // bounsItem[1].
    if (save->CardCount() >= kPremiumCycle) {
        save->SetCardCount(0);
        const int r = sky::Random::Gameplay().Range(0, 10);
        const ItemType bonus = r < 7 ? bounsItem[0] : bounsItem[1];
        save->EarnGift(bonus, 1);
        items.emplace_back(bonus, 1);
    }
}

// Only presents what GetRandomCard has already credited, so a missing opening popup costs the
// player nothing but the display. The flag is true when a bonus came along. Inito then refreshes
// the remaining count, the button and the progress, which the purchase has changed.
void FrameTransformerCardPack::ShowGetRandomCard() {
    auto* popups = PopupManager::Instance();
    if (auto* open = popups != nullptr ? dynamic_cast<PopupOpenBox*>(popups->GetPopup(PopupType::OpenBox)) : nullptr) {
        open->Show(items, OpenType::Card, items.size() > 1, 0);
    }
    Inito();
}

void FrameTransformerCardPack::_OnClick_DropRate() {
    if (auto* owner = popupTransformCard.get()) owner->ShowDropRate(dropRateData);
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Button();
}

// ---- screen ----

PopupTransformCard* PopupTransformCard::Create(sky::Transform* parent, PopupDropRateTransformCard* dropRate) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupTransformCard", parent, 12);
    auto* popup = screen.root->AddComponent<PopupTransformCard>();
    popup->type = PopupType::TransformCard;
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_cards", {1000.0f, 1400.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    popup->dropRate = dropRate;
    // Each pack is 560 high, so they cover 20 to 580 and -600 to -40, with a gap of 60 between
    // them.
    popup->packs.emplace_back(Pack(dialog.panel->transform(), popup, 0, {0.0f, 300.0f}));
    popup->packs.emplace_back(Pack(dialog.panel->transform(), popup, 1, {0.0f, -320.0f}));
    ScreenKit::FinishScreen(screen);
    return popup;
}

// Redraws both packs, since the counts in the save may have changed since the last showing.
void PopupTransformCard::UpdateState() {
    for (auto& p : packs) {
        if (auto* pack = p.get()) pack->Inito();
    }
}

void PopupTransformCard::ShowDropRate(const Game::Data::DropRateData& table) {
    if (auto* d = dropRate.get()) d->Show(table);
}

// The base class handles the close first; only then is the manager asked about bringing the home
// screen back.
void PopupTransformCard::_OnClick_Close() {
    BasePopup::_OnClick_Close();
    if (auto* popups = POPUP()) popups->ShowHomeWhenOff();
}

}  // namespace Game::UI::Popup
