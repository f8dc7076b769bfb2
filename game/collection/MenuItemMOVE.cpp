/*
 * Slides a UI rectangle between two anchored positions at constant speed. Init fixes the speed and
 * wait, while Target is worked out anew on each call. A banner that appears during a showing move
 * therefore redirects it without another Init, and can make IsCompleted false again after arrival.
 */
#include "game/collection/MenuItemMOVE.h"

#include "engine/core/GameObject.h"

namespace Tovrin::Collection {

sky::Vec2 MenuItemMOVE::Target() const {
    if (!isShow) return HideAni.Target;
    return IsShowBanner() ? ShowAni.Target + AddPosBanner : ShowAni.Target;
}

bool MenuItemMOVE::IsCompleted() const {
    const sky::RectTransform* rect = Self();
    return rect == nullptr || !UsableTarget(Target().IsFinite()) || Reached(rect->anchoredPosition(), Target());
}

void MenuItemMOVE::SetState(bool show) {
    Settle(show);
    sky::RectTransform* rect = Self();
    if (rect != nullptr && UsableTarget(Target().IsFinite())) rect->SetAnchoredPosition(Target());
    gameObject()->SetActive(show);
}

void MenuItemMOVE::Init(bool show) {
    const AniInfo<sky::Vec2>& info = show ? ShowAni : HideAni;
    // The distance leaves out AddPosBanner, so the offset alters the travel time, not the speed:
    // targets 600 apart over 0.3 s give 2000 units per second.
    Begin(show, sky::Vec2::Distance(ShowAni.Target, HideAni.Target), info.Time, info.Delay);
}

void MenuItemMOVE::Run(float dt) {
    if (Waiting(dt)) return;
    sky::RectTransform* rect = Self();
    if (rect == nullptr) return;
    sky::Vec2 target = Target();
    if (!UsableTarget(target.IsFinite())) return;
    rect->SetAnchoredPosition(StepToward(rect->anchoredPosition(), target, StepFor(dt)));
    if (!isShow && Reached(rect->anchoredPosition(), target)) gameObject()->SetActive(false);
}

}  // namespace Tovrin::Collection
