#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/TextMesh.h"

namespace sky {

class RectTransform;

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Base of the layout groups: places the active children of its rectangle (those not ignoring
// layout) inside the padding, aligned by `childAlignment`. Children are anchored to the group's
// top-left corner while a group owns them. Runs in the layout pass after LateUpdate and in
// LayoutRebuilder::ForceRebuildLayoutImmediate.
class LayoutGroup : public Component {
public:
    LayoutGroup() { m_receivesUpdates = false; }

    RectOffset padding() const { return m_padding; }
    void SetPadding(RectOffset p) { m_padding = p; }
    TextAnchor childAlignment() const { return m_alignment; }
    void SetChildAlignment(TextAnchor a) { m_alignment = a; }

    virtual Vec2 PreferredSize() const = 0;
    virtual void Arrange() = 0;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    // Places a child by its top-left corner in the group's rectangle (y grows downward).
    static void Place(RectTransform* child, float left, float top, Vec2 size, bool setWidth, bool setHeight);
    // 0, 0.5 or 1 along each axis for the alignment (x: left to right, y: top to bottom).
    Vec2 AlignmentFactors() const;

    RectOffset m_padding;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
};

}  // namespace sky
