/*
 * Builds and runs the hangar screen, where a fighter is picked, unlocked, upgraded and given a
 * transformer, and the outfit dialog opened from it. The save holds ownership, levels and wallet,
 * so the widgets read it afresh on a redraw and keep little beyond the chosen fighter id. A pick
 * travels from a strip toggle through its callback to the hangar's Change, which sets the name and
 * preview and then redraws both tabs. Purchases check their conditions first, change the save in
 * the success callback and redraw last. The two popups hold references to each other, so a change
 * of outfit also refreshes the hangar's preview and combat power.
 */
#include "game/ui/popup/PopupFighter.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/loc/Localization.h"
#include "engine/loc/LocalizedText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/AudioManager.h"
#include "game/collection/BasicToggleGroup.h"
#include "game/collection/RVDebug.h"
#include "game/collection/SupportFunction.h"
#include "game/collection/TutorialControl.h"
#include "game/core/MGameManager.h"
#include "game/core/QuestControl.h"
#include "game/data/FighterAnimationConfig.h"
#include "game/data/FighterData.h"
#include "game/data/VipData.h"
#include "game/save/PlayerSave.h"
#include "game/services/QZ_Control.h"
#include "game/ui/EquipmentTutorial.h"
#include "game/ui/OfferStore.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"
#include "game/ui/Widgets.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupMessage.h"

