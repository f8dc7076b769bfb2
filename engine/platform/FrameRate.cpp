/*
 * Holds the presentation cap and the vsync flag in one engine service; each setter bumps a change
 * count, even when the value stays the same.
 */
#include "engine/platform/FrameRate.h"

#include <cmath>

namespace sky {

namespace {
FrameRate& State() { return Engine::Get().GetService<FrameRate>(); }
}  // namespace

void FrameRate::SetTargetFrameRate(int fps) {
    FrameRate& s = State();
    s.m_fps = fps;
    ++s.m_changes;
}

int FrameRate::targetFrameRate() { return State().m_fps; }

void FrameRate::SetVSync(bool on) {
    FrameRate& s = State();
    s.m_vsync = on;
    ++s.m_changes;
}

bool FrameRate::vsync() { return State().m_vsync; }

int FrameRate::StepsPerPresent() {
    int fps = State().m_fps;
    if (fps <= 0 || fps >= kLogicRate) return 1;
    // Rounds to whole steps, halves going up: a cap of 24 gives 60 / 24 = 2.5, so 3 steps and 20
    // drawn frames a second.
    return static_cast<int>(std::lround(static_cast<double>(kLogicRate) / fps));
}

int FrameRate::changeCount() { return State().m_changes; }

}  // namespace sky
