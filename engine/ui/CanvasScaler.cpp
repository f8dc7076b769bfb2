/*
 * Works out how many screen pixels one canvas unit covers, from the screen and reference sizes.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace sky {

void CanvasScaler::SetReferenceResolution(Vec2 r) {
    if (!r.IsFinite() || r.x <= 0.0f || r.y <= 0.0f) {
        Log::Warning("CanvasScaler: reference resolution must be positive; kept the old one", gameObject());
        return;
    }
    m_reference = r;
}

void CanvasScaler::SetMatchWidthOrHeight(float m) { m_match = Mathf::Clamp01(m); }

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
    if (screenWidth <= 0.0f || screenHeight <= 0.0f) return 1.0f;
    // The setter keeps the reference positive, so both logarithms are defined. A 2160x1920 screen
    // against 1080x1920 gives 1 and 0; match 0.5 yields 2^0.5, about 1.41.
    float logW = std::log2(screenWidth / m_reference.x);
    float logH = std::log2(screenHeight / m_reference.y);
    return std::exp2(Mathf::LerpUnclamped(logW, logH, m_match));
}

}  // namespace sky
