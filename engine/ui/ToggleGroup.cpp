/*
 * Holds the member list and enforces the group rule by writing the toggles' state directly instead
 * of going through Toggle::Set.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace sky {

void ToggleGroup::Add(Toggle* t) {
    Ref<Toggle> ref(t);
    if (std::find(m_toggles.begin(), m_toggles.end(), ref) == m_toggles.end()) m_toggles.push_back(ref);
}

void ToggleGroup::Remove(Toggle* t) {
    Ref<Toggle> ref(t);
    m_toggles.erase(std::remove(m_toggles.begin(), m_toggles.end(), ref), m_toggles.end());
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& r : m_toggles) {
        if (Toggle* t = r.get()) out.push_back(t);
    }
    return out;
}

void ToggleGroup::TurnedOn(Toggle* on) {
    // Set(false) could be refused here: with A on and B just switched on, ActiveToggle still
    // returns A if A joined first. Toggles() hands out a copy, so a listener may join or leave the
    // group during the loop.
    for (Toggle* t : Toggles()) {
        if (t != on && t->isOn()) {
            t->m_isOn = false;
            t->ShowGraphic();
            t->m_onValueChanged.Invoke(false);
        }
    }
}

void ToggleGroup::SetAllTogglesOff() {
    for (Toggle* t : Toggles()) {
        if (!t->isOn()) continue;
        t->m_isOn = false;
        t->ShowGraphic();
        t->m_onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : Toggles()) {
        if (t->isOn()) return t;
    }
    return nullptr;
}

}  // namespace sky
