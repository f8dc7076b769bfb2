#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace sky {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it, the check graphic shows while it is on, and a group keeps
// at most one of its toggles on.
class Toggle : public Selectable {
public:
    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    EventList<bool>& onValueChanged() { return m_onValueChanged; }

    Graphic* graphic() const;
    void SetGraphic(Graphic* g);
    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& data) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool m_isOn = false;
    EventList<bool> m_onValueChanged;
    Ref<Graphic> m_graphic;
    Ref<ToggleGroup> m_group;
};

}  // namespace sky
