#include "game/collection/MenuItemMOVE.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Tovrin::Collection {

sky::RectTransform* MenuItemMOVE::Self() const {
    if (sky::RectTransform* rect = self.get()) return rect;
    sky::RectTransform* rect = GetComponent<sky::RectTransform>();
    self = sky::Ref<sky::RectTransform>(rect);
    if (rect == nullptr && !m_reportedMissing) {
        m_reportedMissing = true;
        sky::Log::Warning("MenuItemMOVE: no UI rectangle on this object; the move is skipped", gameObject());
    }
    return rect;
}

sky::Vec2 MenuItemMOVE::Target() const {
    if (!isShow) return HideAni.Target;
    return IsShowBanner() ? ShowAni.Target + AddPosBanner : ShowAni.Target;
}

bool MenuItemMOVE::IsCompleted() const {
    const sky::RectTransform* rect = Self();
    return rect == nullptr || Reached(rect->anchoredPosition(), Target());
}

void MenuItemMOVE::SetState(bool show) {
    isShow = show;
    delay = 0.0f;
    velocity = 0.0f;
    if (sky::RectTransform* rect = Self()) rect->SetAnchoredPosition(Target());
    gameObject()->SetActive(show);
}

void MenuItemMOVE::Init(bool show) {
    isShow = show;
    const AniInfo<sky::Vec2>& info = show ? ShowAni : HideAni;
    velocity = SpeedOver(sky::Vec2::Distance(ShowAni.Target, HideAni.Target), info.Time);
    delay = info.Delay;
    if (show) gameObject()->SetActive(true);
}

void MenuItemMOVE::Run(float dt) {
    if (Waiting(dt)) return;
    sky::RectTransform* rect = Self();
    if (rect == nullptr) return;
    sky::Vec2 target = Target();
    rect->SetAnchoredPosition(StepToward(rect->anchoredPosition(), target, StepFor(dt)));
    if (!isShow && Reached(rect->anchoredPosition(), target)) gameObject()->SetActive(false);
}

}  // namespace Tovrin::Collection
