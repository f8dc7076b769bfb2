/*
 * Shows the player's coin and gem balances in title bars and flies reward icons towards them.
 * Balances are pulled, not pushed: the save hook calls the registry, the registry goes through its
 * enabled bars, and a bar's counters read PlayerSave again and rewrite their text. Bars join the
 * registry when enabled and leave it when disabled, so its order is the order of enabling. A
 * reward burst asks the same registry where to land, and the bar enabled last answers.
 */
#include "game/ui/TitleCurrency.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SFXAudioAsset.h"
#include "game/collection/RVDebug.h"
#include "game/collection/SupportFunction.h"
#include "game/save/PlayerSave.h"
#include "game/save/SaveLinks.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"
#include "game/ui/Widgets.h"

using Game::Data::CurrencyType;

namespace Game::UI {

// With no save, or with a type other than coin or gem, the last number and its text stay as they
// were.
void FrameCurrency::UpdateValue() {
    const auto* save = Game::Save::PlayerSave::Instance();
    if (save == nullptr) return;
    if (type == CurrencyType::Coin) currentValue = save->Coin();
    else if (type == CurrencyType::Gem) currentValue = save->Gem();
    else return;
    if (auto* t = txtValue.get()) t->SetText(std::to_string(currentValue));
}

void FrameCurrency::_OnClick_Add() {
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Button();
    const int tab = type == CurrencyType::Gem ? 1 : (type == CurrencyType::Coin ? 0 : -1);
    ScreenKit::OpenShop(tab);
}

}  // namespace Game::UI

namespace Game::UI::Popup {

namespace {

// Call this under an inactive parent: type and txtValue are filled in after AddComponent, and the
// counter's OnEnable draws from both.
Game::UI::FrameCurrency* CreateFrame(sky::Transform* parent, CurrencyType type, sky::Vec2 position) {
    sky::Image* panel = UiStyle::CreatePanel(type == CurrencyType::Coin ? "Coin" : "Gem", parent, {400.0f, 92.0f},
                                             position, UiStyle::kSteel);
    auto* frame = panel->gameObject()->AddComponent<Game::UI::FrameCurrency>();
    frame->type = type;
    // The name matters: TitleCurrency::GetPostion looks this child up as "Icon" to aim the flying
    // rewards.
    sky::Image* icon = sky::UiBuilder::CreateImage("Icon", panel->transform(), sky::Color::White(), {108.0f, 108.0f},
                                                   {-170.0f, 0.0f});
    icon->SetSprite(UiStyle::OptionalSprite(type == CurrencyType::Coin ? "Sprites/Icons/coin" : "Sprites/Icons/gem"));
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    frame->txtValue = UiStyle::CreateTitle("Value", panel->transform(), "0", 52, {250.0f, 86.0f}, {10.0f, 0.0f},
                                           sky::Color::White());
    sky::Button* add = ScreenKit::IconButton("Add", panel->transform(), "Sprites/UI/button_plus", {84.0f, 84.0f},
                                             {168.0f, 0.0f});
    add->onClick().AddListener(frame, [frame] { frame->_OnClick_Add(); });
    return frame;
}

}  // namespace

TitleCurrency* TitleCurrency::Create(sky::Transform* parent, float topOffset) {
    sky::RectTransform* rect = sky::UiBuilder::CreateRect("TitleCurrency", parent, {1080.0f, 110.0f});
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetAnchoredPosition({0.0f, -topOffset});
    // Built off so the counters exist before the bar registers and draws itself.
    rect->gameObject()->SetActive(false);
    auto* bar = rect->gameObject()->AddComponent<TitleCurrency>();
    bar->coin = CreateFrame(rect->transform(), CurrencyType::Coin, {-250.0f, 0.0f});
    bar->gem = CreateFrame(rect->transform(), CurrencyType::Gem, {250.0f, 0.0f});
    rect->gameObject()->SetActive(true);
    return bar;
}

// A bar that was off the list missed the redraws in the meantime, so it reads the balances afresh
// as it registers.
void TitleCurrency::OnEnable() {
    if (auto* control = TitleCurrencyControl::Instance()) control->Set(this);
    UpdateValue();
}

void TitleCurrency::OnDisable() {
    if (auto* control = TitleCurrencyControl::Instance()) control->Remove(this);
}

void TitleCurrency::UpdateValue() {
    if (auto* c = coin.get()) c->UpdateValue();
    if (auto* g = gem.get()) g->UpdateValue();
}

// Gives a world position. A currency without a live counter here yields kDefaultPosition; a
// counter without its icon child yields its own position.
sky::Vec2 TitleCurrency::GetPostion(CurrencyType currency) const {
    const Game::UI::FrameCurrency* frame = nullptr;
    if (currency == CurrencyType::Coin) frame = coin.get();
    if (currency == CurrencyType::Gem) frame = gem.get();
    if (frame == nullptr) return TitleCurrencyControl::kDefaultPosition;
    // The counter's icon is where the rewards land.
    sky::Transform* icon = frame->transform()->Find("Icon");
    return (icon != nullptr ? icon : frame->transform())->position().XY();
}

}  // namespace Game::UI::Popup

