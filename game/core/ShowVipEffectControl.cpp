/*
 * Gives its own three times to the banners it holds and hides them on Awake, overwriting times set
 * on a banner itself. ShowEffect then plays the first banner of the requested kind, or nothing
 * when the VIP table is not available.
 */
#include "game/core/ShowVipEffectControl.h"

#include "game/core/ShowVipEffect.h"

namespace Game::Core {

void ShowVipEffectControl::Awake() {
    for (const auto& ref : showEffects) {
        ShowVipEffect* banner = ref.get();
        if (banner == nullptr) continue;
        banner->Inito(delayTime1, delayTime2, delayTime3);
        banner->ResetBanner();
    }
}

void ShowVipEffectControl::ShowEffect(Game::Data::VipBenefitType type) {
    const Game::Data::VipData* vip = Game::Data::VipData::Asset.Value();
    if (vip == nullptr || !vip->HasBenefit(type)) return;
    for (const auto& ref : showEffects) {
        ShowVipEffect* banner = ref.get();
        if (banner == nullptr || banner->type != type) continue;
        banner->ShowAnimation();
        return;
    }
}

}  // namespace Game::Core
