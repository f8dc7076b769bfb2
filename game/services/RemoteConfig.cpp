/*
 * Holds one configuration in memory and mirrors it as JSON text in the preference store. A
 * received answer enters through OnData, which checks the envelope, builds a record and passes it
 * to SetConfig; readers call Config, which parses the stored text on first use and serves memory
 * after that. A SetConfig made before the first read marks the record as loaded, so the stored
 * text is then not parsed at all.
 */
#include "game/services/RemoteConfig.h"

#include "engine/core/PrefStore.h"
#include "engine/net/NetSettings.h"
#include "game/collection/RVDebug.h"

namespace VMNetWork {

std::string DataRemote::PushDefault(const char* settingKey) {
    // DataRemote's member initialisers call this for each record built, so it must also work with
    // no engine running; the text is then empty.
    if (sky::Engine::Current() == nullptr) return {};
    std::string text = sky::NetSettings::Get().Value(settingKey);
    while (!text.empty() && (text.back() == '\t' || text.back() == ' ')) text.pop_back();
    return text;
}

const RemoteConfigData& RemoteConfigManager::Config() {
    RemoteConfigManager& self = Get();
    if (self.m_loaded) return self._remoteConfigData;
    sky::PrefStore& prefs = sky::PrefStore::Current();
    RemoteConfigData config;
    bool read = false;
    if (prefs.HasKey(REMOTE_CONFIG_KEY)) {
        read = sky::Json::Read(prefs.GetString(REMOTE_CONFIG_KEY), config, REMOTE_CONFIG_KEY);
        if (!read) {
            RVDebug::LogWarning("Stored remote configuration unreadable; defaults restored");
            // Drops whatever the failed read left in the record, so no partial values mix with the
            // defaults.
            config = RemoteConfigData();
        }
    }
    self._remoteConfigData = config;
    self.m_loaded = true;
    // Still false for a missing key as well as for unreadable text; both write the defaults, so
    // the next run finds a readable record.
    if (!read) prefs.SetString(REMOTE_CONFIG_KEY, sky::Json::Write(config));
    return self._remoteConfigData;
}

void RemoteConfigManager::SetConfig(const RemoteConfigData& config) {
    RemoteConfigManager& self = Get();
    // Assigned in place, so references handed out earlier by Config show the new values.
    self._remoteConfigData = config;
    self.m_loaded = true;
    sky::PrefStore::Current().SetString(REMOTE_CONFIG_KEY, sky::Json::Write(config));
}

namespace {

// The API answers errors in the same envelope; success is code 200 (or 0, or no code at all).
bool IsErrorCode(const sky::JsonValue& code) {
    if (code.is_null()) return false;
    if (code.is_number_integer()) return code.get<int64_t>() != 0 && code.get<int64_t>() != 200;
    // A code that is neither integer nor text is an error: true or 200.0 is refused, while 200 and
    // "200" pass.
    if (!code.is_string()) return true;
    const std::string text = code.get<std::string>();
    return !text.empty() && text != "0" && text != "200";
}

}  // namespace

bool CSRemoteConfig::OnData(const std::string& json) {
    sky::JsonValue j;
    if (!sky::Json::Parse(json, j, "remote configuration") || !j.is_object()) return false;
    auto data = j.find("data");
    if (data == j.end() || !data->is_object()) {
        RVDebug::LogWarning("Remote configuration answer without a data record; last configuration kept");
        return false;
    }
    if (auto code = j.find("code"); code != j.end() && IsErrorCode(*code)) {
        RVDebug::LogWarning("Remote configuration answer is an error (" + code->dump() + "); last configuration kept");
        return false;
    }
    // A received configuration replaces the stored one whole: keys it lacks take the defaults.
    RemoteConfigData config;
    sky::Json::FromJson(j, config);
    RemoteConfigManager::SetConfig(config);
    return true;
}

}  // namespace VMNetWork
