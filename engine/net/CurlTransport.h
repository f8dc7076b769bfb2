#pragma once

#include <map>
#include <memory>

#include "engine/net/HttpTransport.h"

namespace sky {

// The real transport: libcurl's multi interface, driven from the main thread once per step.
// Only http and https are allowed, certificates and host names are verified, redirects are not
// followed, and a body larger than the request's limit is cut off and reported. One step takes
// in at most a budget of body bytes over all transfers (the rest waits in curl for the next step),
// so a large download is spread over frames instead of stalling one.
class CurlTransport : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;

    void Start(uint64_t id, const HttpRequest& request, const std::string& fullUrl) override;
    void Abort(uint64_t id) override;
    void Poll(std::vector<Completion>& done) override;
    size_t InFlight() const override { return m_transfers.size(); }
    void Wait(int ms) override;

    static constexpr size_t kDefaultStepBudget = 512u * 1024u;
    void SetStepBudget(size_t bytes);
    // Body bytes taken in by the last Poll.
    size_t LastStepBytes() const { return m_stepBytes; }
    // For the write callback: false when this step's budget has no room for `n` more bytes.
    bool TakeStepBytes(size_t n);

    struct Transfer;

private:
    void* m_multi = nullptr;
    std::map<uint64_t, std::unique_ptr<Transfer>> m_transfers;
    std::vector<Completion> m_early;  // set-up failures, reported by the next Poll
    size_t m_stepBudget = kDefaultStepBudget;
    size_t m_stepBytes = 0;
};

}  // namespace sky
