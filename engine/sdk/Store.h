#pragma once

#include <functional>
#include <string>

namespace sky {

// How a purchase ended. Only Success means the player paid; a cancel or a failure changes nothing.
enum class PurchaseResult { Success, Cancelled, Failed };

const char* PurchaseResultName(PurchaseResult result);

// The platform store's in-app purchase flow: one purchase at a time, answered once through its
// callback. A second request while one is open is refused with Failed at once (never inside the
// call: the answer comes in the next delivery pass).
class Store {
public:
    virtual ~Store() = default;
    virtual void Purchase(const std::string& productId,
                          std::function<void(PurchaseResult result, const std::string& error)> callback) = 0;
    virtual bool IsPurchasing() const = 0;
};

}  // namespace sky
