#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/sdk/PlatformBridge.h"

namespace sky {

// The desktop has no platform side: every call answers from a table, "not available" by default.
// Calls are logged under "bridge".
class SimPlatformBridge : public EngineService, public PlatformBridge {
public:
    static constexpr const char* kNotAvailable = "not available";

    SimPlatformBridge();
    static SimPlatformBridge& Get();

    void SetAnswer(const std::string& className, const std::string& method, std::string answer);
    std::string Call(const std::string& className, const std::string& method, const std::string& argument = {}) override;

private:
    std::map<std::pair<std::string, std::string>, std::string> m_answers;
};

}  // namespace sky
