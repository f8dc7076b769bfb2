#pragma once

#include <deque>
#include <string>

#include "engine/core/Engine.h"
#include "engine/sdk/SdkLatency.h"
#include "engine/sdk/Store.h"

namespace sky {

// The store stand-in, logging under "store". Purchases end with `outcome` unless outcomes were
// queued with QueueOutcome (used first, one per purchase).
class SimStore : public EngineService, public Store {
public:
    SimStore();
    static SimStore& Get();

    SdkLatency latency{10, 0.0};
    PurchaseResult outcome = PurchaseResult::Success;
    void QueueOutcome(PurchaseResult result) { m_queued.push_back(result); }

    void Purchase(const std::string& productId,
                  std::function<void(PurchaseResult result, const std::string& error)> callback) override;
    bool IsPurchasing() const override { return m_open; }

    int purchases() const { return m_purchases; }
    const std::string& lastProduct() const { return m_lastProduct; }

private:
    std::deque<PurchaseResult> m_queued;
    bool m_open = false;
    int m_purchases = 0;
    std::string m_lastProduct;
};

}  // namespace sky
