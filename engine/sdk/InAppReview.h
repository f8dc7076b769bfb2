#pragma once

#include <functional>
#include <string>

namespace sky {

// The store's in-app review flow: request a review handle, then launch the flow with it.
class InAppReview {
public:
    virtual ~InAppReview() = default;
    // ok with a handle (non-zero), or not ok with an error text.
    virtual void RequestReviewFlow(std::function<void(bool ok, int handle, const std::string& error)> callback) = 0;
    virtual void LaunchReviewFlow(int handle, std::function<void()> done) = 0;
};

}  // namespace sky
