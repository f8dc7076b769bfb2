#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/UiPointerReceiver.h"

namespace sky {

class Graphic;
class RectTransform;

// Base of the pressable widgets. `interactable` false (on the widget or on a canvas group above
// it) ignores pointers and shows the disabled state. Pressed feedback is a colour tint on the
// target graphic or a scale of the widget, as chosen.
class Selectable : public Behaviour, public UiPointerReceiver {
public:
    enum class Transition { None, ColorTint, Scale };

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool v);
    // The widget's own flag and every canvas group above it.
    bool IsInteractable() const;
    bool isPressed() const { return m_pressed; }
    RectTransform* rectTransform() const;

    Transition transition() const { return m_transition; }
    void SetTransition(Transition t);
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    void SetColors(Color normal, Color pressed, Color disabled);
    float pressedScale() const { return m_pressedScale; }
    void SetPressedScale(float s);

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    void RefreshState();

private:
    enum class State { Normal, Pressed, Disabled };
    void ApplyState(State s);

    bool m_interactable = true;
    bool m_pressed = false;
    Transition m_transition = Transition::ColorTint;
    Ref<Graphic> m_target;
    Color m_normal = Color::White();
    Color m_pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color m_disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float m_pressedScale = 0.9f;
    Vec3 m_baseScale{1.0f, 1.0f, 1.0f};
    bool m_scaled = false;
    State m_state = State::Normal;
    bool m_stateApplied = false;
};

}  // namespace sky
