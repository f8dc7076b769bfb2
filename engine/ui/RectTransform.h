#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace sky {

class Camera;

// A UI rectangle placed relative to its parent's rectangle. It drives the object's Transform: the
// local position is the pivot, at the anchor reference point plus the anchored position, so
// everything that reads the Transform (tweens, world corners, the fly-to effects) sees the UI
// placement. A move made straight on the Transform (a local-move tween) is folded back into the
// anchored position on the next read. Units are canvas units (reference pixels on a scaled canvas).
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() { m_receivesUpdates = false; }

    Vec2 anchorMin() const { return m_anchorMin; }
    Vec2 anchorMax() const { return m_anchorMax; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return m_pivot; }
    void SetPivot(Vec2 v);
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    void SetAnchoredPositionX(float x);
    void SetAnchoredPositionY(float y);
    Vec2 sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vec2 v);
    // Lower-left and upper-right corners relative to the anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Width or height as given, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretches over the whole parent.
    void StretchToParent();

    // The rectangle in local space (its origin is the pivot).
    Rect rect() const;
    float width() const { return rect().width; }
    float height() const { return rect().height; }
    RectTransform* parentRect() const;

    // Bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vec3 out[4]) const;
    void GetWorldCorners(Vec3 out[4]) const;
    // The screen point in this rectangle's local space. `camera` is null for overlay canvases,
    // where world space is screen pixels. False when the point cannot be mapped.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vec2 screenPoint, const Camera* camera,
                                                   Vec2& localOut);
    static bool RectangleContainsScreenPoint(const RectTransform* rt, Vec2 screenPoint, const Camera* camera);

    // Re-applies this rectangle and everything under it from the current parent rectangles (after
    // a re-parent, or a change of the canvas size).
    void ForceUpdateRectTransforms();

    void Awake() override;

private:
    Vec2 Reference() const;
    void Sync() const;
    void ApplyPosition();
    void ApplyTree();

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_sizeDelta{100.0f, 100.0f};
    mutable Vec2 m_anchoredPosition;
    mutable Vec2 m_written;
    mutable const Transform* m_syncedParent = nullptr;
    mutable bool m_synced = false;
};

}  // namespace sky
