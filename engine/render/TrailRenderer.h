#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/StripDrawable.h"

namespace sky {

// A ribbon behind a moving object. Points older than `time` (scaled seconds) fade out; the start
// width and colour are at the object, the end ones at the oldest point. Cleared when re-enabled and
// when its object is reused from a pool, so a recycled body never drags a streak across the screen.
class TrailRenderer : public StripDrawable {
public:
    TrailRenderer();
    ~TrailRenderer() override;

    float time() const { return m_time; }
    void SetTime(float seconds);
    float minVertexDistance() const { return m_minVertexDistance; }
    void SetMinVertexDistance(float d);
    bool emitting() const { return m_emitting; }
    void SetEmitting(bool v) { m_emitting = v; }

    void Clear();
    int pointCount() const { return static_cast<int>(m_points.size()); }

    void OnEnable() override { Clear(); }

protected:
    void Simulate() override;
    void OnReuse() override { Clear(); }
    void BuildPoints(std::vector<LineStrip::Point>& out) const override;

private:
    struct Sample {
        Vec3 position;
        double born;
    };
    std::vector<Sample> m_points;  // oldest first
    float m_time = 5.0f;
    float m_minVertexDistance = 0.1f;
    bool m_emitting = true;
};

}  // namespace sky
