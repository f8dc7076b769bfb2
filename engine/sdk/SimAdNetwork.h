/*
 * Declares the simulated ad network: public fields that set how each step turns out, the AdNetwork
 * calls, and accessors for reading the overlay and the consent state. The fields are read when a
 * step runs or its answer is delivered, not at construction, so they can be changed between calls.
 * Initialization must succeed before loads can fill, and a load must fill before its id can be
 * shown.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Engine.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/FullscreenOverlay.h"
#include "engine/sdk/SdkLatency.h"

namespace sky {

// The shipped stand-in of the second ad network, logging under "adnetwork". The consent flow is
// configured by whether consent is required and what the user answers; the log keeps a note of
// every load made before ads could be requested.
class SimAdNetwork : public EngineService, public AdNetwork {
public:
    SimAdNetwork();
    ~SimAdNetwork() override;

    static SimAdNetwork& Get();

    // Configuration.
    SdkLatency initLatency{5, 0.0};
    SdkLatency loadLatency{30, 0.0};
    SdkLatency consentLatency{10, 0.0};
    // Chance that a load fills, from 0.0 to 1.0.
    double fillRate = 1.0;
    std::string loadError = "No fill";
    bool initSucceeds = true;
    bool consentRequired = false;
    bool userConsents = true;  // the answer given in the form
    // When set, the consent update fails with this text and grants nothing.
    std::optional<std::string> consentUpdateError;
    bool failToShow = false;
    std::string showError = "Ad failed to show";
    // Copied into the overlay by Show, so a change affects the next ad and not the current one.
    double showSeconds = 3.0;
    // Millionths of a currency unit: 1500 is 0.0015 USD.
    int64_t paidMicros = 1500;
    std::string currencyCode = "USD";

    bool IsShowingFullscreen() const { return m_overlay.active; }
    double FullscreenRemainingSeconds() const;
    double FullscreenDurationSeconds() const { return m_overlay.active ? m_overlay.duration : 0.0; }
    const std::string& FullscreenLabel() const { return m_overlay.label; }
    void Close();
    bool LoadedBeforeCanRequestAds() const { return m_loadBeforeConsent; }
    bool consentFormShown() const { return m_formShown; }

    // AdNetwork
    void SetPauseOnBackground(bool pause) override;
    void SetEventsOnMainThread(bool mainThread) override;
    void SetTestDeviceIds(std::vector<std::string> ids) override;
    void Initialize(std::function<void(const std::string& status)> onStatus) override;
    void Load(NetworkAdFormat format, const std::string& unitId, LoadCallback callback) override;
    bool CanShow(int ad) const override;
    void Show(int ad) override;
    void Destroy(int ad) override;
    std::string ResponseInfo(int ad) const override;
    int AddListener(Ref<Object> owner, Listener listener) override;
    void RemoveListener(int id) override;
    void RequestConsentInfoUpdate(bool tagUnderAgeOfConsent, ErrorCallback callback) override;
    void LoadAndShowConsentFormIfRequired(ErrorCallback callback) override;
    bool CanRequestAds() const override { return m_canRequestAds; }

private:
    struct Ad {
        NetworkAdFormat format = NetworkAdFormat::Interstitial;
        std::string unitId;
        // Set by Show and never cleared, so an ad cannot be shown twice.
        bool shown = false;
    };
    NetworkAdEvent Make(NetworkAdEventKind kind, int ad) const;
    void Emit(const NetworkAdEvent& event);
    void Tick();

    std::map<int, Ad> m_ads;
    int m_nextAd = 1;
    EventList<const NetworkAdEvent&> m_listeners;
    int m_tickId = 0;
    bool m_initialized = false;
    bool m_consentInfoUpdated = false;
    bool m_consentObtained = false;
    // Only ever goes from false to true, after a successful consent update or an answered form.
    bool m_canRequestAds = false;
    bool m_loadBeforeConsent = false;
    bool m_formShown = false;
    FullscreenOverlay m_overlay;
    // Id of the ad under the overlay, 0 when none is showing.
    int m_showingAd = 0;
};

}  // namespace sky
