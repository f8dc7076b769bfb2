#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiDrawContext.h"

namespace sky {

class Canvas;
class RectTransform;

// Base of everything the UI draws (images, texts, lines). The colour is the authored one (what
// colour tweens move); selectables multiply a state tint on top, canvas groups an alpha.
class Graphic : public Component {
public:
    Graphic() { m_receivesUpdates = false; }

    Color color() const { return m_color; }
    void SetColor(Color c);
    float alpha() const { return m_color.a; }
    void SetAlpha(float a);
    // The pressed / disabled tint a selectable puts on its target graphic.
    Color stateTint() const { return m_stateTint; }
    void SetStateTint(Color c) { m_stateTint = c; }
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool v) { m_raycastTarget = v; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // The colour to draw with under this context.
    Color DrawColor(const UiDrawContext& ctx) const;
    // The rectangle's corners on screen: bottom-left, bottom-right, top-right, top-left.
    void ScreenCorners(const UiDrawContext& ctx, Vec2 out[4]) const;
    // Screen point of a point in the rectangle's local space.
    Vec2 LocalToScreen(const UiDrawContext& ctx, Vec2 local) const;

    virtual void Draw(UiDrawContext& ctx) = 0;
    // Whether a screen point hits this element (inside its drawn rectangle by default).
    virtual bool HitTest(Vec2 screenPoint, const UiDrawContext& ctx) const;
    // Size the element would like for layout and size fitting; negative when it has no opinion.
    virtual Vec2 PreferredSize() const { return {-1.0f, -1.0f}; }

    void Awake() override;

private:
    Color m_color = Color::White();
    Color m_stateTint = Color::White();
    bool m_raycastTarget = true;
};

}  // namespace sky
