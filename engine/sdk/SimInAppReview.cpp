/*
 * Simulates a review flow in two steps, each answered through SdkDispatcher: a request that yields
 * a handle, and a launch that takes one and reports when done. The launch logs its handle without
 * checking it.
 */
#include "engine/sdk/SimInAppReview.h"

#include "engine/sdk/SdkDispatcher.h"
#include "engine/sdk/SdkEventLog.h"

namespace sky {

namespace {
constexpr const char* kSdk = "review";
}

SimInAppReview::SimInAppReview() { SdkEventLog::Get(); }

SimInAppReview& SimInAppReview::Get() { return Engine::Get().GetService<SimInAppReview>(); }

void SimInAppReview::RequestReviewFlow(std::function<void(bool ok, int handle, const std::string& error)> callback) {
    SdkEventLog::Get().Call(kSdk, "request_review_flow");
    SdkDispatcher::Get().Post(latency, [this, cb = std::move(callback)] {
        bool ok = requestSucceeds;
        // A failed request uses up no handle and reports 0: success, failure, success gives 1, 0,
        // 2.
        int handle = ok ? m_nextHandle++ : 0;
        std::string error = ok ? std::string() : std::string("review flow unavailable");
        SdkEventLog::Get().Callback(kSdk, "review_flow_requested", {{"ok", ok}, {"handle", handle}, {"error", error}});
        SdkInvoke("review_flow_requested", [&] {
            if (cb) cb(ok, handle, error);
        });
    });
}

void SimInAppReview::LaunchReviewFlow(int handle, std::function<void()> done) {
    SdkEventLog::Get().Call(kSdk, "launch_review_flow", {{"handle", handle}});
    // Counted at the call, before done is delivered.
    ++m_launches;
    SdkDispatcher::Get().Post(latency, [cb = std::move(done), handle] {
        SdkEventLog::Get().Callback(kSdk, "review_flow_done", {{"handle", handle}});
        SdkInvoke("review_flow_done", cb);
    });
}

}  // namespace sky
