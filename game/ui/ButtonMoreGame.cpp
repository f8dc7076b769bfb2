/*
 * Builds a promotion button that swaps its icon on a timer and opens the link that came with the
 * icon. Enabling the object asks for an icon at once, and Update asks for the next one each time
 * the count passes kSwitchSeconds. PickIcon hands the image to the ad service and keeps the link
 * its callback delivers; _OnClick reads only that kept link.
 */
#include "game/ui/ButtonMoreGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/audio/AudioManager.h"
#include "game/collection/RVDebug.h"
#include "game/services/QZ_Control.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UiStyle.h"

namespace Game::Ads::Auto {

ButtonMoreGame* ButtonMoreGame::Create(sky::Transform* parent, sky::Vec2 size, sky::Vec2 position,
                                       const std::string& labelTerm) {
    sky::Image* image = sky::UiBuilder::CreateImage("ButtonMoreGame", parent, sky::Color::White(), size, position);
    if (auto art = Game::UI::UiStyle::OptionalSprite("Sprites/UI/Promo/more_games")) {
        image->SetSprite(art);
    } else {
        image->SetColor(Game::UI::UiStyle::kGemDeep);
    }
    image->SetPreserveAspect(true);
    auto* button = image->gameObject()->AddComponent<sky::Button>();
    button->SetTargetGraphic(image);
    auto* more = image->gameObject()->AddComponent<ButtonMoreGame>();
    if (!labelTerm.empty()) {
        // The caption sits 30 units below the button's lower edge: for a 160 unit tall button its
        // centre is at -80 - 30 = -110, and its 46 unit height leaves a gap of 7.
        Game::UI::ScreenKit::LocTitle("Label", image->transform(), labelTerm, 30, {size.x + 90.0f, 46.0f},
                                      {0.0f, -size.y * 0.5f - 30.0f}, sky::Color::White());
    }
    button->onClick().AddListener(more, [more] { more->_OnClick(); });
    return more;
}

void ButtonMoreGame::Awake() {
    // The button's own image, unless the scene names another.
    if (imgIcon.IsNull()) imgIcon = sky::Ref<sky::Image>(GetComponent<sky::Image>());
}

void ButtonMoreGame::OnEnable() {
    isRun = true;
    PickIcon();
}

void ButtonMoreGame::OnDisable() {
    isRun = false;
    // A button enabled again starts a full interval with the icon OnEnable asks for.
    countTime = 0.0f;
}

void ButtonMoreGame::Update() {
    if (!isRun) return;
    countTime += sky::Time::deltaTime();
    if (countTime > kSwitchSeconds) {
        countTime = 0.0f;
        PickIcon();
    }
}

void ButtonMoreGame::PickIcon() {
    sky::Ref<ButtonMoreGame> self(this);
    // The answer may come after the button has gone, so the callback holds a Ref and tests it.
    // Until it comes, the earlier link stays in place.
    VMSDK::QZ_Interface::Current().GeneralIcon(imgIcon.get(), [self](const std::string& link) {
        // The link changes only with the icon: a tap opens the game the player sees.
        if (ButtonMoreGame* button = self.get()) button->m_shownLink = link;
    });
}

void ButtonMoreGame::_OnClick() {
    if (m_shownLink.empty()) {
        RVDebug::Log("More games: no game shown yet");
    } else {
        VMSDK::QZ_Interface::OpenLink(m_shownLink);
    }
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Button();
}

}  // namespace Game::Ads::Auto
