#pragma once

namespace sky {

// Frame time of the running engine. One logic step is exactly 1/60 s of unscaled time; scaled
// time is that times the time scale. Scaled and unscaled times accumulate in double.
class Time {
public:
    static constexpr double kStep = 1.0 / 60.0;

    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static double timeSinceLevelLoad();
    static double realtimeSinceStartup();
    static long long frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative or non-finite is refused and logged
};

}  // namespace sky
