/*
 * Resizes its own rectangle to the size LayoutUtility reports, on the axes set to PreferredSize.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace sky {

void ContentSizeFitter::Fit() {
    auto* rt = GetComponent<RectTransform>();
    if (rt == nullptr || (m_horizontal == FitMode::Unconstrained && m_vertical == FitMode::Unconstrained)) return;
    // Measured once, before either axis changes. An axis already at its preferred size is not
    // written again.
    Vec2 pref = LayoutUtility::PreferredSize(rt);
    if (m_horizontal == FitMode::PreferredSize && rt->rect().width != pref.x) {
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, pref.x);
    }
    if (m_vertical == FitMode::PreferredSize && rt->rect().height != pref.y) {
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, pref.y);
    }
}

}  // namespace sky
