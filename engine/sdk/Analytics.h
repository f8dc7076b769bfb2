#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace sky {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableUpdating, UnavailableOther };

const char* DependencyStatusName(DependencyStatus status);

struct AnalyticsParam {
    std::string name;
    std::variant<std::string, double, int64_t> value;
};

// The analytics SDK as the game sees it. Events logged before the dependency check has
// completed with Available go nowhere (the stand-in records them as dropped).
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void CheckDependencies(std::function<void(DependencyStatus)> callback) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params = {}) = 0;
};

}  // namespace sky