namespace Game::UI {

using Game::Data::ButtonColorType;
using Game::Data::CurrencyType;
using Game::Data::FighterInfo;
using Game::Data::FighterType;

namespace {

// A reference that is unset or whose object is gone is skipped, so callers can switch optional
// parts without testing them first.
void SetShown(sky::Ref<sky::GameObject>& ref, bool shown) {
    if (sky::GameObject* obj = ref.get()) obj->SetActive(shown);
}

// Null while no fighter table is available; the helpers and methods that use it fall back to a
// default or to an empty result.
const Game::Data::FighterData* Fighters() { return Game::Data::FighterData::Asset.Value(); }

// The skin names of a fighter's plain look and of its outfit.
std::string SkinName(int id, bool outfit) {
    // Ids count from 0 while asset names count from 1, so fighter 0 reads the config named
    // Fighter1.
    const auto* config = sky::Resources::Load<Game::Data::FighterAnimationConfig>("Data/FighterAnimation/Fighter" +
                                                                                  std::to_string(id + 1));
    // The fallback names are shifted against the config fields: in a config Skin1 is the plain
    // look and Skin2 the outfit, but without one the plain look is "default" and the outfit is the
    // skin called "Skin1".
    if (config == nullptr) return outfit ? "Skin1" : "default";
    return outfit ? config->Skin2 : config->Skin1;
}

// Gives the skeleton's name relative to the animation folder. The table's own asset wins when it
// is filled in; otherwise the name is built from the id, so id 2 falls back to
// "Anim/Fighter/Fighter3".
std::string SkeletonName(int id) {
    const auto* data = Fighters();
    const auto* info = data != nullptr ? data->GetFighterById(id) : nullptr;
    std::string asset = info != nullptr && !info->SkeletonAsset.empty() ? info->SkeletonAsset
                                                                       : "Anim/Fighter/Fighter" + std::to_string(id + 1);
    // rfind with start 0 tests the prefix alone, and 5 is the length of "Anim/", so
    // "Anim/Fighter/Fighter3" becomes "Fighter/Fighter3". A name without the prefix passes through
    // unchanged.
    if (asset.rfind("Anim/", 0) == 0) asset = asset.substr(5);
    return asset;
}

}  // namespace

// ---- UpgradeProgress ----------------------------------------------------------------------------

void UpgradeProgress::Init(int currentValue, int maxValue) {
    current = currentValue;
    max = maxValue;
    Redraw();
}

// Keeps the maximum from the last Init, so Init has to come first for the bar and the text to mean
// anything.
void UpgradeProgress::UpdateLevel(int newLevel) {
    current = newLevel;
    Redraw();
}

// The text shows the raw numbers while the bar is clamped, so a value above the maximum reads as
// it is but never draws past the frame. With fullWidth 368, 3 of 12 gives a share of 0.25 and a
// fill 92 wide. A maximum of 0 or less gives an empty bar instead of a division by zero.
void UpgradeProgress::Redraw() {
    if (auto* t = txtProgress.get()) t->SetText(std::to_string(current) + "/" + std::to_string(max));
    if (auto* f = fill.get()) {
        // The bar grows from its left end.
        const float share = max > 0 ? std::clamp(static_cast<float>(current) / static_cast<float>(max), 0.0f, 1.0f) : 0.0f;
        sky::RectTransform* rect = f->rectTransform();
        rect->SetSizeDelta({fullWidth * share, rect->sizeDelta().y});
        // An empty bar is switched off altogether, not drawn at zero width.
        f->gameObject()->SetActive(share > 0.0f);
    }
}

// ---- FrameFighterUpgrade ------------------------------------------------------------------------

const FighterInfo* FrameFighterUpgrade::Info() const {
    const auto* data = Fighters();
    return data != nullptr ? data->GetFighterById(fighterId) : nullptr;
}

// Points an existing row at another fighter. The row is reused for the whole strip, so its price,
// currency and counters belong to the earlier fighter until UpdateState has run.
void FrameFighterUpgrade::Inito(int id) {
    fighterId = id;
    UpdateState();
}

// The number of upgrades already bought, which is also the index of the next one in the table's
// list. When it equals Steps(), nothing is left to buy.
int FrameFighterUpgrade::Step() const {
    const auto* save = Game::Save::PlayerSave::Instance();
    if (save == nullptr) return 0;
    // Read from the save every time: an upgrade elsewhere is seen at once.
    const auto& fighter = save->Fighter_Get(static_cast<FighterType>(fighterId));
    return type == UpgradeType::Power ? fighter.PowerLV : fighter.BulletLV;
}

// The length of the upgrade list for this row's type. It is 0 when the fighter has no table entry,
// which makes the row count as finished and blocks both of its buttons.
int FrameFighterUpgrade::Steps() const {
    const FighterInfo* info = Info();
    if (info == nullptr) return 0;
    return static_cast<int>(type == UpgradeType::Power ? info->PowerUpInfo.size() : info->BulletUpInfo.size());
}

// Recomputes the whole row from the save and the table: which buttons show, the price after ads,
// the badge and the bar. It also stores price and currency, which _OnClick_Upgrade then spends, so
// it must run before a payment.
void FrameFighterUpgrade::UpdateState() {
    const FighterInfo* info = Info();
    const auto* save = Game::Save::PlayerSave::Instance();
    const int step = Step();
    const int steps = Steps();
    SetShown(btnMax, step >= steps);
    SetShown(btnUp, step < steps);
    SetShown(btnAds, step < steps);
    // The bounds check guards the list access below; at the top level step equals steps and there
    // is no entry to read.
    if (info != nullptr && save != nullptr && step >= 0 && step < steps) {
        const auto& list = type == UpgradeType::Power ? info->PowerUpInfo : info->BulletUpInfo;
        const Game::Data::FighterUpgradeInfo& u = list[static_cast<size_t>(step)];
        const auto& fighter = save->Fighter_Get(static_cast<FighterType>(fighterId));
        const int adsLeft = type == UpgradeType::Power ? fighter.PowerAdsLeft : fighter.BulletAdsLeft;
        currency = u.Currency;
        // An ad's discount is counted in the step's own currency, so coins and gems have separate
        // reductions in the table.
        const int reduce = currency == CurrencyType::Coin ? info->CoinReduceEachAds : info->GemReduceEachAds;
        // A counter above the step's count (left from an older table) never raises the price.
        const int watched = std::clamp(u.AdsRequest - adsLeft, 0, std::max(0, u.AdsRequest));
        // With a price of 1000, a reduction of 200, 3 ads requested and 1 left, 2 were watched and
        // the price is 600. A counter of 5 against 3 requested gives -2, which is clamped to 0 and
        // leaves 1000. The inner max keeps the clamp's upper bound from falling below its lower
        // one.
        price = u.Price - reduce * watched;
        if (auto* t = txtAds.get()) t->SetText(std::to_string(std::max(0, adsLeft)));
        // Large discounts can push the result below zero; a negative price would turn a payment
        // into a gain, so it ends at 0.
        if (price < 1) price = 0;
        // The badge means that the next step can be paid for now. It covers coins and gems, and
        // the player's level is not part of the test, so a tap may still be answered with the
        // level message.
        const bool affordable = (currency == CurrencyType::Coin || currency == CurrencyType::Gem) &&
                                save->Currency_CheckEnough(currency, price);
        SetShown(notif, affordable);
        if (auto* show = item.get()) show->Inito(SupportFunction::ToItem(currency), price);
    } else {
        SetShown(notif, false);
    }
    // Both numbers are shifted by the same base level, since the save counts upgrades bought while
    // the player sees levels. If the base were 1, 3 upgrades out of 10 would read 4/11.
    if (auto* p = upgradeProgress.get()) p->Init(step + Game::Data::FighterData::kBaseLevel, steps + Game::Data::FighterData::kBaseLevel);
}

// Decides whether the player's progress allows this upgrade, and on refusal reports the required
// level through onLevelTooLow. It therefore has a visible effect and is meant for taps, not for
// silent checks during a redraw.
bool FrameFighterUpgrade::IsPassLevelForUpgrade() {
    const FighterInfo* info = Info();
    if (info == nullptr || type == UpgradeType::None) return false;
    const bool power = type == UpgradeType::Power;
    if (power ? info->IsEnoughToUpgradePower() : info->IsEnoughToUpgradeBullet()) return true;
    const int required = power ? info->PowerLevelRequire() : info->BulletLevelRequire();
    if (onLevelTooLow) onLevelTooLow(required);
    return false;
}

// A finished row is turned away before the level check, so it raises no level message. The actual
// upgrade happens in the success callback of the payment, not here.
void FrameFighterUpgrade::_OnClick_Upgrade() {
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Button();
    if (Step() >= Steps() || !IsPassLevelForUpgrade()) return;
    // Price and currency are fields filled at the last redraw, so they are refreshed here to
    // charge what the save and the table say at the moment of the tap.
    UpdateState();
    if (auto* save = Game::Save::PlayerSave::Instance()) {
        save->Currency_Spend(currency, price, [this] { Upgrade(); }, nullptr, "UpgradeFighter");
    }
}

// The same two checks as for a paid upgrade come before the ad, so nobody watches one for a step
// that is finished or still barred by level.
void FrameFighterUpgrade::_OnClick_Ads() {
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Button();
    if (Step() >= Steps() || !IsPassLevelForUpgrade()) return;
    VMSDK::QZ_Control::ShowRewardAds([this](bool success) { OnCompleted_WatchAds(success); },
                                              "UpgradeFighter" + std::to_string(fighterId + 1), 1);
}

// Books one watched ad and either lowers the price or completes the step. With 3 ads requested,
// the first two make the upgrade cheaper and the third brings the counter to 0, which grants it
// without payment. An ad that did not succeed changes nothing.
void FrameFighterUpgrade::OnCompleted_WatchAds(bool success) {
    if (!success) return;
    auto* save = Game::Save::PlayerSave::Instance();
    if (save == nullptr) return;
    const bool power = type == UpgradeType::Power;
    const auto fighterType = static_cast<FighterType>(fighterId);
    save->Fighter_UpdateAds(fighterType, power ? 1 : 0, power ? 0 : 1);
    // The counter is read after Fighter_UpdateAds, so it includes the ad just watched; read
    // earlier, the final ad would not trigger the upgrade.
    const auto& fighter = save->Fighter_Get(fighterType);
    if ((power ? fighter.PowerAdsLeft : fighter.BulletAdsLeft) <= 0) {
        Upgrade();
    } else {
        UpdateState();
    }
}

// Raises the level without checking or charging anything; the payment callback and the last ad are
// its two callers and have settled the cost. The arguments are steps of power, bullet and
// transformer, of which this row raises exactly one.
void FrameFighterUpgrade::Upgrade() {
    if (auto* save = Game::Save::PlayerSave::Instance()) {
        const bool power = type == UpgradeType::Power;
        save->Fighter_Upgrade(static_cast<FighterType>(fighterId), power ? 1 : 0, power ? 0 : 1, 0);
    }
    if (auto* quests = Game::Core::QuestControl::Instance()) quests->UpgradeFighter();
    UpdateState();
    // Called last, when the save already holds the new level, because the listener recomputes
    // combat power and the other row from it.
    if (onUpgraded) onUpgraded();
}

// ---- ButtonChooseFighter ------------------------------------------------------------------------

void ButtonChooseFighter::SetOn() {
    if (auto* c = btnColor.get()) {
        c->SetType(ButtonColorType::SquareGreen);
        c->ChangeColor();
    }
    BasicToggle::SetOn();
    if (onChoose) onChoose(fighterId);
}

// Changes the look and the toggle state but reports nothing, so tiles can be switched off without
// triggering a selection.
void ButtonChooseFighter::SetOff() {
    if (auto* c = btnColor.get()) {
        c->SetType(ButtonColorType::SquareBlue);
        c->ChangeColor();
    }
    BasicToggle::SetOff();
}

// ---- FighterCenterControl -----------------------------------------------------------------------

void FighterCenterControl::ChangeFighter(int id, bool skin) {
    sky::SkeletonGraphic* skeleton = anim.get();
    if (skeleton == nullptr) return;
    if (id != fighterId) {
        fighterId = id;
        // The skeleton goes first, as the skin and the animation set below are named for the new
        // fighter's skeleton.
        skeleton->SetSkeletonData(SkeletonName(id));
        isSkin = skin;
        skeleton->SetSkin(SkinName(id, skin));
        skeleton->SetScale(defaultScale);
        skeleton->SetAnimation(0, "Fighter_Idle", true);
        // The new fighter flies in from below.
        if (auto* rect = skeleton->gameObject()->GetComponent<sky::RectTransform>()) {
            // Quick taps can arrive while the previous entrance is still running; without stopping
            // it, two tweens would pull the same rect.
            sky::Tweens::KillTweensOf(skeleton->gameObject());
            const sky::Vec2 rest{0.0f, rect->anchoredPosition().y > -400.0f ? 0.0f : rect->anchoredPosition().y};
            rect->SetAnchoredPosition({0.0f, -500.0f});
            sky::UiTweens::AnchorPos(rect, rest, 0.75f).SetTarget(skeleton->gameObject());
        }
    } else if (isSkin != skin) {
        isSkin = skin;
        skeleton->SetSkin(SkinName(id, skin));
    }
}

}  // namespace Game::UI

