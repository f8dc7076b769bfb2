/*
 * Turns waypoints into a curve that can be sampled by distance travelled. Build walks the curve
 * once and stores the running arc length in three parallel vectors; Evaluate searches that table
 * and converts a fraction back to a segment and a local parameter. Both take their points from
 * PointOn, so the measured curve and the returned positions agree.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace sky {

Vec3 TweenPath::CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
    float u2 = u * u;
    float u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

void TweenPath::Clear() {
    m_points.clear();
    m_segment.clear();
    m_u.clear();
    m_cumulative.clear();
}

// Needs at least one point, since the closed case divides by n. Wrapping works in both directions:
// with four points, index -1 gives 3 and index 4 gives 0.
Vec3 TweenPath::Control(long i) const {
    const long n = static_cast<long>(m_points.size());
    if (m_closed) return m_points[static_cast<size_t>(((i % n) + n) % n)];
    // Open paths repeat their end points as the outer control points.
    return m_points[static_cast<size_t>(std::clamp(i, 0L, n - 1))];
}

Vec3 TweenPath::PointOn(size_t segment, float u) const {
    const long i = static_cast<long>(segment);
    if (m_type == PathType::Linear) return Vec3::LerpUnclamped(Control(i), Control(i + 1), u);
    // Segment ends return the waypoint itself, so rounding in the cubic cannot leave a mover
    // slightly off it.
    if (u <= 0.0f) return Control(i);
    if (u >= 1.0f) return Control(i + 1);
    return CatmullRom(Control(i - 1), Control(i), Control(i + 1), Control(i + 2), u);
}

void TweenPath::Build(const std::vector<Vec3>& points, PathType type, int resolution, bool closed) {
    Clear();
    if (points.empty()) return;
    m_points.assign(points.begin(), points.end());
    m_type = type;
    m_closed = closed && points.size() > 1;
    // Four points make three segments when open and four when closed, the last one running from
    // point 3 back to point 0.
    const size_t segments = m_closed ? points.size() : points.size() - 1;
    const int perSegment = type == PathType::Linear ? 1 : std::max(1, resolution);
    Vec3 previous = points[0];
    float total = 0.0f;
    // The entry at distance zero gives the first real sample a lower neighbour to interpolate
    // from.
    m_segment.push_back(0);
    m_u.push_back(0.0f);
    m_cumulative.push_back(0.0f);
    for (size_t s = 0; s < segments; ++s) {
        for (int k = 1; k <= perSegment; ++k) {
            float u = static_cast<float>(k) / static_cast<float>(perSegment);
            Vec3 p = PointOn(s, u);
            total += Vec3::Distance(previous, p);
            previous = p;
            m_segment.push_back(static_cast<uint32_t>(s));
            m_u.push_back(u);
            m_cumulative.push_back(total);
        }
    }
}

Vec3 TweenPath::Evaluate(float fraction) const {
    if (m_points.empty()) return {};
    // A single point, or points that all coincide, have no length to divide by.
    if (m_cumulative.size() < 2 || Length() <= 0.0f) return m_points.front();
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    const size_t last = m_cumulative.size() - 1;
    if (f >= 1.0f) return PointOn(m_segment[last], 1.0f);
    const float d = f * Length();
    // Finds the first sample beyond d, which also skips zero-length spans. With lengths 0, 2, 6 on
    // two straight segments, fraction 0.5 gives d = 3, hi = 2 and alpha 0.25, a quarter into the
    // second segment.
    auto it = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), d);
    size_t hi = std::min(static_cast<size_t>(it - m_cumulative.begin()), last);
    if (hi == 0) hi = 1;
    const size_t lo = hi - 1;
    const float span = m_cumulative[hi] - m_cumulative[lo];
    const float alpha = span > 0.0f ? (d - m_cumulative[lo]) / span : 0.0f;
    // The low sample may end the previous segment: it is then the start (u = 0) of this one.
    const float uLo = m_segment[lo] == m_segment[hi] ? m_u[lo] : 0.0f;
    return PointOn(m_segment[hi], uLo + (m_u[hi] - uLo) * alpha);
}

}  // namespace sky
