/*
 * Shared motion arithmetic for popup items. Begin turns a distance and a duration into a speed and
 * stores the wait; a moving item's Run then spends the wait through Waiting, sizes its step with
 * StepFor and applies it with StepToward. The banner question lives in an engine service, so items
 * on one engine share it.
 */
#include "game/collection/MenuItem.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace Tovrin::Collection {

bool MenuItem::IsShowBanner() {
    sky::Engine* engine = sky::Engine::Current();
    if (engine == nullptr) return false;
    BannerState* state = engine->FindService<BannerState>();
    // Calling an empty std::function throws, so it is tested before it is asked.
    return state != nullptr && state->isShowBanner && state->isShowBanner();
}

void MenuItem::SetBannerQuery(std::function<bool()> query) {
    sky::Engine::Get().GetService<BannerState>().isShowBanner = std::move(query);
}

void MenuItem::Settle(bool show) {
    isShow = show;
    delay = 0.0f;
    velocity = 0.0f;
}

void MenuItem::Begin(bool show, float distance, float time, float wait) {
    isShow = show;
    velocity = SpeedOver(distance, time);
    delay = wait;
    if (show) gameObject()->SetActive(true);
}

void MenuItem::ReportMissing(const char* warning) const {
    if (m_reportedMissing) return;
    m_reportedMissing = true;
    sky::Log::Warning(warning, gameObject());
}

bool MenuItem::UsableTarget(bool finite) const {
    if (!finite && !m_reportedBadTarget) {
        m_reportedBadTarget = true;
        sky::Log::Warning("MenuItem: a target is not a number; the item stays as it is", gameObject());
    }
    return finite;
}

bool MenuItem::Waiting(float dt) {
    if (delay > 0.0f) {
        // The frame that uses up the wait still returns true and its surplus is dropped: a wait of
        // 0.05 at dt 0.02 holds for three frames.
        delay -= dt;
        return true;
    }
    return false;
}

float MenuItem::SpeedOver(float distance, float time) {
    // The negated comparisons also catch NaN, which time <= 0 would let through.
    if (!(time > 0.0f) || !(distance > 0.0f)) return sky::Mathf::kInfinity;
    float speed = distance / time;
    return std::isfinite(speed) ? speed : sky::Mathf::kInfinity;
}

float MenuItem::StepFor(float dt) const {
    if (std::isinf(velocity)) return velocity;
    float step = velocity * dt;
    return std::isfinite(step) ? step : 0.0f;
}

float MenuItem::StepToward(float current, float target, float step) {
    float distance = std::fabs(target - current);
    // Returning the target itself prevents overshoot: 0.9 toward 1 with step 0.25 gives exactly 1.
    if (distance == 0.0f || (step >= 0.0f && distance <= step)) return target;
    return current + (target > current ? step : -step);
}

sky::Vec2 MenuItem::StepToward(sky::Vec2 current, sky::Vec2 target, float step) {
    sky::Vec2 toTarget = target - current;
    float distance = toTarget.Length();
    // The zero test also protects the division below.
    if (distance == 0.0f || (step >= 0.0f && distance <= step)) return target;
    return current + toTarget / distance * step;
}

}  // namespace Tovrin::Collection
