#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Routine.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace sky {

// Awaitable form of a request; the result is the value of the co_await expression. Stopping the
// routine cancels the request.
class HttpAwait {
public:
    explicit HttpAwait(HttpRequest request);
    HttpAwait(HttpAwait&&) noexcept = default;
    HttpAwait& operator=(HttpAwait&&) noexcept = default;
    ~HttpAwait();

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    HttpResponse await_resume();

private:
    struct State {
        bool done = false;
        HttpResponse response;
    };
    HttpRequest m_request;
    std::shared_ptr<State> m_state;
    uint64_t m_id = 0;
};

}  // namespace sky
