/*
 * Fades an image's alpha at constant speed. Init derives that speed, Run steps the alpha once the
 * wait is over, and IsCompleted tests for exact arrival. SetState skips the motion and writes the
 * final alpha directly.
 */
#include "game/collection/MenuItemFADE.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace Tovrin::Collection {

bool MenuItemFADE::IsCompleted() const {
    const sky::Image* image = Self();
    // Without an image there is nothing to wait for.
    return image == nullptr || !UsableTarget(std::isfinite(Target())) || image->alpha() == Target();
}

void MenuItemFADE::SetState(bool show) {
    Settle(show);
    sky::Image* image = Self();
    if (image != nullptr && UsableTarget(std::isfinite(Target()))) image->SetAlpha(Target());
    gameObject()->SetActive(show);
}

void MenuItemFADE::Init(bool show) {
    const AniInfo<float>& info = show ? ShowAni : HideAni;
    // The speed comes from the full span, not the current alpha: 1 to 0 over 0.5 s gives 2 per
    // second.
    Begin(show, std::fabs(ShowAni.Target - HideAni.Target), info.Time, info.Delay);
}

void MenuItemFADE::Run(float dt) {
    if (Waiting(dt)) return;
    sky::Image* image = Self();
    if (image == nullptr) return;
    float target = Target();
    if (!UsableTarget(std::isfinite(target))) return;
    image->SetAlpha(StepToward(image->alpha(), target, StepFor(dt)));
    // StepToward returns the target itself on its last step, which this exact comparison relies
    // on.
    if (!isShow && image->alpha() == target) gameObject()->SetActive(false);
}

}  // namespace Tovrin::Collection
