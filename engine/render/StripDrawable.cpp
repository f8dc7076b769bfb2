/*
 * Checks strip widths and passes the points a subclass builds on to LineStrip, for bounds and for
 * drawing. The points are rebuilt on each call into one shared scratch vector, so these calls must
 * not overlap on the same object.
 */
#include "engine/render/StripDrawable.h"

#include <cmath>

#include "engine/core/Log.h"

namespace sky {

bool StripDrawable::RefuseWidth(float w) const {
    // Zero is a legal width.
    if (std::isfinite(w) && w >= 0.0f) return false;
    Log::Warning(Log::Format("%s: width %g refused", m_kind, w), this);
    return true;
}

void StripDrawable::SetStartWidth(float w) {
    if (!RefuseWidth(w)) m_startWidth = w;
}

void StripDrawable::SetEndWidth(float w) {
    if (!RefuseWidth(w)) m_endWidth = w;
}

// Widths 0.1 and 0.5 at fraction 0.25 give 0.2. Width is not clamped, so callers must keep the
// fraction within 0 to 1.
LineStrip::Point StripDrawable::PointAt(Vec3 position, float fraction) const {
    return {position, Mathf::LerpUnclamped(m_startWidth, m_endWidth, fraction),
            Color::Lerp(m_startColor, m_endColor, fraction)};
}

bool StripDrawable::GetWorldBounds(Rect& out) const {
    BuildPoints(m_scratch);
    return LineStrip::Bounds(m_scratch, out);
}

void StripDrawable::DrawWith(Renderer& renderer, const ViewTransform& view) {
    BuildPoints(m_scratch);
    LineStrip::Draw(renderer, view, m_scratch, m_material);
}

}  // namespace sky
