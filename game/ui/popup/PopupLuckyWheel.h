#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/collection/PrizeWheel.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace sky
namespace Game::UI {
class ItemCountShow;
}

namespace Game::UI::Popup {

// The banner that shows the won reward for a moment.
class PrizeWheelRewardShow : public sky::Behaviour {
public:
    PrizeWheelRewardShow() { m_receivesUpdates = false; }
    sky::Ref<Tovrin::Collection::MiniGames::PrizeWheel::PrizeWheelController> controller;
    sky::Ref<sky::GameObject> banner;
    sky::Ref<Game::UI::ItemCountShow> item;
    float timeToHide = 1.5f;

    void Inito();
    void ShowReward(int index);

private:
    sky::Routine IE_Hide();
};

// The rim lights: lit, then blinking for five seconds after each call.
class EffectLightLuckyWheel : public sky::Behaviour {
public:
    EffectLightLuckyWheel() { m_receivesUpdates = false; }
    sky::Ref<sky::Image> light;
    float timeEffect = 0.3f;

    void Start() override { Init(); }
    void Init();
    void SetLight(float timeDelay);

private:
    sky::Routine IE_Blink(float timeDelay);
};

// The prize wheel screen: the wheel, its three spin buttons (free, ad, coins) and the VIP note.
class PopupLuckyWheel : public BasePopup {
public:
    static constexpr const char* kFreeKey = "LuckyWheelFree";
    static constexpr const char* kAdsKey = "LuckyWheelAds";

    sky::Ref<Tovrin::Collection::MiniGames::PrizeWheel::PrizeWheelController> controller;
    sky::Ref<Tovrin::Collection::MiniGames::PrizeWheel::PrizeWheel> prizeWheel;
    sky::Ref<sky::Button> btnFree;
    sky::Ref<sky::Button> btnAds;
    sky::Ref<sky::Button> btnCoin;
    sky::Ref<sky::Text> txtPrice;
    sky::Ref<sky::GameObject> objVipBenefit;
    sky::Ref<PrizeWheelRewardShow> rewardShow;
    sky::Ref<EffectLightLuckyWheel> lights;

    static PopupLuckyWheel* Create(sky::Transform* parent);

    void _OnClick_Close() override;

protected:
    void Init() override;
    void UpdateState() override;

private:
    void ShowButton(int which);
};

}  // namespace Game::UI::Popup
