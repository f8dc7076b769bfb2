#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace sky {
struct NetworkAdEvent;
}

namespace VMSDK {

// The front to the second ad network: an app-open ad and an interstitial used whenever the
// mediation side has none ready, each loaded through three tiers of unit ids. It also runs that
// network's consent step at start-up; no ad of either network is requested before the consent
// step allows it.
class AppOpenAdManager : public sky::Behaviour {
public:
    // Real seconds the fallback app-open flag stays set after its ad closed.
    static constexpr double kShowingAdHoldSeconds = 10.0;

    static AppOpenAdManager* Instance() { return s_instance.get(); }

    // A fallback app-open ad is up, or closed less than ten seconds ago.
    bool isShowingAd = false;
    int tierIndex = 1;
    int tier_inter_index = 1;

    // Unit ids by tier, read from the settings at start-up.
    std::string ID_TIER_1;
    std::string ID_TIER_2;
    std::string ID_TIER_3;
    std::string ID_INTER_TIER_1;
    std::string ID_INTER_TIER_2;
    std::string ID_INTER_TIER_3;

    // Reached only from QZ_Ad.ShowInterstitial, which holds the caller's callback.
    void ShowFallbackInterstitialAd();
    // Reached only from QZ_Ad.ShowAdIfReady.
    void ShowAdIfAvailable();
    void LoadAd();
    void RequestAndLoadInterstitialAd();
    void DestroyAd();
    void DestroyOldAOAAd();
    // Runs the consent information update again, with the same handling as at start.
    void CheckShowCMP();
    void HandleAdPaidEventInter(int64_t valueMicros, const std::string& currencyCode);
    void HandleAdPaidEventAOA(int64_t valueMicros, const std::string& currencyCode);

    // None before the first initialisation, false while initialising, true once initialised.
    std::optional<bool> IsInitialized() const { return _isInitialized; }
    bool HasAppOpenAd() const { return _appOpenAd != 0; }
    bool HasInterstitialAd() const { return _interstitialAd != 0; }
    // The consent step has finished and the network lets ads be requested.
    bool CanRequestAds() const;
    int InitializeCount() const { return m_initializeCount; }

    static std::string UnitForTier(int tier, const std::string& t1, const std::string& t2, const std::string& t3);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitializeAdNetwork();
    void ReInitializeAdNetwork();
    void OnInitialized();
    void OnConsentInfoUpdated(const std::optional<std::string>& error);
    void OnConsentGathered();
    void OnNetworkEvent(const sky::NetworkAdEvent& event);
    void OnAppOpenLoaded(int ad, const std::string& error);
    void OnInterLoaded(int ad, const std::string& error);
    std::string NetworkName() const;

    sky::Routine ShowInterAfterLoading();
    sky::Routine ShowAOAAfterLoading();
    sky::Routine IE_ClearShowingAd(int generation, double seconds);

    int _interstitialAd = 0;
    int _appOpenAd = 0;
    std::optional<bool> _isInitialized;
    bool m_consentDone = false;
    bool m_reinitDone = false;
    bool m_reinitPending = false;
    bool m_aoaLoading = false;
    bool m_interLoading = false;
    bool m_interShowing = false;
    bool m_aoaShowing = false;
    int m_showingGeneration = 0;
    int m_listenerId = 0;
    int m_initializeCount = 0;
    std::string m_networkName;

    static inline sky::Ref<AppOpenAdManager> s_instance;
};

// Wakes the attribution SDK's object of the scene.
class ATT : public sky::Behaviour {
public:
    sky::Ref<sky::GameObject> attributionObject;
    void Awake() override;
};

// Keeps the ads object alive across scene loads; a later copy removes itself.
class QZ_KeepObjects : public sky::Behaviour {
public:
    static QZ_KeepObjects* instance() { return s_instance.get(); }
    static bool isInit() { return s_instance.get() != nullptr; }
    void Awake() override;

private:
    static inline sky::Ref<QZ_KeepObjects> s_instance;
};

// Asks for the banner when its scene starts: shown in the gameplay scene, hidden elsewhere.
class HandleBanner : public sky::Behaviour {
public:
    void Start() override;
};

// An ad icon: shows its image when one is set, else itself.
class AdIconIosReview : public sky::Behaviour {
public:
    sky::Ref<sky::GameObject> imgAd;
    void Start() override;
};

}  // namespace VMSDK
