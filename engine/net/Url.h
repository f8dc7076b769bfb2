#pragma once

#include <string>
#include <string_view>

namespace sky {

// Small URL helpers shared by the HTTP client, the device services and the logs.
class Url {
public:
    // Percent-encodes everything but the unreserved characters (RFC 3986), so any UTF-8 text is
    // safe as a query value.
    static std::string Encode(std::string_view text);
    // The URL without its query and fragment: what may be written to a log. Query values carry
    // keys ("apikey=...") and player identifiers.
    static std::string StripQuery(std::string_view url);
    // Lower-case scheme ("https"), or empty when the text has none.
    static std::string Scheme(std::string_view url);
    // True for an absolute http:// or https:// URL with a host and no control characters or spaces.
    static bool IsWebUrl(std::string_view url);
    // Joins a base address ("https://api.example.net/") and a path ("/x/y.php").
    static std::string Join(std::string_view base, std::string_view path);
};

}  // namespace sky
