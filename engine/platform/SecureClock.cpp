/*
 * Keeps UTC as an anchor pair, a UTC value and the monotonic reading taken with it, and derives
 * the current time by adding the monotonic seconds passed since. The start, a network time or a
 * direct set replaces the pair, while a jump shifts only its UTC half. A second pair on the real
 * steady clock supplies the persisted time when the run plays on virtual time. The clock persists
 * at start, on network time, periodically from a system in the Deliver phase and on destruction;
 * the next start compares the stored time with the device clock.
 */
#include "engine/platform/SecureClock.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"

namespace sky {

namespace {

// A device clock a little behind the stored time is ordinary drift (or a clock sync), not tampering.
constexpr int64_t kMoveBackToleranceMicros = 5LL * 1000000LL;

// Stored times outside these years are damage, not a clock someone moved: taking one as the
// anchor would also overflow the date-time arithmetic further on.
constexpr int64_t kEarliestAnchorMicros = 946684800LL * 1000000LL;   // 2000-01-01
constexpr int64_t kLatestAnchorMicros = 7258118400LL * 1000000LL;    // 2200-01-01

// The range is half-open: the first microsecond of 2000 passes, the first of 2200 does not.
bool PlausibleTime(int64_t micros) { return micros >= kEarliestAnchorMicros && micros < kLatestAnchorMicros; }

// "secure device network", three decimal integers separated by single spaces.
bool ParseAnchor(const std::string& text, int64_t& secure, int64_t& device, int& network) {
    const char* p = text.data();
    const char* end = text.data() + text.size();
    // from_chars skips no leading blanks, so a double space fails the parse, as does text after
    // the last number. The outputs may be partly written by then, so they count only when the
    // whole parse returns true.
    auto number = [&](auto& out, bool last) {
        auto [next, ec] = std::from_chars(p, end, out);
        if (ec != std::errc() || next == p) return false;
        p = next;
        if (last) return p == end;
        if (p == end || *p != ' ') return false;
        ++p;
        return true;
    };
    if (!number(secure, false) || !number(device, false) || !number(network, true)) return false;
    return PlausibleTime(secure) && PlausibleTime(device) && (network == 0 || network == 1);
}

// The process's real monotonic clock, whatever time the run plays on.
double RealSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SecureClock::SecureClock() : m_engine(&Engine::Get()) {
    Device::Get();  // created first, so it outlives this clock and takes the last persist
    if (m_engine->IsHeadless()) {
        m_virtualTime = true;
        m_monotonic = [] { return Time::realtimeSinceStartup(); };
    } else {
        auto origin = std::chrono::steady_clock::now();
        m_monotonic = [origin] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
        };
    }
    Start();
    m_systemId = m_engine->AddSystem(EnginePhase::Deliver, [this] { Tick(); });
}

SecureClock::~SecureClock() {
    // The registered callback captures this object, so it is removed before the clock goes away.
    m_engine->RemoveSystem(m_systemId);
    Persist();
}

SecureClock& SecureClock::Get() { return Engine::Get().GetService<SecureClock>(); }

void SecureClock::Start() {
    Device& device = Device::Get();
    int64_t deviceNow = device.DeviceUtcMicros();
    int64_t start = deviceNow;
    auto stored = device.GetSide(kAnchorKey);
    int64_t lastSecure = 0, lastDevice = 0;
    int network = 0;
    if (stored && ParseAnchor(*stored, lastSecure, lastDevice, network)) {
        // With a stored secure time of 12:00:00, a device reading of 11:59:57 is within the 5 s
        // tolerance and the clock starts from the device. A reading of 11:50:00 is not, so the
        // clock starts at 12:00:00 and the log shows 600 s.
        if (deviceNow + kMoveBackToleranceMicros < lastSecure) {
            m_movedBack = true;
            Log::Warningf("SecureClock: the device clock reads %.0f s before the last secure time; it was moved back, "
                          "the clock keeps the secure time",
                          static_cast<double>(lastSecure - deviceNow) / 1e6);
            start = lastSecure;
        }
    } else if (stored) {
        Log::Warning("SecureClock: stored anchor is malformed; following the device clock");
    }
    m_anchorUtc = start;
    m_anchorMono = Monotonic();
    // The real pair must be in place before Persist, which reads it on virtual time. Persisting at
    // once also replaces a malformed stored anchor.
    m_realAnchorUtc = start;
    m_realAnchorSeconds = RealSeconds();
    m_lastPersistMono = m_anchorMono;
    Persist();
}

double SecureClock::Monotonic() const { return m_monotonic ? m_monotonic() : 0.0; }

int64_t SecureClock::UtcMicros() const {
    double elapsed = Monotonic() - m_anchorMono;
    if (!std::isfinite(elapsed)) return m_anchorUtc;  // a broken injected source must not poison the clock
    return m_anchorUtc + static_cast<int64_t>(elapsed * 1e6);
}

DateTime SecureClock::UtcNow() const {
    // DateTime ticks are 100 ns, so ten of them make a microsecond.
    return DateTime(DateTime::kUnixEpochTicks + UtcMicros() * 10, DateTimeKind::Utc);
}

DateTime SecureClock::Now() const { return UtcNow().ToLocalTime(); }

// Both halves change together: a new UTC value against an old monotonic reading would count the
// time since the last anchor twice.
void SecureClock::Anchor(int64_t utcMicros) {
    m_anchorUtc = utcMicros;
    m_anchorMono = Monotonic();
}

void SecureClock::OnNetworkTime(int64_t utcMicros) {
    bool first = !m_networkAnchored;
    // Read before Anchor replaces the pair; afterwards the logged correction would come out near
    // zero.
    int64_t before = UtcMicros();
    Anchor(utcMicros);
    m_realAnchorUtc = utcMicros;
    m_realAnchorSeconds = RealSeconds();
    m_networkAnchored = true;
    if (first) {
        Log::Infof("SecureClock: anchored to network time (%+.0f s from the previous estimate)",
                   static_cast<double>(utcMicros - before) / 1e6);
    }
    Persist();
}

double SecureClock::DeviceDriftSeconds() const {
    return static_cast<double>(Device::Get().DeviceUtcMicros() - UtcMicros()) / 1e6;
}

void SecureClock::Persist() {
    // Looked up rather than fetched through Get, so that a null result can end the write quietly,
    // also when called from the destructor.
    Device* device = m_engine->FindService<Device>();
    if (device == nullptr) return;
    char text[96];
    std::snprintf(text, sizeof text, "%" PRId64 " %" PRId64 " %d", PersistableMicros(), device->DeviceUtcMicros(),
                  m_networkAnchored ? 1 : 0);
    device->SetSide(kAnchorKey, text);
    m_lastPersistMono = Monotonic();
}

int64_t SecureClock::PersistableMicros() const {
    if (!m_virtualTime) return UtcMicros();
    // A headless run that plays 600 s in 2 real seconds stores its real anchor plus 2 s, not plus
    // 600 s.
    const double elapsed = std::max(0.0, RealSeconds() - m_realAnchorSeconds);
    return m_realAnchorUtc + static_cast<int64_t>(elapsed * 1e6);
}

void SecureClock::Tick() {
    // Measured on the clock's own source, so on virtual time the interval is played seconds, not
    // real ones.
    if (Monotonic() - m_lastPersistMono >= kPersistEverySeconds) Persist();
}

void SecureClock::SetMonotonicSource(std::function<double()> seconds) {
    // Taken from the old source before the swap. If the old source read 500 s and the new one
    // starts at 0, keeping the old anchor reading would throw the time back by 500 s.
    int64_t now = UtcMicros();
    m_virtualTime = true;
    m_monotonic = std::move(seconds);
    Anchor(now);
    m_lastPersistMono = m_anchorMono;
}

void SecureClock::Advance(double seconds) {
    // The bound applies in both directions and keeps the cast in range: 1e11 s is 1e17
    // microseconds, well inside int64_t.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e11) {
        Log::Warning("SecureClock: Advance refused a non-finite or absurd value");
        return;
    }
    m_anchorUtc += static_cast<int64_t>(seconds * 1e6);
    m_realAnchorUtc += static_cast<int64_t>(seconds * 1e6);  // a deliberate jump is kept, unlike played time
}

void SecureClock::SetUtcMicros(int64_t utcMicros) {
    // Leaves the network flag as it was and writes nothing to the store; the new value gets there
    // with the next Persist.
    Anchor(utcMicros);
    m_realAnchorUtc = utcMicros;
    m_realAnchorSeconds = RealSeconds();
}

}  // namespace sky
