#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Material.h"

namespace sky {

// A ribbon behind a moving object. Points older than `time` (scaled seconds) fade out; the start
// width and colour are at the object, the end ones at the oldest point. Cleared when re-enabled and
// when its object is reused from a pool, so a recycled body never drags a streak across the screen.
class TrailRenderer : public Drawable {
public:
    TrailRenderer();
    ~TrailRenderer() override;

    float time() const { return m_time; }
    void SetTime(float seconds);
    float startWidth() const { return m_startWidth; }
    float endWidth() const { return m_endWidth; }
    void SetStartWidth(float w);
    void SetEndWidth(float w);
    void SetWidth(float w) { SetStartWidth(w); SetEndWidth(w); }
    Color startColor() const { return m_startColor; }
    Color endColor() const { return m_endColor; }
    void SetStartColor(Color c) { m_startColor = c; }
    void SetEndColor(Color c) { m_endColor = c; }
    float minVertexDistance() const { return m_minVertexDistance; }
    void SetMinVertexDistance(float d);
    bool emitting() const { return m_emitting; }
    void SetEmitting(bool v) { m_emitting = v; }

    Material& material() { return m_material; }
    const Material& material() const { return m_material; }
    void SetMaterial(const Material& m) { m_material = m; }

    void Clear();
    int pointCount() const { return static_cast<int>(m_points.size()); }

    bool GetWorldBounds(Rect& out) const override;
    void DrawWith(Renderer& renderer, const ViewTransform& view) override;

    void OnEnable() override { Clear(); }

protected:
    void Simulate() override;
    void OnReuse() override { Clear(); }

private:
    struct Sample {
        Vec3 position;
        double born;
    };
    void BuildPoints(std::vector<LineStrip::Point>& out) const;

    std::vector<Sample> m_points;  // oldest first
    float m_time = 5.0f;
    float m_startWidth = 0.1f;
    float m_endWidth = 0.0f;
    Color m_startColor = Color::White();
    Color m_endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float m_minVertexDistance = 0.1f;
    bool m_emitting = true;
    Material m_material;
    mutable std::vector<LineStrip::Point> m_scratch;
};

}  // namespace sky
