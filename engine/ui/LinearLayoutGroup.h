#pragma once

#include "engine/ui/LayoutGroup.h"

namespace sky {

// Children in a row or a column with spacing. With child control on an axis the group sets the
// children's size on it (their preferred size, or the whole inner size when forced to expand
// across); without, it keeps their own size and only places them.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_spacing; }
    void SetSpacing(float s) { m_spacing = Mathf::IsFinite(s) ? s : m_spacing; }
    bool childControlWidth() const { return m_controlWidth; }
    bool childControlHeight() const { return m_controlHeight; }
    void SetChildControlSize(bool width, bool height) {
        m_controlWidth = width;
        m_controlHeight = height;
    }
    bool childForceExpandWidth() const { return m_expandWidth; }
    bool childForceExpandHeight() const { return m_expandHeight; }
    void SetChildForceExpand(bool width, bool height) {
        m_expandWidth = width;
        m_expandHeight = height;
    }

    Vec2 PreferredSize() const override;
    void Arrange() override;

protected:
    explicit LinearLayoutGroup(bool vertical) : m_vertical(vertical) {}

private:
    Vec2 ChildSize(RectTransform* child, Vec2 inner) const;

    bool m_vertical;
    float m_spacing = 0.0f;
    bool m_controlWidth = false;
    bool m_controlHeight = false;
    bool m_expandWidth = false;
    bool m_expandHeight = false;
};

}  // namespace sky
