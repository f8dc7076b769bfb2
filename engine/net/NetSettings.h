#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Engine.h"

namespace sky {

// Addresses and keys of the outside services. Nothing is compiled in: interactive runs read the
// settings file ("settings.json" in the user data directory, or the file named by
// SKYBURST_SETTINGS) and then environment variables, which win ("api_host" is SKYBURST_API_HOST).
// Headless runs start empty, so the game is offline unless a test sets a value.
class NetSettings : public EngineService {
public:
    NetSettings();

    static NetSettings& Get();

    std::optional<std::string> Find(const std::string& key) const;
    std::string Value(const std::string& key, const std::string& fallback = {}) const;
    void Set(const std::string& key, std::string value);
    void Remove(const std::string& key);
    void Clear();

    // A flat JSON object of strings. False (and one log line) when the file is unreadable or malformed.
    bool LoadFile(const std::string& path);
    // Reads SKYBURST_<KEY> for every key listed, plus the well-known ones.
    void LoadEnvironment();

    static std::string EnvironmentName(const std::string& key);

    // Well-known keys.
    static constexpr const char* kApiHost = "api_host";
    static constexpr const char* kLoggerHost = "logger_host";
    static constexpr const char* kMediationSdkKey = "mediation_sdk_key";
    static constexpr const char* kApplicationId = "application_id";
    static constexpr const char* kApiAccessKey = "api_access_key";
    static constexpr const char* kLoggerApiKey = "logger_apikey";

private:
    std::map<std::string, std::string> m_values;
};

}  // namespace sky
