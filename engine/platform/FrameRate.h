#pragma once

#include "engine/core/Engine.h"

namespace sky {

// The presentation cap the game asks for. Logic always steps at 60 Hz; a cap below that draws
// only every n-th step (30 -> every second step). Vsync is applied to the window's renderer.
class FrameRate : public EngineService {
public:
    static constexpr int kLogicRate = 60;

    static void SetTargetFrameRate(int fps);  // <= 0 or >= 60: every step is drawn
    static int targetFrameRate();
    static void SetVSync(bool on);
    static bool vsync();
    // Steps per drawn frame for the current cap (1 or more).
    static int StepsPerPresent();
    // Bumped on every change, so the run loop knows when to re-apply.
    static int changeCount();

private:
    int m_fps = kLogicRate;
    bool m_vsync = false;
    int m_changes = 0;
};

}  // namespace sky