// The base call comes first because it settles which control is the instance; a second control
// then leaves without touching the hook. The lambda looks the instance up at call time, so the
// hook holds no pointer to a control.
void TitleCurrencyControl::Awake() {
    Singleton::Awake();
    if (Instance() != this) return;
    Game::Save::SaveLinks::Get().updateCurrencyTitles = [] {
        if (auto* control = TitleCurrencyControl::Instance()) control->UpdateValue();
    };
}

// A duplicate destroyed while another control is the instance must leave the hook alone, or the
// live one's bars would stop following the save.
void TitleCurrencyControl::OnDestroy() {
    // The bars end with the scene; the saves then have nothing to redraw.
    if (Instance() == this || Instance() == nullptr) Game::Save::SaveLinks::Get().updateCurrencyTitles = nullptr;
}

// Appends at the end, because GetPostion takes the back of the list as the newest bar. A bar
// already listed keeps its place.
void TitleCurrencyControl::Set(Game::UI::Popup::TitleCurrency* bar) {
    if (bar == nullptr) return;
    for (const auto& ref : titles) {
        if (ref.get() == bar) return;
    }
    titles.emplace_back(bar);
}

void TitleCurrencyControl::Remove(Game::UI::Popup::TitleCurrency* bar) {
    titles.erase(std::remove_if(titles.begin(), titles.end(), [bar](const auto& ref) { return ref.get() == bar; }),
                 titles.end());
}

void TitleCurrencyControl::Clear() { titles.clear(); }

// Runs straight over the list, so a bar's redraw must not enable or disable bars: Set and Remove
// change this vector.
void TitleCurrencyControl::UpdateValue() {
    for (const auto& ref : titles) {
        if (auto* bar = ref.get()) bar->UpdateValue();
    }
}

// Searches from the back, so a popup's bar enabled after the scene's own becomes the target. The
// first live bar decides, even when its answer is kDefaultPosition.
sky::Vec2 TitleCurrencyControl::GetPostion(CurrencyType currency) const {
    for (auto it = titles.rbegin(); it != titles.rend(); ++it) {
        if (const auto* bar = it->get()) return bar->GetPostion(currency);
    }
    return kDefaultPosition;
}

