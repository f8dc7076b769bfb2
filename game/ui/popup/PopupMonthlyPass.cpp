/*
 * Builds one dialog with two panels in the same place, one to buy a pass and one to claim the
 * day's reward, and shows the one that fits the save. Create builds the widgets and copies the
 * pass data, Init fills the reward slots from that copy, and UpdateState picks the panel and
 * refreshes it. Buying and claiming go through the pass data's OnBuy and OnDaily, after which the
 * display is read from the save again; the popup keeps no claimed flag of its own.
 */
#include "game/ui/popup/PopupMonthlyPass.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/collection/RVDebug.h"
#include "game/save/PlayerSave.h"
#include "game/save/TimeSystem.h"
#include "game/ui/OfferStore.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"
#include "game/ui/Widgets.h"

namespace Game::UI::Popup {

using Game::Data::ItemType;
using Tovrin::Collection::ValueStyle;

namespace {

// Used both as the multiplier for the total row and as the length in the day count, so the two
// stay in step.
constexpr int kPassDays = 30;

// Appends three slots to out at x = -240, 0 and 240. Each of the three reward lists is filled by
// one call, which gives them equal lengths; Init relies on that when it uses one index for all.
void Row(sky::Transform* parent, const std::string& name, float y, std::vector<sky::Ref<Game::UI::ItemCountShow>>& out) {
    sky::RectTransform* row = sky::UiBuilder::CreateRect(name, parent, {760.0f, 170.0f}, {0.0f, y});
    for (int i = 0; i < 3; ++i) {
        out.emplace_back(Game::UI::ItemCountShow::Create(row->transform(), {180.0f, 160.0f}, {(i - 1) * 240.0f, 0.0f}));
    }
}

}  // namespace

PopupMonthlyPass* PopupMonthlyPass::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupMonthlyPass", parent, 25);
    auto* popup = screen.root->AddComponent<PopupMonthlyPass>();
    popup->type = PopupType::MonthlyPass;
    if (const auto* pass = sky::Resources::Load<Game::Data::MonthlyPassData>(Game::Data::MonthlyPassData::kPath)) {
        // The asset is copied, so the popup reads its own data afterwards. On failure data keeps
        // its defaults and building goes on.
        popup->data = *pass;
    } else {
        RVDebug::LogWarning("PopupMonthlyPass: the pass data did not load; the pass sells nothing");
    }
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_monthly_pass", {900.0f, 1240.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();

    // Buying: what the pass gives at once, every day and over its 30 days.
    sky::RectTransform* buy = sky::UiBuilder::CreateRect("Buy", panel, {900.0f, 1100.0f}, {0.0f, -60.0f});
    popup->objBuy = buy->gameObject();
    sky::Text* benefit = UiStyle::CreateTitle("Benefit", buy->transform(), "", 38, {820.0f, 110.0f}, {0.0f, 420.0f},
                                              sky::Color::White());
    popup->paramBenefit = ScreenKit::Localize(benefit, "_monthly_benefit");
    popup->itemBuy = Game::UI::ItemCountShow::Create(buy->transform(), {220.0f, 190.0f}, {0.0f, 250.0f});
    ScreenKit::LocTitle("DailyLabel", buy->transform(), "_monthly_daily", 36, {820.0f, 56.0f}, {0.0f, 120.0f},
                        UiStyle::kGoldLight, true);
    Row(buy->transform(), "Daily", 20.0f, popup->dayItems);
    ScreenKit::LocTitle("TotalLabel", buy->transform(), "_monthly_total", 36, {820.0f, 56.0f}, {0.0f, -110.0f},
                        UiStyle::kGoldLight, true);
    Row(buy->transform(), "Total", -210.0f, popup->totalItems);
    sky::Button* btnBuy = ScreenKit::LocButton("BtnBuy", buy->transform(), "_buy", {360.0f, 110.0f}, {0.0f, -420.0f},
                                               "green");
    btnBuy->onClick().AddListener(popup, [popup] { popup->_OnClick_Buy(); });

    // Claiming: the day of the pass and today's reward.
    sky::RectTransform* claim = sky::UiBuilder::CreateRect("Claim", panel, {900.0f, 1100.0f}, {0.0f, -60.0f});
    popup->objClaim = claim->gameObject();
    ScreenKit::LocTitle("DayLabel", claim->transform(), "_monthly_day", 40, {820.0f, 60.0f}, {0.0f, 380.0f},
                        sky::Color::White(), true);
    popup->txtDayLeft = UiStyle::CreateTitle("DayLeft", claim->transform(), "1/30", 90, {600.0f, 120.0f}, {0.0f, 270.0f},
                                             UiStyle::kGold);
    Row(claim->transform(), "Today", 40.0f, popup->dayClaimItems);
    sky::Image* glow = sky::UiBuilder::CreateImage("Effect", claim->transform(), {1.0f, 0.79f, 0.24f, 0.35f},
                                                   {420.0f, 150.0f}, {0.0f, -300.0f});
    // The glow is larger than the claim button and centred on the same point, so it must not take
    // the button's touches.
    glow->SetRaycastTarget(false);
    popup->objEffect = glow->gameObject();
    sky::Button* btnClaim = ScreenKit::LocButton("BtnClaim", claim->transform(), "_claim", {360.0f, 110.0f},
                                                 {0.0f, -300.0f}, "green");
    btnClaim->onClick().AddListener(popup, [popup] { popup->_OnClick_Claim(); });
    popup->btnClaim = btnClaim;
    // Needs the button's child to be called Label; without it locClaim stays empty and the caption
    // no longer changes on claiming.
    if (sky::Transform* label = btnClaim->transform()->Find("Label")) {
        popup->locClaim = label->gameObject()->GetComponent<sky::LocalizedText>();
    }
    auto* colour = btnClaim->gameObject()->AddComponent<Game::UI::ButtonColorControl>();
    colour->imgBtn = btnClaim->gameObject()->GetComponent<sky::Image>();
    popup->btnColor = colour;
    ScreenKit::FinishScreen(screen);
    return popup;
}

