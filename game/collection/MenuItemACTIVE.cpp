#include "game/collection/MenuItemACTIVE.h"

#include "engine/core/GameObject.h"

namespace Tovrin::Collection {

sky::RectTransform* MenuItemACTIVE::Self() const {
    if (sky::RectTransform* rect = self.get()) return rect;
    sky::RectTransform* rect = GetComponent<sky::RectTransform>();
    self = sky::Ref<sky::RectTransform>(rect);
    return rect;
}

bool MenuItemACTIVE::IsCompleted() const { return gameObject()->activeSelf() == Target(); }

void MenuItemACTIVE::SetState(bool show) {
    isShow = show;
    delay = 0.0f;
    velocity = 0.0f;
    gameObject()->SetActive(show);
}

void MenuItemACTIVE::Init(bool show) {
    isShow = show;
    delay = (show ? ShowAni : HideAni).Delay;
}

void MenuItemACTIVE::Run(float dt) {
    if (Waiting(dt)) return;
    if (sky::RectTransform* rect = Self()) {
        if (Reached(originPos, kUnsetOrigin)) originPos = rect->anchoredPosition();
        rect->SetAnchoredPosition(IsShowBanner() ? originPos + AddPosBanner : originPos);
    }
    gameObject()->SetActive(isShow);
}

}  // namespace Tovrin::Collection
