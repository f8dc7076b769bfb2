/*
 * Looks up ad settings by key, the environment first and then the engine's settings, and splits
 * comma-separated ones into lists. List reads its text through Value, so both follow the same
 * precedence.
 */
#include "game/services/ads/AdSettings.h"

#include <cstdlib>

#include "engine/net/NetSettings.h"

namespace VMSDK::AdSettings {

std::string Value(const char* key, const std::string& fallback) {
    // The settings read the environment only for the keys they know, so ours are read here.
    const char* env = std::getenv(sky::NetSettings::EnvironmentName(key).c_str());
    if (env != nullptr && *env != '\0') return env;
    const std::string value = sky::NetSettings::Get().Value(key);
    return value.empty() ? fallback : value;
}

std::vector<std::string> List(const char* key) {
    std::vector<std::string> out;
    const std::string text = Value(key, "");
    size_t start = 0;
    // The equal case gives the last item its pass: "a, b," yields "a", "b" and, with start at 5,
    // an empty item that is dropped.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string item = text.substr(start, end - start);
        const size_t first = item.find_first_not_of(" \t");
        const size_t last = item.find_last_not_of(" \t");
        if (first != std::string::npos) out.push_back(item.substr(first, last - first + 1));
        start = end + 1;
    }
    return out;
}

}  // namespace VMSDK::AdSettings