namespace Game::UI::Popup {

using Game::Data::CurrencyType;
using Game::Data::FighterInfo;
using Game::Data::FighterType;
using Game::UI::ButtonChooseFighter;
using Game::UI::FrameFighterUpgrade;
using Game::UI::ItemCountShow;
using Game::UI::UpgradeProgress;
using Game::UI::UpgradeType;

namespace {

// Sets the number of tiles in the strip, the last stop of the next button and the range summed for
// total combat power. The tile positions are laid out for this count: from -444 in steps of 148,
// the seventh lands at 444, which centres the row.
constexpr int kFighterCount = 7;
constexpr float kCanvasUnitsPerUnit = 180.0f;

void SetShown(sky::Ref<sky::GameObject>& ref, bool shown) {
    if (sky::GameObject* obj = ref.get()) obj->SetActive(shown);
}

using ScreenKit::Picture;

// Builds a bar whose fill is 12 units smaller than its frame, a margin of 6 on each side. The
// caller must still call Init, as the text starts empty.
UpgradeProgress* CreateProgress(sky::Transform* parent, sky::Vec2 size, sky::Vec2 at) {
    sky::Image* back = UiStyle::CreatePanel("Progress", parent, size, at, UiStyle::kInk);
    back->SetRaycastTarget(false);
    sky::Image* fill = sky::UiBuilder::CreateImage("Fill", back->transform(), UiStyle::kGreen,
                                                   {size.x - 12.0f, size.y - 12.0f}, {});
    fill->SetRaycastTarget(false);
    // With the pivot on the left edge, a change of width leaves that edge in place. The position
    // moves it from the centre to the inner left side: for a bar 380 wide the fill is 368 wide and
    // starts at -184.
    fill->rectTransform()->SetPivot({0.0f, 0.5f});
    fill->rectTransform()->SetAnchoredPosition({-(size.x - 12.0f) * 0.5f, 0.0f});
    auto* progress = back->gameObject()->AddComponent<UpgradeProgress>();
    // Must equal the width the fill was created with, since Redraw scales from it; a larger value
    // would let a full bar run over the frame.
    progress->fullWidth = size.x - 12.0f;
    progress->fill = fill;
    progress->txtProgress = UiStyle::CreateTitle("Text", back->transform(), "", 34, {size.x, size.y}, {},
                                                 sky::Color::White());
    return progress;
}

// Builds one upgrade row for the given type and connects its buttons. The row has no fighter yet:
// UpdateUpgrade assigns one through Inito before the row is of use.
FrameFighterUpgrade* CreateFrame(sky::Transform* parent, const std::string& name, const std::string& term,
                                 UpgradeType type, float y) {
    sky::Image* row = UiStyle::CreatePanel(name, parent, {900.0f, 200.0f}, {0.0f, y}, UiStyle::kSpaceBottom);
    row->SetRaycastTarget(false);
    auto* frame = row->gameObject()->AddComponent<FrameFighterUpgrade>();
    frame->type = type;
    ScreenKit::LocTitle("Title", row->transform(), term, 42, {300.0f, 60.0f}, {-270.0f, 50.0f}, UiStyle::kGoldLight);
    frame->upgradeProgress = CreateProgress(row->transform(), {380.0f, 56.0f}, {-230.0f, -35.0f});
    sky::Button* up = ScreenKit::LocButton("BtnUpgrade", row->transform(), "", {240.0f, 120.0f}, {130.0f, 0.0f}, "green");
    frame->item = ItemCountShow::Create(up->transform(), {220.0f, 80.0f}, {});
    // The badge is a child of the upgrade button, so it disappears together with it at the top
    // level.
    frame->notif = ScreenKit::Badge(up->transform(), {240.0f, 120.0f});
    up->onClick().AddListener(frame, [frame] { frame->_OnClick_Upgrade(); });
    frame->btnUp = up->gameObject();
    sky::Button* ads = ScreenKit::IconButton("BtnAds", row->transform(), "Sprites/UI/button_ads", {150.0f, 120.0f},
                                             {350.0f, 0.0f});
    frame->txtAds = UiStyle::CreateTitle("AdsLeft", ads->transform(), "0", 36, {80.0f, 50.0f}, {40.0f, -40.0f},
                                         sky::Color::White());
    ads->onClick().AddListener(frame, [frame] { frame->_OnClick_Ads(); });
    frame->btnAds = ads->gameObject();
    // Centred at 240, halfway between the upgrade button at 130 and the ads button at 350, because
    // UpdateState shows it in place of both.
    sky::Image* max = UiStyle::CreatePanel("Max", row->transform(), {380.0f, 110.0f}, {240.0f, 0.0f}, UiStyle::kGoldDeep);
    max->SetRaycastTarget(false);
    ScreenKit::LocTitle("Text", max->transform(), "_max", 48, {360.0f, 90.0f}, {}, sky::Color::White(), true);
    frame->btnMax = max->gameObject();
    // The message popup is looked up at the time of the tap, so it need not exist while the hangar
    // is being built. If it cannot be found, the upgrade is refused without a message.
    frame->onLevelTooLow = [](int level) {
        auto* popups = PopupManager::Instance();
        if (auto* m = popups != nullptr ? dynamic_cast<PopupMessage*>(popups->GetPopup(PopupType::Message)) : nullptr) {
            m->Show(MessageType::NotEnoughLevelUpgradeFighter, level);
        }
    };
    return frame;
}

// Null when there is no popup manager or when the message entry is not a PopupMessage; callers
// test it before use.
PopupMessage* Toast() {
    auto* popups = PopupManager::Instance();
    return popups != nullptr ? dynamic_cast<PopupMessage*>(popups->GetPopup(PopupType::Message)) : nullptr;
}

}  // namespace

// ---- PopupFighter -------------------------------------------------------------------------------

PopupFighter* PopupFighter::Create(sky::Transform* parent, PopupOutfit* outfit) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupFighter", parent, 12);
    auto* popup = screen.root->AddComponent<PopupFighter>();
    popup->type = PopupType::Fighter;
    popup->popupSkin = outfit;
    // The link is made in both directions here, so the outfit popup has to be created before the
    // hangar and passed in. With null the hangar still works, but its outfit button opens nothing.
    if (outfit != nullptr) outfit->popupFighter = popup;
    sky::Transform* root = screen.content->transform();
    UiStyle::CreateSpaceBackdrop(root, 47u);

