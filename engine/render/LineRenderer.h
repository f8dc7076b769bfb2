#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/StripDrawable.h"

namespace sky {

// A polyline (beams and lasers): positions in world or local space, a width from start to end, a
// colour from start to end and a swappable material whose texture offset and tiling scroll.
class LineRenderer : public StripDrawable {
public:
    LineRenderer() : StripDrawable("LineRenderer", 0.1f, Color::White()) {}

    int positionCount() const { return static_cast<int>(m_positions.size()); }
    void SetPositionCount(int count);  // new points start at the origin
    Vec3 GetPosition(int index) const;  // out of range: logs, returns zero
    void SetPosition(int index, Vec3 position);  // out of range or non-finite: logs, ignored
    void SetPositions(const std::vector<Vec3>& positions);
    const std::vector<Vec3>& positions() const { return m_positions; }

    bool useWorldSpace() const { return m_worldSpace; }
    void SetUseWorldSpace(bool v) { m_worldSpace = v; }

protected:
    void BuildPoints(std::vector<LineStrip::Point>& out) const override;

private:
    std::vector<Vec3> m_positions;
    bool m_worldSpace = true;
};

}  // namespace sky
