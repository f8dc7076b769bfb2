#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace sky {

enum class PathType { Linear, CatmullRom };

// A waypoint path with an arc-length table, so a tween can move along it at constant speed. The
// table is measured with `resolution` samples per segment; positions are always on the true curve
// (a coarse resolution only makes the speed less even). Storage is kept between builds (pooled
// tween records reuse it).
class TweenPath {
public:
    // `points` are the waypoints in order, the mover's start position included as the first one.
    // Catmull-Rom is uniform with the end points duplicated as control points; a closed path
    // continues smoothly from the last point back to the first. `resolution` is the number of
    // samples per segment (at least 1; straight segments need only one).
    void Build(const std::vector<Vec3>& points, PathType type, int resolution, bool closed);

    // The point at a fraction of the measured arc length (clamped to 0..1).
    Vec3 Evaluate(float fraction) const;
    float Length() const { return m_cumulative.empty() ? 0.0f : m_cumulative.back(); }
    void Clear();

    // One point of the uniform Catmull-Rom segment between p1 and p2 at u in 0..1.
    static Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u);

private:
    Vec3 Control(long i) const;
    Vec3 PointOn(size_t segment, float u) const;

    std::vector<Vec3> m_points;
    PathType m_type = PathType::Linear;
    bool m_closed = false;
    // One entry per sample: the segment it ends on, its parameter there, the arc length so far.
    std::vector<uint32_t> m_segment;
    std::vector<float> m_u;
    std::vector<float> m_cumulative;
};

}  // namespace sky
