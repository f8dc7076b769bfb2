/*
 * Routes clicks and both setters through Set, which consults the group, stores the state and
 * updates the check graphic, and only then lets the group turn the others off and calls the
 * listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace sky {

Graphic* Toggle::graphic() const { return m_graphic.get(); }
ToggleGroup* Toggle::group() const { return m_group.get(); }

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = m_group.get();
    if (!on && m_isOn && g != nullptr && !g->allowSwitchOff() && g->ActiveToggle() == this) {
        return;  // the group must keep one on
    }
    if (on == m_isOn) return;
    m_isOn = on;
    ShowGraphic();
    // The group goes first, so this toggle's own listeners run after the other members have been
    // switched off and have sent their events.
    if (on && g != nullptr) g->TurnedOn(this);
    if (notify) m_onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* gr = m_graphic.get()) gr->SetEnabled(m_isOn);
}

void Toggle::SetGraphic(Graphic* g) {
    m_graphic = g;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.get()) old->Remove(this);
    m_group = group;
    if (group != nullptr) {
        group->Add(this);
        // A toggle that is already on when it joins wins: members that were on go off.
        if (m_isOn) group->TurnedOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = m_group.get()) g->Remove(this);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_isOn);
}

}  // namespace sky
