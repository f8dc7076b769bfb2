#include "game/ui/popup/PopupHome.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/collection/MenuAnimation.h"
#include "game/collection/MenuItemACTIVE.h"
#include "game/collection/MenuItemSCALE.h"
#include "game/core/MGameManager.h"
#include "game/save/PlayerSave.h"
#include "game/save/SaveLinks.h"
#include "game/ui/UiStyle.h"

namespace Game::UI::Popup {

namespace {

sky::Text* CreateCounter(sky::Transform* parent, const std::string& icon, sky::Vec2 position, sky::Color rim) {
    sky::Image* panel = UiStyle::CreatePanel("Counter", parent, {380.0f, 96.0f}, position, rim);
    if (auto art = UiStyle::OptionalSprite(icon)) {
        sky::Image* image = sky::UiBuilder::CreateImage("Icon", panel->transform(), sky::Color::White(), {110.0f, 110.0f},
                                                        {-170.0f, 0.0f});
        image->SetSprite(art);
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
    }
    sky::Text* value = UiStyle::CreateTitle("Value", panel->transform(), "0", 56, {260.0f, 90.0f}, {30.0f, 0.0f},
                                            sky::Color::White());
    value->SetAlignment(sky::TextAnchor::MiddleCenter);
    return value;
}

}  // namespace

PopupHome* PopupHome::Create(sky::Transform* parent) {
    sky::GameObject* obj = sky::GameObject::Create("PopupHome", parent);
    auto* popup = obj->AddComponent<PopupHome>();
    popup->type = PopupType::Home;
    auto* ani = obj->AddComponent<Tovrin::Collection::MenuAnimation>();
    ani->unscaleTime = true;

    sky::Canvas* canvas = sky::UiBuilder::CreateCanvas("HomeCanvas", 5);
    canvas->transform()->SetParent(obj->transform(), false);
    sky::RectTransform* content = sky::UiBuilder::CreateRect("Content", canvas->transform());
    content->StretchToParent();
    auto* item = content->gameObject()->AddComponent<Tovrin::Collection::MenuItemACTIVE>();
    ani->Items.emplace_back(item);
    sky::Transform* root = content->transform();

    UiStyle::CreateSpaceBackdrop(root, 5u);
    popup->txtCoin = CreateCounter(root, "Sprites/Icons/coin", {-260.0f, 840.0f}, UiStyle::kSteel);
    popup->txtGem = CreateCounter(root, "Sprites/Icons/gem", {260.0f, 840.0f}, UiStyle::kSteel);
    UiStyle::CreateLogo(root, {0.0f, 470.0f}, 760.0f);

    if (auto art = UiStyle::OptionalSprite("Sprites/Icons/fighter_1")) {
        sky::Image* fighter = sky::UiBuilder::CreateImage("Fighter", root, sky::Color::White(), {420.0f, 420.0f},
                                                          {0.0f, -20.0f});
        fighter->SetSprite(art);
        fighter->SetPreserveAspect(true);
        fighter->SetRaycastTarget(false);
        popup->imgFighter = fighter;
    }

    // The campaign ribbon and the Play button of the next level; the button pops in.
    sky::Image* ribbon = UiStyle::CreatePanel("LevelRibbon", root, {560.0f, 110.0f}, {0.0f, -360.0f}, UiStyle::kPurple);
    popup->txtLevel = UiStyle::CreateTitle("Level", ribbon->transform(), "", 62, {540.0f, 100.0f}, {0.0f, 0.0f},
                                           sky::Color::White());
    sky::Button* play = UiStyle::CreateButton("Play", root, sky::Localization::ToUpper(
                                                                 sky::Localization::Get().Translate("_play")),
                                              {640.0f, 220.0f}, {0.0f, -580.0f}, "green");
    play->onClick().AddListener(popup, [popup] { popup->_OnClick_Play(); });
    popup->btnPlay = play;
    auto* pop = play->gameObject()->AddComponent<Tovrin::Collection::MenuItemSCALE>();
    pop->HideAni.Target = {0.6f, 0.6f};
    pop->ShowAni.Time = 0.25f;
    pop->HideAni.Time = 0.1f;
    ani->Items.emplace_back(pop);

    item->SetState(false);
    pop->SetState(false);
    return popup;
}

int PopupHome::PlayLevel() const { return Game::Core::MGameManager::NextUnpassedLevel(); }

void PopupHome::UpdateState() {
    // The counters follow every coin or gem change while the screen is up.
    Game::Save::SaveLinks::Get().updateCurrencyTitles = [self = sky::Ref<PopupHome>(this)] {
        if (PopupHome* home = self.get()) home->RefreshCounters();
    };
    RefreshCounters();
    if (auto* level = txtLevel.get()) {
        level->SetText(sky::Localization::ToUpper(sky::Localization::Get().Translate(
            "_level_value", {{"VALUE", std::to_string(PlayLevel() + 1)}})));
    }
}

void PopupHome::RefreshCounters() {
    const auto* save = SAVE();
    if (auto* coin = txtCoin.get()) coin->SetText(std::to_string(save != nullptr ? save->Coin() : 0));
    if (auto* gem = txtGem.get()) gem->SetText(std::to_string(save != nullptr ? save->Gem() : 0));
}

void PopupHome::Update() {
    if (!IsShow()) return;
    m_time += sky::Time::unscaledDeltaTime();
    if (auto* fighter = imgFighter.get()) {
        fighter->rectTransform()->SetAnchoredPositionY(-20.0f + 18.0f * std::sin(m_time * 1.8f));
    }
}

void PopupHome::_OnClick_Play() {
    if (!IsShow()) return;
    SoundWhenClick();
    auto* manager = MANAGER();
    if (manager == nullptr) return;
    // The equipment screen comes with the campaign map; until then Play starts the level at once.
    manager->SetLevel(PlayLevel());
    manager->SetMode(Game::Core::GameMode::Campaign);
    manager->SetDifficult(Game::Data::DifficultType::Normal);
    Hide();
    manager->StartGame();
}

}  // namespace Game::UI::Popup