namespace Game::UI {

CollectItemEffect* CollectItemEffect::Create(sky::Transform* parent) {
    sky::Canvas* canvas = sky::UiBuilder::CreateCanvas("CollectItemEffect", 60);
    canvas->transform()->SetParent(parent, false);
    auto* effect = canvas->gameObject()->AddComponent<CollectItemEffect>();
    // Stays inactive as a template: Inito reads its size and position for the flying copies, and
    // Flying leaves it out of the count.
    sky::Image* model = sky::UiBuilder::CreateImage("Icon", canvas->transform(), sky::Color::White(), {96.0f, 96.0f});
    model->SetPreserveAspect(true);
    model->SetRaycastTarget(false);
    model->gameObject()->SetActive(false);
    effect->imgModel = model;
    using Game::Audio::SFXAudioAsset;
    using Game::Audio::SFXSource;
    effect->collectCoinSound = SFXAudioAsset{SFXSource::Effect, "Sounds/coin", 0.8f}.Load();
    effect->collecGemSound = SFXAudioAsset{SFXSource::Effect, "Sounds/gem", 0.8f}.Load();
    effect->collectItemSound = SFXAudioAsset{SFXSource::Effect, "Sounds/claim", 0.8f}.Load();
    return effect;
}

void CollectItemEffect::Inito(const Game::Data::ItemValue& item) { Inito(item.Value, item.Type); }

// Derived from the child list, skipping the template and the copies that have landed and await
// destruction.
int CollectItemEffect::Flying() const {
    int n = 0;
    for (int i = 0; i < transform()->childCount(); ++i) {
        const sky::GameObject* child = transform()->GetChild(i)->gameObject();
        if (child != imgModel.get()->gameObject() && !child->IsPendingDestroy()) ++n;
    }
    return n;
}

// The amount sets how many icons fly, up to maxElementForEffect: 3 gives three, 200 gives five by
// default, and zero or less gives neither icons nor sound. landed is not reset here, so it runs on
// over several bursts.
void CollectItemEffect::Inito(int amount, Game::Data::ItemType itemType) {
    const CurrencyType currency = SupportFunction::ToCurrency(itemType);
    const int n = std::min(maxElementForEffect, amount);
    sky::Image* model = imgModel.get();
    if (n <= 0 || model == nullptr) return;
    const sky::Vec2 target = TitleCurrencyControl::Instance() != nullptr
                                 ? TitleCurrencyControl::Instance()->GetPostion(currency)
                                 : TitleCurrencyControl::kDefaultPosition;
    const Game::Audio::SFXAudio& sound = currency == CurrencyType::Coin  ? collectCoinSound
                                         : currency == CurrencyType::Gem ? collecGemSound
                                                                         : collectItemSound;
    auto icon = ItemIcon(itemType);
    // World units of this canvas: the spread is given in camera units of a 10-unit-high view.
    const float unit = static_cast<float>(sky::Screen::height()) / 10.0f;
    for (int i = 0; i < n; ++i) {
        sky::Image* copy = sky::UiBuilder::CreateImage("Fly" + std::to_string(i), transform(), sky::Color::White(),
                                                       model->rectTransform()->sizeDelta());
        copy->SetPreserveAspect(true);
        copy->SetRaycastTarget(false);
        copy->SetSprite(icon);
        copy->transform()->SetPosition(model->transform()->position());
        const sky::Vec3 from = copy->transform()->position();
        // On a screen 1920 high unit is 192, so the default range of 0.5 throws an icon up to 96
        // either way on both axes.
        const float dx = sky::Random::Gameplay().Range(-spreadoutRange, spreadoutRange) * unit;
        const float dy = sky::Random::Gameplay().Range(-spreadoutRange, spreadoutRange) * unit;
        sky::Transform* t = copy->transform();
        // The two moves share a transform and are kept apart by their delays: the second starts at
        // the moment the first ends. With the defaults the fifth icon (i = 4) sets off at 0.4 s,
        // turns at 0.9 s and lands at 1.15 s.
        sky::Tweens::Move(t, {from.x + dx, from.y + dy, 0.0f}, spreadoutTime).SetDelay(0.1f * i).SetTarget(copy);
        // Held as refs because the icon or the effect may be gone before the move completes; the
        // callback tests both.
        sky::Ref<sky::GameObject> obj = copy->gameObject();
        sky::Ref<CollectItemEffect> self = this;
        sky::Tweens::Move(t, {target.x, target.y, 0.0f}, moveTime)
            .SetDelay(0.1f * i + spreadoutTime)
            .SetTarget(copy)
            .OnComplete([obj, self] {
                if (auto* me = self.get()) ++me->landed;
                if (auto* o = obj.get()) sky::GameObject::Destroy(o);
            });
    }
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->PlaySFX(sound, false);
}

}  // namespace Game::UI
