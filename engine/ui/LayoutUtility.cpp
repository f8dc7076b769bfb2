/*
 * Answers how large an element wants to be, and whether layout should leave it out.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace sky {

bool LayoutUtility::IgnoresLayout(const RectTransform* rt) {
    auto* le = rt->GetComponent<LayoutElement>();
    return le != nullptr && le->enabled() && le->ignoreLayout();
}

Vec2 LayoutUtility::PreferredSize(const RectTransform* rt) {
    Rect r = rt->rect();
    // Negative means no wish yet, so zero still counts as a real answer.
    Vec2 wish{-1.0f, -1.0f};
    if (auto* group = rt->GetComponent<LayoutGroup>(); group != nullptr && group->enabled()) {
        wish = group->PreferredSize();
    } else {
        // Graphics are asked only when no enabled group exists; each axis takes its own maximum.
        std::vector<Graphic*> graphics;
        rt->gameObject()->GetComponents(graphics);
        for (Graphic* g : graphics) {
            if (!g->enabled()) continue;
            Vec2 p = g->PreferredSize();
            wish = {std::max(wish.x, p.x), std::max(wish.y, p.y)};
        }
    }
    if (auto* le = rt->GetComponent<LayoutElement>(); le != nullptr && le->enabled()) {
        if (le->preferredWidth() >= 0.0f) wish.x = le->preferredWidth();
        if (le->preferredHeight() >= 0.0f) wish.y = le->preferredHeight();
    }
    // The axes fall back separately: a wish of (80, -1) on a 100 by 30 rectangle returns (80, 30).
    return {wish.x >= 0.0f ? wish.x : r.width, wish.y >= 0.0f ? wish.y : r.height};
}

}  // namespace sky
