#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/VipData.h"

namespace sky {
class Image;
class RectTransform;
}  // namespace sky

namespace Game::Core {

// One VIP benefit banner: it drops in and fades in, then fades out while its name and its
// description fly off to either side.
class ShowVipEffect : public sky::Behaviour {
public:
    ShowVipEffect() { m_receivesUpdates = false; }

    static constexpr float kDropY = -200.0f;
    static constexpr float kFlyX = 1000.0f;

    Game::Data::VipBenefitType type = Game::Data::VipBenefitType::ExtraCoins;
    sky::Ref<sky::RectTransform> rectParent;
    sky::Ref<sky::RectTransform> rectName;
    sky::Ref<sky::RectTransform> rectDescribe;
    sky::Ref<sky::Image> imgBg;
    // May be absent.
    sky::Ref<sky::Image> imgIcon;
    float delayTime1 = 0.4f;
    float delayTime2 = 1.6f;
    float delayTime3 = 0.5f;

    void Inito(float delay1, float delay2, float delay3);
    void ShowAnimation();
    // Everything back where it rests, the banner hidden.
    void ResetBanner();

private:
    sky::Routine IE_Animation();
    void Fade(float from, float to, float duration);
};

}  // namespace Game::Core
