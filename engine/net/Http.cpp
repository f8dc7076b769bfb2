/*
 * Send resolves the address, checks the headers, records the request in m_pending and gives it to
 * the transport. Deliver, run by the engine in its Deliver phase, aborts requests whose owner is
 * gone, polls the transport, then updates reachability and the network time and calls the
 * observers and the callback. m_pending decides what may still call back: a completion whose id is
 * no longer there is skipped, so Cancel works at any point before delivery. Requests that can't be
 * sent go through m_failedFast and finish on the same path.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/NetSettings.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/net/Url.h"
#include "engine/platform/SecureClock.h"

namespace sky {

namespace {

const char* MethodName(HttpMethod m) { return m == HttpMethod::Post ? "POST" : "GET"; }

bool CountsAsUnreachable(HttpFailure f) {
    return f == HttpFailure::Dns || f == HttpFailure::Connect || f == HttpFailure::Tls || f == HttpFailure::Timeout;
}

// A line break in a header would let a value (often built from a server's answer) start headers of
// its own. Returns the offending header's name; the value is never logged, it may be a key.
const std::string* BrokenHeader(const HttpRequest& request) {
    for (const auto& [name, value] : request.headers) {
        // Lengths are passed so that exactly these characters are searched; NUL gets its own test
        // because a header line passed on as a C string would end there.
        const bool badName = name.empty() || name.find_first_of(":\r\n", 0, 3) != std::string::npos ||
                             name.find('\0') != std::string::npos;
        const bool badValue = value.find_first_of("\r\n", 0, 2) != std::string::npos || value.find('\0') != std::string::npos;
        if (badName || badValue) return &name;
    }
    return nullptr;
}

}  // namespace

Http::Http() : m_engine(&Engine::Get()) {
    if (m_engine->IsHeadless()) {
        m_transport = std::make_unique<ScriptedTransport>();
    } else {
        m_transport = std::make_unique<CurlTransport>();
    }
    m_systemId = m_engine->AddSystem(EnginePhase::Deliver, [this] { Deliver(); });
}

Http::~Http() {
    // Removed first, because the system's lambda holds this object.
    m_engine->RemoveSystem(m_systemId);
    for (const auto& kv : m_pending) m_transport->Abort(kv.first);
}

Http& Http::Get() { return Engine::Get().GetService<Http>(); }

std::string Http::ResolveUrl(const HttpRequest& request, HttpFailure& failure, std::string& error) const {
    failure = HttpFailure::None;
    std::string url = request.url;
    if (!url.empty() && url.front() == '/') {
        auto base = Engine::Get().GetService<NetSettings>().Find(request.base);
        if (!base) {
            failure = HttpFailure::NotConfigured;
            error = Log::Format("no address configured for \"%s\" (set %s or the settings file); working offline",
                                request.base.c_str(), NetSettings::EnvironmentName(request.base).c_str());
            return {};
        }
        url = Url::Join(*base, url);
    }
    if (!Url::IsWebUrl(url)) {
        failure = HttpFailure::InvalidUrl;
        error = "not an http or https address: " + Url::StripQuery(url);
        return {};
    }
    if (!request.query.empty()) {
        // The first separator depends on a "?" already being there: with x=1 and y=2, "/a" becomes
        // "/a?x=1&y=2", while "/a?k=0" becomes "/a?k=0&x=1&y=2".
        char sep = url.find('?') == std::string::npos ? '?' : '&';
        for (const auto& [name, value] : request.query) {
            url.push_back(sep);
            url += Url::Encode(name);
            url.push_back('=');
            url += Url::Encode(value);
            sep = '&';
        }
    }
    return url;
}

uint64_t Http::Send(HttpRequest request, Ref<Object> owner, Callback callback) {
    uint64_t id = m_nextId++;
    Pending p;
    p.owner = owner;
    // Remembered apart from the reference, so that Deliver doesn't take a request sent without an
    // owner for one whose owner has died.
    p.owned = !owner.IsNull();
    p.callback = std::move(callback);
    HttpFailure failure = HttpFailure::None;
    std::string error;
    std::string url = ResolveUrl(request, failure, error);
    // An address failure takes precedence over a bad header. Clearing the url sends this case down
    // the fast-fail path below; the name is encoded because it may itself hold a line break.
    if (const std::string* header = BrokenHeader(request); header != nullptr && !url.empty()) {
        failure = HttpFailure::Other;
        error = "header \"" + Url::Encode(*header) + "\" carries a line break, a NUL or a bad name; request not sent";
        url.clear();
    }
    p.logUrl = url.empty() ? Url::StripQuery(request.url) : Url::StripQuery(url);
    m_pending[id] = std::move(p);
    if (url.empty()) {
        HttpResponse r;
        r.networkError = true;
        r.failure = failure;
        r.error = error;
        r.url = m_pending[id].logUrl;
        // Queued rather than called back from inside Send, so the caller has the id before the
        // callback can run.
        m_failedFast.emplace_back(id, std::move(r));
        return id;
    }
    if (!std::isfinite(request.timeoutSeconds) || request.timeoutSeconds <= 0.0) request.timeoutSeconds = m_defaultTimeoutSeconds;
    Log::Infof("HTTP %s %s", MethodName(request.method), m_pending[id].logUrl.c_str());
    m_transport->Start(id, request, url);
    return id;
}

void Http::SetDefaultTimeout(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        Log::Warningf("HTTP: refused a default time-out of %g s; keeping %g s", seconds, m_defaultTimeoutSeconds);
        return;
    }
    m_defaultTimeoutSeconds = seconds;
}

HttpAwait Http::Send(HttpRequest request) { return HttpAwait(std::move(request)); }

uint64_t Http::DownloadBytes(const std::string& url, Ref<Object> owner, Callback callback, double timeoutSeconds) {
    HttpRequest r = HttpRequest::Get(url, timeoutSeconds);
    r.maxResponseBytes = 8u * 1024u * 1024u;
    return Send(std::move(r), owner, std::move(callback));
}

void Http::Cancel(uint64_t id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    m_transport->Abort(id);
    m_pending.erase(it);
}

void Http::UseTransport(std::unique_ptr<HttpTransport> transport) {
    if (!transport) return;
    // Dropped requests get no callback, even when this is called during a delivery: their ids are
    // gone from m_pending before Deliver reaches them.
    for (const auto& kv : m_pending) m_transport->Abort(kv.first);
    if (!m_pending.empty()) Log::Warningf("HTTP: transport replaced; %zu request(s) dropped", m_pending.size());
    m_pending.clear();
    m_failedFast.clear();
    m_transport = std::move(transport);
}

void Http::UseCurl() { UseTransport(std::make_unique<CurlTransport>()); }

ScriptedTransport& Http::UseScripted() {
    UseTransport(std::make_unique<ScriptedTransport>());
    return *static_cast<ScriptedTransport*>(m_transport.get());
}

ScriptedTransport* Http::Scripted() const { return dynamic_cast<ScriptedTransport*>(m_transport.get()); }

int Http::AddObserver(Observer observer) {
    int id = m_nextObserverId++;
    m_observers.emplace_back(id, std::move(observer));
    return id;
}

void Http::RemoveObserver(int id) {
    for (auto it = m_observers.begin(); it != m_observers.end(); ++it) {
        if (it->first == id) {
            m_observers.erase(it);
            return;
        }
    }
}

void Http::TakeNetworkTime(const HttpResponse& response) {
    // Only an answer over verified TLS is trusted as a time source.
    if (Url::Scheme(response.url) != "https") return;
    std::string date = response.HeaderValue("Date");
    if (date.empty()) return;
    // curl_getdate gives -1 for text it can't read, which the lower bound also rejects.
    time_t t = curl_getdate(date.c_str(), nullptr);
    constexpr time_t kEarliest = 1577836800;  // 2020-01-01: anything before is a broken header
    if (t < kEarliest) return;
    m_engine->GetService<SecureClock>().OnNetworkTime(static_cast<int64_t>(t) * 1000000LL);
}

void Http::Deliver() {
    // A request whose owner is gone is aborted and forgotten.
    std::vector<uint64_t> orphans;
    // Collected first, because Cancel erases from the map being walked.
    for (const auto& [id, p] : m_pending) {
        if (p.owned && !p.owner.IsAlive()) orphans.push_back(id);
    }
    for (uint64_t id : orphans) {
        Log::Infof("HTTP: owner gone, request to %s aborted", m_pending[id].logUrl.c_str());
        Cancel(id);
    }

    std::vector<HttpTransport::Completion> done;
    // Swapped into a local list, so a callback that sends another request bound to fail fast adds
    // to the next delivery, not to the list in this loop.
    done.swap(m_failedFast);
    if (m_pollWaitMs > 0 && m_transport->InFlight() > 0) m_transport->Wait(m_pollWaitMs);
    m_transport->Poll(done);

    for (auto& [id, response] : done) {
        auto it = m_pending.find(id);
        if (it == m_pending.end()) continue;  // cancelled meanwhile
        // Taken out before any callback runs: inside it IsPending is false for this id, Cancel
        // does nothing, and a new Send can change the map freely.
        Pending p = std::move(it->second);
        m_pending.erase(it);
        if (response.networkError) {
            Log::Warningf("HTTP %s: %s", p.logUrl.c_str(), response.error.c_str());
            // Failures such as TooLarge or NotConfigured leave m_reachable as it was, since they
            // don't show that the network is down.
            if (CountsAsUnreachable(response.failure)) m_reachable = false;
        } else {
            m_reachable = true;
        }
        if (!response.networkError) TakeNetworkTime(response);
        // A copy, since an observer may add or remove observers; one removed during this loop
        // still sees this response.
        auto observers = m_observers;
        for (auto& [oid, fn] : observers) fn(response);
        // Checked again because an observer or an earlier callback may have destroyed the owner.
        if (p.owned && !p.owner.IsAlive()) continue;
        if (!p.callback) continue;
        // One throwing callback must not keep the rest of the list from being delivered.
        try {
            p.callback(response);
        } catch (const std::exception& e) {
            Log::Exception(Log::Format("HTTP completion for %s threw: %s", p.logUrl.c_str(), e.what()));
        } catch (...) {
            Log::Exception(Log::Format("HTTP completion for %s threw", p.logUrl.c_str()));
        }
    }
}

}  // namespace sky
