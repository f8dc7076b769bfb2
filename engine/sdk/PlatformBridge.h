#pragma once

#include <string>

namespace sky {

// Calls a named method of a platform-side class (with the current activity) and gets text back.
class PlatformBridge {
public:
    virtual ~PlatformBridge() = default;
    virtual std::string Call(const std::string& className, const std::string& method, const std::string& argument = {}) = 0;
};

}  // namespace sky
