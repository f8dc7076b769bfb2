#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"

namespace sky {

// The game's clock, hard to cheat by moving the device clock. Within a run it is an anchor plus
// the monotonic time elapsed since the anchor was taken, so changing the device clock during a
// run moves nothing. The anchor is network time when a secure answer carried one (the Date
// header of an HTTPS response), otherwise the device time at start, but never earlier than the
// last secure time persisted by an earlier run: moving the device clock back between runs is
// detected, logged, and has no effect.
// A run on virtual time (headless, or a test's own monotonic source) can play minutes in a real
// second and jump days with Advance. What it persists is therefore what real time would have
// given: the last anchor (the start, a network time, or a time set outright, with the jumps of
// Advance) plus the real time elapsed since, not the time played, so a later real start does not
// find a stored time ahead of the device.
class SecureClock : public EngineService {
public:
    SecureClock();
    ~SecureClock() override;

    static SecureClock& Get();

    DateTime UtcNow() const;
    // UTC plus the current time-zone rules.
    DateTime Now() const;
    // Microseconds since 1970 UTC.
    int64_t UtcMicros() const;

    // A network time that arrived now: the clock re-anchors to it and persists it.
    void OnNetworkTime(int64_t utcMicros);

    bool networkAnchored() const { return m_networkAnchored; }
    // The device clock read behind the last persisted secure time at start.
    bool movedBackDetected() const { return m_movedBack; }
    // Device time minus secure time, in seconds (how far the player moved the device clock).
    double DeviceDriftSeconds() const;

    // Writes the current secure time and the device time to the side store. Also done every few
    // seconds of play and when the clock is destroyed.
    void Persist();

    // Tests: the monotonic source in seconds (headless default: the run's virtual real time), and
    // a way to jump the secure time (day rollovers) or set it outright.
    void SetMonotonicSource(std::function<double()> seconds);
    void Advance(double seconds);
    void SetUtcMicros(int64_t utcMicros);

    static constexpr const char* kAnchorKey = "secure_clock_anchor";
    static constexpr double kPersistEverySeconds = 10.0;

private:
    void Start();
    double Monotonic() const;
    void Anchor(int64_t utcMicros);
    void Tick();
    // The secure time to persist: the clock's own on real time; on virtual time, as real time
    // would have it.
    int64_t PersistableMicros() const;

    Engine* m_engine = nullptr;
    int m_systemId = 0;
    std::function<double()> m_monotonic;
    int64_t m_anchorUtc = 0;
    double m_anchorMono = 0.0;
    double m_lastPersistMono = 0.0;
    bool m_networkAnchored = false;
    bool m_movedBack = false;
    bool m_virtualTime = false;
    // The last anchor taken from a real source (start or network), and the real clock then.
    int64_t m_realAnchorUtc = 0;
    double m_realAnchorSeconds = 0.0;
};

}  // namespace sky
