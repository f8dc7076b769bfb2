#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace sky {

// Overrides what layout groups and size fitters think of one element: a preferred size (negative
// means "ask the element"), or leave it out of the layout altogether.
class LayoutElement : public Component {
public:
    LayoutElement() { m_receivesUpdates = false; }

    bool ignoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool v) { m_ignoreLayout = v; }
    float preferredWidth() const { return m_preferred.x; }
    float preferredHeight() const { return m_preferred.y; }
    void SetPreferredWidth(float w) { m_preferred.x = Mathf::IsFinite(w) ? w : -1.0f; }
    void SetPreferredHeight(float h) { m_preferred.y = Mathf::IsFinite(h) ? h : -1.0f; }

private:
    bool m_ignoreLayout = false;
    Vec2 m_preferred{-1.0f, -1.0f};
};

}  // namespace sky
