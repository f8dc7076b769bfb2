/*
 * Plays back scripted answers in place of a network. Start records the request, settles the whole
 * response from the answer table and queues it with a poll count. Poll counts that down and hands
 * over the responses that are due, in the order they were started. Abort drops a queued response
 * but leaves the request on record.
 */
#include "engine/net/ScriptedTransport.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/net/Url.h"

namespace sky {

bool ScriptedTransport::Matches(const std::string& pattern, const std::string& text) {
    // Iterative glob with backtracking to the last '*'.
    size_t p = 0, t = 0, star = std::string::npos, mark = 0;
    while (t < text.size()) {
        // The wildcard is tested before the literal, so a '*' in the text cannot use up the
        // pattern's own.
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string::npos) {
            // The last '*' takes one more character and matching resumes after it. For "a*c" on
            // "abc", 'c' fails against 'b', mark moves from 1 to 2, and 'c' then matches.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

void ScriptedTransport::Start(uint64_t id, const HttpRequest& request, const std::string& fullUrl) {
    RecordedRequest rec;
    rec.id = id;
    rec.method = request.method;
    rec.url = fullUrl;
    rec.headers = request.headers;
    rec.contentType = request.contentType;
    rec.body = request.body;
    rec.timeoutSeconds = request.timeoutSeconds;
    m_requests.push_back(std::move(rec));

    HttpResponse r;
    // The error text below is built from this stripped address, so it shows no query values.
    r.url = Url::StripQuery(fullUrl);
    int delay = 0;
    auto it = std::find_if(m_answers.begin(), m_answers.end(),
                           [&](const ScriptedAnswer& a) { return Matches(a.pattern, fullUrl); });
    if (it == m_answers.end()) {
        r.networkError = true;
        r.failure = HttpFailure::Connect;
        r.error = "no scripted answer for " + r.url;
    } else {
        // A negative delay counts as 0.
        delay = std::max(0, it->delayFrames);
        if (it->failure != HttpFailure::None) {
            r.networkError = true;
            r.failure = it->failure;
            r.error = std::string("scripted failure: ") + HttpFailureName(it->failure);
        } else if (it->body.size() > request.maxResponseBytes) {
            r.networkError = true;
            r.failure = HttpFailure::TooLarge;
            r.error = Log::Format("response larger than %zu bytes", request.maxResponseBytes);
        } else {
            r.status = it->status;
            r.httpError = it->status >= 400;
            if (r.httpError) r.error = Log::Format("HTTP %d", it->status);
            r.text = it->body;
            r.headers = it->headers;
        }
        // Erased last, because the branches above still read the answer through this iterator.
        if (it->once) m_answers.erase(it);
    }
    m_pending.push_back(Pending{id, delay, std::move(r)});
}

void ScriptedTransport::Abort(uint64_t id) {
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(), [id](const Pending& p) { return p.id == id; }),
                    m_pending.end());
}

void ScriptedTransport::Poll(std::vector<Completion>& done) {
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        // A delay of 1 is lowered to 0 by the first Poll and delivered by the second; a delay of 0
        // goes out in the first.
        if (it->polls <= 0) {
            done.emplace_back(it->id, std::move(it->response));
            it = m_pending.erase(it);
        } else {
            --it->polls;
            ++it;
        }
    }
}

}  // namespace sky
