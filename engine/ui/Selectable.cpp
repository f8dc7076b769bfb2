/*
 * Turns pointer presses and the interactable flags into one of three visual states and shows it as
 * a tint or a scale. Pointer events and setters change the flags, RefreshState derives the state
 * from them, and ApplyState alters the look. Update repeats the check because a canvas group
 * higher up can change without telling the widget.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace sky {

RectTransform* Selectable::rectTransform() const { return GetComponent<RectTransform>(); }

void Selectable::Awake() {
    // A target chosen before Awake is kept.
    if (!m_target) m_target = GetComponent<Graphic>();
}

void Selectable::OnEnable() { RefreshState(); }

void Selectable::OnDisable() {
    m_pressed = false;
    // Applied directly, because RefreshState could pick Disabled; a scaled widget also gets its
    // size back here.
    ApplyState(State::Normal);
}

void Selectable::Update() { RefreshState(); }

void Selectable::SetInteractable(bool v) {
    m_interactable = v;
    if (!v) m_pressed = false;
    RefreshState();
}

bool Selectable::IsInteractable() const {
    if (!m_interactable) return false;
    for (Transform* t = transform(); t != nullptr; t = t->parent()) {
        auto* g = t->GetComponent<CanvasGroup>();
        if (g == nullptr || !g->enabled()) continue;
        if (!g->interactable()) return false;
        // The group's own flag has been checked by now, so it still counts when it cuts off those
        // above.
        if (g->ignoreParentGroups()) break;
    }
    return true;
}

void Selectable::SetTransition(Transition t) {
    // The old transition has to undo its press scale or tint before the type changes, as
    // ApplyState then handles only the new one.
    ApplyState(State::Normal);
    m_transition = t;
    m_stateApplied = false;
    RefreshState();
}

Graphic* Selectable::targetGraphic() const { return m_target.get(); }

void Selectable::SetTargetGraphic(Graphic* g) {
    if (Graphic* old = m_target.get()) old->SetStateTint(Color::White());
    m_target = g;
    m_stateApplied = false;
    RefreshState();
}

void Selectable::SetColors(Color normal, Color pressed, Color disabled) {
    m_normal = normal;
    m_pressedColor = pressed;
    m_disabled = disabled;
    m_stateApplied = false;
    RefreshState();
}

void Selectable::SetPressedScale(float s) {
    if (!Mathf::IsFinite(s) || s <= 0.0f) {
        Log::Warning("Selectable: pressed scale must be positive", gameObject());
        return;
    }
    m_pressedScale = s;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    m_pressed = true;
    RefreshState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    m_pressed = false;
    RefreshState();
}

void Selectable::RefreshState() {
    State s = !IsInteractable() ? State::Disabled : (m_pressed ? State::Pressed : State::Normal);
    if (m_stateApplied && s == m_state) return;
    ApplyState(s);
}

void Selectable::ApplyState(State s) {
    m_state = s;
    m_stateApplied = true;
    if (m_transition == Transition::ColorTint) {
        if (Graphic* g = m_target.get()) {
            g->SetStateTint(s == State::Pressed ? m_pressedColor : (s == State::Disabled ? m_disabled : m_normal));
        }
    } else if (m_transition == Transition::Scale && transform() != nullptr) {
        // The resting scale is read at the press, so a scale tween on the button is not undone.
        if (s == State::Pressed && !m_scaled) {
            // m_scaled stops a second Pressed pass, such as after SetColors during a press, from
            // taking the shrunk scale as the resting one: 0.9 would become 0.81.
            m_baseScale = transform()->localScale();
            transform()->SetLocalScale(m_baseScale * m_pressedScale);
            m_scaled = true;
        } else if (s != State::Pressed && m_scaled) {
            transform()->SetLocalScale(m_baseScale);
            m_scaled = false;
        }
    }
}

}  // namespace sky
