/*
 * Shared groundwork for the layout groups: it picks the children that take part, pins a child to a
 * given spot, and turns the alignment into factors.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace sky {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    Transform* t = transform();
    int n = t->childCount();
    for (int i = 0; i < n; ++i) {
        Transform* c = t->GetChild(i);
        if (c == nullptr || !c->gameObject()->activeSelf() || c->gameObject()->IsPendingDestroy()) continue;
        auto* rt = c->GetComponent<RectTransform>();
        if (rt != nullptr && !LayoutUtility::IgnoresLayout(rt)) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::Place(RectTransform* child, float left, float top, Vec2 size, bool setWidth, bool setHeight) {
    Vec2 corner{0.0f, 1.0f};
    // Each setter runs only on a real change, because SetAnchors and SetSizeDelta re-apply the
    // whole subtree.
    if (child->anchorMin() != corner || child->anchorMax() != corner) child->SetAnchors(corner, corner);
    Vec2 sd = child->sizeDelta();
    Vec2 want{setWidth ? size.x : sd.x, setHeight ? size.y : sd.y};
    if (want != sd) child->SetSizeDelta(want);
    Vec2 pv = child->pivot();
    // Converts the top-left corner to the pivot: left 10, top 20, size 100 by 40 and a centred
    // pivot give (60, -40).
    Vec2 ap{left + want.x * pv.x, -(top + want.y * (1.0f - pv.y))};
    if (child->anchoredPosition() != ap) child->SetAnchoredPosition(ap);
}

Vec2 LayoutGroup::AlignmentFactors() const {
    int i = static_cast<int>(m_alignment);
    // Relies on TextAnchor counting row by row, three to a row: index 5 gives (1, 0.5).
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace sky
