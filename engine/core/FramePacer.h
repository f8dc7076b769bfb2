#pragma once

#include <functional>

namespace sky {

// Ties logic steps to real time. Deadlines are base + n / rate, never accumulated. When the
// frame loop falls more than kMaxCatchUp steps behind (a stall, a hidden window) the schedule is
// re-based to now instead of bursting through the backlog.
class FramePacer {
public:
    static constexpr int kMaxCatchUp = 3;

    // clock: seconds, monotonic. sleep: blocks for the given seconds (may return early).
    FramePacer(std::function<double()> clock, std::function<void(double)> sleep);

    void SetTargetFrameRate(int fps);  // <= 0 means uncapped
    int targetFrameRate() const { return m_fps; }
    void SetVSync(bool on) { m_vsync = on; }
    bool vsync() const { return m_vsync; }

    // Waits for the next slot and returns how many logic steps are due (1 to kMaxCatchUp).
    int WaitForNextFrame();
    // Re-bases the schedule on the current time (after a resume).
    void Rebase();

    long long slotIndex() const { return m_slot; }
    double base() const { return m_base; }
    int lagEvents() const { return m_lagEvents; }
    double lastFrameSeconds() const { return m_lastFrame; }

private:
    std::function<double()> m_clock;
    std::function<void(double)> m_sleep;
    int m_fps = 60;
    bool m_vsync = false;
    bool m_started = false;
    double m_base = 0.0;
    long long m_slot = 0;
    int m_lagEvents = 0;
    double m_lastTick = 0.0;
    double m_lastFrame = 0.0;
};

}  // namespace sky
