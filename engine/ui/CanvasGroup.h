#pragma once

#include "engine/core/Component.h"

namespace sky {

// Fades and locks a whole subtree: its alpha multiplies every graphic below it, `interactable`
// false switches every selectable below it off, `blocksRaycasts` false lets pointers pass through.
// Groups multiply down the hierarchy unless one ignores its parents.
class CanvasGroup : public Component {
public:
    CanvasGroup() { m_receivesUpdates = false; }

    float alpha() const { return m_alpha; }
    void SetAlpha(float a);
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool v) { m_interactable = v; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { m_blocksRaycasts = v; }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { m_ignoreParentGroups = v; }

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace sky
