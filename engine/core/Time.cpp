/*
 * Answers time queries from the running engine's frame record, so they need the engine to exist;
 * the unscaled step alone is a constant.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sky {

float Time::deltaTime() { return Engine::Get().time().deltaTime; }
float Time::unscaledDeltaTime() { return static_cast<float>(kStep); }
double Time::time() { return Engine::Get().time().time; }
double Time::unscaledTime() { return Engine::Get().time().unscaledTime; }
// Measured in scaled time. SceneManager moves the mark just before a new scene goes live, so that
// scene's first callbacks read 0.
double Time::timeSinceLevelLoad() {
    const auto& t = Engine::Get().time();
    return t.time - t.levelLoadTime;
}
double Time::realtimeSinceStartup() { return Engine::Get().time().realtime; }
long long Time::frameCount() { return Engine::Get().time().frame; }
float Time::timeScale() { return Engine::Get().time().timeScale; }

void Time::SetTimeScale(float scale) {
    // NaN compares false with 0, so the finite test is what stops it. A scale of 0 is accepted.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Warning(Log::Format("Time::SetTimeScale(%g) refused", static_cast<double>(scale)));
        return;
    }
    Engine::Get().time().timeScale = scale;
}

}  // namespace sky
