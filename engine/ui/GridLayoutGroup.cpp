/*
 * Sizes and places children in equal cells. Both the preferred size and the arranging pass take
 * their columns from the same count and round the rows up, so the size asked for matches the grid
 * laid out. In flexible mode the columns depend on the element's current width, so that width must
 * be set before either result is useful.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace sky {

void GridLayoutGroup::SetCellSize(Vec2 c) {
    if (!c.IsFinite() || c.x < 0.0f || c.y < 0.0f) {
        Log::Warning("GridLayoutGroup: cell size must be finite and not negative", gameObject());
        return;
    }
    m_cell = c;
}

void GridLayoutGroup::SetSpacing(Vec2 s) {
    // Negative spacing is accepted and makes cells overlap; a non-finite value is dropped and the
    // old spacing stays.
    if (s.IsFinite()) m_spacing = s;
}

void GridLayoutGroup::SetConstraint(Constraint c, int count) {
    m_constraint = c;
    // At least 1, because ColumnCount divides by it when the rows are fixed.
    m_count = std::max(1, count);
}

int GridLayoutGroup::ColumnCount(int childCount) const {
    if (childCount <= 0) return 1;
    switch (m_constraint) {
        case Constraint::FixedColumnCount: return m_count;
        // Rounds up so that no child is left over: 7 children in 3 rows give (7 + 2) / 3 = 3
        // columns.
        case Constraint::FixedRowCount: return std::max(1, (childCount + m_count - 1) / m_count);
        case Constraint::Flexible: break;
    }
    auto* rt = GetComponent<RectTransform>();
    float inner = rt != nullptr ? rt->rect().width - m_padding.left - m_padding.right : 0.0f;
    float step = m_cell.x + m_spacing.x;
    // n columns have only n - 1 gaps, so one extra gap is added to the width before dividing: 340
    // wide with cells of 100 and gaps of 20 gives 360 / 120 = 3. A step of zero or less cannot be
    // divided by and puts all children in one row.
    int fit = step > 0.0f ? static_cast<int>((inner + m_spacing.x) / step) : childCount;
    return std::clamp(fit, 1, childCount);
}

Vec2 GridLayoutGroup::PreferredSize() const {
    int n = static_cast<int>(LayoutChildren().size());
    // A fixed column count can exceed the children, so it is cut to what is really filled. The
    // lower bound of 1 keeps the division below valid when there are no children.
    int cols = std::min(ColumnCount(n), std::max(n, 1));
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    float w = static_cast<float>(cols) * m_cell.x + static_cast<float>(std::max(cols - 1, 0)) * m_spacing.x;
    float h = static_cast<float>(rows) * m_cell.y + static_cast<float>(std::max(rows - 1, 0)) * m_spacing.y;
    return {w + m_padding.left + m_padding.right, h + m_padding.top + m_padding.bottom};
}

void GridLayoutGroup::Arrange() {
    auto* rt = GetComponent<RectTransform>();
    if (rt == nullptr) return;
    std::vector<RectTransform*> children = LayoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int cols = std::min(ColumnCount(n), n);
    int rows = (n + cols - 1) / cols;
    Rect r = rt->rect();
    Vec2 inner{r.width - m_padding.left - m_padding.right, r.height - m_padding.top - m_padding.bottom};
    Vec2 block{static_cast<float>(cols) * m_cell.x + static_cast<float>(cols - 1) * m_spacing.x,
               static_cast<float>(rows) * m_cell.y + static_cast<float>(rows - 1) * m_spacing.y};
    Vec2 align = AlignmentFactors();
    // The alignment factor shares out the spare room: 400 inside and a block of 340 at factor 0.5
    // shift the grid by 30. A block larger than the inside makes this negative, so it sticks out
    // on both sides at 0.5.
    float left0 = m_padding.left + (inner.x - block.x) * align.x;
    float top0 = m_padding.top + (inner.y - block.y) * align.y;
    for (int i = 0; i < n; ++i) {
        // With 3 columns, child 5 lands in column 2 of row 1. A part-filled last row starts at the
        // same left edge as the others.
        int col = i % cols;
        int row = i / cols;
        Place(children[static_cast<size_t>(i)], left0 + static_cast<float>(col) * (m_cell.x + m_spacing.x),
              top0 + static_cast<float>(row) * (m_cell.y + m_spacing.y), m_cell, true, true);
    }
}

}  // namespace sky
