/*
 * Records where a moving object has been and turns those samples into the points of a fading
 * strip. Simulate drops samples that are too old, then adds one at the object's position if it has
 * moved far enough. BuildPoints reads the same list backwards and gives each point an age
 * fraction. Both rely on the list staying in order of birth.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace sky {

namespace {
// A trail keeps at most this many samples; older ones go first.
constexpr size_t kMaxSamples = 512;

bool Refuse(float v, const char* what, const Object* who) {
    // NaN and infinity fail isfinite, so the setters keep their old value for these as well as for
    // negatives.
    if (std::isfinite(v) && v >= 0.0f) return false;
    Log::Warning(Log::Format("TrailRenderer: %s %g refused", what, v), who);
    return true;
}
}  // namespace

// A trail thins to nothing and fades out towards its oldest point.
TrailRenderer::TrailRenderer() : StripDrawable("TrailRenderer", 0.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)) {
    Renderer::Get().RegisterSimulator(this);
}

TrailRenderer::~TrailRenderer() {
    // Find can answer null, in which case there is nothing left to unregister from.
    if (Renderer* r = Renderer::Find()) r->UnregisterSimulator(this);
}

void TrailRenderer::SetTime(float seconds) {
    if (!Refuse(seconds, "time", this)) m_time = seconds;
}
void TrailRenderer::SetMinVertexDistance(float d) {
    if (!Refuse(d, "vertex distance", this)) m_minVertexDistance = d;
}

void TrailRenderer::Clear() { m_points.clear(); }

void TrailRenderer::Simulate() {
    double now = Time::time();
    // Samples are oldest first, so the expired ones form a prefix. With a time of 5 at now = 12,
    // one born at 7 goes and one born at 7.1 stays. A time of 0 drops them all.
    auto expired = std::find_if(m_points.begin(), m_points.end(), [&](const Sample& s) { return now - s.born < m_time; });
    m_points.erase(m_points.begin(), expired);
    if (!m_emitting) return;
    Vec3 here = transform()->position();
    if (m_points.empty() || Vec2::Distance(m_points.back().position.XY(), here.XY()) >= m_minVertexDistance) {
        if (m_points.size() >= kMaxSamples) m_points.erase(m_points.begin());
        m_points.push_back({here, now});
    }
}

void TrailRenderer::BuildPoints(std::vector<LineStrip::Point>& out) const {
    out.clear();
    if (m_points.empty()) return;
    double now = Time::time();
    Vec3 head = transform()->position();
    auto add = [&](Vec3 p, double born) {
        // A zero time would divide by zero, so such points count as fully aged.
        float f = m_time > 0.0f ? static_cast<float>((now - born) / m_time) : 1.0f;
        f = Mathf::Clamp01(f);
        out.push_back(PointAt(p, f));
    };
    // Newest first: the head follows the object between samples.
    if (m_emitting) add(head, now);
    for (auto it = m_points.rbegin(); it != m_points.rend(); ++it) add(it->position, it->born);
}

}  // namespace sky
