#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace sky {

class Sprite;
class Texture;

// A sprite (or a flat colour without one) in a UI rectangle: stretched, nine-sliced with fixed
// borders (panels and buttons keep their corners at any size), or filled part-way horizontally,
// vertically or radially (progress bars, cool-downs).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left or Right; vertical: Bottom or Top; radial: where the sweep starts.
    enum class FillOrigin { Left, Right, Bottom, Top };

    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
    Type type() const { return m_type; }
    void SetType(Type t) { m_type = t; }
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m) { m_fillMethod = m; }
    FillOrigin fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(FillOrigin o) { m_fillOrigin = o; }
    bool fillClockwise() const { return m_clockwise; }
    void SetFillClockwise(bool v) { m_clockwise = v; }
    float fillAmount() const { return m_fillAmount; }
    // Clamped to 0..1; NaN keeps the old amount (a bar with a maximum of 0 stays where it was).
    void SetFillAmount(float amount);
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool v) { m_preserveAspect = v; }
    // Nine-slice borders in sprite pixels: left, bottom, right, top.
    void SetBorder(float left, float bottom, float right, float top);
    float pixelsPerUnitMultiplier() const { return m_ppuMultiplier; }
    void SetPixelsPerUnitMultiplier(float m);

    // The sprite's pixel size at the reference scale.
    void SetNativeSize();
    Vec2 PreferredSize() const override;
    void Draw(UiDrawContext& ctx) override;

    // Border sizes in canvas units after shrinking to fit a rectangle of this size.
    void SlicedBorders(Vec2 size, float out[4]) const;

private:
    Rect DrawRectLocal() const;
    Rect SpriteUv() const;
    const Texture* DrawTexture(const UiDrawContext& ctx) const;
    void DrawPiece(UiDrawContext& ctx, Rect local, Rect uv, Color color) const;
    void DrawFilled(UiDrawContext& ctx, Rect local, Rect uv, Color color) const;
    void DrawRadial(UiDrawContext& ctx, Rect local, Rect uv, Color color) const;
    void DrawSliced(UiDrawContext& ctx, Rect local, Rect uv, Color color) const;

    std::shared_ptr<Sprite> m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    FillOrigin m_fillOrigin = FillOrigin::Left;
    bool m_clockwise = true;
    float m_fillAmount = 1.0f;
    bool m_preserveAspect = false;
    float m_border[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float m_ppuMultiplier = 1.0f;
};

}  // namespace sky
