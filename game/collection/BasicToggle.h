#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Tovrin::Collection {

class BasicToggleGroup;

// A two-state button (a fighter, boss, difficulty or booster choice). In a group, a click makes it
// the group's one chosen toggle; alone, a click flips it. The choice buttons of the screens extend
// SetOn and SetOff and call these first.
class BasicToggle : public sky::Behaviour {
public:
    // Optional.
    sky::Ref<BasicToggleGroup> group;
    bool isOn = false;
    // Authored listeners, raised when the toggle turns on or off.
    sky::EventList<> onAcitve;
    sky::EventList<> onDeactive;

    BasicToggleGroup* Group() const { return group.get(); }
    void SetGroup(BasicToggleGroup* value) { group = sky::Ref<BasicToggleGroup>(value); }
    bool IsOn() const { return isOn; }

    virtual void SetOn();
    virtual void SetOff();

    // Bound to the button.
    void _OnClick();
};

}  // namespace Tovrin::Collection
