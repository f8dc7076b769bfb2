#pragma once

#include <vector>

#include "engine/ui/Graphic.h"

namespace sky {

// A polyline in a UI rectangle's local space (two points make the usual connector line), drawn as
// one quad per segment of the given thickness. Not a raycast target unless asked.
class UiLine : public Graphic {
public:
    UiLine() { SetRaycastTarget(false); }

    const std::vector<Vec2>& points() const { return m_points; }
    void SetPoints(std::vector<Vec2> points);
    void SetPoints(Vec2 from, Vec2 to) { SetPoints(std::vector<Vec2>{from, to}); }
    float thickness() const { return m_thickness; }
    void SetThickness(float t);

    void Draw(UiDrawContext& ctx) override;

private:
    std::vector<Vec2> m_points;
    float m_thickness = 4.0f;
};

}  // namespace sky
