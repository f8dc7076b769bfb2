/*
 * Feeds requests to curl and collects the answers. Start builds an easy handle and adds it to the
 * multi handle; Poll opens a new byte budget, resumes paused transfers, lets curl work and turns
 * finished handles into completions. Curl's callbacks fill the Transfer while Poll runs, and
 * OnWrite pauses it when the budget is spent. Abort releases a started transfer, whether it was
 * cancelled or has finished.
 */
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <strings.h>

#include <cstring>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/net/Url.h"

namespace sky {

// Curl holds raw pointers into this object (user data, error buffer, POST body), so it must keep
// its address until the easy handle is cleaned up; the unique_ptr in m_transfers sees to that even
// as the map changes. bodyPos counts the bytes OnRead has handed over.
struct CurlTransport::Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    size_t bodyPos = 0;
    size_t maxBytes = 0;
    bool tooLarge = false;
    bool paused = false;
    size_t expectedBytes = 0;  // from Content-Length, when the answer gives one
    CurlTransport* owner = nullptr;
    HttpResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlTransport::Transfer*>(user);
    size_t n = size * count;
    // Checked before the bytes are stored, so the text never grows past maxBytes: with a limit of
    // 1000 and 900 held, a piece of 100 fits and one of 101 ends the transfer. The flag lets
    // Classify tell this from other write errors.
    if (t->response.text.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    if (t->response.text.empty() && t->expectedBytes > 0) {
        // Room for the whole announced body at once: growing a large string by doubling copies it
        // again and again, several milliseconds a time in one step.
        t->response.text.reserve(std::min(t->expectedBytes, t->maxBytes));
    }
    if (!t->owner->TakeStepBytes(n)) {
        // This step has taken its share; curl keeps the bytes and hands them over next step.
        t->paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    t->response.text.append(data, n);
    return n;
}

// Curl calls this with one header line at a time, without a closing NUL. "Content-Length: 1200"
// loses its line end, splits at the colon and sets expectedBytes to 1200. Repeated headers stay
// separate entries; a line with no colon, such as the blank one that ends the block, is skipped.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlTransport::Transfer*>(user);
    size_t n = size * count;
    std::string line(data, n);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {
        t->response.headers.clear();  // a new status line (after "100 Continue")
        t->expectedBytes = 0;
        return n;
    }
    size_t colon = line.find(':');
    if (colon != std::string::npos && colon > 0) {
        std::string value = line.substr(colon + 1);
        size_t start = value.find_first_not_of(" \t");
        value = start == std::string::npos ? std::string() : value.substr(start);
        if (strcasecmp(line.substr(0, colon).c_str(), "Content-Length") == 0) {
            unsigned long long announced = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), announced);
            t->expectedBytes = ec == std::errc() ? static_cast<size_t>(announced) : 0;
        }
        t->response.headers.emplace_back(line.substr(0, colon), value);
    }
    return n;
}

size_t OnRead(char* buffer, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlTransport::Transfer*>(user);
    // At the end of the body n is 0, which tells curl that the upload is complete.
    size_t n = std::min(size * count, t->body.size() - t->bodyPos);
    std::memcpy(buffer, t->body.data() + t->bodyPos, n);
    t->bodyPos += n;
    return n;
}

HttpFailure Classify(CURLcode code, bool tooLarge) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return HttpFailure::Dns;
        case CURLE_COULDNT_CONNECT: return HttpFailure::Connect;
        case CURLE_OPERATION_TIMEDOUT: return HttpFailure::Timeout;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR: return HttpFailure::Tls;
        case CURLE_FILESIZE_EXCEEDED: return HttpFailure::TooLarge;
        case CURLE_WRITE_ERROR: return tooLarge ? HttpFailure::TooLarge : HttpFailure::Other;
        // Every address is checked to be http or https before it is sent, so an unsupported
        // protocol here is the answer's doing: curl says so of a reply with no status line.
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_HTTP3: return HttpFailure::BadReply;
        case CURLE_URL_MALFORMAT: return HttpFailure::InvalidUrl;
        default: return HttpFailure::Other;
    }
}

bool HasHeader(const HttpRequest& r, const char* name) {
    for (const auto& h : r.headers) {
        if (strcasecmp(h.first.c_str(), name) == 0) return true;
    }
    return false;
}

}  // namespace

CurlTransport::CurlTransport() {
    GlobalInit();
    m_multi = curl_multi_init();
}

