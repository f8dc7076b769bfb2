/*
 * Shows the VIP levels as swipeable pages under a header, and lets the player claim the rewards of
 * the levels their points have reached. PopupVip::Init builds one FrameVip per level from the
 * VipData table; UpdateState then picks the page to open on and redraws everything from the save.
 * A page claims the next level itself and passes a higher one to PopupVip::ClaimAllVip, which pays
 * out all levels in between. Two numberings run side by side: currentVip is a page index from 0,
 * while levels with a page start at 1, so level = page + 1.
 */
#include "game/ui/popup/PopupVip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/audio/AudioManager.h"
#include "game/collection/RVDebug.h"
#include "game/save/PlayerSave.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"
#include "game/ui/popup/PopupManager.h"

namespace Game::UI {

using Game::Data::ItemValue;
using Game::Data::VipData;
using Game::Save::PlayerSave;

namespace {

constexpr sky::Vec2 kPageSize{940.0f, 1260.0f};

// A missing table and an empty one both come back as null, so callers need a single test; either
// case is logged on every call.
const VipData* Table() {
    const VipData* table = VipData::Asset.Value();
    if (table == nullptr || table->Count() == 0) {
        RVDebug::LogError(std::string("PopupVip: no VIP levels at ") + VipData::kPath);
        return nullptr;
    }
    return table;
}

// Without a save the player counts as level 0, which leaves every page unclaimed.
int PlayerVip() {
    const PlayerSave* save = PlayerSave::Instance();
    return save != nullptr ? save->Vip() : 0;
}

int PlayerPoints() {
    const PlayerSave* save = PlayerSave::Instance();
    return save != nullptr ? save->VipPoint() : 0;
}

// Six hex digits for a rich-text colour tag, without alpha. Channels are clamped before rounding,
// so each stays within two digits: 1.0 gives "FF" and 0.5 rounds from 127.5 to 128, "80".
std::string Hex(sky::Color c) {
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

}  // namespace

// ---- TextBenefitLocalize --------------------------------------------------------------------------

TextBenefitLocalize* TextBenefitLocalize::Create(sky::Transform* parent, sky::Vec2 size, sky::Vec2 position) {
    sky::Text* text = UiStyle::CreateTitle("Benefit", parent, "", 36, size, position, sky::Color::White());
    auto* line = text->gameObject()->AddComponent<TextBenefitLocalize>();
    line->txtSelf = ScreenKit::Localize(text, "");
    return line;
}

// Returns the bare number; the caller adds the percent sign. As a percentage 0.125 becomes "12.5"
// and 0.1 becomes "10"; as a plain value 3 stays "3".
std::string TextBenefitLocalize::FormatValue(float value, bool isPercent) {
    const double shown = isPercent ? static_cast<double>(value) * 100.0 : static_cast<double>(value);
    // The shortest plain form: whole numbers without a point, others with at most two decimals.
    char buf[32];
    // Rounding to two decimals first removes float noise: 0.1f times 100 is slightly above 10 and
    // would otherwise fail the whole-number test.
    const double rounded = std::round(shown * 100.0) / 100.0;
    if (std::fabs(rounded - std::round(rounded)) < 1e-9) {
        std::snprintf(buf, sizeof buf, "%.0f", rounded);
    } else {
        std::snprintf(buf, sizeof buf, "%.2f", rounded);
        // "12.50" is trimmed to "12.5". Whole numbers have taken the other branch, so a non-zero
        // decimal stops the loop before it reaches the point.
        std::string s = buf;
        while (!s.empty() && s.back() == '0') s.pop_back();
        return s;
    }
    return buf;
}

void TextBenefitLocalize::SetBenefitText(const std::string& term, float value, bool isPercent) {
    auto* loc = txtSelf.get();
    if (loc == nullptr) return;
    const std::string number = FormatValue(value, isPercent);
    // The percent sign goes inside the colour tag so that it is green like its number: 0.1 as a
    // percentage is shown as "10%".
    loc->SetParameter("VALUE", isPercent ? "<color=green>" + number + "%</color>" : "<color=green>" + number + "</color>");
    loc->SetTerm(term);
}

// ---- VipBadgeGlow ----------------------------------------------------------------------------------

void VipBadgeGlow::Update() { transform()->Rotate({0.0f, 0.0f, -degreesPerSecond * sky::Time::unscaledDeltaTime()}); }

// Prefers a registered template of that name and otherwise draws turning rays itself. The result
// is null when the level has no effect; a caller that changes levels must keep the returned object
// so it can destroy it later.
sky::GameObject* VipBadgeGlow::Create(const std::string& effect, sky::Transform* badge, int level) {
    if (effect.empty()) return nullptr;
    if (sky::Templates::Has(effect)) return sky::Instantiate(*sky::Templates::Get(effect), badge);
    // Higher levels turn faster and glow warmer.
    sky::Image* rays = sky::UiBuilder::CreateImage(effect, badge, sky::Color::White(), {300.0f, 300.0f});
    rays->SetRaycastTarget(false);
    rays->SetPreserveAspect(true);
    rays->SetSprite(UiStyle::OptionalSprite(level >= 6 ? "Sprites/UI/gifts/vip_glow_gold" : "Sprites/UI/gifts/vip_glow"));
    auto* glow = rays->gameObject()->AddComponent<VipBadgeGlow>();
    // Level 1 turns at 26 degrees a second, level 6 at 56. Update uses unscaled time, so the rays
    // keep turning while game time is slowed or stopped.
    glow->degreesPerSecond = 20.0f + 6.0f * static_cast<float>(level);
    // Drawn behind the badge it decorates.
    rays->transform()->SetAsFirstSibling();
    return rays->gameObject();
}

// ---- FrameVip ---------------------------------------------------------------------------------------

FrameVip* FrameVip::Create(sky::Transform* parent, sky::Vec2 size) {
    // Builds the page's widgets without any level data; Inito has to follow before the page means
    // anything.
    sky::RectTransform* rect = sky::UiBuilder::CreateRect("FrameVip", parent, size);
    auto* page = rect->gameObject()->AddComponent<FrameVip>();
    page->config = ItemCustomConfig::Default();
    sky::Transform* t = rect->transform();
    sky::Image* back = UiStyle::CreatePanel("Back", t, {size.x - 40.0f, size.y - 20.0f}, {0.0f, 0.0f}, UiStyle::kSteel);
    back->SetRaycastTarget(false);

    // The badge gets a holder of its own because the glow is added to that holder and moved to the
    // first place, behind the image. As a child of the image it would be drawn over it.
    sky::RectTransform* badgeHolder = sky::UiBuilder::CreateRect("Badge", t, {220.0f, 220.0f}, {-260.0f, 470.0f});
    sky::Image* badge = sky::UiBuilder::CreateImage("ImgVip", badgeHolder->transform(), sky::Color::White(), {200.0f, 200.0f});
    badge->SetPreserveAspect(true);
    badge->SetRaycastTarget(false);
    page->imgVip = badge;
    page->txtName = UiStyle::CreateTitle("Name", t, "", 72, {420.0f, 100.0f}, {110.0f, 520.0f}, UiStyle::kGold);

    sky::Image* fill = UiStyle::CreateLoadingBar(t, {460.0f, 62.0f}, {110.0f, 420.0f});
    // CreateLoadingBar returns the inner fill, so the bar's frame is reached through its parent;
    // the component and the points text go there.
    auto* bar = fill->transform()->parent()->gameObject()->AddComponent<ProgressBar>();
    bar->img = fill;
    bar->txt = UiStyle::CreateTitle("Points", fill->transform()->parent(), "", 32, {440.0f, 50.0f}, {0.0f, 2.0f},
                                    sky::Color::White());
    page->progressBar = bar;

    sky::Image* rewardsBand = UiStyle::CreatePanel("RewardsBand", t, {820.0f, 64.0f}, {0.0f, 300.0f}, UiStyle::kGemDeep);
    rewardsBand->SetRaycastTarget(false);
    ScreenKit::LocTitle("Label", rewardsBand->transform(), "_vip_rewards", 38, {800.0f, 60.0f}, {}, sky::Color::White(), true);
    page->rewardParent = sky::UiBuilder::CreateRect("Rewards", t, {820.0f, 190.0f}, {0.0f, 170.0f})->transform();

    sky::Image* benefitsBand = UiStyle::CreatePanel("BenefitsBand", t, {820.0f, 64.0f}, {0.0f, 30.0f}, UiStyle::kGemDeep);
    benefitsBand->SetRaycastTarget(false);
    ScreenKit::LocTitle("Label", benefitsBand->transform(), "_vip_benefits", 38, {800.0f, 60.0f}, {}, sky::Color::White(), true);
    page->benefitParent = sky::UiBuilder::CreateRect("Benefits", t, {820.0f, 480.0f}, {0.0f, -240.0f})->transform();

    sky::Button* claim = UiStyle::CreateButton("BtnClaim", t, "", {400.0f, 124.0f}, {0.0f, -530.0f}, "green");
    // If the button has no label, locClaim stays unset, which UpdateState allows for.
    if (sky::Transform* label = claim->transform()->Find("Label")) {
        page->locClaim = ScreenKit::Localize(label->gameObject()->GetComponent<sky::Text>(), "Claim", true);
    }
    auto* colour = claim->gameObject()->AddComponent<ButtonColorControl>();
    colour->imgBtn = claim->GetComponent<sky::Image>();
    page->btnColor = colour;
    page->btnClaim = claim;
    claim->onClick().AddListener(page, [page] { page->_OnClick(); });

    // Both notes share one place and start hidden. UpdateState addresses them by position, 0 for
    // claimed and 1 for locked, so this order must be kept.
    const char* noteTerms[2] = {"_vip_note_claimed", "_vip_note_locked"};
    for (const char* term : noteTerms) {
        sky::Text* note = ScreenKit::LocTitle("Note", t, term, 32, {820.0f, 50.0f}, {0.0f, -440.0f}, UiStyle::kGemLight);
        note->gameObject()->SetActive(false);
        page->notes.emplace_back(note->gameObject());
    }
    return page;
}

// Fills the page for one level. Each call adds new reward widgets, benefit lines and a glow
// without removing old ones, so it is meant to run once per page; later changes go through
// UpdateState.
void FrameVip::Inito(const Game::Data::VipInfo& info, Game::UI::Popup::PopupVip* popup) {
    popupVip = popup;
    id = info.Id;
    vipPointRequire = info.VipPointRequire;
    items = info.Items;
    if (auto* badge = imgVip.get()) {
        badge->SetSprite(UiStyle::OptionalSprite(info.Icon));
        VipBadgeGlow::Create(info.ParticleEffect, badge->transform()->parent(), info.Id);
    }
    if (auto* name = txtName.get()) name->SetText("VIP " + std::to_string(id));
    if (sky::Transform* rewards = rewardParent.get()) {
        const int n = static_cast<int>(items.size());
        for (int j = 0; j < n; ++j) {
            const ItemValue& reward = items[static_cast<size_t>(j)];
            // Centres the row around 0 with 230 between widgets: three rewards sit at -230, 0 and
            // 230, two at -115 and 115.
            const float x = (static_cast<float>(j) - static_cast<float>(n - 1) * 0.5f) * 230.0f;
            auto* widget = ItemCountShow::Create(rewards, {170.0f, 180.0f}, {x, 0.0f});
            ItemCustom custom = config.Get(reward.Type);
            // The configured look counts only if it belongs to this very reward type; otherwise
            // the reward gets the default look rather than another item's scale and colour.
            if (custom.Type != reward.Type) {
            custom = ItemCustom();
            custom.Type = reward.Type;
        }
            widget->Inito(reward);
            // Scale, colour and currency sprite are applied after the widget has been given its
            // reward, so the custom look has the last word.
            widget->SetScale(custom.Scale);
            widget->SetColor(custom.Color);
            if (custom.CurrencyType != Game::Data::CurrencyUIType::None) widget->SetSpriteCurrency(custom.CurrencyType);
        }
    }
    if (sky::Transform* benefits = benefitParent.get()) {
        const VipData* table = Table();
        const int n = static_cast<int>(info.Benefits.size());
        for (int j = 0; j < n; ++j) {
            const Game::Data::VipBenefit& b = info.Benefits[static_cast<size_t>(j)];
            // Lines are 50 high and 53 apart, starting at 215, so the first one touches the top of
            // the 480-high area; nine lines end at -234, just inside its bottom edge at -240.
            auto* line = TextBenefitLocalize::Create(benefits, {800.0f, 50.0f}, {0.0f, 215.0f - 53.0f * j});
            line->SetBenefitText(table != nullptr ? table->GetBenefitTerm(b.Type) : std::string(), b.Value, b.IsPercent);
        }
    }
    UpdateState();
}

// Puts the page into one of three states: claimed, claimable or locked. Only the claimable one has
// an active green button and no note. The points shown are capped at the requirement, so 150
// points on a level that needs 100 read as a full bar.
void FrameVip::UpdateState() {
    const int points = PlayerPoints();
    if (auto* bar = progressBar.get()) bar->Init(static_cast<float>(std::min(points, vipPointRequire)), static_cast<float>(vipPointRequire));
    auto note = [this](size_t i, bool shown) {
        if (i < notes.size()) {
            if (auto* n = notes[i].get()) n->SetActive(shown);
        }
    };
    const bool claimed = PlayerVip() >= id;
    // The points must exceed the requirement: with 100 required, 100 points leave the level locked
    // and 101 open it. _OnClick and PointsStillNeeded follow the same rule and have to change with
    // it.
    const bool reachable = !claimed && vipPointRequire < points;
    if (auto* label = locClaim.get()) label->SetTerm(claimed ? "Claimed" : "Claim");
    if (auto* colour = btnColor.get()) colour->SetType(reachable ? Game::Data::ButtonColorType::Green : Game::Data::ButtonColorType::Gray);
    if (auto* button = btnClaim.get()) button->SetInteractable(reachable);
    note(0, claimed);
    note(1, !claimed && !reachable);
}

// Checks the save again instead of relying on the button's last drawn state. With VIP 2 held, a
// press on page VIP 3 is settled here, while one on VIP 5 goes to the popup to claim 3, 4 and 5
// together.
void FrameVip::_OnClick() {
    auto* popup = popupVip.get();
    PlayerSave* save = PlayerSave::Instance();
    if (save == nullptr) return;
    if (popup != nullptr) popup->SoundWhenClick();
    // Only a level not yet held whose points are there can be claimed.
    if (save->Vip() >= id || !(vipPointRequire < save->VipPoint())) {
        RVDebug::LogWarning("FrameVip: VIP " + std::to_string(id) + " cannot be claimed now");
        return;
    }
    // Going up one level turns just this page to claimed, so it redraws itself and leaves the
    // header to onClaim.
    if (id == save->Vip() + 1) {
        save->Vip_Upgrade();
        save->EarnGifts(items, true);
        if (onClaim) onClaim();
        UpdateState();
    } else if (popup != nullptr) {
        popup->ClaimAllVip(id);
    }
}

// ---- FrameMyVip -------------------------------------------------------------------------------------

FrameMyVip* FrameMyVip::Create(sky::Transform* parent, sky::Vec2 position) {
    sky::Image* panel = UiStyle::CreatePanel("FrameMyVip", parent, {920.0f, 220.0f}, position, UiStyle::kGemDeep);
    panel->SetRaycastTarget(false);
    auto* header = panel->gameObject()->AddComponent<FrameMyVip>();
    header->txtVipColor = UiStyle::kGold;
    sky::Transform* t = panel->transform();
    sky::RectTransform* badgeHolder = sky::UiBuilder::CreateRect("Badge", t, {170.0f, 170.0f}, {-360.0f, 0.0f});
    sky::Image* badge = sky::UiBuilder::CreateImage("ImgVip", badgeHolder->transform(), sky::Color::White(), {160.0f, 160.0f});
    badge->SetPreserveAspect(true);
    badge->SetRaycastTarget(false);
    header->imgVip = badge;
    sky::Text* current = ScreenKit::LocTitle("CurrentVip", t, "_vip_current", 50, {560.0f, 70.0f}, {-20.0f, 50.0f},
                                             sky::Color::White());
    header->paramCurrentVip = current->gameObject()->GetComponent<sky::LocalizedText>();
    // Both lines about the next goal hang under one object, so ReCheck can hide them with a single
    // switch.
    sky::RectTransform* need = sky::UiBuilder::CreateRect("NeedMoreVP", t, {600.0f, 60.0f}, {-20.0f, -40.0f});
    sky::Text* needText = ScreenKit::LocTitle("Need", need->transform(), "_vip_need", 34, {600.0f, 50.0f}, {0.0f, 0.0f},
                                              sky::Color::White());
    header->paramNeed = needText->gameObject()->GetComponent<sky::LocalizedText>();
    sky::Text* vipText = ScreenKit::LocTitle("Vip", need->transform(), "_vip_target", 34, {600.0f, 50.0f}, {0.0f, -46.0f},
                                             sky::Color::White());
    header->paramVip = vipText->gameObject()->GetComponent<sky::LocalizedText>();
    header->objNeedMoreVP = need->gameObject();
    sky::Button* shop = ScreenKit::IconButton("BtnShop", t, "Sprites/UI/button_shop", {150.0f, 150.0f}, {370.0f, 0.0f});
    shop->onClick().AddListener(header, [header] { header->_OnClick_Shop(); });
    return header;
}

// The extra point matches the strict comparison used for claiming: with 100 required and 40 held
// the answer is 61, and it reaches 0 at 101. Without a table it is 0.
int FrameMyVip::PointsStillNeeded(int level) {
    const VipData* table = Table();
    if (table == nullptr) return 0;
    return std::max(0, table->GetVipPointRequire(level) + 1 - PlayerPoints());
}

// Two levels meet here: the badge and the current-level text show what the player holds, while the
// parameter is the level of the page in view, which the "still needed" lines describe.
void FrameMyVip::ReCheck(int level) {
    const VipData* table = Table();
    const int vip = PlayerVip();
    if (auto* badge = imgVip.get()) {
        if (table != nullptr) badge->SetSprite(UiStyle::OptionalSprite(table->GetIcon(vip)));
        // The old glow goes before a new one is made, or each check would stack another on the
        // badge. The reference is cleared as well, because the new level may have no effect.
        if (auto* old = currentVipEffect.get()) sky::GameObject::Destroy(old);
        currentVipEffect = nullptr;
        const auto* info = table != nullptr ? table->GetInfo(vip) : nullptr;
        if (info != nullptr) {
            if (sky::GameObject* effect = VipBadgeGlow::Create(info->ParticleEffect, badge->transform()->parent(), vip)) {
                currentVipEffect = effect;
            }
        }
    }
    if (auto* p = paramCurrentVip.get()) p->SetParameter("VALUE", std::to_string(vip));
    const bool reached = table != nullptr && table->IsPassThisVip(level);
    if (auto* group = objNeedMoreVP.get()) group->SetActive(!reached);
    const std::string hex = Hex(txtVipColor);
    if (auto* p = paramNeed.get()) {
        p->SetParameter("VALUE", "<color=#" + hex + ">" + std::to_string(PointsStillNeeded(level)) + "</color>");
    }
    if (auto* p = paramVip.get()) p->SetParameter("VALUE", "<color=#" + hex + ">VIP " + std::to_string(level) + "</color>");
}

void FrameMyVip::_OnClick_Shop() {
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Button();
    // The VIP screen is hidden only when the shop did open; otherwise the player stays where they
    // are.
    if (ScreenKit::OpenShop(-1)) {
        if (auto* popups = Game::UI::Popup::PopupManager::Instance()) popups->Hide(Game::UI::Popup::PopupType::Vip);
    }
}

}  // namespace Game::UI

namespace Game::UI::Popup {

using Game::Data::ItemValue;
using Game::Data::VipData;

// Sets up the header, the scroll view and the arrows; the level pages are added later by Init.
PopupVip* PopupVip::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupVip", parent, 20);
    auto* popup = screen.root->AddComponent<PopupVip>();
    popup->type = PopupType::Vip;
    ScreenKit::Dialog dialog =
        ScreenKit::CreateDialog(screen.content->transform(), "_vip_title", {1020.0f, 1760.0f}, {0.0f, -30.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();
    popup->myVip = Game::UI::FrameMyVip::Create(panel, {0.0f, 640.0f});

    sky::ScrollRect* view = sky::UiBuilder::CreateScrollView("Pages", panel, Game::UI::kPageSize, {0.0f, -110.0f}, false);
    popup->frameVipParent = view->content()->transform();
    auto* snap = view->gameObject()->AddComponent<sky::HorizontalScrollSnap>();
    // Swiping changes the page without the arrow buttons, so this event keeps currentVip and the
    // header in step with the view.
    snap->onPageChanged().AddListener(popup, [popup](int page) { popup->_OnValueChanged(page); });
    popup->scrollSnap = snap;

    sky::Button* prev = ScreenKit::IconButton("BtnPrev", panel, "Sprites/UI/button_next", {110.0f, 110.0f}, {-455.0f, 380.0f});
    // The same arrow picture serves both sides; a negative x scale mirrors it to point left.
    prev->transform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    prev->onClick().AddListener(popup, [popup] { popup->_OnClick_Prev(); });
    sky::Button* next = ScreenKit::IconButton("BtnNext", panel, "Sprites/UI/button_next", {110.0f, 110.0f}, {455.0f, 380.0f});
    next->onClick().AddListener(popup, [popup] { popup->_OnClick_Next(); });
    ScreenKit::FinishScreen(screen);
    return popup;
}

// Entry 0 of the table gets no page, so a table of 11 entries gives 10 pages and page 0 is level
// 1. Claiming mixes page positions with VipInfo ids, so each entry's Id has to equal its index in
// the table.
void PopupVip::Init() {
    const VipData* table = Game::UI::Table();
    sky::Transform* parent = frameVipParent.get();
    if (table != nullptr && parent != nullptr) {
        for (int level = 1; level < table->Count(); ++level) {
            auto* page = Game::UI::FrameVip::Create(parent, Game::UI::kPageSize);
            page->Inito(table->listInfo[static_cast<size_t>(level)], this);
            sky::Ref<PopupVip> self(this);
            page->onClaim = [self] {
                if (auto* popup = self.get()) popup->UpdateMyVip();
            };
            frameVips.emplace_back(page);
        }
    }
    // The pages are laid out once all of them are in the view, since the layout has to take in the
    // full set.
    if (auto* snap = scrollSnap.get()) snap->DistributePages();
    BasePopup::Init();
}

void PopupVip::UpdateState() {
    const VipData* table = Game::UI::Table();
    const auto* save = SAVE();
    // Starts from the page of the level held and moves one further when the next can be claimed.
    // With VIP 3 that is page 2, or page 3 if an upgrade is ready; with VIP 0 the -1 is lifted to
    // page 0.
    currentVip = (save != nullptr ? save->Vip() : 0) - 1;
    if (table != nullptr && table->IsCanUpgrade()) ++currentVip;
    // The inner max keeps the upper bound from dropping to -1 when there are no pages, since
    // std::clamp requires the bounds to be in order.
    currentVip = std::clamp(currentVip, 0, std::max(0, PageCount() - 1));
    GoToPage();
    for (auto& ref : frameVips) {
        if (auto* page = ref.get()) page->UpdateState();
    }
    // Called directly so that the header is right even if the view was already on this page and
    // reports no change.
    UpdateMyVip();
}

void PopupVip::GoToPage() {
    if (auto* snap = scrollSnap.get()) {
        // Before its first frame the view still starts on its starting page.
        snap->SetStartingScreen(currentVip);
        snap->GoToScreen(currentVip);
    }
}

void PopupVip::_OnClick_Close() {
    BasePopup::_OnClick_Close();
    if (auto* popups = POPUP()) popups->ShowHomeWhenOff();
}

void PopupVip::_OnClick_Next() {
    SoundWhenClick();
    // The last page is the highest level the table has.
    if (currentVip >= PageCount() - 1) return;
    // The index moves before the view does, so the header already describes the new page while the
    // view is still scrolling to it.
    ++currentVip;
    UpdateMyVip();
    GoToPage();
}

void PopupVip::_OnClick_Prev() {
    SoundWhenClick();
    if (currentVip <= 0) return;
    --currentVip;
    UpdateMyVip();
    GoToPage();
}

// Takes over the page the view has reached and ignores positions that have no page. It doesn't
// call GoToPage, which would steer the view again in answer to its own event.
void PopupVip::_OnValueChanged(int page) {
    if (page < 0 || page >= PageCount()) return;
    currentVip = page;
    UpdateMyVip();
}

void PopupVip::UpdateMyVip() {
    if (auto* header = myVip.get()) header->ReCheck(currentVip + 1);
}

// Claims every level above the current one up to targetId. The rewards must be gathered before the
// level is raised, because the old level marks where the range begins. The caller has to check the
// points; FrameVip::_OnClick does so.
void PopupVip::ClaimAllVip(int targetId) {
    auto* save = SAVE();
    if (save == nullptr) return;
    const std::vector<ItemValue> rewards = GetAllItems(save->Vip(), targetId);
    save->Vip_SetValue(targetId);
    save->EarnGifts(rewards, true);
    UpdateState();
}

// Works on page indexes with start included and end left out. Going from VIP 2 to 5 reads pages 2,
// 3 and 4, which are levels 3, 4 and 5. The same item from several levels is added into one entry,
// so 100 and 200 coins become 300, in order of first appearance. An empty range gives an empty
// list.
std::vector<ItemValue> PopupVip::GetAllItems(int start, int end) const {
    std::vector<ItemValue> merged;
    for (int page = std::max(0, start); page < end && page < PageCount(); ++page) {
        const auto* frame = frameVips[static_cast<size_t>(page)].get();
        if (frame == nullptr) continue;
        for (const ItemValue& item : frame->Items()) {
            auto same = std::find_if(merged.begin(), merged.end(), [&](const ItemValue& m) { return m.Type == item.Type; });
            if (same != merged.end()) {
                same->Value += item.Value;
            } else {
                merged.push_back(item);
            }
        }
    }
    return merged;
}

}  // namespace Game::UI::Popup
