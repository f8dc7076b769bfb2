/*
 * Flips the object's active state after a wait, with Run also setting the position just before the
 * flip.
 */
#include "game/collection/MenuItemACTIVE.h"

#include "engine/core/GameObject.h"

namespace Tovrin::Collection {

bool MenuItemACTIVE::IsCompleted() const { return gameObject()->activeSelf() == Target(); }

void MenuItemACTIVE::SetState(bool show) {
    Settle(show);
    gameObject()->SetActive(show);
}

void MenuItemACTIVE::Init(bool show) {
    // Begin would switch a showing object on before its wait is over, so only direction and delay
    // are set.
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
