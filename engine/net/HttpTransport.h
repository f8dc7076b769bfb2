#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace sky {

// How requests leave the process: libcurl, or a scripted table in tests. A transport never
// completes a request inside Start; completions come out of Poll, which runs once per step.
class HttpTransport {
public:
    using Completion = std::pair<uint64_t, HttpResponse>;

    virtual ~HttpTransport() = default;
    // `fullUrl` already carries the encoded query.
    virtual void Start(uint64_t id, const HttpRequest& request, const std::string& fullUrl) = 0;
    virtual void Abort(uint64_t id) = 0;
    virtual void Poll(std::vector<Completion>& done) = 0;
    virtual size_t InFlight() const = 0;
    // Lets a step wait up to `ms` for socket activity (tests against a local server).
    virtual void Wait(int ms) {}
};

}  // namespace sky