    // Top bar.
    const ScreenKit::TopBar topBar = ScreenKit::CreateTopBar(root, "_fighter");
    sky::Button* back = topBar.back;
    back->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });

    sky::RectTransform* body = sky::UiBuilder::CreateRect("Body", root, {1080.0f, 1920.0f});
    // Tabs.
    sky::Button* tab0 = ScreenKit::LocButton("TabFighter", body->transform(), "_fighter_tab", {420.0f, 100.0f},
                                             {-220.0f, 780.0f}, "green");
    tab0->onClick().AddListener(popup, [popup] { popup->SoundWhenClick(); popup->ShowTab(0); });
    sky::Button* tab1 = ScreenKit::LocButton("TabTransformer", body->transform(), "_transformer", {420.0f, 100.0f},
                                             {220.0f, 780.0f}, "purple");
    tab1->onClick().AddListener(popup, [popup] { popup->SoundWhenClick(); popup->ShowTab(1); });

    // The fighter strip.
    auto* group = body->gameObject()->AddComponent<Tovrin::Collection::BasicToggleGroup>();
    // Creates the tiles in id order, so the index in btnChoses equals the fighter id. ShowTab, the
    // arrow buttons and ChooseFighterFromSale index the list on that basis.
    for (int i = 0; i < kFighterCount; ++i) {
        sky::Image* bg = sky::UiBuilder::CreateImage("Fighter" + std::to_string(i + 1), body->transform(),
                                                     sky::Color::White(), {136.0f, 136.0f},
                                                     {-444.0f + 148.0f * static_cast<float>(i), 640.0f});
        auto* colour = bg->gameObject()->AddComponent<Game::UI::ButtonColorControl>();
        colour->imgBtn = bg;
        auto* button = bg->gameObject()->AddComponent<sky::Button>();
        auto* toggle = bg->gameObject()->AddComponent<ButtonChooseFighter>();
        toggle->fighterId = i;
        toggle->btnColor = colour;
        toggle->icon = Picture("Icon", bg->transform(), "Sprites/Icons/fighter_" + std::to_string(i + 1),
                               {110.0f, 110.0f}, {});
        toggle->SetGroup(group);
        toggle->onChoose = [popup](int id) { popup->Change(id); };
        button->onClick().AddListener(toggle, [toggle] { toggle->_OnClick(); });
        // All tiles start unselected and blue. The first pick is left to ShowTab, which clicks a
        // tile and so fills the name, the preview and the figures.
        toggle->SetOff();
        popup->btnChoses.emplace_back(toggle);
    }

    // Name, preview and combat power.
    sky::Text* name = UiStyle::CreateTitle("Name", body->transform(), "", 60, {700.0f, 90.0f}, {0.0f, 520.0f},
                                           sky::Color::White());
    popup->locFighterName = ScreenKit::Localize(name, "", true);
    sky::RectTransform* stage = sky::UiBuilder::CreateRect("Stage", body->transform(), {700.0f, 560.0f}, {0.0f, 200.0f});
    sky::RectTransform* rig = sky::UiBuilder::CreateRect("Preview", stage->transform(), {400.0f, 400.0f}, {});
    auto* anim = rig->gameObject()->AddComponent<sky::SkeletonGraphic>(SkeletonName(0));
    rig->gameObject()->AddComponent<sky::SkeletonRenderer>();
    auto* center = stage->gameObject()->AddComponent<Game::UI::FighterCenterControl>();
    center->anim = anim;
    // Skeletons are authored in world units; on the canvas one unit is this many canvas units.
    center->defaultScale = 1.5f * kCanvasUnitsPerUnit;
    popup->fighterCenter = center;
    sky::Button* pre = ScreenKit::IconButton("BtnPre", body->transform(), "Sprites/UI/button_next", {110.0f, 110.0f},
                                             {-440.0f, 200.0f});
    // The next arrow's picture is reused and mirrored by a negative x scale, so it points left.
    pre->transform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    pre->onClick().AddListener(popup, [popup] { popup->_OnClick_Pre(); });
    sky::Button* next = ScreenKit::IconButton("BtnNext", body->transform(), "Sprites/UI/button_next", {110.0f, 110.0f},
                                              {440.0f, 200.0f});
    next->onClick().AddListener(popup, [popup] { popup->_OnClick_Next(); });
    sky::Image* cpPanel = UiStyle::CreatePanel("CP", body->transform(), {900.0f, 90.0f}, {0.0f, -120.0f}, UiStyle::kInk);
    cpPanel->SetRaycastTarget(false);
    ScreenKit::LocTitle("Label", cpPanel->transform(), "_combat_power", 36, {220.0f, 70.0f}, {-320.0f, 0.0f},
                        UiStyle::kGemLight);
    popup->txtCP = UiStyle::CreateTitle("Value", cpPanel->transform(), "0", 44, {200.0f, 70.0f}, {-110.0f, 0.0f},
                                        UiStyle::kGoldLight);
    ScreenKit::LocTitle("TotalLabel", cpPanel->transform(), "_total_combat_power", 36, {220.0f, 70.0f}, {120.0f, 0.0f},
                        UiStyle::kGemLight);
    popup->txtTotalCP = UiStyle::CreateTitle("Total", cpPanel->transform(), "0", 44, {200.0f, 70.0f}, {330.0f, 0.0f},
                                             UiStyle::kGoldLight);

    // The fighter tab.
    sky::RectTransform* fighterTab = sky::UiBuilder::CreateRect("FighterTab", body->transform(), {1080.0f, 800.0f},
                                                                {0.0f, -560.0f});
    popup->tabFighter = fighterTab->gameObject();
    sky::Text* title = UiStyle::CreateTitle("Title", fighterTab->transform(), "", 46, {800.0f, 70.0f}, {0.0f, 330.0f},
                                            UiStyle::kGoldLight);
    popup->locTitle = ScreenKit::Localize(title, "_upgrade_fighter", true);
    sky::RectTransform* upgrade = sky::UiBuilder::CreateRect("Upgrade", fighterTab->transform(), {1080.0f, 600.0f}, {});
    popup->objUpgrade = upgrade->gameObject();
    popup->upPower = CreateFrame(upgrade->transform(), "Power", "_power", UpgradeType::Power, 190.0f);
    popup->upBullet = CreateFrame(upgrade->transform(), "Bullet", "_bullet", UpgradeType::Bullet, -30.0f);
    // An upgrade affects more than its own row: combat power rises, and the money spent may put
    // the other row's next step out of reach, so the whole hangar is redrawn.
    for (auto* frame : {popup->upPower.get(), popup->upBullet.get()}) frame->onUpgraded = [popup] { popup->Redraw(); };
    // Occupies the same area as the upgrade rows; UpdateUpgrade shows one or the other depending
    // on whether the fighter is unlocked.
    sky::RectTransform* lock = sky::UiBuilder::CreateRect("Lock", fighterTab->transform(), {1080.0f, 600.0f}, {});
    popup->objLock = lock->gameObject();
    sky::Button* unlock = ScreenKit::LocButton("BtnUnlock", lock->transform(), "", {420.0f, 140.0f}, {0.0f, 120.0f},
                                               "orange");
    popup->itemRequireToUnlock = ItemCountShow::Create(unlock->transform(), {360.0f, 90.0f}, {});
    unlock->onClick().AddListener(popup, [popup] { popup->_OnClick_Unlock(); });
    popup->btnUnlock = unlock->gameObject();
    // Stands at 230 to pair with the unlock button, which UpdateUpgrade moves to -230 when there
    // is an offer. At a width of 420 each, they span 20 to 440 and -440 to -20, leaving a gap of
    // 40.
    sky::Button* buyIap = ScreenKit::LocButton("BtnBuyByIap", lock->transform(), "_buy_now", {420.0f, 140.0f},
                                               {230.0f, 120.0f}, "purple");
    Picture("Offer", buyIap->transform(), "Sprites/UI/equipment/offer_tag", {76.0f, 76.0f}, {196.0f, 58.0f});
    buyIap->onClick().AddListener(popup, [popup] { popup->_OnClick_BuyByIap(); });
    popup->btnBuyByIap = buyIap->gameObject();
    // The outfit and test buttons belong to the tab itself and not to its lock or upgrade part, so
    // they also show for a locked fighter. The outfit handler checks ownership when tapped.
    sky::Button* outfitButton = ScreenKit::LocButton("BtnOutfit", fighterTab->transform(), "_outfit", {400.0f, 120.0f},
                                                     {-220.0f, -220.0f}, "purple");
    outfitButton->onClick().AddListener(popup, [popup] { popup->_OnClick_Skin(); });
    sky::Button* test = ScreenKit::LocButton("BtnTest", fighterTab->transform(), "test_fighter", {400.0f, 120.0f},
                                             {220.0f, -220.0f}, "orange");
    test->onClick().AddListener(popup, [popup] { popup->_OnClick_Test(); });

    // The transformer tab.
    sky::RectTransform* tfTab = sky::UiBuilder::CreateRect("TransformerTab", body->transform(), {1080.0f, 800.0f},
                                                           {0.0f, -560.0f});
    popup->tabTransformer = tfTab->gameObject();
    sky::Text* tfTitle = UiStyle::CreateTitle("Title", tfTab->transform(), "", 46, {800.0f, 70.0f}, {0.0f, 330.0f},
                                              UiStyle::kGoldLight);
    popup->locTfTitle = ScreenKit::Localize(tfTitle, "_upgrade_transformer", true);
    sky::Image* info = UiStyle::CreatePanel("Info", tfTab->transform(), {900.0f, 130.0f}, {0.0f, 200.0f},
                                            UiStyle::kSpaceBottom);
    info->SetRaycastTarget(false);
    ScreenKit::LocTitle("DamageLabel", info->transform(), "_damage_bonus", 38, {300.0f, 70.0f}, {-280.0f, 0.0f},
                        UiStyle::kGemLight);
    popup->txtDamageBouns = UiStyle::CreateTitle("Damage", info->transform(), "???", 48, {220.0f, 70.0f},
                                                 {-30.0f, 0.0f}, UiStyle::kGoldLight);
    // Placed on the info panel, outside the lock and upgrade parts, because the number of cards
    // held matters in both states.
    popup->itemCardHave = ItemCountShow::Create(info->transform(), {260.0f, 100.0f}, {290.0f, 0.0f});
    sky::RectTransform* tfUp = sky::UiBuilder::CreateRect("Upgrade", tfTab->transform(), {1080.0f, 400.0f}, {0.0f, -40.0f});
    popup->objTfUpgrade = tfUp->gameObject();
    popup->upProgress = CreateProgress(tfUp->transform(), {600.0f, 60.0f}, {0.0f, 110.0f});
    sky::Text* perLevel = UiStyle::CreateTitle("PerLevel", tfUp->transform(), "", 38, {800.0f, 60.0f}, {0.0f, 40.0f},
                                               UiStyle::kGemLight);
    popup->paramDamage = ScreenKit::Localize(perLevel, "_damage_per_level");
    sky::Button* tfUpgrade = ScreenKit::LocButton("BtnUpgrade", tfUp->transform(), "", {360.0f, 130.0f},
                                                  {0.0f, -80.0f}, "green");
    popup->itemRequireToUpgrade = ItemCountShow::Create(tfUpgrade->transform(), {300.0f, 90.0f}, {});
    tfUpgrade->onClick().AddListener(popup, [popup] { popup->_OnClick_TfUpgrade(); });
    popup->btnTfUpgrade = tfUpgrade->gameObject();
    // Shares its position with the upgrade button; UpdateTransformer shows exactly one of the two
    // according to the level.
    sky::Image* tfMax = UiStyle::CreatePanel("Max", tfUp->transform(), {360.0f, 110.0f}, {0.0f, -80.0f},
                                             UiStyle::kGoldDeep);
    tfMax->SetRaycastTarget(false);
    ScreenKit::LocTitle("Text", tfMax->transform(), "_max", 48, {340.0f, 90.0f}, {}, sky::Color::White(), true);
    popup->btnTfMax = tfMax->gameObject();
    sky::RectTransform* tfLock = sky::UiBuilder::CreateRect("Lock", tfTab->transform(), {1080.0f, 400.0f}, {0.0f, -40.0f});
    popup->objTfLock = tfLock->gameObject();
    sky::Button* tfUnlock = ScreenKit::LocButton("BtnUnlock", tfLock->transform(), "", {420.0f, 140.0f}, {0.0f, 0.0f},
                                                 "orange");
    popup->itemRequireToUnlockTf = ItemCountShow::Create(tfUnlock->transform(), {360.0f, 90.0f}, {});
    tfUnlock->onClick().AddListener(popup, [popup] { popup->_OnClick_TfUnlock(); });

    // The first visit reads through the two upgrades and the ads that lower their price.
    using Game::UI::EquipmentTutorial::Page;
    // Built after both rows, since its pages take the row objects and the ads button without null
    // checks.
    popup->tutorialControl = Game::UI::EquipmentTutorial::Build(
        "Tutorial", root, 22,
        {Page{popup->upPower.get()->gameObject(), "_tut_hangar_power", {0.0f, 60.0f}, true},
         Page{popup->upBullet.get()->gameObject(), "_tut_hangar_bullet", {0.0f, 60.0f}, true},
         Page{popup->upPower.get()->btnAds.get(), "_tut_hangar_ads", {0.0f, 60.0f}, true}},
        [popup] { popup->CompleletedTutorial(); });

    ScreenKit::FinishScreen(screen);
    return popup;
}

