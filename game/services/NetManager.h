#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/NetSettings.h"
#include "game/collection/KSDK_PersistentSingleton.h"
#include "game/services/LogManager.h"

namespace VMNetWork {

enum class Evironment { RELEASED = 0, DEV = 1 };

const char* EvironmentName(Evironment environment);

// The notice the client sends about this player when it starts.
struct CSNotifyUser : CSMessage {
    std::string request_id;
    std::string player_id;
    std::string player_name;
    std::string version;
    std::string platform;
    std::string country;
    std::string timezone;
    std::string ToJson() const override;
    const char* TypeName() const override { return "CSNotifyUser"; }
};

SKY_RECORD_DERIVED(CSNotifyUser, CSMessage, request_id, player_id, player_name, version, platform, country, timezone)

// The client of the maker's web API: user notice, remote configuration, telemetry. Offline (no
// address configured, no network) every request fails quietly and the game plays on.
class NetManager {
public:
    // The setting keys (settings file or SKYBURST_<KEY> environment variables).
    static constexpr const char* kApiHostKey = sky::NetSettings::kApiHost;
    static constexpr const char* kAccessKeyKey = sky::NetSettings::kApiAccessKey;
    static constexpr const char* kLoggerHostKey = sky::NetSettings::kLoggerHost;
    static constexpr const char* kLoggerApiKeyKey = sky::NetSettings::kLoggerApiKey;

    static constexpr const char* kRemoteConfigPath = "/api/remote_config.jsp";
    static constexpr const char* kUserNoticePath = "/api/user.jsp";

    std::string uri;  // the application's logger address, with its "apikey" query
    std::string platform = "PC";
    std::string version = "1.0";
    std::string country = "EN";

    static NetManager& Instance();
    static void Destroy();

    bool started() const { return m_started; }

    // Takes the logger address and the device's values, sends the user notice and asks for the
    // remote configuration. Only the first call does anything.
    void Start(const std::string& uri);

    // Posts to the logger without the access key.
    void Send(CSMessage& message);
    // Posts to `url`, with the access key when `isRequired`.
    void Send(const std::string& url, bool isRequired, CSMessage& message);

    void SendNotifyUser();
    void LoadRemoteConfig(const std::string& keyValue);

    void CallbackSuccess(const sky::HttpResponse& request);
    void CallbackFail(const sky::HttpResponse& request);

    // Raised after a received remote configuration was stored.
    static int AddOnCallback(std::function<void()> fn);
    static void RemoveOnCallback(int id);
    static size_t OnCallbackCount();

    // The web API address of `path` ("https://host/path"), or the bare path when no host is set
    // (the HTTP client then fails it at once as not configured). A host given without a scheme is
    // reached over HTTPS.
    static std::string ApiAddress(const std::string& path);
    // The logger address of this application with its key, or empty when either is not set.
    static std::string LoggerAddress();

private:
    bool m_started = false;
};

// The transport: runs the requests of the client. One instance, kept across scene loads; the
// first to wake starts the client.
class NetBehavior : public VMSDK::Singleton::KSDK_PersistentSingleton<NetBehavior> {
public:
    using WebCallback = std::function<void(const sky::HttpResponse&)>;

    static constexpr double kTimeoutSeconds = 5.0;

    // The request limit (seconds); tests shorten it.
    double timeoutSeconds = kTimeoutSeconds;
    Evironment eviroment = Evironment::RELEASED;

    void Awake() override;

    // Posts `data` as JSON to `uri`, with the access key when `isRequireKey`.
    void Send(const std::string& uri, const std::string& data, bool isRequireKey);
    // Asks for the remote configuration.
    void LoadEvent(const std::string& keyValue, WebCallback callbackSuccess, WebCallback callbackError);

    // The logger address table by application id.
    const std::map<std::string, std::string>& gameUris() const { return _gameUris; }

private:
    std::string AccessKey() const;
    std::map<std::string, std::string> _gameUris;
};

}  // namespace VMNetWork
