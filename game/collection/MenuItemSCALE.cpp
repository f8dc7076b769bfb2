/*
 * Scales a UI rectangle in a straight line between two x and y sizes. Init sets the speed, Run
 * reads the scale, steps it and writes it back, and arrival is judged within a small tolerance.
 */
#include "game/collection/MenuItemSCALE.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Tovrin::Collection {

// Dereferences Self() unchecked, as SetScale does, so callers test it for null first.
sky::Vec2 MenuItemSCALE::CurrentScale() const {
    sky::Vec3 scale = Self()->transform()->localScale();
    return {scale.x, scale.y};
}

void MenuItemSCALE::SetScale(sky::Vec2 scale) { Self()->transform()->SetLocalScale({scale.x, scale.y, 1.0f}); }

bool MenuItemSCALE::IsCompleted() const {
    return Self() == nullptr || !UsableTarget(Target().IsFinite()) || Reached(CurrentScale(), Target());
}

void MenuItemSCALE::SetState(bool show) {
    Settle(show);
    if (Self() != nullptr && UsableTarget(Target().IsFinite())) SetScale(Target());
    gameObject()->SetActive(show);
}

void MenuItemSCALE::Init(bool show) {
    const AniInfo<sky::Vec2>& info = show ? ShowAni : HideAni;
    // The distance is the diagonal: (0, 0) to (1, 1) is about 1.41, so 0.2 s gives about 7.07 per
    // second.
    Begin(show, sky::Vec2::Distance(ShowAni.Target, HideAni.Target), info.Time, info.Delay);
}

void MenuItemSCALE::Run(float dt) {
    if (Waiting(dt)) return;
    if (Self() == nullptr) return;
    sky::Vec2 target = Target();
    if (!UsableTarget(target.IsFinite())) return;
    SetScale(StepToward(CurrentScale(), target, StepFor(dt)));
    if (!isShow && Reached(CurrentScale(), target)) gameObject()->SetActive(false);
}

}  // namespace Tovrin::Collection
