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
    m_samples.clear();
    m_cumulative.clear();
}

void TweenPath::Build(const std::vector<Vec3>& points, PathType type, int resolution, bool closed) {
    Clear();
    if (points.empty()) return;
    const size_t n = points.size();
    const size_t segments = closed ? n : n - 1;
    const int perSegment = type == PathType::Linear ? 1 : std::max(1, resolution);
    auto at = [&](long i) -> Vec3 {
        if (closed) {
            long m = static_cast<long>(n);
            return points[static_cast<size_t>(((i % m) + m) % m)];
        }
        // Open paths repeat their end points as the outer control points.
        return points[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
    };
    m_samples.push_back(points[0]);
    for (size_t s = 0; s < segments; ++s) {
        long i = static_cast<long>(s);
        for (int k = 1; k <= perSegment; ++k) {
            float u = static_cast<float>(k) / static_cast<float>(perSegment);
            if (type == PathType::Linear) {
                m_samples.push_back(at(i + 1));
            } else {
                m_samples.push_back(k == perSegment ? at(i + 1) : CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), u));
            }
        }
    }
    m_cumulative.reserve(m_samples.size());
    float total = 0.0f;
    m_cumulative.push_back(0.0f);
    for (size_t i = 1; i < m_samples.size(); ++i) {
        total += Vec3::Distance(m_samples[i - 1], m_samples[i]);
        m_cumulative.push_back(total);
    }
}

Vec3 TweenPath::Evaluate(float fraction) const {
    if (m_samples.empty()) return {};
    if (m_samples.size() == 1 || Length() <= 0.0f) return m_samples.front();
    float f = std::clamp(fraction, 0.0f, 1.0f);
    if (f >= 1.0f) return m_samples.back();
    float d = f * Length();
    auto it = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), d);
    size_t hi = static_cast<size_t>(std::min<std::ptrdiff_t>(it - m_cumulative.begin(),
                                                              static_cast<std::ptrdiff_t>(m_samples.size()) - 1));
    size_t lo = hi == 0 ? 0 : hi - 1;
    float span = m_cumulative[hi] - m_cumulative[lo];
    float u = span > 0.0f ? (d - m_cumulative[lo]) / span : 0.0f;
    return Vec3::LerpUnclamped(m_samples[lo], m_samples[hi], u);
}

}  // namespace sky
