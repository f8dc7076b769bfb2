#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/sdk/SdkLatency.h"

namespace sky {

// The simulated SDKs' callback queue. Everything posted here runs in the delivery phase of a
// later pass on the main thread, never inside the call that posted it, in posting order among
// the entries that are due. An entry bound to an owner is dropped once the owner is gone.
class SdkDispatcher : public EngineService {
public:
    SdkDispatcher();
    ~SdkDispatcher() override;

    static SdkDispatcher& Get();

    void Post(SdkLatency latency, std::function<void()> fn, Ref<Object> owner = {});
    size_t PendingCount() const { return m_entries.size(); }
    void Clear() { m_entries.clear(); }

    // Runs the due entries; entries posted while it runs wait for the next pass. Also runs the
    // per-step ticks of the simulations.
    void Deliver();
    int AddTick(std::function<void()> tick);
    void RemoveTick(int id);

private:
    struct Entry {
        uint64_t seq;
        long long dueFrame;
        double dueReal;
        Ref<Object> owner;
        bool owned;
        std::function<void()> fn;
    };
    Engine* m_engine = nullptr;
    int m_systemId = 0;
    std::vector<Entry> m_entries;
    std::vector<std::pair<int, std::function<void()>>> m_ticks;
    uint64_t m_nextSeq = 1;
    int m_nextTick = 1;
};

// Runs a callback from outside code, so an exception in game code stays inside the SDK pass.
void SdkInvoke(const char* what, const std::function<void()>& fn);

}  // namespace sky
