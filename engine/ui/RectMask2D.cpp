/*
 * Finds the screen-aligned box around a masked rectangle by mapping its world corners through the
 * canvas.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace sky {

Rect RectMask2D::ScreenRect(const UiDrawContext& ctx) const {
    auto* rt = GetComponent<RectTransform>();
    if (rt == nullptr) return {};
    Vec3 w[4];
    rt->GetWorldCorners(w);
    Vec2 lo = ctx.ToScreen(w[0]);
    Vec2 hi = lo;
    for (int i = 1; i < 4; ++i) {
        Vec2 s = ctx.ToScreen(w[i]);
        // A rotated rectangle can have its extremes at any corner, so all four are folded in.
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace sky
