#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Material.h"

namespace sky {

// A polyline (beams and lasers): positions in world or local space, a width from start to end, a
// colour from start to end and a swappable material whose texture offset and tiling scroll.
class LineRenderer : public Drawable {
public:
    int positionCount() const { return static_cast<int>(m_positions.size()); }
    void SetPositionCount(int count);  // new points start at the origin
    Vec3 GetPosition(int index) const;  // out of range: logs, returns zero
    void SetPosition(int index, Vec3 position);  // out of range or non-finite: logs, ignored
    void SetPositions(const std::vector<Vec3>& positions);
    const std::vector<Vec3>& positions() const { return m_positions; }

    bool useWorldSpace() const { return m_worldSpace; }
    void SetUseWorldSpace(bool v) { m_worldSpace = v; }
    float startWidth() const { return m_startWidth; }
    float endWidth() const { return m_endWidth; }
    void SetStartWidth(float w);
    void SetEndWidth(float w);
    void SetWidth(float w) { SetStartWidth(w); SetEndWidth(w); }
    Color startColor() const { return m_startColor; }
    Color endColor() const { return m_endColor; }
    void SetStartColor(Color c) { m_startColor = c; }
    void SetEndColor(Color c) { m_endColor = c; }
    void SetColor(Color c) { m_startColor = c; m_endColor = c; }

    Material& material() { return m_material; }
    const Material& material() const { return m_material; }
    void SetMaterial(const Material& m) { m_material = m; }

    bool GetWorldBounds(Rect& out) const override;
    void DrawWith(Renderer& renderer, const ViewTransform& view) override;

private:
    void BuildPoints(std::vector<LineStrip::Point>& out) const;

    std::vector<Vec3> m_positions;
    bool m_worldSpace = true;
    float m_startWidth = 0.1f;
    float m_endWidth = 0.1f;
    Color m_startColor = Color::White();
    Color m_endColor = Color::White();
    Material m_material;
    mutable std::vector<LineStrip::Point> m_scratch;
};

}  // namespace sky
