/*
 * Builds request values for Http::Send and names failures. Get and Post set the basic fields, and
 * Query and Header return the request itself so that calls can be chained; nothing here is checked
 * or encoded.
 */
#include "engine/net/HttpRequest.h"

namespace sky {

const char* HttpFailureName(HttpFailure failure) {
    switch (failure) {
        case HttpFailure::None: return "none";
        case HttpFailure::NotConfigured: return "not configured";
        case HttpFailure::InvalidUrl: return "invalid url";
        case HttpFailure::Dns: return "dns";
        case HttpFailure::Connect: return "connect";
        case HttpFailure::Tls: return "tls";
        case HttpFailure::Timeout: return "timeout";
        case HttpFailure::TooLarge: return "too large";
        case HttpFailure::BadReply: return "bad reply";
        case HttpFailure::Other: return "other";
    }
    // Reached for a value that no case names; leaving out default lets the compiler warn about a
    // missing enumerator.
    return "other";
}

HttpRequest HttpRequest::Get(std::string url, double timeoutSeconds) {
    HttpRequest r;
    r.method = HttpMethod::Get;
    r.url = std::move(url);
    r.timeoutSeconds = timeoutSeconds;
    return r;
}

HttpRequest HttpRequest::Post(std::string url, std::string body, std::string contentType, double timeoutSeconds) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    r.timeoutSeconds = timeoutSeconds;
    return r;
}

// Pass raw text, since ResolveUrl encodes it. A repeated name adds a second pair: a=1 then a=2
// sends a=1&a=2.
HttpRequest& HttpRequest::Query(std::string name, std::string value) {
    query.emplace_back(std::move(name), std::move(value));
    return *this;
}

HttpRequest& HttpRequest::Header(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

}  // namespace sky