const FighterInfo* PopupFighter::Info() const {
    const auto* data = Game::Data::FighterData::Asset.Value();
    return data != nullptr ? data->GetFighterById(fighterId) : nullptr;
}

// Home is hidden on the way in, and _OnClick_Close asks for it again on the way out. Hiding this
// popup by another route leaves Home as it is, which the switch to the outfit dialog relies on.
void PopupFighter::Show() {
    BasePopup::Show();
    if (auto* popups = POPUP()) popups->Hide(PopupType::Home);
}

void PopupFighter::_OnClick_Close() {
    BasePopup::_OnClick_Close();
    if (auto* popups = POPUP()) popups->ShowHomeWhenOff();
}

// A general refresh goes back to the fighter tab. Code that wants new figures while keeping the
// player's tab should call Redraw instead.
void PopupFighter::UpdateState() { ShowTab(0); }

// Switches the tab and selects the current fighter again, so either tab opens with fresh data. A
// value other than 1 means the fighter tab, and a negative fighterId counts as the first fighter.
void PopupFighter::ShowTab(int tab) {
    currentTab = tab == 1 ? 1 : 0;
    SetShown(tabFighter, currentTab == 0);
    SetShown(tabTransformer, currentTab == 1);
    auto* save = SAVE();
    int id = std::max(0, fighterId);
    const bool firstVisit = currentTab == 0 && save != nullptr && !save->TutorialUpgrade();
    // The first visit walks through the first fighter's upgrades.
    if (firstVisit) id = 0;
    if (id < static_cast<int>(btnChoses.size())) {
        auto* toggle = btnChoses[static_cast<size_t>(id)].get();
        // A tile that is already on is refreshed by calling Change directly. Otherwise the click
        // turns it on, and its onChoose leads to Change.
        if (toggle != nullptr && toggle->IsOn()) {
            Change(id);
        } else if (toggle != nullptr) {
            toggle->_OnClick();
        }
    }
    // Started after the first fighter has been selected, so the pages describe that fighter's
    // rows. The IsTutorial test keeps a second visit to the tab from restarting a tutorial in
    // progress.
    if (firstVisit) {
        if (auto* t = tutorialControl.get(); t != nullptr && !t->IsTutorial()) t->Begin();
    }
}

// The flag is written when the tutorial reports its end, not when it starts, so one that was
// broken off is offered again when the fighter tab is next shown.
void PopupFighter::CompleletedTutorial() {
    if (auto* save = SAVE()) save->SetTutorialUpgrade(true);
}

// The point where a selection takes effect: it stores the id, then sets the name and preview, then
// redraws. The id comes first because Redraw and its parts read fighterId. It does not move the
// highlight in the strip, so a pick by the player goes through a tile.
void PopupFighter::Change(int id) {
    fighterId = id;
    // The fighter's name is translated under its item term.
    if (auto* name = locFighterName.get()) name->SetTerm("item_fighter_" + std::to_string(id + 1));
    const auto* save = SAVE();
    const bool outfit = save != nullptr && save->Fighter_Get(static_cast<FighterType>(id)).IsOutfit;
    if (auto* center = fighterCenter.get()) center->ChangeFighter(id, outfit);
    Redraw();
}

