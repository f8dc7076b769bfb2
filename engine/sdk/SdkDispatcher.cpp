/*
 * Holds the callbacks of the simulated SDKs until they are due and runs them from the engine's
 * Deliver phase. Post stamps an entry with a sequence number and two deadlines, and Deliver takes
 * out the due ones, runs them, then runs the ticks. Both go through SdkInvoke, so one that throws
 * is logged and the rest still run.
 */
#include "engine/sdk/SdkDispatcher.h"

#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sky {

void SdkInvoke(const char* what, const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(Log::Format("SDK callback %s threw: %s", what, e.what()));
    } catch (...) {
        Log::Exception(Log::Format("SDK callback %s threw", what));
    }
}

SdkDispatcher::SdkDispatcher() : m_engine(&Engine::Get()) {
    m_systemId = m_engine->AddSystem(EnginePhase::Deliver, [this] { Deliver(); }, 10);
}

// The registered system captures this, so it must go before the object does.
SdkDispatcher::~SdkDispatcher() { m_engine->RemoveSystem(m_systemId); }

SdkDispatcher& SdkDispatcher::Get() { return Engine::Get().GetService<SdkDispatcher>(); }

void SdkDispatcher::Post(SdkLatency latency, std::function<void()> fn, Ref<Object> owner) {
    Entry e;
    e.seq = m_nextSeq++;
    // Both deadlines count from now and both must pass: with 5 frames and 2.0 seconds posted at
    // frame 100, the entry waits for frame 105 and for the 2 seconds. Negative or non-finite
    // values count as zero.
    e.dueFrame = Time::frameCount() + (latency.frames > 0 ? latency.frames : 0);
    bool realOk = std::isfinite(latency.realSeconds) && latency.realSeconds > 0.0;
    e.dueReal = Time::realtimeSinceStartup() + (realOk ? latency.realSeconds : 0.0);
    e.owner = owner;
    // Remembered apart from the reference, so an entry posted without an owner is not taken for
    // one whose owner died.
    e.owned = !owner.IsNull();
    e.fn = std::move(fn);
    m_entries.push_back(std::move(e));
}

int SdkDispatcher::AddTick(std::function<void()> tick) {
    int id = m_nextTick++;
    m_ticks.emplace_back(id, std::move(tick));
    return id;
}

void SdkDispatcher::RemoveTick(int id) {
    for (auto it = m_ticks.begin(); it != m_ticks.end(); ++it) {
        if (it->first == id) {
            m_ticks.erase(it);
            return;
        }
    }
}

void SdkDispatcher::Deliver() {
    long long frame = Time::frameCount();
    double now = Time::realtimeSinceStartup();
    uint64_t limit = m_nextSeq;  // entries posted during this pass wait for the next one
    // Due entries are moved out before any runs, because a callback may Post or Clear and change
    // m_entries.
    std::vector<Entry> due;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->seq < limit && frame >= it->dueFrame && now + 1e-9 >= it->dueReal) {
            due.push_back(std::move(*it));
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& e : due) {
        if (e.owned && !e.owner.IsAlive()) continue;
        SdkInvoke("delivery", e.fn);
    }
    // A copy, since a tick may add or remove ticks while the loop runs.
    auto ticks = m_ticks;
    for (auto& [id, tick] : ticks) SdkInvoke("tick", tick);
}

}  // namespace sky
