/*
 * Builds the lucky wheel screen and connects it to the prize wheel controller that runs the
 * rounds. Create turns the slot table into controller data and matching wedges, then links events:
 * buttons start a round, the controller reports which kind of spin is available, and a granted
 * reward brings up the banner. The rim lights blink when the wheel starts. The popup itself only
 * switches buttons, shows the price and blocks closing during a round. Create must come before
 * Init, since Init starts the controller and the listeners have to be in place by then.
 */
#include "game/ui/popup/PopupLuckyWheel.h"

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loc/LocalizedText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SFXAudioAsset.h"
#include "game/data/VipData.h"
#include "game/save/TimeCountdown.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"
#include "game/ui/Widgets.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupOpenBox.h"

namespace Game::UI::Popup {

namespace PW = Tovrin::Collection::MiniGames::PrizeWheel;
using Game::Data::ItemType;

namespace {

constexpr float kWheelRadius = 420.0f;
// Distance of a slot from the wheel's centre. The wedges are shifted back by the same amount, so
// both uses must change together.
constexpr float kSlotOffset = 270.0f;
constexpr float kPegRadius = 404.0f;
constexpr float kSelectorDistance = 470.0f;

// The wheel's slots: what each pays and how often. Small coin piles carry the wheel; gems, the
// box and the big pile are the prizes worth spinning for.
struct SlotDef {
    ItemType type;
    int value;
    int weight;
};
// A slot's position here is its index everywhere: in the controller's data and item types, in the
// wheel's rewards and in the reward event. The weights add up to 100, so each reads as a
// percentage, 28 for 500 coins and 5 for 3000 coins.
constexpr SlotDef kSlots[] = {
    {ItemType::Coin, 500, 28},   {ItemType::Gem, 5, 14},     {ItemType::B, 1, 12},
    {ItemType::Coin, 1000, 18},  {ItemType::BoxNormal, 1, 7}, {ItemType::Shield, 1, 12},
    {ItemType::Gem, 20, 4},      {ItemType::Coin, 3000, 5},
};
// The base price in coins handed to the controller. The button shows CoinToPlay() instead, which
// may be lower with a VIP benefit.
constexpr int kSpinPrice = 300;

// The fallback colour is used only when the sprite is missing, so the wheel still shows as tinted
// shapes. A sprite that is found stays on white, which leaves its own colours unchanged.
sky::Image* Art(const std::string& name, sky::Transform* parent, const std::string& sprite, sky::Vec2 size,
                sky::Vec2 position, sky::Color fallback) {
    sky::Image* image = sky::UiBuilder::CreateImage(name, parent, sky::Color::White(), size, position);
    image->SetRaycastTarget(false);
    if (auto art = UiStyle::OptionalSprite(sprite)) {
        image->SetSprite(art);
    } else {
        image->SetColor(fallback);
    }
    return image;
}

// The spin buttons share one position, so ShowButton must keep no more than one of them active.
// With an icon, the label moves 40 to the right to make room.
sky::Button* SpinButton(const std::string& name, sky::Transform* parent, const std::string& term,
                        const std::string& colour, const std::string& icon) {
    sky::Button* button = ScreenKit::LocButton(name, parent, term, {440.0f, 150.0f}, {0.0f, -560.0f}, colour);
    if (!icon.empty()) {
        if (sky::Transform* label = button->transform()->Find("Label")) {
            if (auto* rect = label->gameObject()->GetComponent<sky::RectTransform>()) {
                rect->SetAnchoredPosition({40.0f, 0.0f});
            }
        }
        Art("Icon", button->transform(), icon, {84.0f, 84.0f}, {-140.0f, 4.0f}, UiStyle::kGold)->SetPreserveAspect(true);
    }
    return button;
}

}  // namespace

// ---- banner ----

void PrizeWheelRewardShow::Inito() {
    if (auto* b = banner.get()) b->SetActive(false);
}

// Fills the banner with the reward of the given slot and shows it for timeToHide seconds. Type and
// amount are read from the controller by index, so the banner matches the slot that was granted.
void PrizeWheelRewardShow::ShowReward(int index) {
    auto* ctrl = controller.get();
    auto* b = banner.get();
    if (ctrl == nullptr || b == nullptr) return;
    b->SetActive(true);
    if (auto* widget = item.get()) {
        const ItemType type = ctrl->ItemOf(index);
        const ItemCustom custom = RewardLook(type);
        widget->Inito(type, ctrl->ValueOf(index));
        widget->SetScale(custom.Scale * 2.0f);
        widget->SetValueStyle(Tovrin::Collection::ValueStyle::Plus);
        // Currencies use their own sprite set, so the widget's picture is set separately for them.
        if (custom.CurrencyType != Game::Data::CurrencyUIType::None) widget->SetSpriteCurrency(custom.CurrencyType);
    }
    // Stopping the earlier timer matters when two rewards come close together: otherwise the first
    // timer would hide the second banner too soon.
    StopRoutine("Hide");
    StartRoutine("Hide", IE_Hide());
}

sky::Routine PrizeWheelRewardShow::IE_Hide() {
    co_await sky::WaitSeconds(timeToHide);
    // The banner is looked up again after the wait, since it may have been destroyed in the
    // meantime.
    if (auto* b = banner.get()) b->SetActive(false);
}

// ---- rim lights ----

void EffectLightLuckyWheel::Init() {
    if (auto* l = light.get()) l->SetColor(sky::Color::White());
}

// Restarts the blinking, so that two routines never fade the same light against each other.
void EffectLightLuckyWheel::SetLight(float timeDelay) {
    StopRoutine("Blink");
    StartRoutine("Blink", IE_Blink(timeDelay));
}

sky::Routine EffectLightLuckyWheel::IE_Blink(float timeDelay) {
    if (timeDelay > 0.0f) co_await sky::WaitSeconds(timeDelay);
    double left = 5.0 - timeDelay;
    // Starts as lit because the light rests at full white; the first pass therefore fades it out.
    bool lit = true;
    while (left > 0.0) {
        lit = !lit;
        if (auto* l = light.get()) {
            sky::UiTweens::ColorTo(l, lit ? sky::Color::White() : sky::Color{1.0f, 1.0f, 1.0f, 0.0f}, timeEffect)
                .SetTarget(l);
        }
        co_await sky::WaitSeconds(timeEffect);
        left -= timeEffect;
    }
    if (auto* l = light.get()) {
        // A fade may still be running here. It is stopped before the colour is reset, or it could
        // pull the light away from full white again.
        sky::Tweens::KillTweensOf(l);
        l->SetColor(sky::Color::White());
    }
}

// ---- screen ----

PopupLuckyWheel* PopupLuckyWheel::Create(sky::Transform* parent) {
    ScreenKit::Screen screen = ScreenKit::CreateScreen("PopupLuckyWheel", parent, 12);
    auto* popup = screen.root->AddComponent<PopupLuckyWheel>();
    popup->type = PopupType::LuckyWheel;
    ScreenKit::Dialog dialog = ScreenKit::CreateDialog(screen.content->transform(), "_lucky_wheel", {1000.0f, 1480.0f});
    dialog.close->onClick().AddListener(popup, [popup] { popup->_OnClick_Close(); });
    sky::Transform* panel = dialog.panel->transform();

    // The wheel's stand: the rim, the turning disc with its slots and pegs, the hub, the flapper.
    sky::RectTransform* stage = sky::UiBuilder::CreateRect("Stage", panel, {900.0f, 900.0f}, {0.0f, 110.0f});
    Art("Rim", stage->transform(), "Sprites/UI/BoxWheel/wheel_rim", {940.0f, 940.0f}, {}, UiStyle::kGoldDeep);
    sky::Image* lightImage = Art("Lights", stage->transform(), "Sprites/UI/BoxWheel/wheel_lights", {940.0f, 940.0f},
                                 {}, UiStyle::kGoldLight);
    auto* lights = lightImage->gameObject()->AddComponent<EffectLightLuckyWheel>();
    lights->light = lightImage;
    popup->lights = lights;

    sky::RectTransform* disc = sky::UiBuilder::CreateRect("Wheel", stage->transform(), {2.0f * kWheelRadius,
                                                                                        2.0f * kWheelRadius});
    sky::RectTransform* slotParent = sky::UiBuilder::CreateRect("Rewards", disc->transform(), disc->sizeDelta());
    sky::RectTransform* knotParent = sky::UiBuilder::CreateRect("Knots", disc->transform(), disc->sizeDelta());

    // The controller sits on the screen root and the wheel on the stage, and each holds a
    // reference to the other. The controller carries the slot data and price, the wheel the moving
    // parts and timings.
    auto* controller = screen.root->AddComponent<PW::PrizeWheelController>();
    auto* wheel = stage->gameObject()->AddComponent<PW::PrizeWheel>();
    controller->game = wheel;
    controller->currencyToPlay = kSpinPrice;
    wheel->controller = controller;
    wheel->wheel = disc->transform();
    wheel->elementsOffset = kSlotOffset;
    wheel->timeCollectReward = 0.3f;
    wheel->timeNewRound = 1.6f;
    wheel->rotationMinCycles = 2;
    wheel->rotationMaxCycles = 4;
    wheel->selectorElasticDuration = 0.6f;
    wheel->selectorElasticAmplitud = 12.0f;
    wheel->selectorElasticPeriod = 0.25f;
    wheel->knotCollisionSound = "Sounds/wheel_tick";

    const int count = static_cast<int>(std::size(kSlots));
    // The angle of one slot in degrees, used for the wedge width and the peg offset.
    const float e = static_cast<float>(PW::PrizeWheel::StepOf(count));
    auto bgA = UiStyle::OptionalSprite("Sprites/UI/BoxWheel/wheel_wedge_a");
    auto bgB = UiStyle::OptionalSprite("Sprites/UI/BoxWheel/wheel_wedge_b");
    for (int i = 0; i < count; ++i) {
        const SlotDef& def = kSlots[i];
        // Data, item types and rewards are appended in the same pass, which keeps their indices in
        // step.
        controller->data.push_back({i, def.weight, def.value});
        controller->itemTypes.push_back(def.type);
        sky::RectTransform* slotRect =
            sky::UiBuilder::CreateRect("Slot" + std::to_string(i), slotParent->transform(), {200.0f, 240.0f});
        auto* slot = slotRect->gameObject()->AddComponent<PW::PrizeWheelReward>();
        // The wedge hangs from the wheel's centre, below the slot.
        const float wedgeWidth = 2.0f * kWheelRadius * std::sin(e * 0.5f * 3.14159265f / 180.0f) + 4.0f;
        sky::Image* wedge = Art("Bg", slotRect->transform(), "Sprites/UI/BoxWheel/wheel_wedge_a",
                                {wedgeWidth, kWheelRadius}, {}, UiStyle::kSteel);
        // With the pivot at the bottom centre and a shift of -270, the wedge's tip lies on the
        // wheel's centre and its top reaches the radius of 420.
        wedge->rectTransform()->SetPivot({0.5f, 0.0f});
        wedge->rectTransform()->SetAnchoredPosition({0.0f, -kSlotOffset});
        slot->bg = wedge;
        slot->imgBg[0] = bgA;
        slot->imgBg[1] = bgB;
        sky::Image* glow = Art("Highlight", slotRect->transform(), "Sprites/UI/BoxWheel/wheel_wedge_glow",
                               {wedgeWidth, kWheelRadius}, {}, UiStyle::kGoldLight);
        glow->rectTransform()->SetPivot({0.5f, 0.0f});
        glow->rectTransform()->SetAnchoredPosition({0.0f, -kSlotOffset});
        // The glow covers the wedge exactly and starts hidden.
        glow->gameObject()->SetActive(false);
        slot->highlight = glow->gameObject();
        sky::RectTransform* content = sky::UiBuilder::CreateRect("Content", slotRect->transform(), {160.0f, 200.0f},
                                                                 {0.0f, 20.0f});
        slot->content = content->transform();
        slot->item = ItemCountShow::Create(content->transform(), {150.0f, 190.0f});
        wheel->rewards.emplace_back(slot);

        sky::Image* peg = Art("Knot" + std::to_string(i), knotParent->transform(), "Sprites/UI/BoxWheel/wheel_peg",
                              {34.0f, 34.0f}, {0.0f, kPegRadius}, UiStyle::kGoldLight);
        wheel->knots.emplace_back(peg->rectTransform());
    }
    wheel->knotsOffset = -e * 0.5f - static_cast<float>(180 / count);  // the pegs sit on the slot borders

    Art("Hub", stage->transform(), "Sprites/UI/BoxWheel/wheel_hub", {190.0f, 190.0f}, {}, UiStyle::kGold);
    sky::Image* flapper = Art("Selector", stage->transform(), "Sprites/UI/BoxWheel/wheel_flapper", {76.0f, 130.0f},
                              {0.0f, kSelectorDistance}, sky::Color{0.9f, 0.22f, 0.27f, 1.0f});
    // Places the turning point at 0.8 of the flapper's height, 104 of 130, so it swings from near
    // its top.
    flapper->rectTransform()->SetPivot({0.5f, 0.8f});
    flapper->rectTransform()->SetAnchoredPosition({0.0f, kSelectorDistance});
    wheel->selector = flapper->rectTransform();
    // The wheel only names the clip and volume of a peg hit; the sound is played here through the
    // game's audio manager, and skipped when there is none.
    wheel->onPlayKnotSound.AddListener(wheel, [](const std::string& clip, float volume) {
        if (auto* audio = Game::Core::AudioManager::Instance()) {
            audio->PlaySFX(Game::Audio::SFXAudioAsset{Game::Audio::SFXSource::Effect, clip, volume}.Load());
        }
    });
    popup->prizeWheel = wheel;
    popup->controller = controller;

    // The cooldowns of the free and the ad spin.
    auto* freeCD = panel->gameObject()->AddComponent<Tovrin::Collection::TimeCountdown>();
    // The free spin has a cooldown of 8 hours and the ad spin one of 10 minutes. They use
    // different keys so that the two countdowns stay apart.
    freeCD->Setting(kFreeKey, Tovrin::Collection::TimeType::Hour, 8.0f);
    auto* adsCD = stage->gameObject()->AddComponent<Tovrin::Collection::TimeCountdown>();
    adsCD->Setting(kAdsKey, Tovrin::Collection::TimeType::Minute, 10.0f);
    controller->freeCD = freeCD;
    controller->adsCD = adsCD;

    popup->btnFree = SpinButton("BtnFree", panel, "_free_spin", "green", "");
    popup->btnAds = SpinButton("BtnAds", panel, "_spin", "purple", "Sprites/UI/button_ads");
    popup->btnCoin = SpinButton("BtnCoin", panel, "", "orange", "Sprites/Icons/coin");
    if (sky::Transform* label = popup->btnCoin.get()->transform()->Find("Label")) {
        popup->txtPrice = label->gameObject()->GetComponent<sky::Text>();
        // The localized text is removed from the coin button because UpdateState writes a plain
        // number there, which a localization refresh could overwrite.
        if (auto* loc = label->gameObject()->GetComponent<sky::LocalizedText>()) sky::GameObject::Destroy(loc);
    }
    popup->btnFree.get()->onClick().AddListener(popup, [controller] { controller->_PlayFreeRound(); });
    popup->btnAds.get()->onClick().AddListener(popup, [controller] { controller->_PlayAdsRound(); });
    popup->btnCoin.get()->onClick().AddListener(popup, [controller] { controller->_PlayCurrencyRound(); });
    // The numbers are the button codes of ShowButton: 0 for free, 1 for ads, 2 for coins. The
    // controller decides which spin is on offer; the popup just follows.
    controller->onFreeAvailable.AddListener(popup, [popup] { popup->ShowButton(0); });
    controller->onAdsAvailable.AddListener(popup, [popup] { popup->ShowButton(1); });
    controller->onCurrencyAvailable.AddListener(popup, [popup] { popup->ShowButton(2); });

    sky::Text* vip = ScreenKit::LocTitle("VipBenefit", panel, "_vip_spin_discount", 36, {860.0f, 60.0f},
                                         {0.0f, -665.0f}, UiStyle::kGoldLight);
    popup->objVipBenefit = vip->gameObject();

    // The won reward over the hub for a moment.
    sky::Image* bannerBg = Art("RewardBanner", stage->transform(), "Sprites/UI/BoxWheel/wheel_banner",
                               {520.0f, 360.0f}, {}, UiStyle::kInk);
    auto* show = bannerBg->gameObject()->AddComponent<PrizeWheelRewardShow>();
    show->banner = bannerBg->gameObject();
    show->controller = controller;
    show->item = ItemCountShow::Create(bannerBg->transform(), {150.0f, 170.0f}, {0.0f, 10.0f});
    // The banner follows the granted reward, not the end of the turning, so it appears only when
    // something was paid out.
    controller->onRewardGranted.AddListener(show, [show](int index) { show->ShowReward(index); });
    wheel->onStart.AddListener(lights, [lights] { lights->SetLight(0.0f); });
    popup->rewardShow = show;
    // Hides the banner until the first reward.
    show->Inito();

    ScreenKit::FinishScreen(screen);
    return popup;
}

// Shows the button whose code matches and hides the other two. A value outside 0 to 2 would hide
// all three.
void PopupLuckyWheel::ShowButton(int which) {
    if (auto* b = btnFree.get()) b->gameObject()->SetActive(which == 0);
    if (auto* b = btnAds.get()) b->gameObject()->SetActive(which == 1);
    if (auto* b = btnCoin.get()) b->gameObject()->SetActive(which == 2);
}

void PopupLuckyWheel::Init() {
    BasePopup::Init();
    // Starts the controller after the base class is set up.
    if (auto* c = controller.get()) c->Inito();
}

// Refreshes the price, the VIP note and, between rounds, the spin on offer. The note needs both
// the VIP data and the spin reduction benefit, so it stays hidden when the data is missing.
void PopupLuckyWheel::UpdateState() {
    auto* c = controller.get();
    if (c == nullptr) return;
    // The price reads what a spin really costs, VIP reduction included.
    if (auto* price = txtPrice.get()) price->SetText(std::to_string(c->CoinToPlay()));
    const auto* vip = Game::Data::VipData::Asset.Value();
    if (auto* note = objVipBenefit.get()) {
        note->SetActive(vip != nullptr && vip->HasBenefit(Game::Data::VipBenefitType::ReduceSpinWheel));
    }
    // The round state is left alone while a round runs, so a refresh cannot bring up a spin button
    // in the middle of a spin.
    if (c->IsEndGame()) c->UpdateRoundState();
}

void PopupLuckyWheel::_OnClick_Close() {
    auto* c = controller.get();
    // A press on close is ignored until the round has ended, which keeps the popup open while the
    // wheel turns and pays. Without a controller there is no round to wait for, and the popup
    // closes.
    if (c != nullptr && !c->IsEndGame()) return;
    BasePopup::_OnClick_Close();
    if (auto* popups = POPUP()) popups->ShowHomeWhenOff();
}

}  // namespace Game::UI::Popup
