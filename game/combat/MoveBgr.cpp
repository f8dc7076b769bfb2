/*
 * Slides its object between two markers in a loop. Start measures the distance once, while Update
 * reads the marker positions afresh each frame.
 */
#include "game/combat/MoveBgr.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void MoveBgr::Start() {
    startTime = sky::Time::time();
    const sky::Transform* from = startMarker.get();
    const sky::Transform* to = endMarker.get();
    journeyLength = (from != nullptr && to != nullptr) ? (to->position() - from->position()).Length() : 0.0f;
}

void MoveBgr::Update() {
    const sky::Transform* from = startMarker.get();
    const sky::Transform* to = endMarker.get();
    // Two markers in one place give no journey: nothing to scroll.
    if (from == nullptr || to == nullptr || journeyLength <= 0.0f) return;
    const double now = sky::Time::time();
    // With speed 2 and a length of 10, 2.5 s gives 0.5. The clamp makes a long frame stop at the
    // end marker.
    const float f = std::clamp(static_cast<float>((now - startTime) * speed / journeyLength), 0.0f, 1.0f);
    const sky::Vec3 start = from->position();
    const sky::Vec3 end = to->position();
    const sky::Vec3 at = start + (end - start) * f;
    transform()->SetPosition(at);
    if ((at - end).SqrLength() < 1e-10f) {
        // Jumps back within the same frame and restarts the clock from now.
        transform()->SetPosition(start);
        startTime = now;
        ++m_laps;
    }
}
