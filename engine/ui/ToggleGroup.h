#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sky {

class Toggle;

// Keeps at most one toggle on among its members (exactly one unless switching off is allowed):
// turning one on turns the others off, and clicking the one that is on does nothing then.
class ToggleGroup : public Component {
public:
    ToggleGroup() { m_receivesUpdates = false; }

    bool allowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool v) { m_allowSwitchOff = v; }
    void SetAllTogglesOff();
    bool AnyTogglesOn() const;
    // The member that is on, or null.
    Toggle* ActiveToggle() const;
    std::vector<Toggle*> Toggles() const;

private:
    friend class Toggle;
    void Add(Toggle* t);
    void Remove(Toggle* t);
    void TurnedOn(Toggle* t);

    bool m_allowSwitchOff = false;
    std::vector<Ref<Toggle>> m_toggles;
};

}  // namespace sky
