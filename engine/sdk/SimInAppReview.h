#pragma once

#include "engine/core/Engine.h"
#include "engine/sdk/InAppReview.h"
#include "engine/sdk/SdkLatency.h"

namespace sky {

// The review stand-in, logging under "review".
class SimInAppReview : public EngineService, public InAppReview {
public:
    SimInAppReview();
    static SimInAppReview& Get();

    SdkLatency latency{10, 0.0};
    // Read when the answer is delivered, not when the request is made.
    bool requestSucceeds = true;
    int launches() const { return m_launches; }

    void RequestReviewFlow(std::function<void(bool ok, int handle, const std::string& error)> callback) override;
    void LaunchReviewFlow(int handle, std::function<void()> done) override;

private:
    // Starts at 1 because 0 marks a failed request.
    int m_nextHandle = 1;
    int m_launches = 0;
};

}  // namespace sky
