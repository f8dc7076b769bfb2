/*
 * Turns a click or a direct Press call into an onClick invocation, and can attach a behaviour's
 * method as a listener by name, with the name looked up at each press.
 */
#include "engine/ui/Button.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace sky {

int Button::BindMethod(Behaviour* target, std::string method) {
    if (target == nullptr) {
        Log::Warning("Button: cannot bind a method of a missing behaviour", gameObject());
        return 0;
    }
    // The lambda checks this handle on every press and does nothing once the target is gone.
    Ref<Behaviour> ref(target);
    return m_onClick.AddListener(target, [ref, method = std::move(method)] {
        if (Behaviour* b = ref.get(); b != nullptr && !b->CallMethod(method)) {
            Log::Warning(Log::Format("Button: '%s' has no method '%s'", b->Name().c_str(), method.c_str()), b);
        }
    });
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    m_onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace sky
