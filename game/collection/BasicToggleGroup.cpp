/*
 * Moves the choice from one toggle to another: the previous one is switched off first, and current
 * already names the new toggle when its SetOn runs.
 */
#include "game/collection/BasicToggleGroup.h"

#include "engine/core/Log.h"
#include "game/collection/BasicToggle.h"

namespace Tovrin::Collection {

void BasicToggleGroup::SetOn(BasicToggle* toggle) {
    if (toggle == nullptr) {
        sky::Log::Warning("BasicToggleGroup: no toggle to turn on; the choice stays as it was", gameObject());
        return;
    }
    if (current.get() == toggle) return;
    if (BasicToggle* previous = current.get()) previous->SetOff();
    current = sky::Ref<BasicToggle>(toggle);
    toggle->SetOn();
}

}  // namespace Tovrin::Collection
