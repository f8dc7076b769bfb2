#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace sky {

// A scripted answer for every URL that matches `pattern` ('*' matches any run of characters; the
// pattern is matched against the full URL including its query).
struct ScriptedAnswer {
    std::string pattern = "*";
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    int delayFrames = 1;  // steps the answer is held back; 0 = delivered in the same step's delivery pass
    HttpFailure failure = HttpFailure::None;  // not None: no answer, a network error of this kind
    bool once = false;  // used up by the first request that matches
};

struct RecordedRequest {
    uint64_t id = 0;
    HttpMethod method = HttpMethod::Get;
    std::string url;  // full, with the query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string contentType;
    std::string body;
    double timeoutSeconds = 0.0;
};

// The headless transport: answers from a table, records every request, uses no network. The
// first matching answer wins; a URL with no answer fails as a connection error.
class ScriptedTransport : public HttpTransport {
public:
    void Answer(ScriptedAnswer answer) { m_answers.push_back(std::move(answer)); }
    void ClearAnswers() { m_answers.clear(); }
    const std::vector<RecordedRequest>& Requests() const { return m_requests; }
    void ClearRequests() { m_requests.clear(); }

    void Start(uint64_t id, const HttpRequest& request, const std::string& fullUrl) override;
    void Abort(uint64_t id) override;
    void Poll(std::vector<Completion>& done) override;
    size_t InFlight() const override { return m_pending.size(); }

    static bool Matches(const std::string& pattern, const std::string& text);

private:
    struct Pending {
        uint64_t id;
        int polls;
        HttpResponse response;
    };
    std::vector<ScriptedAnswer> m_answers;
    std::vector<RecordedRequest> m_requests;
    std::deque<Pending> m_pending;
};

}  // namespace sky
