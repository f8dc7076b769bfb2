/*
 * Stacks children along one axis, the flow, and aligns each one across it. PreferredSize reports
 * the space the children need, so an outer group or a fitter can ask for it. Arrange works from
 * the group's actual rectangle, gets each size from ChildSize and hands the positions to Place.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace sky {

Vec2 LinearLayoutGroup::ChildSize(RectTransform* child, Vec2 inner) const {
    Rect r = child->rect();
    // Measuring a preferred size can descend through nested groups, so it is skipped when neither
    // axis is controlled.
    Vec2 pref = (m_controlWidth || m_controlHeight) ? LayoutUtility::PreferredSize(child) : Vec2{r.width, r.height};
    Vec2 size{m_controlWidth ? pref.x : r.width, m_controlHeight ? pref.y : r.height};
    // Forced expansion across the flow fills the inner size.
    if (m_vertical && m_controlWidth && m_expandWidth) size.x = inner.x;
    if (!m_vertical && m_controlHeight && m_expandHeight) size.y = inner.y;
    return size;
}

Vec2 LinearLayoutGroup::PreferredSize() const {
    std::vector<RectTransform*> children = LayoutChildren();
    float main = 0.0f;
    float cross = 0.0f;
    for (RectTransform* c : children) {
        Rect r = c->rect();
        Vec2 pref = LayoutUtility::PreferredSize(c);
        // Forced expansion is left out here, since it depends on the inner size that this result
        // may help to decide.
        Vec2 size{m_controlWidth ? pref.x : r.width, m_controlHeight ? pref.y : r.height};
        main += m_vertical ? size.y : size.x;
        cross = std::max(cross, m_vertical ? size.x : size.y);
    }
    // The guard matters because size() is unsigned: with no children, size() - 1 would wrap to a
    // huge number.
    if (!children.empty()) main += m_spacing * static_cast<float>(children.size() - 1);
    float padX = m_padding.left + m_padding.right;
    float padY = m_padding.top + m_padding.bottom;
    return m_vertical ? Vec2{cross + padX, main + padY} : Vec2{main + padX, cross + padY};
}

void LinearLayoutGroup::Arrange() {
    auto* rt = GetComponent<RectTransform>();
    if (rt == nullptr) return;
    std::vector<RectTransform*> children = LayoutChildren();
    Rect r = rt->rect();
    Vec2 inner{r.width - m_padding.left - m_padding.right, r.height - m_padding.top - m_padding.bottom};
    std::vector<Vec2> sizes;
    sizes.reserve(children.size());
    float total = 0.0f;
    for (RectTransform* c : children) {
        // All sizes are needed before the first placement, because the starting cursor depends on
        // their total.
        sizes.push_back(ChildSize(c, inner));
        total += m_vertical ? sizes.back().y : sizes.back().x;
    }
    if (!children.empty()) total += m_spacing * static_cast<float>(children.size() - 1);
    Vec2 align = AlignmentFactors();
    float mainInner = m_vertical ? inner.y : inner.x;
    // Three 50-high children with spacing 10 total 170; in an inner height of 300, middle
    // alignment starts at 65. When the children overflow, this goes negative and they stick out at
    // both ends.
    float cursor = (mainInner - total) * (m_vertical ? align.y : align.x);
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 s = sizes[i];
        if (m_vertical) {
            float left = m_padding.left + (inner.x - s.x) * align.x;
            Place(children[i], left, m_padding.top + cursor, s, m_controlWidth, m_controlHeight);
            cursor += s.y + m_spacing;
        } else {
            float top = m_padding.top + (inner.y - s.y) * align.y;
            Place(children[i], m_padding.left + cursor, top, s, m_controlWidth, m_controlHeight);
            cursor += s.x + m_spacing;
        }
    }
}

}  // namespace sky
