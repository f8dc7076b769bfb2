#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace sky {

class Behaviour;

// A pressable widget: a down and an up on it without a drag in between, while interactable,
// invokes onClick. Code can press it too (Press), the way the tutorial and tests do.
class Button : public Selectable {
public:
    EventList<>& onClick() { return m_onClick; }
    // Binds a behaviour's public method by name (as scenes bind buttons to handlers); the binding
    // dies with the behaviour.
    int BindMethod(Behaviour* target, std::string method);
    // Invokes onClick as a click would (nothing when not interactable).
    void Press();

    void OnPointerClick(const PointerEventData& data) override;

private:
    EventList<> m_onClick;
};

}  // namespace sky
