#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/data/VipData.h"

namespace Game::Core {

class ShowVipEffect;

// The VIP benefit banners of the level: the banner of a benefit runs when that benefit takes
// effect and the player's VIP level has it.
class ShowVipEffectControl : public sky::Behaviour {
public:
    ShowVipEffectControl() { m_receivesUpdates = false; }

    std::vector<sky::Ref<ShowVipEffect>> showEffects;
    float delayTime1 = 0.4f;
    float delayTime2 = 1.6f;
    float delayTime3 = 0.5f;

    void ShowEffect(Game::Data::VipBenefitType type);

protected:
    void Awake() override;
};

}  // namespace Game::Core
