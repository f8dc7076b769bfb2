#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sky {

enum class HttpMethod { Get, Post };

// Why a request produced no HTTP answer.
// BadReply: something answered, but not with HTTP (a garbage status line, a broken encoding).
enum class HttpFailure { None, NotConfigured, InvalidUrl, Dns, Connect, Tls, Timeout, TooLarge, BadReply, Other };

const char* HttpFailureName(HttpFailure failure);

// One request. `url` is absolute, or a path starting with "/" that is joined to the base address
// named by `base` (a setting, "api_host" by default). Query values are URL-encoded when sent.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string base = "api_host";
    std::vector<std::pair<std::string, std::string>> query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;         // raw bytes, usually UTF-8 JSON
    std::string contentType;  // sent as Content-Type when not empty and not among the headers
    bool chunked = false;     // POST body sent with chunked transfer encoding
    // The whole request's limit; 0 (or anything not a positive number) takes the client's default,
    // so no request can wait for ever on a server that accepts and never answers.
    double timeoutSeconds = 0.0;
    size_t maxResponseBytes = 4u * 1024u * 1024u;

    static HttpRequest Get(std::string url, double timeoutSeconds = 0.0);
    static HttpRequest Post(std::string url, std::string body, std::string contentType, double timeoutSeconds = 0.0);

    HttpRequest& Query(std::string name, std::string value);
    HttpRequest& Header(std::string name, std::string value);
};

}  // namespace sky
