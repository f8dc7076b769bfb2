#pragma once

#include "engine/ui/LayoutGroup.h"

namespace sky {

// Children in cells of one size, filled row by row from the top-left; the number of columns is
// fixed, follows from a fixed number of rows, or is as many as fit the width.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return m_cell; }
    void SetCellSize(Vec2 c);
    Vec2 spacing() const { return m_spacing; }
    void SetSpacing(Vec2 s);
    Constraint constraint() const { return m_constraint; }
    int constraintCount() const { return m_count; }
    void SetConstraint(Constraint c, int count = 1);

    int ColumnCount(int childCount) const;
    Vec2 PreferredSize() const override;
    void Arrange() override;

private:
    Vec2 m_cell{100.0f, 100.0f};
    Vec2 m_spacing;
    Constraint m_constraint = Constraint::Flexible;
    int m_count = 1;
};

}  // namespace sky
