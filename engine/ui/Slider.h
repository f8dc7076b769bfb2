#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDragHandler.h"

namespace sky {

class RectTransform;

// A value between a minimum and a maximum set by pressing or dragging along its rectangle (or
// along the fill area, when given); the fill rectangle stretches to the value and the handle
// follows it. The volume sliders use 0..1.
class Slider : public Selectable, public UiDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float value() const { return m_value; }
    // Clamped to the range (rounded with whole numbers); NaN is refused.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at the minimum, 1 at the maximum; 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool v);
    Direction direction() const { return m_direction; }
    void SetDirection(Direction d);
    EventList<float>& onValueChanged() { return m_onValueChanged; }

    RectTransform* fillRect() const;
    void SetFillRect(RectTransform* rt);
    RectTransform* handleRect() const;
    void SetHandleRect(RectTransform* rt);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float Clean(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vec2 screen);
    bool Vertical() const { return m_direction == Direction::BottomToTop || m_direction == Direction::TopToBottom; }
    bool Reversed() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }

    float m_value = 0.0f;
    float m_min = 0.0f;
    float m_max = 1.0f;
    bool m_wholeNumbers = false;
    Direction m_direction = Direction::LeftToRight;
    EventList<float> m_onValueChanged;
    Ref<RectTransform> m_fill;
    Ref<RectTransform> m_handle;
};

}  // namespace sky
