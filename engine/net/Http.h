#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/net/HttpAwait.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpTransport.h"

namespace sky {

class ScriptedTransport;

// The HTTP client. Requests run asynchronously (the frame loop never blocks); the transport is
// polled once per step in the delivery phase and completions are delivered there, on the main
// thread, in request order. A completion is bound to an owner: when the owner is gone the request
// is aborted and never calls back. A request to a relative path with no base address configured
// fails fast (next delivery) with a clear error: the game runs offline by default.
class Http : public EngineService {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    using Observer = std::function<void(const HttpResponse&)>;

    Http();
    ~Http() override;

    static Http& Get();

    // `owner` null: the completion runs as long as the engine lives. Returns a request id.
    uint64_t Send(HttpRequest request, Ref<Object> owner, Callback callback);
    // `co_await Http::Send(request)` inside a routine; the routine's Behaviour owns the request.
    static HttpAwait Send(HttpRequest request);
    // Image download: the same as a GET, the bytes arrive in the response (HttpResponse::Bytes).
    uint64_t DownloadBytes(const std::string& url, Ref<Object> owner, Callback callback, double timeoutSeconds = 10.0);

    void Cancel(uint64_t id);
    bool IsPending(uint64_t id) const { return m_pending.count(id) != 0; }
    size_t InFlight() const { return m_pending.size(); }

    // The transport in use. Headless engines start with a scripted one (no network); tests that
    // talk to a local server install curl explicitly.
    void UseTransport(std::unique_ptr<HttpTransport> transport);
    void UseCurl();
    ScriptedTransport& UseScripted();
    ScriptedTransport* Scripted() const;
    HttpTransport& transport() { return *m_transport; }

    // The time-out of a request that sets none (seconds, positive).
    static constexpr double kDefaultTimeoutSeconds = 30.0;
    double DefaultTimeout() const { return m_defaultTimeoutSeconds; }
    // Not a positive number: logged and ignored.
    void SetDefaultTimeout(double seconds);

    // How long one step may wait for socket activity while requests are in flight (0 = never;
    // tests against a local server use a few ms so they need fewer steps).
    void SetPollWaitMs(int ms) { m_pollWaitMs = ms < 0 ? 0 : ms; }

    // The full URL a request goes to (base joined, query encoded), or empty with `failure` and
    // `error` set when it cannot be sent.
    std::string ResolveUrl(const HttpRequest& request, HttpFailure& failure, std::string& error) const;

    // Sees every completed response (the secure clock reads Date headers here).
    int AddObserver(Observer observer);
    void RemoveObserver(int id);

    // Reachability follows recent outcomes: any HTTP answer makes it true, a DNS, connect, TLS or
    // time-out failure makes it false. A forced value (headless tests) wins.
    bool Reachable() const { return m_forced ? *m_forced : m_reachable; }
    void ForceReachable(std::optional<bool> value) { m_forced = value; }

    void Deliver();

private:
    void TakeNetworkTime(const HttpResponse& response);

    struct Pending {
        Ref<Object> owner;
        bool owned = false;
        Callback callback;
        std::string logUrl;
    };

    Engine* m_engine = nullptr;
    int m_systemId = 0;
    std::unique_ptr<HttpTransport> m_transport;
    std::map<uint64_t, Pending> m_pending;
    std::vector<HttpTransport::Completion> m_failedFast;
    std::vector<std::pair<int, Observer>> m_observers;
    uint64_t m_nextId = 1;
    int m_nextObserverId = 1;
    int m_pollWaitMs = 0;
    double m_defaultTimeoutSeconds = kDefaultTimeoutSeconds;
    bool m_reachable = true;
    std::optional<bool> m_forced;
};

}  // namespace sky