CurlTransport::~CurlTransport() {
    std::vector<uint64_t> ids;
    // Abort erases from m_transfers, so the ids are copied first. The easy handles must leave the
    // multi handle before it is cleaned up.
    for (const auto& kv : m_transfers) ids.push_back(kv.first);
    for (uint64_t id : ids) Abort(id);
    if (m_multi != nullptr) curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

void CurlTransport::Start(uint64_t id, const HttpRequest& request, const std::string& fullUrl) {
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->owner = this;
    t->maxBytes = request.maxResponseBytes;
    t->response.url = Url::StripQuery(fullUrl);
    t->easy = curl_easy_init();
    // Without a handle, the failure waits in m_early for the next Poll, so the caller gets it as a
    // completion and never from inside Start.
    if (t->easy == nullptr || m_multi == nullptr) {
        HttpResponse r;
        r.networkError = true;
        r.failure = HttpFailure::Other;
        r.error = "HTTP client could not be set up";
        r.url = Url::StripQuery(fullUrl);
        if (t->easy != nullptr) curl_easy_cleanup(t->easy);
        m_early.emplace_back(id, std::move(r));
        return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, fullUrl.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Skyburst");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));
    if (std::isfinite(request.timeoutSeconds) && request.timeoutSeconds > 0.0) {
        constexpr double kLongestMs = 24.0 * 3600.0 * 1000.0;
        // Capped at a day before the cast so that a huge value can't overflow long, and raised to
        // at least 1 because curl takes 0 as no time-out: 0.0004 s gives 0.4, which the cast makes
        // 0 and max turns into 1.
        auto ms = static_cast<long>(std::min(request.timeoutSeconds * 1000.0, kLongestMs));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, ms));
    }
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, 30000L);

    for (const auto& h : request.headers) {
        std::string line = h.first + ": " + h.second;
        t->headers = curl_slist_append(t->headers, line.c_str());
    }
    if (!request.contentType.empty() && !HasHeader(request, "Content-Type")) {
        t->headers = curl_slist_append(t->headers, ("Content-Type: " + request.contentType).c_str());
    }
    if (request.method == HttpMethod::Post) {
        // No "Expect: 100-continue" round trip for larger bodies.
        t->headers = curl_slist_append(t->headers, "Expect:");
        t->body = request.body;
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // A chunked body is pulled through OnRead and its size isn't given to curl. Otherwise curl
        // reads straight from t->body: POSTFIELDS doesn't copy, and the explicit size lets the
        // body hold NUL bytes.
        if (request.chunked) {
            t->headers = curl_slist_append(t->headers, "Transfer-Encoding: chunked");
            curl_easy_setopt(e, CURLOPT_READFUNCTION, &OnRead);
            curl_easy_setopt(e, CURLOPT_READDATA, t.get());
        } else {
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
        }
    }
    if (t->headers != nullptr) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_multi_add_handle(static_cast<CURLM*>(m_multi), e);
    m_transfers[id] = std::move(t);
}

void CurlTransport::Abort(uint64_t id) {
    auto it = m_transfers.find(id);
    if (it == m_transfers.end()) return;
    Transfer& t = *it->second;
    // The order matters: the handle leaves the multi handle before its own cleanup, and the header
    // list and the Transfer go last because the handle still points to them.
    curl_multi_remove_handle(static_cast<CURLM*>(m_multi), t.easy);
    curl_easy_cleanup(t.easy);
    curl_slist_free_all(t.headers);
    m_transfers.erase(it);
}

// With a budget of 100, pieces of 60 and 40 pass and the next is refused; a first piece of 150
// passes because m_stepBytes is still 0, and then the step is full.
bool CurlTransport::TakeStepBytes(size_t n) {
    // A step always takes at least one piece, so a transfer moves even with a tiny budget.
    if (m_stepBytes > 0 && m_stepBytes + n > m_stepBudget) return false;
    m_stepBytes += n;
    return true;
}

void CurlTransport::SetStepBudget(size_t bytes) { m_stepBudget = bytes > 0 ? bytes : 1; }

void CurlTransport::Wait(int ms) {
    // curl_multi_poll would sleep the full time with no socket to watch, so an idle transport
    // returns at once.
    if (m_multi == nullptr || m_transfers.empty() || ms <= 0) return;
    curl_multi_poll(static_cast<CURLM*>(m_multi), nullptr, 0, ms, nullptr);
}

void CurlTransport::Poll(std::vector<Completion>& done) {
    for (auto& c : m_early) done.push_back(std::move(c));
    m_early.clear();
    m_stepBytes = 0;
    if (m_multi == nullptr || m_transfers.empty()) return;
    auto* multi = static_cast<CURLM*>(m_multi);
    for (auto& [id, t] : m_transfers) {
        if (!t->paused) continue;
        // Cleared before the call, because OnWrite may run inside it and set paused again; the
        // other order would lose that and the transfer would never resume.
        t->paused = false;
        curl_easy_pause(t->easy, CURLPAUSE_CONT);  // may hand over the held bytes at once
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    // Results are copied out first: Abort removes handles from the multi handle, and that would
    // invalidate a message still being read.
    std::vector<std::pair<uint64_t, CURLcode>> finished;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        if (priv != nullptr) finished.emplace_back(static_cast<Transfer*>(priv)->id, msg->data.result);
    }
    // Deliver in request order when several finish in the same step.
    std::sort(finished.begin(), finished.end());
    for (const auto& [id, code] : finished) {
        auto it = m_transfers.find(id);
        if (it == m_transfers.end()) continue;
        Transfer& t = *it->second;
        HttpResponse r = std::move(t.response);
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            r.status = static_cast<int>(status);
            // Redirects come through here as ordinary answers: 302 sets neither error flag, while
            // 404 sets httpError with the text "HTTP 404".
            r.httpError = status >= 400;
            if (r.httpError) r.error = Log::Format("HTTP %ld", status);
        } else {
            r.networkError = true;
            r.failure = Classify(code, t.tooLarge);
            if (r.failure == HttpFailure::TooLarge) {
                r.error = Log::Format("response larger than %zu bytes", t.maxBytes);
            } else {
                r.error = t.errorBuffer[0] != '\0' ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
            }
            r.text.clear();
        }
        done.emplace_back(id, std::move(r));
        // Done last: the status, error buffer and maxBytes above are read from what this releases.
        Abort(id);
    }
}

}  // namespace sky
