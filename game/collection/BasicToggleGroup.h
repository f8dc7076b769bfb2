#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Tovrin::Collection {

class BasicToggle;

// One-of-many choice over BasicToggles: at most one is on. Clicking the chosen toggle again
// changes nothing, so a group never ends up with none chosen by a click.
class BasicToggleGroup : public sky::Behaviour {
public:
    // The toggle that is on, or none.
    sky::Ref<BasicToggle> current;

    BasicToggleGroup() { m_receivesUpdates = false; }

    // Turns the current toggle off and `toggle` on (nothing when it is already the current one).
    void SetOn(BasicToggle* toggle);
    // Forgets the current toggle without telling any toggle.
    void ResetCurrent() { current = nullptr; }
};

}  // namespace Tovrin::Collection
