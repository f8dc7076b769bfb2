/*
 * Sends the game's telemetry, start notice and remote configuration request over HTTP. The first
 * NetBehavior to wake works out the logger address and passes it to NetManager::Start, which takes
 * the device values, posts the notice and asks for the configuration. A record goes through
 * NetManager::Send, which fills in the client values, turns it into JSON and gives it to
 * NetBehavior to post. The configuration reply comes back through CallbackSuccess, which stores it
 * before it raises the callback list. The manager and that list live in one engine service, so
 * they share the engine's lifetime.
 */
#include "game/services/NetManager.h"

#include <exception>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/net/Http.h"
#include "engine/net/NetSettings.h"
#include "engine/net/Url.h"
#include "engine/platform/Device.h"
#include "game/collection/RVDebug.h"
#include "game/services/RemoteConfig.h"

namespace VMNetWork {

namespace {

// The client state of the running engine (a new engine, as in a test, starts a new client).
struct NetState : sky::EngineService {
    // The manager and the listeners are separate members: Destroy replaces the manager with a
    // fresh one, and listeners added before it stay registered.
    NetManager manager;
    sky::EventList<> onCallback;
};

NetState& State() { return sky::Engine::Get().GetService<NetState>(); }

const char* kLogColour = "<color=#0092cc>";
const char* kLogColourEnd = "</color>";

// What a failed request says in a log line; never the query, never a header value.
std::string FailureText(const sky::HttpResponse& response) {
    // A network error reports its own text instead of a status. Any other failure is reported by
    // number, so status 404 becomes "HTTP 404".
    if (response.networkError) return response.error;
    return "HTTP " + std::to_string(response.status);
}

}  // namespace

const char* EvironmentName(Evironment environment) { return environment == Evironment::DEV ? "DEV" : "RELEASED"; }

// ---- records ----

int64_t CSMessage::LocalClientTime() { return sky::DateTime::DeviceNow().MillisecondsSince1970(); }

void CSMessage::Send(bool /*isImportant*/) { NetManager::Instance().Send(*this); }

void CSMessage::Send(const std::string& url, bool isRequiredHeader) {
    NetManager::Instance().Send(url, isRequiredHeader, *this);
}

CSTelemetry::CSTelemetry() {
    // Before Start has run, these are the defaults "EN", "1.0" and "PC". NetManager::Send
    // refreshes them through TakeClientInfo before it writes the record.
    const NetManager& net = NetManager::Instance();
    country = net.country;
    version = net.version;
    platform = net.platform;
}

// Each record has its own override because Json::Write needs the concrete type of *this;
// NetManager::Send holds just a CSMessage reference and reaches the right one by virtual call.
std::string CSLevelLog::ToJson() const { return sky::Json::Write(*this); }
std::string CSResourceLog::ToJson() const { return sky::Json::Write(*this); }
std::string CSAdLog::ToJson() const { return sky::Json::Write(*this); }
std::string CSNotifyUser::ToJson() const { return sky::Json::Write(*this); }

// ---- NetManager ----

NetManager& NetManager::Instance() { return State().manager; }

void NetManager::Destroy() {
    NetState& state = State();
    state.manager = NetManager();
}

int NetManager::AddOnCallback(std::function<void()> fn) { return State().onCallback.AddListener(std::move(fn)); }

void NetManager::RemoveOnCallback(int id) {
    // Looks for the engine and the service instead of calling State(), so a listener that
    // unregisters late, when either is gone, is simply ignored.
    if (sky::Engine* engine = sky::Engine::Current()) {
        if (NetState* state = engine->FindService<NetState>()) state->onCallback.RemoveListener(id);
    }
}

size_t NetManager::OnCallbackCount() { return State().onCallback.Count(); }

std::string NetManager::ApiAddress(const std::string& path) {
    std::string host = sky::NetSettings::Get().Value(kApiHostKey);
    if (host.empty()) return path;
    if (sky::Url::Scheme(host).empty()) host = "https://" + host;
    return sky::Url::Join(host, path);
}

std::string NetManager::LoggerAddress() {
    const sky::NetSettings& settings = sky::NetSettings::Get();
    std::string host = settings.Value(kLoggerHostKey);
    const std::string key = settings.Value(kLoggerApiKeyKey);
    // Half a configuration counts as none. The empty result leaves the address table without an
    // entry, and NetBehavior::Send then drops the records.
    if (host.empty() || key.empty()) return {};
    if (sky::Url::Scheme(host).empty()) host = "https://" + host;
    // A host that already ends in "?a=1" gets "&apikey=..." and one without a query gets
    // "?apikey=...". The key is encoded so that its characters cannot break the query.
    return host + (host.find('?') == std::string::npos ? "?" : "&") + "apikey=" + sky::Url::Encode(key);
}

void NetManager::Start(const std::string& loggerUri) {
    if (m_started) return;
    // Set before anything is sent: SendNotifyUser goes through Send, which would otherwise ask for
    // the NetBehavior instance again in the middle of the start.
    m_started = true;
    uri = loggerUri;
    sky::Device& device = sky::Device::Get();
    // The device values must be in place before SendNotifyUser, which copies them into the notice.
    version = device.version();
    platform = sky::Format::ToLowerInvariant(device.platform());
    country = device.region();
    SendNotifyUser();
    LoadRemoteConfig("");
}

void NetManager::Send(CSMessage& message) { Send(uri, false, message); }

void NetManager::Send(const std::string& url, bool isRequired, CSMessage& message) {
    // An exception from building or sending a record ends in the log here, so a telemetry problem
    // does not interrupt the game code that reported it.
    try {
        // A record built before the client started still carries the placeholder values.
        if (!m_started) NetBehavior::Instance();
        message.TakeClientInfo(country, version, platform);
        const std::string json = message.ToJson();
        RVDebug::LogWarning(kLogColour + sky::DateTime::DeviceNow().ToString() + kLogColourEnd);
        RVDebug::LogWarning(kLogColour + std::string(message.TypeName()) + kLogColourEnd);
        RVDebug::LogWarning(kLogColour + json + kLogColourEnd);
        // `url` may be the logger address itself, which the start above has just filled in.
        if (NetBehavior* net = NetBehavior::Instance()) net->Send(url, json, isRequired);
    } catch (const std::exception& e) {
        RVDebug::LogWarning(std::string(kLogColour) + "Send --- Exception: " + e.what() + kLogColourEnd);
    }
}

void NetManager::SendNotifyUser() {
    sky::Device& device = sky::Device::Get();
    const int64_t t = CSMessage::LocalClientTime();
    const std::string id = device.DeviceId();
    CSNotifyUser notice;
    notice.clientTime = t;
    // Joins the time and the device id: time 1700 and id "ab" give "1700ab". The time is read
    // once, so request_id and clientTime agree.
    notice.request_id = std::to_string(t) + id;
    notice.player_id = id;
    notice.player_name = id;
    notice.version = version;
    notice.platform = platform;
    notice.country = country;
    notice.timezone = device.timeZone();
    Send(ApiAddress(kUserNoticePath), true, notice);
}

void NetManager::LoadRemoteConfig(const std::string& keyValue) {
    NetBehavior* net = NetBehavior::Instance();
    if (net == nullptr) return;
    // The callbacks look the manager up when the reply arrives and hold no pointer to it while the
    // request runs.
    net->LoadEvent(
        keyValue, [](const sky::HttpResponse& r) { NetManager::Instance().CallbackSuccess(r); },
        [](const sky::HttpResponse& r) { NetManager::Instance().CallbackFail(r); });
}

void NetManager::CallbackSuccess(const sky::HttpResponse& request) {
    // A cheap text test that drops empty bodies and replies without the word "data" before OnData
    // reads them. Listeners hear nothing in that case, nor when OnData returns false.
    if (request.text.empty() || request.text.find("data") == std::string::npos) return;
    if (!CSRemoteConfig::OnData(request.text)) return;
    RVDebug::Log("---------------callback true");
    State().onCallback.Invoke();
}

void NetManager::CallbackFail(const sky::HttpResponse& request) {
    RVDebug::LogWarning("failed remote callback: " + FailureText(request));
}

// ---- NetBehavior ----

void NetBehavior::Awake() {
    KSDK_PersistentSingleton::Awake();
    // The base Awake may have marked this object for destruction as a duplicate. It must stop
    // here, before it touches the address table or starts the client.
    if (gameObject()->IsPendingDestroy() || Instance() != this) return;
    const sky::NetSettings& settings = sky::NetSettings::Get();
    const std::string appId = settings.Value(sky::NetSettings::kApplicationId, sky::Device::Get().applicationId());
    // Only this application's logger is known to the game; its address and key are settings.
    const std::string logger = NetManager::LoggerAddress();
    if (!logger.empty()) _gameUris[appId] = logger;
    auto it = _gameUris.find(appId);
    // The client starts without a logger address too: the notice and the configuration request use
    // the API host, and only records meant for the logger are dropped.
    NetManager::Instance().Start(it == _gameUris.end() ? std::string() : it->second);
}

std::string NetBehavior::AccessKey() const { return sky::NetSettings::Get().Value(NetManager::kAccessKeyKey); }

void NetBehavior::Send(const std::string& uri, const std::string& data, bool isRequireKey) {
    if (uri.empty()) {
        RVDebug::LogWarning("Telemetry: no logger address set; record dropped");
        return;
    }
    sky::HttpRequest request = sky::HttpRequest::Post(uri, data, "application/json", timeoutSeconds);
    request.base = NetManager::kApiHostKey;
    request.Header("Accept", "text/json").Header("Content-Type", "application/json");
    request.chunked = true;
    if (isRequireKey) {
        const std::string key = AccessKey();
        if (!key.empty()) request.Header("access-key", key);
    }
    // The logger address carries its key in the query, so log lines use the address without it. It
    // is copied now because the request is moved away below.
    const std::string logUrl = sky::Url::StripQuery(uri);
    sky::Http::Get().Send(std::move(request), sky::Ref<sky::Object>(this), [logUrl](const sky::HttpResponse& r) {
        if (!r.Ok()) {
            RVDebug::LogWarningFormat("{0}: {1}", logUrl, FailureText(r));
            return;
        }
        RVDebug::Log("Response: " + r.text);
    });
}

void NetBehavior::LoadEvent(const std::string& keyValue, WebCallback callbackSuccess, WebCallback callbackError) {
    try {
        sky::HttpRequest request = sky::HttpRequest::Get(NetManager::ApiAddress(NetManager::kRemoteConfigPath),
                                                         timeoutSeconds);
        request.base = NetManager::kApiHostKey;
        request.Query("player_id", sky::Device::Get().DeviceId());
        // Start passes an empty key, which leaves the parameter out of the request.
        if (!keyValue.empty()) request.Query("key", keyValue);
        request.Query("environment", EvironmentName(eviroment));
        const std::string key = AccessKey();
        if (!key.empty()) request.Header("access-key", key);
        const std::string logUrl = sky::Url::StripQuery(request.url);
        RVDebug::Log("Remote configuration: " + logUrl);
        sky::Http::Get().Send(std::move(request), sky::Ref<sky::Object>(this),
                              [logUrl, ok = std::move(callbackSuccess), fail = std::move(callbackError)](
                                  const sky::HttpResponse& r) {
                                  // Only one of the two callbacks runs for a reply, and either may
                                  // be empty. An exception while the request is being built is
                                  // logged below and reaches neither.
                                  if (!r.Ok()) {
                                      if (fail) fail(r);
                                      RVDebug::LogWarningFormat("{0}: {1}", logUrl, FailureText(r));
                                      return;
                                  }
                                  if (ok) ok(r);
                                  RVDebug::Log("Response: " + r.text);
                              });
    } catch (const std::exception& e) {
        RVDebug::LogException(e);
    }
}

}  // namespace VMNetWork
