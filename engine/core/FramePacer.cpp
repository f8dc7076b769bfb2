/*
 * Holds a loop to a target rate by waiting on deadlines counted in slots from a base time.
 * WaitForNextFrame sleeps and then spins to the next slot or, when that has already passed,
 * reports how many slots went by. Rebase restarts the count, both on the first wait and after a
 * long lag.
 */
#include "engine/core/FramePacer.h"

#include "engine/core/Log.h"

namespace sky {

namespace {
// Sleep to this much before the deadline, then spin: sleeps overshoot by a millisecond or so.
constexpr double kSpinMargin = 0.010;
}  // namespace

FramePacer::FramePacer(std::function<double()> clock, std::function<void(double)> sleep)
    : m_clock(std::move(clock)), m_sleep(std::move(sleep)) {}

void FramePacer::SetTargetFrameRate(int fps) { m_fps = fps; }

void FramePacer::Rebase() {
    m_base = m_clock();
    m_slot = 0;
    m_started = true;
}

int FramePacer::WaitForNextFrame() {
    double now = m_clock();
    if (!m_started) {
        Rebase();
        m_lastTick = now;
        return 1;
    }
    if (m_fps <= 0) {
        m_lastFrame = now - m_lastTick;
        m_lastTick = now;
        return 1;
    }
    double period = 1.0 / m_fps;
    long long next = m_slot + 1;
    double deadline = m_base + static_cast<double>(next) * period;
    if (now < deadline) {
        double sleepFor = deadline - now - kSpinMargin;
        if (sleepFor > 0.0 && m_sleep) m_sleep(sleepFor);
        while (m_clock() < deadline) {
        }
        m_slot = next;
        now = m_clock();
        m_lastFrame = now - m_lastTick;
        m_lastTick = now;
        return 1;
    }
    // Behind: how many slots have passed?
    long long reached = static_cast<long long>((now - m_base) / period);
    // With m_slot at 10 and reached at 12, two steps are due; at 14 the lag of 4 exceeds
    // kMaxCatchUp, so one step is reported and the rest are dropped.
    long long behind = reached - m_slot;
    m_lastFrame = now - m_lastTick;
    m_lastTick = now;
    if (behind > kMaxCatchUp) {
        ++m_lagEvents;
        Log::Warning(Log::Format("frame pacer lagged %lld frames; re-basing", behind));
        Rebase();
        return 1;
    }
    m_slot = reached;
    return static_cast<int>(behind < 1 ? 1 : behind);
}

}  // namespace sky