// Refreshes the figures and buttons of both tabs, including the hidden one, so ShowTab can reveal
// either. Name and preview are left to Change and ChangeFighterSkin.
void PopupFighter::Redraw() {
    UpdateDetail();
    UpdateUpgrade();
    UpdateTransformer();
}

// Multiplies base, current power, outfit, VIP and transformer factors and rounds at the end. Base
// 10, power 100, outfit 1.2, VIP 0.1 and transformer 1.25 give 1200, then 1320, then 1650. Without
// VIP data the extra is 0. It ignores whether the fighter is unlocked, which UpdateDetail checks
// before calling it.
int PopupFighter::Fighter_CP(int id) {
    const auto* data = Game::Data::FighterData::Asset.Value();
    const FighterInfo* info = data != nullptr ? data->GetFighterById(id) : nullptr;
    if (info == nullptr) return 0;
    const auto* vip = Game::Data::VipData::Asset.Value();
    const float extra = vip != nullptr ? vip->GetBenefitValue(Game::Data::VipBenefitType::ExtraATK) : 0.0f;
    float cp = info->BaseCP * static_cast<float>(data->CurrentPower(id)) * data->SkinCoeff(id);
    cp = cp * (1.0f + extra);
    cp = data->TransformerCoeff(id) * cp;
    // In the default rounding mode an exact half goes to the even neighbour, so 1650.5 gives 1650.
    return static_cast<int>(std::nearbyint(cp));
}

void PopupFighter::UpdateDetail() {
    const auto* save = SAVE();
    if (save == nullptr) return;
    const bool unlocked = save->Fighter_Get(static_cast<FighterType>(fighterId)).IsUnlocked;
    if (auto* t = txtCP.get()) t->SetText(unlocked ? std::to_string(Fighter_CP(fighterId)) : "???");
    int total = 0;
    for (int i = 0; i < kFighterCount; ++i) {
        // Locked fighters add nothing to the total. The sum is taken over the rounded values, so
        // it matches what the player gets by adding up the figures shown for single fighters.
        if (save->Fighter_Get(static_cast<FighterType>(i)).IsUnlocked) total += Fighter_CP(i);
    }
    if (auto* t = txtTotalCP.get()) t->SetText(std::to_string(total));
}

// Switches the fighter tab between its locked and upgrade views. Without a save the fighter counts
// as locked. The rows receive the id only when unlocked; for a locked fighter they keep the
// previous one, which does no harm while they are hidden.
void PopupFighter::UpdateUpgrade() {
    const auto* save = SAVE();
    const FighterInfo* info = Info();
    const bool unlocked = save != nullptr && save->Fighter_Get(static_cast<FighterType>(fighterId)).IsUnlocked;
    if (auto* t = locTitle.get()) t->SetTerm(unlocked ? "_upgrade_fighter" : "_locked_fighter");
    SetShown(objUpgrade, unlocked);
    SetShown(objLock, !unlocked);
    if (unlocked) {
        if (auto* f = upPower.get()) f->Inito(fighterId);
        if (auto* f = upBullet.get()) f->Inito(fighterId);
    } else if (info != nullptr) {
        if (auto* show = itemRequireToUnlock.get()) show->Inito(SupportFunction::ToItem(info->Currency), info->Price);
    }
    // A fighter with an offer shows both ways to unlock side by side.
    const bool hasOffer = !unlocked && info != nullptr && info->IapName != Game::Data::IAP_Product::None;
    SetShown(btnBuyByIap, hasOffer);
    if (auto* obj = btnUnlock.get()) {
        obj->GetComponent<sky::RectTransform>()->SetAnchoredPosition({hasOffer ? -230.0f : 0.0f, 120.0f});
    }
}

// Takes the store route to a fighter. Unlike _OnClick_Unlock it asks for no player level, and the
// cost is settled by the offer and not from the wallet.
void PopupFighter::_OnClick_BuyByIap() {
    SoundWhenClick();
    const FighterInfo* info = Info();
    if (info == nullptr || info->IapName == Game::Data::IAP_Product::None) return;
    // The fighter is granted even when the hangar has gone by the time the store answers.
    const int id = fighterId;
    sky::Ref<PopupFighter> self(this);
    Game::UI::OfferStore::Take(info->IapName, [self, id] {
        if (auto* save = Game::Save::PlayerSave::Instance()) save->Fighter_Unlock(static_cast<FighterType>(id), true);
        // The player may have moved to another fighter before the store answers. The screen is
        // refreshed only if it still shows the one bought; otherwise Change would pull the view
        // back to it.
        if (auto* popup = self.get(); popup != nullptr && popup->fighterId == id) popup->Change(id);
    });
}

// Fills the transformer tab for the chosen fighter. The same card type pays for both actions:
// TransformCardRequire cards unlock the transformer, and one card buys each further level.
void PopupFighter::UpdateTransformer() {
    const auto* save = SAVE();
    const FighterInfo* info = Info();
    if (save == nullptr || info == nullptr) return;
    const auto& fighter = save->Fighter_Get(static_cast<FighterType>(fighterId));
    const auto* data = Game::Data::FighterData::Asset.Value();
    if (auto* t = locTfTitle.get()) t->SetTerm(fighter.HasTransform ? "_upgrade_transformer" : "_locked_transformer");
    SetShown(objTfUpgrade, fighter.HasTransform);
    SetShown(objTfLock, !fighter.HasTransform);
    if (auto* show = itemCardHave.get()) show->Inito(info->TransformCardType, save->Item_Amount(info->TransformCardType));
    if (fighter.HasTransform) {
        // The amount shown here and the amount taken in _OnClick_TfUpgrade are separate constants,
        // so a new price per level has to be changed in both places.
        if (auto* show = itemRequireToUpgrade.get()) show->Inito(info->TransformCardType, 1);
        if (auto* p = paramDamage.get()) {
            p->SetParameter("VALUE", "+" + std::to_string(static_cast<int>(std::lround(info->TransformDmgIncreasePerLV * 100.0f))));
        }
        if (auto* p = upProgress.get()) p->Init(fighter.TransformLV, info->MaxTransformLevel);
        // The bonus itself: a transformer that adds 25 % reads +25%.
        const float coeff = data != nullptr ? data->TransformerCoeff(fighterId) : 1.0f;
        if (auto* t = txtDamageBouns.get()) {
            // Rounding matters because the fraction is inexact: a coefficient of 1.15 gives about
            // 14.999998 after the subtraction and scaling, which lround turns into 15 where a bare
            // cast would show 14.
            t->SetText("+" + std::to_string(static_cast<int>(std::lround((coeff - 1.0f) * 100.0f))) + "%");
        }
    } else {
        if (auto* show = itemRequireToUnlockTf.get()) show->Inito(info->TransformCardType, info->TransformCardRequire);
        if (auto* t = txtDamageBouns.get()) t->SetText("???");
    }
    // The level is compared even while the transformer is locked. That is harmless, because both
    // buttons lie inside the upgrade part, which is hidden then.
    const bool max = fighter.TransformLV >= info->MaxTransformLevel;
    SetShown(btnTfMax, max);
    SetShown(btnTfUpgrade, !max);
}

// Stops at the last fighter without wrapping round. It clicks the neighbour's tile instead of
// calling Change, so the highlight in the strip moves along.
void PopupFighter::_OnClick_Next() {
    SoundWhenClick();
    if (fighterId < kFighterCount - 1) {
        if (auto* t = btnChoses[static_cast<size_t>(fighterId + 1)].get()) t->_OnClick();
    }
}

