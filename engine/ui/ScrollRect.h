#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/UiDragHandler.h"
#include "engine/ui/UiPointerReceiver.h"

namespace sky {

class RectTransform;
class Slider;

// A view onto a larger content rectangle, dragged horizontally and/or vertically. After a release
// the content coasts (inertia) and, when elastic, springs back inside the view; clamped content
// never leaves it. Motion runs on unscaled time, so lists scroll while the game is paused. The
// normalised position per axis (0 = left/bottom, 1 = right/top) reads 0 and ignores writes when
// the content is no larger than the view, so it is never NaN.
class ScrollRect : public Behaviour, public UiDragHandler, public UiPointerReceiver {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const;
    void SetContent(RectTransform* content);
    // The view rectangle (this object's rectangle when none is set).
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport);
    bool horizontal() const { return m_horizontal; }
    bool vertical() const { return m_vertical; }
    void SetAxes(bool horizontal, bool vertical) {
        m_horizontal = horizontal;
        m_vertical = vertical;
    }
    MovementType movementType() const { return m_movement; }
    void SetMovementType(MovementType m) { m_movement = m; }
    float elasticity() const { return m_elasticity; }
    void SetElasticity(float e);
    bool inertia() const { return m_inertia; }
    void SetInertia(bool v) { m_inertia = v; }
    float decelerationRate() const { return m_deceleration; }
    void SetDecelerationRate(float r);

    Vec2 velocity() const { return m_velocity; }
    void SetVelocity(Vec2 v);
    void StopMovement() { m_velocity = {}; }
    bool isDragging() const { return m_dragging; }

    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    Vec2 normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }
    // A slider that shows, and can set, the vertical position (the scroll bar).
    void SetVerticalScrollbar(Slider* bar);

    EventList<Vec2>& onValueChanged() { return m_onValueChanged; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vec2 min;
        Vec2 max;
        Vec2 size() const { return max - min; }
    };
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move to be back inside the view (for the content moved by delta).
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 pos);
    bool PointerToView(Vec2 screen, Vec2& local) const;
    static float RubberDelta(float overStretching, float viewSize);

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    Ref<Slider> m_verticalBar;
    int m_barListener = 0;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movement = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_deceleration = 0.135f;
    Vec2 m_velocity;
    bool m_dragging = false;
    Vec2 m_pointerStart;
    Vec2 m_contentStart;
    Vec2 m_prevPosition;
    bool m_hasPrev = false;
    Vec2 m_lastNormalized;
    EventList<Vec2> m_onValueChanged;
};

}  // namespace sky
