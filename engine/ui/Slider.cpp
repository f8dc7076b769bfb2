/*
 * Keeps a number inside a range, shows it by moving the anchors of a fill and a handle, and sets
 * it from the pointer. Pointer positions become a 0..1 fraction, then a value, and end in Set,
 * which cleans the value, updates the visuals and notifies in that order. Range and rounding
 * changes pass the current value through Set again.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace sky {

RectTransform* Slider::fillRect() const { return m_fill.get(); }
RectTransform* Slider::handleRect() const { return m_handle.get(); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::Clean(float v) const {
    // The bounds may be given in reverse order, so they are sorted before clamping.
    float lo = std::min(m_min, m_max);
    float hi = std::max(m_min, m_max);
    float c = Mathf::Clamp(v, lo, hi);
    return m_wholeNumbers ? std::round(c) : c;
}

void Slider::Set(float v, bool notify) {
    if (!Mathf::IsFinite(v)) {
        Log::Warning("Slider: non-finite value ignored", gameObject());
        return;
    }
    float c = Clean(v);
    // An unchanged value raises no event, which also ends the loop when a listener sets the same
    // value again. The visuals are still updated, since the range may have changed.
    if (c == m_value) {
        UpdateVisuals();
        return;
    }
    m_value = c;
    UpdateVisuals();
    if (notify) m_onValueChanged.Invoke(m_value);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    if (m_max == m_min) return 0.0f;
    // A reversed range works too: 7 in 10..0 gives -3 / -10 = 0.3.
    return Mathf::Clamp01((m_value - m_min) / (m_max - m_min));
}

void Slider::SetNormalizedValue(float v) {
    if (!Mathf::IsFinite(v)) {
        Log::Warning("Slider: non-finite value ignored", gameObject());
        return;
    }
    SetValue(Mathf::LerpUnclamped(m_min, m_max, Mathf::Clamp01(v)));
}

void Slider::SetRange(float min, float max) {
    if (!Mathf::IsFinite(min) || !Mathf::IsFinite(max)) {
        Log::Warning("Slider: non-finite range ignored", gameObject());
        return;
    }
    m_min = min;
    m_max = max;
    // Shrinking 0..10 to 0..1 turns a value of 5 into 1 and notifies.
    Set(m_value, true);
}

void Slider::SetWholeNumbers(bool v) {
    m_wholeNumbers = v;
    Set(m_value, true);
}

void Slider::SetDirection(Direction d) {
    m_direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rt) {
    m_fill = rt;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rt) {
    m_handle = rt;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = Vertical() ? 1 : 0;
    if (RectTransform* fill = m_fill.get()) {
        Vec2 amin{0.0f, 0.0f};
        Vec2 amax{1.0f, 1.0f};
        // At 0.3 the fill spans 0..0.3, or 0.7..1 when reversed.
        if (axis == 0) {
            (Reversed() ? amin.x : amax.x) = Reversed() ? 1.0f - n : n;
        } else {
            (Reversed() ? amin.y : amax.y) = Reversed() ? 1.0f - n : n;
        }
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = m_handle.get()) {
        float at = Reversed() ? 1.0f - n : n;
        Vec2 amin = axis == 0 ? Vec2{at, 0.0f} : Vec2{0.0f, at};
        Vec2 amax = axis == 0 ? Vec2{at, 1.0f} : Vec2{1.0f, at};
        handle->SetAnchors(amin, amax);
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    RectTransform* area = nullptr;
    // Fill anchors are fractions of the parent, so the pointer is measured against that same
    // rectangle.
    if (RectTransform* fill = m_fill.get()) area = fill->parentRect();
    if (area == nullptr) area = GetComponent<RectTransform>();
    Canvas* c = GetComponentInParent<Canvas>();
    Vec2 local;
    if (area == nullptr ||
        !RectTransform::ScreenPointToLocalPointInRectangle(area, screen, c != nullptr ? c->worldCamera() : nullptr, local)) {
        return;
    }
    Rect r = area->rect();
    float size = Vertical() ? r.height : r.width;
    if (size <= 0.0f) return;
    // With r.x -50, width 100 and local.x -20 the fraction is 0.3; a reversed slider then uses
    // 0.7.
    float t = Vertical() ? (local.y - r.y) / size : (local.x - r.x) / size;
    t = Mathf::Clamp01(t);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    // Checked on each event, so disabling the slider in mid-drag freezes the value.
    if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace sky
