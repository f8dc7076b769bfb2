#include "game/collection/MenuItemSCALE.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Tovrin::Collection {

sky::RectTransform* MenuItemSCALE::Self() const {
    if (sky::RectTransform* rect = self.get()) return rect;
    sky::RectTransform* rect = GetComponent<sky::RectTransform>();
    self = sky::Ref<sky::RectTransform>(rect);
    if (rect == nullptr && !m_reportedMissing) {
        m_reportedMissing = true;
        sky::Log::Warning("MenuItemSCALE: no UI rectangle on this object; the scale is skipped", gameObject());
    }
    return rect;
}

sky::Vec2 MenuItemSCALE::CurrentScale() const {
    sky::Vec3 scale = Self()->transform()->localScale();
    return {scale.x, scale.y};
}

void MenuItemSCALE::SetScale(sky::Vec2 scale) { Self()->transform()->SetLocalScale({scale.x, scale.y, 1.0f}); }

bool MenuItemSCALE::IsCompleted() const { return Self() == nullptr || Reached(CurrentScale(), Target()); }

void MenuItemSCALE::SetState(bool show) {
    isShow = show;
    delay = 0.0f;
    velocity = 0.0f;
    if (Self() != nullptr) SetScale(Target());
    gameObject()->SetActive(show);
}

void MenuItemSCALE::Init(bool show) {
    isShow = show;
    const AniInfo<sky::Vec2>& info = show ? ShowAni : HideAni;
    velocity = SpeedOver(sky::Vec2::Distance(ShowAni.Target, HideAni.Target), info.Time);
    delay = info.Delay;
    if (show) gameObject()->SetActive(true);
}

void MenuItemSCALE::Run(float dt) {
    if (Waiting(dt)) return;
    if (Self() == nullptr) return;
    sky::Vec2 target = Target();
    SetScale(StepToward(CurrentScale(), target, StepFor(dt)));
    if (!isShow && Reached(CurrentScale(), target)) gameObject()->SetActive(false);
}

}  // namespace Tovrin::Collection
