/*
 * Finds a response header by scanning the list in order and comparing names case-insensitively.
 */
#include "engine/net/HttpResponse.h"

#include <strings.h>

namespace sky {

std::string HttpResponse::HeaderValue(const std::string& name) const {
    for (const auto& h : headers) {
        if (strcasecmp(h.first.c_str(), name.c_str()) == 0) return h.second;
    }
    return {};
}

}  // namespace sky
