#pragma once

#include <map>
#include <memory>

#include "engine/net/HttpTransport.h"

namespace sky {

// The real transport: libcurl's multi interface, driven from the main thread once per step.
// Only http and https are allowed, certificates and host names are verified, redirects are not
// followed, and a body larger than the request's limit is cut off and reported.
class CurlTransport : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;

    void Start(uint64_t id, const HttpRequest& request, const std::string& fullUrl) override;
    void Abort(uint64_t id) override;
    void Poll(std::vector<Completion>& done) override;
    size_t InFlight() const override { return m_transfers.size(); }
    void Wait(int ms) override;

    struct Transfer;

private:
    void* m_multi = nullptr;
    std::map<uint64_t, std::unique_ptr<Transfer>> m_transfers;
    std::vector<Completion> m_early;  // set-up failures, reported by the next Poll
};

}  // namespace sky
