/*
 * Suspending sends the request and then waits until the callback has set done in a State shared
 * with it. The callback holds that State by itself, so it can run after the HttpAwait is gone.
 */
#include "engine/net/HttpAwait.h"

#include "engine/core/Engine.h"
#include "engine/net/Http.h"

namespace sky {

HttpAwait::HttpAwait(HttpRequest request) : m_request(std::move(request)), m_state(std::make_shared<State>()) {}

HttpAwait::~HttpAwait() {
    // A moved-from object keeps m_id but has lost its State, so it doesn't cancel the request it
    // gave away.
    if (m_id == 0 || !m_state || m_state->done) return;
    Engine* engine = Engine::Current();
    if (engine == nullptr) return;
    if (Http* http = engine->FindService<Http>()) http->Cancel(m_id);
}

void HttpAwait::await_suspend(Routine::Handle h) {
    RoutineState* rs = h.promise().state;
    Ref<Object> owner = rs != nullptr ? Ref<Object>(rs->owner) : Ref<Object>();
    std::shared_ptr<State> state = m_state;
    m_id = Http::Get().Send(std::move(m_request), owner, [state](const HttpResponse& r) {
        state->response = r;
        state->done = true;
    });
    WaitUntil(std::move(state), [](const std::shared_ptr<State>& s) { return s->done; }).await_suspend(h);
}

HttpResponse HttpAwait::await_resume() { return m_state ? std::move(m_state->response) : HttpResponse{}; }

}  // namespace sky
