#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace sky {

enum class NetworkAdFormat { AppOpen, Interstitial };

enum class NetworkAdEventKind { Opened, Closed, FailedToShow, Impression, Paid };

const char* NetworkAdEventKindName(NetworkAdEventKind kind);

struct NetworkAdEvent {
    NetworkAdEventKind kind = NetworkAdEventKind::Opened;
    int ad = 0;  // the handle Load answered with
    NetworkAdFormat format = NetworkAdFormat::Interstitial;
    std::string unitId;
    std::string error;           // FailedToShow
    int64_t valueMicros = 0;     // Paid
    std::string currencyCode;    // Paid
};

// The second ad network and its consent module, as the game sees them. Every answer arrives on
// the main thread in the delivery phase, never inside the call.
class AdNetwork {
public:
    using LoadCallback = std::function<void(int ad, const std::string& error)>;  // ad 0 with an error
    using ErrorCallback = std::function<void(const std::optional<std::string>& error)>;
    using Listener = std::function<void(const NetworkAdEvent&)>;

    virtual ~AdNetwork() = default;

    virtual void SetPauseOnBackground(bool pause) = 0;
    virtual void SetEventsOnMainThread(bool mainThread) = 0;
    virtual void SetTestDeviceIds(std::vector<std::string> ids) = 0;
    // The status text on success; never called on failure.
    virtual void Initialize(std::function<void(const std::string& status)> onStatus) = 0;

    virtual void Load(NetworkAdFormat format, const std::string& unitId, LoadCallback callback) = 0;
    virtual bool CanShow(int ad) const = 0;
    virtual void Show(int ad) = 0;
    virtual void Destroy(int ad) = 0;
    virtual std::string ResponseInfo(int ad) const = 0;
    virtual int AddListener(Ref<Object> owner, Listener listener) = 0;
    virtual void RemoveListener(int id) = 0;

    // Consent.
    virtual void RequestConsentInfoUpdate(bool tagUnderAgeOfConsent, ErrorCallback callback) = 0;
    virtual void LoadAndShowConsentFormIfRequired(ErrorCallback callback) = 0;
    virtual bool CanRequestAds() const = 0;
};

}  // namespace sky
