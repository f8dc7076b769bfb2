/*
 * Stores the group's alpha clamped to 0..1, and keeps the previous value when given a non-finite
 * one.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace sky {

void CanvasGroup::SetAlpha(float a) {
    if (!Mathf::IsFinite(a)) {
        Log::Warning("CanvasGroup: non-finite alpha ignored", gameObject());
        return;
    }
    m_alpha = Mathf::Clamp01(a);
}

}  // namespace sky