void PopupFighter::_OnClick_Pre() {
    SoundWhenClick();
    if (fighterId > 0) {
        if (auto* t = btnChoses[static_cast<size_t>(fighterId - 1)].get()) t->_OnClick();
    }
}

// Lets code outside the hangar open it on a given fighter. An id out of range is logged and
// ignored; passing that test also proves that the list is not empty, so index 0 can be used below.
void PopupFighter::ChooseFighterFromSale(int id) {
    if (id < 0 || id >= static_cast<int>(btnChoses.size())) {
        RVDebug::LogWarning("PopupFighter: no fighter " + std::to_string(id) + " to choose");
        return;
    }
    if (auto* t = btnChoses[0].get()) t->_OnClick();
    if (auto* t = btnChoses[static_cast<size_t>(id)].get()) t->_OnClick();
    // Makes the chosen id, name and preview agree with the request whatever the clicks did. If
    // they had already selected it, the preview is not replayed, because ChangeFighter ignores an
    // unchanged id and skin.
    Change(id);
}

void PopupFighter::_OnClick_Unlock() {
    SoundWhenClick();
    auto* save = SAVE();
    const FighterInfo* info = Info();
    if (save == nullptr || info == nullptr) return;
    // The highest level passed plus one is the level the player has reached. With an unlock level
    // of 10, 8 passed gives 9 and is refused, while 9 passed gives 10 and goes on to the payment.
    if (save->HighestLevelPassed() + 1 < info->UnlockLevel) {
        if (auto* m = Toast()) m->Show(MessageType::NotEnoughLevelBuyFighter, info->UnlockLevel);
        return;
    }
    // The id is fixed at the tap and handed to the callback, so the fighter paid for is the one
    // unlocked, even if the selection changes before the payment is confirmed.
    const int id = fighterId;
    save->Currency_Spend(
        info->Currency, info->Price,
        [this, save, id] {
            save->Fighter_Unlock(static_cast<FighterType>(id), true);
            Change(id);
        },
        nullptr, "UnlockFighter");
}

// Opens the outfit dialog for the chosen fighter. A locked fighter, or the lack of a save, brings
// up the message that it must be unlocked first.
void PopupFighter::_OnClick_Skin() {
    const auto* save = SAVE();
    if (save == nullptr || !save->Fighter_Get(static_cast<FighterType>(fighterId)).IsUnlocked) {
        if (auto* m = Toast()) m->Show(MessageType::FighterUnlockRequired, -1);
        return;
    }
    SoundWhenClick();
    if (auto* outfit = popupSkin.get()) {
        outfit->Show(static_cast<FighterType>(fighterId));
        // Plain Hide is used and not the close handler, which would call Home back. The outfit
        // dialog's own close button shows the hangar again.
        BasePopup::Hide();
    }
}

void PopupFighter::_OnClick_Test() {
    SoundWhenClick();
    if (auto* manager = MANAGER()) manager->TestFighter(fighterId, false);
}

// The failure path of both transformer actions: it takes the player to the card packs, and the
// warning is logged only if that popup cannot be opened.
void PopupFighter::NotEnoughCard() {
    // The card packs are where cards come from.
    if (!ScreenKit::Open(PopupType::TransformCard)) RVDebug::LogWarning("PopupFighter: not enough transformer cards");
}

// Pays one card for one transformer level; the card is taken first and the level rises in the
// success callback. The level cap is not tested here, because UpdateTransformer hides this button
// once the maximum is reached.
void PopupFighter::_OnClick_TfUpgrade() {
    auto* save = SAVE();
    const FighterInfo* info = Info();
    if (save != nullptr && info != nullptr) {
        const int id = fighterId;
        save->Item_Use(
            info->TransformCardType, 1,
            [this, save, id] {
                save->Fighter_Upgrade(static_cast<FighterType>(id), 0, 0, 1);
                Redraw();
            },
            [this] { NotEnoughCard(); });
    }
    SoundWhenClick();
}

// Works like the upgrade but takes the full number of cards needed to unlock. After it,
// HasTransform is set and Redraw swaps the lock view for the upgrade view.
void PopupFighter::_OnClick_TfUnlock() {
    auto* save = SAVE();
    const FighterInfo* info = Info();
    if (save != nullptr && info != nullptr) {
        const int id = fighterId;
        save->Item_Use(
            info->TransformCardType, info->TransformCardRequire,
            [this, save, id] {
                save->Fighter_UnlockTransform(static_cast<FighterType>(id), true);
                Redraw();
            },
            [this] { NotEnoughCard(); });
    }
    SoundWhenClick();
}

// Refreshes the hangar after its outfit partner has changed the save. The id stays the same, so
// ChangeFighter swaps the skin without a new entrance, and Redraw brings in the outfit's effect on
// combat power.
void PopupFighter::ChangeFighterSkin() {
    const auto* save = SAVE();
    const bool outfit = save != nullptr && save->Fighter_Get(static_cast<FighterType>(fighterId)).IsOutfit;
    if (auto* center = fighterCenter.get()) center->ChangeFighter(fighterId, outfit);
    Redraw();
}

// ---- PopupOutfit --------------------------------------------------------------------------------

PopupOutfit* PopupOutfit::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupOutfit", parent, 14);
    auto* popup = screen.root->AddComponent<PopupOutfit>();
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_outfit", {940.0f, 1300.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();
    sky::Text* name = UiStyle::CreateTitle("Name", panel, "", 54, {800.0f, 80.0f}, {0.0f, 500.0f}, sky::Color::White());
    popup->locName = ScreenKit::Localize(name, "", true);
    sky::RectTransform* stage = sky::UiBuilder::CreateRect("Stage", panel, {600.0f, 460.0f}, {0.0f, 220.0f});
    sky::RectTransform* rig = sky::UiBuilder::CreateRect("Preview", stage->transform(), {360.0f, 360.0f}, {});
    auto* anim = rig->gameObject()->AddComponent<sky::SkeletonGraphic>(SkeletonName(0));
    rig->gameObject()->AddComponent<sky::SkeletonRenderer>();
    auto* center = stage->gameObject()->AddComponent<Game::UI::FighterCenterControl>();
    center->anim = anim;
    center->defaultScale = 1.3f * kCanvasUnitsPerUnit;
    popup->centerControl = center;
    ScreenKit::LocTitle("DamageLabel", panel, "_damage_bonus", 40, {360.0f, 70.0f}, {-160.0f, -60.0f},
                        UiStyle::kGemLight);
    popup->txtDmgBouns = UiStyle::CreateTitle("Damage", panel, "0%", 48, {220.0f, 70.0f}, {160.0f, -60.0f},
                                              UiStyle::kGoldLight);

    sky::RectTransform* lock = sky::UiBuilder::CreateRect("Lock", panel, {900.0f, 400.0f}, {0.0f, -290.0f});
    popup->frameLock = lock->gameObject();
    popup->outfitCard = Picture("Card", lock->transform(), "", {130.0f, 130.0f}, {-200.0f, 110.0f});
    popup->txtCountCard = UiStyle::CreateTitle("Count", lock->transform(), "0/0", 48, {300.0f, 80.0f}, {60.0f, 110.0f},
                                               sky::Color::White());
    sky::Button* craft = ScreenKit::LocButton("BtnCraft", lock->transform(), "_craft", {400.0f, 130.0f},
                                              {0.0f, -60.0f}, "orange");
    craft->onClick().AddListener(popup, [popup] { popup->_OnClick_Craft(); });
    popup->btnCraft = craft->gameObject();
    // Partner of the craft button, which UpdateState moves to -210 when there is an offer. Both
    // are 400 wide, so side by side they leave a gap of 20 in the middle.
    sky::Button* buy = ScreenKit::LocButton("BtnBuy", lock->transform(), "_buy_now", {400.0f, 130.0f},
                                            {210.0f, -60.0f}, "purple");
    Picture("Offer", buy->transform(), "Sprites/UI/equipment/offer_tag", {76.0f, 76.0f}, {186.0f, 54.0f});
    buy->onClick().AddListener(popup, [popup] { popup->_OnClick_Buy(); });
    popup->btnIAP = buy->gameObject();
    sky::RectTransform* unlocked = sky::UiBuilder::CreateRect("Unlock", panel, {900.0f, 400.0f}, {0.0f, -290.0f});
    popup->frameUnlock = unlocked->gameObject();
    sky::Button* use = ScreenKit::LocButton("BtnUse", unlocked->transform(), "", {400.0f, 130.0f}, {0.0f, 40.0f}, "green");
    auto* useColour = use->gameObject()->AddComponent<Game::UI::ButtonColorControl>();
    useColour->imgBtn = use->GetComponent<sky::Image>();
    popup->btnUse = useColour;
    // The label is looked up by its child name because its term changes between use and unuse. If
    // there is no such child, locUse stays unset and CheckBtnUseState leaves the text alone.
    if (sky::Transform* label = use->transform()->Find("Label")) {
        popup->locUse = label->gameObject()->GetComponent<sky::LocalizedText>();
    }
    use->onClick().AddListener(popup, [popup] { popup->_OnClick_Use(); });
    sky::Button* test = ScreenKit::LocButton("BtnTest", panel, "test_fighter", {400.0f, 110.0f}, {0.0f, -495.0f}, "orange");
    test->onClick().AddListener(popup, [popup] { popup->_OnClick_Test(); });
    ScreenKit::FinishScreen(screen);
    return popup;
}

