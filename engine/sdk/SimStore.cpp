/*
 * Simulates a purchase flow that allows one purchase at a time, with answers posted through
 * SdkDispatcher. Purchase picks the result at the call and marks the store open; the posted answer
 * closes it, counts a success and runs the callback.
 */
#include "engine/sdk/SimStore.h"

#include "engine/sdk/SdkDispatcher.h"
#include "engine/sdk/SdkEventLog.h"

namespace sky {

namespace {
constexpr const char* kSdk = "store";
}

const char* PurchaseResultName(PurchaseResult result) {
    switch (result) {
        case PurchaseResult::Success: return "success";
        case PurchaseResult::Cancelled: return "cancelled";
        case PurchaseResult::Failed: return "failed";
    }
    return "failed";
}

SimStore::SimStore() { SdkEventLog::Get(); }

SimStore& SimStore::Get() { return Engine::Get().GetService<SimStore>(); }

void SimStore::Purchase(const std::string& productId,
                        std::function<void(PurchaseResult result, const std::string& error)> callback) {
    SdkEventLog::Get().Call(kSdk, "purchase", {{"product", productId}});
    // A refused request leaves the open purchase, the last product and the queued outcomes
    // untouched.
    if (m_open || productId.empty()) {
        const std::string error = m_open ? "a purchase is already open" : "no product";
        SdkDispatcher::Get().Post(SdkLatency{0, 0.0}, [cb = std::move(callback), error] {
            SdkEventLog::Get().Callback(kSdk, "purchase_done", {{"result", "failed"}, {"error", error}});
            SdkInvoke("purchase_done", [&] {
                if (cb) cb(PurchaseResult::Failed, error);
            });
        });
        return;
    }
    m_open = true;
    m_lastProduct = productId;
    PurchaseResult result = outcome;
    // The result is fixed here, so later changes to outcome do not affect this purchase. With
    // Cancelled queued and outcome at Success, the first purchase is cancelled and the second
    // succeeds.
    if (!m_queued.empty()) {
        result = m_queued.front();
        m_queued.pop_front();
    }
    SdkDispatcher::Get().Post(latency, [this, cb = std::move(callback), result, productId] {
        // Cleared before the callback so that it can start the next purchase.
        m_open = false;
        if (result == PurchaseResult::Success) ++m_purchases;
        const std::string error = result == PurchaseResult::Failed ? "payment declined" : std::string();
        SdkEventLog::Get().Callback(kSdk, "purchase_done",
                                    {{"product", productId}, {"result", PurchaseResultName(result)}, {"error", error}});
        SdkInvoke("purchase_done", [&] {
            if (cb) cb(result, error);
        });
    });
}

}  // namespace sky
