#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/ViewTransform.h"

namespace sky {

// An orthographic 2D camera. orthographicSize is half the view height in world units; the view
// width follows the screen's aspect. Only the roll (z rotation) is drawn; other rotation
// components are kept on the transform but ignored.
class Camera : public Component {
public:
    static constexpr float kDefaultOrthographicSize = 5.0f;
    static constexpr float kRestZ = -10.0f;

    Camera();
    ~Camera() override;

    // The camera tagged "MainCamera" (first enabled), else the first enabled camera; null if none.
    static Camera* main();
    // A new object "Main Camera" tagged "MainCamera" at (0, 0, -10) with this camera on it.
    static Camera* CreateMain(float orthographicSize = kDefaultOrthographicSize);

    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size);  // non-finite or <= 0 refused
    Color backgroundColor() const { return m_background; }
    void SetBackgroundColor(Color c) { m_background = c; }

    float aspect() const;
    float viewHeight() const { return m_orthographicSize * 2.0f; }
    float viewWidth() const { return viewHeight() * aspect(); }
    Vec2 viewSize() const { return {viewWidth(), viewHeight()}; }
    // World rectangle seen (its bounding box when rolled).
    Rect ViewRect() const;

    // Screen pixels (origin bottom-left); z of a screen point is the distance in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;

    ViewTransform View() const;
    uint64_t creationIndex() const { return m_creation; }

private:
    float m_orthographicSize = kDefaultOrthographicSize;
    Color m_background{0.0f, 0.0f, 0.0f, 1.0f};
    uint64_t m_creation = 0;
};

}  // namespace sky
