/*
 * Stores the new state before raising the matching event, so listeners read the updated value; a
 * grouped click leaves the switching to the group.
 */
#include "game/collection/BasicToggle.h"

#include "game/collection/BasicToggleGroup.h"

namespace Tovrin::Collection {

void BasicToggle::SetOn() {
    isOn = true;
    onAcitve.Invoke();
}

void BasicToggle::SetOff() {
    isOn = false;
    onDeactive.Invoke();
}

void BasicToggle::_OnClick() {
    if (BasicToggleGroup* g = group.get()) {
        g->SetOn(this);
        return;
    }
    if (isOn) {
        SetOff();
    } else {
        SetOn();
    }
}

}  // namespace Tovrin::Collection
