#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace sky {

// The outcome of one request.
struct HttpResponse {
    bool networkError = false;  // no answer: DNS, connect, TLS, time-out, too large, not configured
    bool httpError = false;     // an answer with status >= 400
    HttpFailure failure = HttpFailure::None;
    int status = 0;
    std::string error;  // human-readable; never holds the query or header values
    std::string url;    // the address asked for, without its query
    std::string text;   // the body as text
    std::vector<std::pair<std::string, std::string>> headers;  // response headers in order

    bool Ok() const { return !networkError && !httpError; }
    std::vector<uint8_t> Bytes() const { return std::vector<uint8_t>(text.begin(), text.end()); }
    // First header of that name (case-insensitive), or empty.
    std::string HeaderValue(const std::string& name) const;
};

}  // namespace sky