// The fighter is stored before the base class shows the popup, so whatever runs during showing
// already sees the right one. The explicit UpdateState then fills the dialog for that fighter.
void PopupOutfit::Show(FighterType fighter) {
    currentFighter = fighter;
    BasePopup::Show();
    UpdateState();
}

// Worn is not the same as owned: IsOutfit says the outfit is on, while HasOutfit says the player
// has it, and UpdateState uses the latter to choose between the lock and use views.
bool PopupOutfit::IsWorn() const {
    const auto* save = SAVE();
    return save != nullptr && save->Fighter_Get(currentFighter).IsOutfit;
}

// Fills the dialog from the table and the save. It also caches the card type, the number of cards
// and the store offer, which the craft and buy handlers use later, so it has to run for the
// current fighter before either is tapped.
void PopupOutfit::UpdateState() {
    const auto* data = Game::Data::FighterData::Asset.Value();
    const FighterInfo* info = data != nullptr ? data->GetFighterByType(currentFighter) : nullptr;
    const auto* save = SAVE();
    if (info == nullptr || save == nullptr) return;
    cardType = info->OutfitCardType;
    value = info->OutfitCardRequire;
    iapName = info->IapOutfit;
    const bool hasOffer = iapName != Game::Data::IAP_Product::None;
    SetShown(btnIAP, hasOffer);
    if (auto* obj = btnCraft.get()) {
        obj->GetComponent<sky::RectTransform>()->SetAnchoredPosition({hasOffer ? -210.0f : 0.0f, -60.0f});
    }
    const bool owned = save->Fighter_Get(currentFighter).HasOutfit;
    SetShown(frameLock, !owned);
    SetShown(frameUnlock, owned);
    if (auto* card = outfitCard.get()) card->SetSprite(Game::UI::ItemIcon(cardType));
    if (auto* n = locName.get()) {
        const std::string term = "outfit_fighter_" + std::to_string(static_cast<int>(currentFighter) + 1);
        if (sky::Localization::Get().HasTerm(term)) {
            n->SetTerm(term);
        } else {
            // Without a translation the name from the table is shown as it is. The term is cleared
            // first, so the raw name is the last thing written to the text.
            n->SetTerm("");
            n->GetComponent<sky::Text>()->SetText(info->OutfitName);
        }
    }
    if (auto* t = txtCountCard.get()) {
        t->SetText(std::to_string(save->Item_Amount(cardType)) + "/" + std::to_string(value));
    }
    if (auto* t = txtDmgBouns.get()) {
        t->SetText(std::to_string(static_cast<int>(std::lround(info->OutfitDmgIncrease * 100.0f))) + "%");
    }
    // The preview wears the outfit whether or not it is owned, so the player sees what is on
    // offer. The hangar's preview, by contrast, follows what the save says is worn.
    if (auto* c = centerControl.get()) c->ChangeFighter(static_cast<int>(currentFighter), true);
    CheckBtnUseState();
}

// One button serves for putting the outfit on and taking it off: red with the unuse term while it
// is worn, green with the use term otherwise.
void PopupOutfit::CheckBtnUseState() {
    const bool worn = IsWorn();
    if (auto* c = btnUse.get()) {
        c->SetType(worn ? Game::Data::ButtonColorType::Red : Game::Data::ButtonColorType::Green);
        c->ChangeColor();
    }
    if (auto* l = locUse.get()) l->SetTerm(worn ? "_unuse" : "_use");
}

// The save is changed first, because both the hangar's refresh and the button's new look read the
// worn state from it.
void PopupOutfit::_OnClick_Use() {
    if (auto* save = SAVE()) save->Fighter_UseOutfit(currentFighter);
    if (auto* fighter = popupFighter.get()) fighter->ChangeFighterSkin();
    CheckBtnUseState();
    SoundWhenClick();
}

// Trades outfit cards for the outfit, using the type and amount that UpdateState put on screen. On
// success UpdateState runs again and replaces the lock view with the use button.
void PopupOutfit::_OnClick_Craft() {
    if (auto* save = SAVE()) {
        save->Item_Use(
            cardType, value,
            [this, save] {
                save->Fighter_UnlockOutfit(currentFighter, true);
                UpdateState();
            },
            [] {
                // The outfit cards come from the card packs.
                if (!ScreenKit::Open(PopupType::TransformCard)) {
                    RVDebug::LogWarning("PopupOutfit: not enough outfit cards");
                }
            });
    }
    SoundWhenClick();
}

void PopupOutfit::_OnClick_Buy() {
    const FighterType fighter = currentFighter;
    sky::Ref<PopupOutfit> self(this);
    Game::UI::OfferStore::Take(iapName, [self, fighter] {
        // The outfit is granted before the popup is looked up, so the purchase counts even if the
        // dialog no longer exists when the store answers. The fighter was copied at the tap for
        // the same reason.
        if (auto* save = Game::Save::PlayerSave::Instance()) save->Fighter_UnlockOutfit(fighter, true);
        auto* popup = self.get();
        if (popup == nullptr) return;
        // The dialog is redrawn only while it is open on the same fighter. The hangar is refreshed
        // in either case, since it stays behind the dialog and reads its own chosen fighter.
        if (popup->currentFighter == fighter && popup->IsShow()) popup->UpdateState();
        if (auto* hangar = popup->popupFighter.get()) hangar->ChangeFighterSkin();
    });
    SoundWhenClick();
}

void PopupOutfit::_OnClick_Test() {
    if (auto* manager = MANAGER()) manager->TestFighter(static_cast<int>(currentFighter), true);
    SoundWhenClick();
}

// Returns to the hangar, which was hidden when this dialog opened, and not to Home.
void PopupOutfit::_OnClick_Close() {
    BasePopup::_OnClick_Close();
    if (auto* popups = POPUP()) popups->Show(PopupType::Fighter);
}

}  // namespace Game::UI::Popup
