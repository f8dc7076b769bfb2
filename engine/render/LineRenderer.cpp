/*
 * Stores the points of a polyline and turns them into strip points on request. The setters keep
 * non-finite values out, and BuildPoints converts to world space and places each point along the
 * line by its share of the total length.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace sky {

namespace {
constexpr int kMaxPositions = 100000;
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0 || count > kMaxPositions) {
        Log::Warning(Log::Format("LineRenderer: position count %d refused", count), this);
        return;
    }
    // Shrinking drops points from the end; growing keeps the existing ones.
    m_positions.resize(static_cast<size_t>(count));
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Warning(Log::Format("LineRenderer: no position %d of %d", index, positionCount()), this);
        return {};
    }
    return m_positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning(Log::Format("LineRenderer: no position %d of %d", index, positionCount()), this);
        return;
    }
    if (!position.IsFinite()) {
        Log::Warning("LineRenderer: non-finite position refused", this);
        return;
    }
    m_positions[static_cast<size_t>(index)] = position;
}

void LineRenderer::SetPositions(const std::vector<Vec3>& positions) {
    // Checks the whole list before assigning, so one bad point leaves the old line untouched.
    for (const Vec3& p : positions) {
        if (!p.IsFinite()) {
            Log::Warning("LineRenderer: non-finite position refused", this);
            return;
        }
    }
    m_positions = positions;
}

void LineRenderer::BuildPoints(std::vector<LineStrip::Point>& out) const {
    out.clear();
    size_t n = m_positions.size();
    if (n == 0) return;
    const Transform* t = transform();
    // First pass: world points, with the distance walked so far parked in the width.
    float total = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        Vec3 p = m_worldSpace ? m_positions[i] : t->TransformPoint(m_positions[i]);
        // Length is measured in the XY plane after the transform, so depth differences add
        // nothing.
        if (i > 0) total += Vec2::Distance(out.back().position.XY(), p.XY());
        out.push_back({p, total, Color::White()});
    }
    // Second pass: the parked distance becomes a fraction from 0 to 1 for PointAt. Points (0,0),
    // (3,0) and (3,1) walk 0, 3 and 4, giving 0, 0.75 and 1. A single point or coinciding points
    // have no length, so they take 0 instead of a division by zero.
    for (LineStrip::Point& p : out) p = PointAt(p.position, total > 0.0f ? p.width / total : 0.0f);
}

}  // namespace sky