void PopupMonthlyPass::Init() {
    // Both bounds matter: rewards past the third have no slot and are not shown, and slots past
    // the data are left to the loop below.
    for (size_t j = 0; j < data.DayReward.size() && j < dayItems.size(); ++j) {
        const Game::Data::ItemValue& item = data.DayReward[j];
        const bool gem = item.Type == ItemType::Gem;
        auto show = [&](Game::UI::ItemCountShow* w, int amount) {
            if (w == nullptr) return;
            w->SetValueStyle(ValueStyle::Plus);
            w->Inito(item.Type, amount);
            if (gem) w->SetSpriteCurrency(Game::Data::CurrencyUIType::Gem2);
        };
        show(dayItems[j].get(), item.Value);
        show(dayClaimItems[j].get(), item.Value);
        // A daily 50 shows as 50 * 30 = 1500 in the total row.
        show(totalItems[j].get(), item.Value * kPassDays);
    }
    // Rows the data leaves empty stay hidden.
    for (size_t j = data.DayReward.size(); j < dayItems.size(); ++j) {
        // With two daily rewards only j = 2 runs, hiding the third slot in all three lists.
        for (auto* list : {&dayItems, &dayClaimItems, &totalItems}) {
            if (auto* w = (*list)[j].get()) w->gameObject()->SetActive(false);
        }
    }
    if (auto* w = itemBuy.get()) {
        w->SetValueStyle(ValueStyle::Plus);
        w->Inito(data.BuyReward);
        w->SetSpriteCurrency(Game::Data::CurrencyUIType::Gem2);
    }
    BasePopup::Init();
}

// Counts back from the end: the saved date is read as the moment the pass runs out. With 29.6 days
// left floor gives 29 and the day is 1; with 0.4 left it gives 0 and the day is 30. Without a save
// the result is 0.
int PopupMonthlyPass::DayOfPass() const {
    const auto* save = SAVE();
    if (save == nullptr) return 0;
    const double daysLeft = (save->MonthlyPassDateBuy() - Tovrin::Collection::TimeSystem::Now()).TotalDays();
    return kPassDays - static_cast<int>(std::floor(daysLeft));
}

void PopupMonthlyPass::UpdateState() {
    const auto* save = SAVE();
    // A missing save counts as no pass, so the buy panel is shown.
    const bool active = save != nullptr && save->HasMonthlyPass();
    if (auto* o = objBuy.get()) o->SetActive(!active);
    if (auto* o = objClaim.get()) o->SetActive(active);
    if (active) {
        if (auto* t = txtDayLeft.get()) t->SetText(std::to_string(DayOfPass()) + "/" + std::to_string(kPassDays));
        UpdateClaimButton();
    } else if (auto* p = paramBenefit.get()) {
        p->SetParameter("VALUE", "200%");
    }
}

// No save counts as claimed, so the button is gray and disabled rather than offering a claim that
// would do nothing. Glow, colour, caption and interactivity all follow this one flag.
void PopupMonthlyPass::UpdateClaimButton() {
    const auto* save = SAVE();
    const bool claimed = save == nullptr || save->IsClaimedMonthlyPass();
    if (auto* o = objEffect.get()) o->SetActive(!claimed);
    if (auto* c = btnColor.get()) c->SetType(claimed ? Game::Data::ButtonColorType::Gray : Game::Data::ButtonColorType::Green);
    if (auto* l = locClaim.get()) l->SetTerm(claimed ? "_claimed" : "_claim");
    if (auto* b = btnClaim.get()) b->SetInteractable(!claimed);
}

void PopupMonthlyPass::_OnClick_Buy() {
    SoundWhenClick();
    sky::Ref<PopupMonthlyPass> self(this);
    // The callback holds its own copy of the pass data, so OnBuy runs even if the popup is gone by
    // then; only the redraw depends on the popup and checks the reference first.
    const Game::Data::MonthlyPassData pass = data;
    Game::UI::OfferStore::Take(data.IapName, [self, pass] {
        pass.OnBuy();  // extends a running pass from its end
        if (auto* popup = self.get()) popup->UpdateState();
    });
}

void PopupMonthlyPass::_OnClick_Claim() {
    SoundWhenClick();
    const auto* save = SAVE();
    // One claim a day while the pass runs, whatever reaches the button.
    if (save == nullptr || !save->HasMonthlyPass() || save->IsClaimedMonthlyPass()) return;
    data.OnDaily();
    // Comes after OnDaily because the button reads the claimed state from the save.
    UpdateClaimButton();
}

}  // namespace Game::UI::Popup
