/*
 * Keeps service addresses and keys in one string map, where a later write replaces an earlier one.
 * The constructor loads the settings file and then the environment, and that order is what gives
 * environment variables the last word. Set, Remove and Clear change the map directly afterwards,
 * and lookups only read it.
 */
#include "engine/net/NetSettings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace sky {

NetSettings::NetSettings() {
    Engine* engine = Engine::Current();
    // With no current engine the load goes ahead; only a headless engine leaves the map empty.
    if (engine != nullptr && engine->IsHeadless()) return;
    const char* file = std::getenv("SKYBURST_SETTINGS");
    std::string path = file != nullptr ? std::string(file) : Paths::Join(Paths::UserDataDir(), "settings.json");
    std::ifstream probe(path);
    // The probe keeps a missing file quiet, since LoadFile would log a warning for it.
    if (probe.good()) LoadFile(path);
    LoadEnvironment();
}

NetSettings& NetSettings::Get() { return Engine::Get().GetService<NetSettings>(); }

std::optional<std::string> NetSettings::Find(const std::string& key) const {
    auto it = m_values.find(key);
    // An empty stored value counts as unset, so Value gives the fallback for it too.
    if (it == m_values.end() || it->second.empty()) return std::nullopt;
    return it->second;
}

std::string NetSettings::Value(const std::string& key, const std::string& fallback) const {
    auto v = Find(key);
    return v ? *v : fallback;
}

void NetSettings::Set(const std::string& key, std::string value) { m_values[key] = std::move(value); }
void NetSettings::Remove(const std::string& key) { m_values.erase(key); }
void NetSettings::Clear() { m_values.clear(); }

bool NetSettings::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Warningf("Settings: cannot read %s", path.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false argument turns exceptions off: bad JSON comes back as a discarded value, tested
    // next.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warningf("Settings: %s is not a JSON object of strings; ignored", path.c_str());
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.value().is_string()) {
            m_values[it.key()] = it.value().get<std::string>();
        } else {
            Log::Warningf("Settings: value of \"%s\" in %s is not a string; ignored", it.key().c_str(), path.c_str());
        }
    }
    return true;
}

void NetSettings::LoadEnvironment() {
    static const char* kKnown[] = {kApiHost,       kLoggerHost,   kMediationSdkKey, kApplicationId,
                                   kApiAccessKey,  kLoggerApiKey, "push_url_android", "push_icon_url_android",
                                   "push_url_ios", "push_icon_url_ios", "push_game_name"};
    std::vector<std::string> keys(std::begin(kKnown), std::end(kKnown));
    // Keys already in the map can be overridden too; a key neither listed nor loaded is not looked
    // up.
    for (const auto& kv : m_values) keys.push_back(kv.first);
    for (const auto& key : keys) {
        const char* v = std::getenv(EnvironmentName(key).c_str());
        // An empty variable is skipped, so it cannot blank out a value from the file.
        if (v != nullptr && *v != '\0') m_values[key] = v;
    }
}

// "api_host" gives SKYBURST_API_HOST. Anything but a letter or digit becomes '_', so "a.b" and
// "a_b" share one variable.
std::string NetSettings::EnvironmentName(const std::string& key) {
    std::string name = "SKYBURST_";
    for (char ch : key) {
        auto c = static_cast<unsigned char>(ch);
        name.push_back(std::isalnum(c) != 0 ? static_cast<char>(std::toupper(c)) : '_');
    }
    return name;
}

}  // namespace sky
