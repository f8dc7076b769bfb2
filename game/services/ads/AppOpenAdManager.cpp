/*
 * Runs a second ad network that supplies fallback interstitials and app-open ads. Start begins the
 * consent check and the SDK initialisation side by side; loads are refused until both are through,
 * and whichever ends last leads to them. Each format keeps one ad handle, where 0 means none, and
 * its own tier index, which moves on when a load fails. A show claims its flag, puts up the busy
 * overlay, waits, then checks the ad again before showing it. Network events finish the show,
 * restore the time scale and release the flags shared with QZ_Ad.
 */
#include "game/services/ads/AppOpenAdManager.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/sdk/Sdk.h"
#include "game/collection/RVDebug.h"
#include "game/services/AttributionTracking.h"
#include "game/services/QZ_Control.h"
#include "game/services/ads/AdSettings.h"
#include "game/ui/popup/PopupLoading.h"

namespace VMSDK {

namespace {

// Used twice by the interstitial: the overlay is up 0.5 s before Show and stays another 0.5 s
// after it, about 1 s in all.
constexpr double kOverlayLeadSeconds = 0.5;
constexpr double kAppOpenLeadSeconds = 1.0;
constexpr double kOverlayHideSeconds = 1.0;
constexpr const char* kDefaultNetworkName = "secondnetwork";

sky::AdNetwork& Network() { return sky::Sdk::SecondNetwork(); }

using Game::UI::Popup::PopupLoading;

std::string DefaultUnit(const char* kind, int tier) { return std::string("skyburst_fallback_") + kind + "_" + std::to_string(tier); }

}  // namespace

// A tier other than 2 or 3 gives the first unit, so an out-of-range index still names a unit.
std::string AppOpenAdManager::UnitForTier(int tier, const std::string& t1, const std::string& t2, const std::string& t3) {
    if (tier == 2) return t2;
    if (tier == 3) return t3;
    return t1;
}

// Two gates: this component's consent step must have finished, and the network itself must agree.
// The load methods ask here before each request.
bool AppOpenAdManager::CanRequestAds() const { return m_consentDone && Network().CanRequestAds(); }

std::string AppOpenAdManager::NetworkName() const { return m_networkName; }

void AppOpenAdManager::Awake() {
    // The first instance stays. A later one destroys its own object and returns before it adds a
    // listener, so network events are not handled twice; Start and OnDestroy make the same
    // instance test.
    if (AppOpenAdManager* current = s_instance.get(); current != nullptr && current != this) {
        sky::GameObject::Destroy(gameObject());
        return;
    }
    s_instance = sky::Ref<AppOpenAdManager>(this);
    ID_TIER_1 = AdSettings::Value(AdSettings::kFallbackAppOpenTier[0], DefaultUnit("appopen", 1));
    ID_TIER_2 = AdSettings::Value(AdSettings::kFallbackAppOpenTier[1], DefaultUnit("appopen", 2));
    ID_TIER_3 = AdSettings::Value(AdSettings::kFallbackAppOpenTier[2], DefaultUnit("appopen", 3));
    ID_INTER_TIER_1 = AdSettings::Value(AdSettings::kFallbackInterTier[0], DefaultUnit("inter", 1));
    ID_INTER_TIER_2 = AdSettings::Value(AdSettings::kFallbackInterTier[1], DefaultUnit("inter", 2));
    ID_INTER_TIER_3 = AdSettings::Value(AdSettings::kFallbackInterTier[2], DefaultUnit("inter", 3));
    m_networkName = AdSettings::Value(AdSettings::kFallbackNetworkName, kDefaultNetworkName);
    // The name goes out with ad revenue in lower case. The lambda takes unsigned char because
    // tolower is undefined for negative char values.
    std::transform(m_networkName.begin(), m_networkName.end(), m_networkName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The lambda captures this directly, so the listener has to go when the component does;
    // OnDestroy removes it by the id kept here.
    m_listenerId = Network().AddListener(sky::Ref<sky::Object>(this), [this](const sky::NetworkAdEvent& e) { OnNetworkEvent(e); });
}

void AppOpenAdManager::OnDestroy() {
    // A duplicate on its way out must not clear the surviving instance.
    if (s_instance.get() != this) return;
    if (m_listenerId != 0) Network().RemoveListener(m_listenerId);
    s_instance = {};
}

void AppOpenAdManager::Start() {
    if (s_instance.get() != this) return;
    sky::AdNetwork& network = Network();
    network.SetPauseOnBackground(true);
    network.SetEventsOnMainThread(true);
    std::vector<std::string> devices = AdSettings::List(AdSettings::kFallbackTestDevices);
    CheckShowCMP();
    network.SetTestDeviceIds(std::move(devices));
    InitializeAdNetwork();
}

// ---- initialisation and consent ----

void AppOpenAdManager::InitializeAdNetwork() {
    // Three states: empty means not started or failed, false means running, true means ready. A
    // value of either kind blocks another start, and a failure resets to empty so that this can be
    // called again.
    if (_isInitialized.has_value()) return;
    _isInitialized = false;
    RVDebug::Log("Second ad network: initialising");
    ++m_initializeCount;
    sky::Ref<AppOpenAdManager> self(this);
    Network().Initialize([self](const std::string& status) {
        if (AppOpenAdManager* me = self.get()) {
            if (status.empty()) {
                RVDebug::Log("Second ad network: initialisation failed");
                me->_isInitialized.reset();
                return;
            }
            me->OnInitialized();
        }
    });
}

void AppOpenAdManager::ReInitializeAdNetwork() {
    // One initialisation at a time: one still running loads on its own answer, which now finds
    // the consent step done.
    if (_isInitialized.has_value() && !*_isInitialized) {
        m_reinitPending = true;
        return;
    }
    if (m_reinitDone) {
        // Consent gathered again (CheckShowCMP): the SDK is up already, only the ads reload.
        LoadAd();
        RequestAndLoadInterstitialAd();
        return;
    }
    // Reached the first time consent arrives with no initialisation running. If the SDK came up
    // before consent, its first loads were refused; this second initialisation ends in
    // OnInitialized, which asks for them again.
    m_reinitDone = true;
    // Back to running, so loads are refused until the new answer arrives.
    _isInitialized = false;
    ++m_initializeCount;
    sky::Ref<AppOpenAdManager> self(this);
    Network().Initialize([self](const std::string& status) {
        if (AppOpenAdManager* me = self.get()) {
            if (status.empty()) {
                me->_isInitialized.reset();
                return;
            }
            me->OnInitialized();
        }
    });
}

void AppOpenAdManager::OnInitialized() {
    // Must be set before the two loads below, which return at once while it is not true.
    _isInitialized = true;
    m_reinitPending = false;
    LoadAd();
    RequestAndLoadInterstitialAd();
}

// First link of the consent chain: the info update, then the form if one is required, then
// OnConsentGathered. An error at either step ends the chain there, and m_consentDone keeps its
// value.
void AppOpenAdManager::CheckShowCMP() {
    sky::Ref<AppOpenAdManager> self(this);
    Network().RequestConsentInfoUpdate(false, [self](const std::optional<std::string>& error) {
        if (AppOpenAdManager* me = self.get()) me->OnConsentInfoUpdated(error);
    });
}

void AppOpenAdManager::OnConsentInfoUpdated(const std::optional<std::string>& error) {
    if (error) {
        RVDebug::Log("CONSENT ERROR 1");
        RVDebug::Log(*error);
        return;
    }
    sky::Ref<AppOpenAdManager> self(this);
    Network().LoadAndShowConsentFormIfRequired([self](const std::optional<std::string>& formError) {
        AppOpenAdManager* me = self.get();
        if (me == nullptr) return;
        if (formError) {
            RVDebug::Log("Consent gathering failed. Form error");
            RVDebug::Log(*formError);
            return;
        }
        // A form that ends without error is not yet permission; the network has the last word.
        if (Network().CanRequestAds()) me->OnConsentGathered();
    });
}

void AppOpenAdManager::OnConsentGathered() {
    RVDebug::Log("Consent gathered: ads may be requested");
    // Set before the re-initialisation, because the loads it leads to read this flag through
    // CanRequestAds.
    m_consentDone = true;
    ReInitializeAdNetwork();
    if (QZ_Ad* ad = QZ_Ad::Current()) ad->OnAdsAllowed();
}

// ---- loading by tiers ----

void AppOpenAdManager::LoadAd() {
    RVDebug::LogFormat("Second network: app-open load at tier {0}", tierIndex);
    // Comparing the optional with true refuses both the empty and the false state.
    if (!CanRequestAds() || _isInitialized != true) return;  // the consent step or the SDK is not ready yet
    // One request at a time; a second would bring a second ad for the single handle.
    if (m_aoaLoading) return;
    if (_appOpenAd != 0) DestroyOldAOAAd();
    m_aoaLoading = true;
    sky::Ref<AppOpenAdManager> self(this);
    Network().Load(sky::NetworkAdFormat::AppOpen, UnitForTier(tierIndex, ID_TIER_1, ID_TIER_2, ID_TIER_3),
                   [self](int ad, const std::string& error) {
                       if (AppOpenAdManager* me = self.get()) me->OnAppOpenLoaded(ad, error);
                   });
}

void AppOpenAdManager::OnAppOpenLoaded(int ad, const std::string& error) {
    // Cleared before anything else, since the retry below calls LoadAd, which returns at once
    // while this is set.
    m_aoaLoading = false;
    if (ad != 0) {
        // A different ad still held is destroyed first, or its handle would be lost when
        // overwritten.
        if (_appOpenAd != 0 && _appOpenAd != ad) DestroyOldAOAAd();
        _appOpenAd = ad;
        return;
    }
    // With neither ad nor error the tier stays where it is and nothing is retried.
    if (error.empty()) {
        RVDebug::Log("Unexpected error: App open ad load event fired with  null ad and null error.");
        return;
    }
    RVDebug::Log("App open ad failed to load: " + error);
    // Moves to the next tier and tries at once: a failure at 1 asks for 2, then 3. A failure at 3
    // gives 4, which goes back to 1 without a request, so a network with no ads is not asked in an
    // endless loop. After a success the index stays, and the next load begins at the tier that
    // worked.
    ++tierIndex;
    if (tierIndex <= 3) {
        LoadAd();
    } else {
        tierIndex = 1;
    }
}

void AppOpenAdManager::RequestAndLoadInterstitialAd() {
    RVDebug::LogFormat("Second network: interstitial load at tier {0}", tier_inter_index);
    if (!CanRequestAds() || _isInitialized != true) return;
    // While an interstitial is being shown its handle must stay, because OnNetworkEvent matches
    // the closing event by it.
    if (m_interLoading || m_interShowing) return;
    if (_interstitialAd != 0) DestroyAd();
    m_interLoading = true;
    sky::Ref<AppOpenAdManager> self(this);
    Network().Load(sky::NetworkAdFormat::Interstitial,
                   UnitForTier(tier_inter_index, ID_INTER_TIER_1, ID_INTER_TIER_2, ID_INTER_TIER_3),
                   [self](int ad, const std::string& error) {
                       if (AppOpenAdManager* me = self.get()) me->OnInterLoaded(ad, error);
                   });
}

void AppOpenAdManager::OnInterLoaded(int ad, const std::string& error) {
    m_interLoading = false;
    if (ad != 0) {
        if (_interstitialAd != 0 && _interstitialAd != ad) DestroyAd();
        _interstitialAd = ad;
        return;
    }
    if (error.empty()) {
        RVDebug::Log("Unexpected error: Interstitial load event fired with null ad and null error.");
        return;
    }
    RVDebug::Log("Interstitial failed to load: " + error);
    // The same walk through the tiers as for app-open ads, with an index of its own.
    ++tier_inter_index;
    if (tier_inter_index <= 3) {
        RequestAndLoadInterstitialAd();
    } else {
        tier_inter_index = 1;
    }
}

void AppOpenAdManager::DestroyAd() {
    if (_interstitialAd == 0) return;
    Network().Destroy(_interstitialAd);
    _interstitialAd = 0;
}

void AppOpenAdManager::DestroyOldAOAAd() {
    if (_appOpenAd == 0) return;
    Network().Destroy(_appOpenAd);
    _appOpenAd = 0;
}

// ---- fallback interstitial ----

void AppOpenAdManager::ShowFallbackInterstitialAd() {
    QZ_Ad* qz = QZ_Ad::Current();
    // A loaded ad can stop being showable, so the handle alone is not enough. When no show can
    // start, the request is answered at once and a load is started where allowed; otherwise the
    // answer comes from the routine or from the closing events.
    if (_interstitialAd != 0 && Network().CanShow(_interstitialAd) && !m_interShowing) {
        if (qz != nullptr) qz->SetNormalAdShowing();
        // Claimed before the routine waits, so a second call during the overlay cannot start
        // another show, and no load replaces the ad meanwhile.
        m_interShowing = true;
        StartRoutine("ShowInterAfterLoading", ShowInterAfterLoading());
        return;
    }
    if (qz != nullptr) qz->ClearNormalAd();
    RequestAndLoadInterstitialAd();
    RVDebug::Log("Second network: no interstitial ready");
    if (qz != nullptr) qz->AnswerInterstitial();
}

sky::Routine AppOpenAdManager::ShowInterAfterLoading() {
    PopupLoading::ShowBusy();
    // Real seconds, so the wait passes even when the game stands at time scale 0.
    co_await sky::WaitRealSeconds(kOverlayLeadSeconds);
    // The ad is checked again because it may have gone during the wait. This path gives back both
    // claims, hides the overlay and answers the request, as no event will come for an ad that was
    // not shown.
    if (_interstitialAd == 0 || !Network().CanShow(_interstitialAd)) {
        m_interShowing = false;
        PopupLoading::HideBusy();
        if (QZ_Ad* qz = QZ_Ad::Current()) {
            qz->ClearNormalAd();
            QZ_Ad::RestoreTimeScale();
            qz->AnswerInterstitial();
        }
        co_return;
    }
    // No answer is given here: the Closed or FailedToShow event gives it.
    Network().Show(_interstitialAd);
    VMNetWork::AttributionTracking::LogInter();
    co_await sky::WaitRealSeconds(kOverlayLeadSeconds);
    PopupLoading::HideBusy();
}

// ---- fallback app-open ----

void AppOpenAdManager::ShowAdIfAvailable() {
    QZ_Ad* qz = QZ_Ad::Current();
    const bool normal = qz != nullptr && qz->isShowingNormalAd;
    const bool aoa = qz != nullptr && qz->isShowingAOA;
    if (_appOpenAd != 0) {
        const bool canShow = Network().CanShow(_appOpenAd);
        // Blocked while an app-open ad is up or was closed a moment ago, while QZ_Ad reports an
        // interstitial or app-open ad of its own, or while a show started here is still in its
        // overlay wait.
        if (canShow && !isShowingAd && !normal && !aoa && !m_aoaShowing) {
            RVDebug::Log("Display AOA");
            if (qz != nullptr) qz->SetAppOpenShowing();
            // Covers the time from this claim to the closing event; isShowingAd turns true only at
            // the Opened event.
            m_aoaShowing = true;
            StartRoutine("ShowAOAAfterLoading", ShowAOAAfterLoading());
            return;
        }
        RVDebug::LogFormat("AOA not shown: can show {0}, showing {1}, normal ad {2}, app-open {3}", canShow, isShowingAd,
                           normal, aoa);
        QZ_Ad::RestoreTimeScale();
        // A show of ours in progress keeps its claim on QZ_Ad; a repeated call must not release
        // it.
        if (qz != nullptr && !m_aoaShowing) qz->ClearAppOpen();
        return;
    }
    RVDebug::Log("_appOpenAd null");
    QZ_Ad::RestoreTimeScale();
}

sky::Routine AppOpenAdManager::ShowAOAAfterLoading() {
    PopupLoading::ShowBusy();
    co_await sky::WaitRealSeconds(kAppOpenLeadSeconds);
    // The ad went during the one-second wait: the claims are undone, the time scale comes back and
    // a new load is requested.
    if (_appOpenAd == 0 || !Network().CanShow(_appOpenAd)) {
        m_aoaShowing = false;
        QZ_Ad::RestoreTimeScale();
        PopupLoading::HideBusyAfter(0.0);
        if (QZ_Ad* qz = QZ_Ad::Current()) qz->ClearAppOpen();
        LoadAd();
        co_return;
    }
    // The overlay stays up behind the ad; the Closed or FailedToShow event hides it.
    Network().Show(_appOpenAd);
}

sky::Routine AppOpenAdManager::IE_ClearShowingAd(int generation, double seconds) {
    co_await sky::WaitRealSeconds(seconds);
    // Clears the flag only if no newer ad has opened. If ad 4 closes and ad 5 opens during the
    // wait, the routine of 4 finds generation 5 and leaves the flag set.
    if (generation == m_showingGeneration) isShowingAd = false;
}

// ---- events ----

void AppOpenAdManager::OnNetworkEvent(const sky::NetworkAdEvent& event) {
    // Events are matched by handle against the two ads held now, so one for an ad already
    // destroyed or replaced is ignored. Handle 0 is excluded, as it would equal an empty slot.
    const bool isInter = event.ad != 0 && event.ad == _interstitialAd;
    const bool isAoa = event.ad != 0 && event.ad == _appOpenAd;
    QZ_Ad* qz = QZ_Ad::Current();
    if (isInter) {
        switch (event.kind) {
            case sky::NetworkAdEventKind::Opened:
                if (qz != nullptr) qz->SetNormalAdShowing();
                // The game stands still behind the interstitial; the Closed and FailedToShow cases
                // restore the time scale.
                sky::Time::SetTimeScale(0.0f);
                break;
            case sky::NetworkAdEventKind::Closed:
                // The first closing event takes the claim; a repeated one finds it false and
                // cannot answer the request twice.
                if (!m_interShowing) break;
                m_interShowing = false;
                // Real time, so a game paused behind the ad cannot keep app-open ads blocked.
                if (qz != nullptr) qz->ClearNormalAdAfter(QZ_Ad::kNormalAdHoldSeconds);
                QZ_Ad::RestoreTimeScale();
                if (qz != nullptr) qz->AnswerInterstitial();
                RVDebug::Log("HandleAdClosed event received");
                break;
            case sky::NetworkAdEventKind::FailedToShow:
                RVDebug::Log("Interstitial failed to show content: " + event.error);
                if (!m_interShowing) break;
                m_interShowing = false;
                // Released at once, without the hold that follows a closed ad.
                if (qz != nullptr) qz->ClearNormalAd();
                QZ_Ad::RestoreTimeScale();
                PopupLoading::HideBusyAfter(kOverlayHideSeconds);
                if (qz != nullptr) qz->AnswerInterstitial();
                break;
            case sky::NetworkAdEventKind::Paid:
                HandleAdPaidEventInter(event.valueMicros, event.currencyCode);
                break;
            case sky::NetworkAdEventKind::Impression:
                break;
        }
        return;
    }
    if (!isAoa) return;
    switch (event.kind) {
        case sky::NetworkAdEventKind::Opened:
            // Raised with each opening, so a clearing routine still waiting for an earlier ad no
            // longer matches.
            ++m_showingGeneration;
            isShowingAd = true;
            break;
        case sky::NetworkAdEventKind::Closed:
        case sky::NetworkAdEventKind::FailedToShow: {
            if (event.kind == sky::NetworkAdEventKind::FailedToShow) {
                RVDebug::Log("App open ad failed to open full screen content with error : " + event.error);
            }
            // As with the interstitial, one closing event per show does the clean-up; a second
            // would otherwise destroy the ad being loaded next.
            if (!m_aoaShowing) break;
            m_aoaShowing = false;
            const bool opened = event.kind == sky::NetworkAdEventKind::Closed;
            // Sets the handle to 0 as well, so the spent ad cannot be offered again while LoadAd
            // below fetches its successor.
            DestroyOldAOAAd();
            QZ_Ad::RestoreTimeScale();
            PopupLoading::HideBusyAfter(kOverlayHideSeconds);
            // Real time: the block ends with its ad even while the game stands at time scale 0.
            if (opened) StartRoutine(IE_ClearShowingAd(m_showingGeneration, kShowingAdHoldSeconds));
            if (qz != nullptr) qz->ClearAppOpenAfter(QZ_Ad::kAppOpenHoldSeconds);
            LoadAd();
            break;
        }
        case sky::NetworkAdEventKind::Impression:
            RVDebug::Log("App open ad recorded an impression");
            break;
        case sky::NetworkAdEventKind::Paid:
            HandleAdPaidEventAOA(event.valueMicros, event.currencyCode);
            break;
    }
}

// Amounts come in millionths of the currency unit: 12500 becomes 0.0125. The cast comes before the
// division, because integer division would turn that into 0.
void AppOpenAdManager::HandleAdPaidEventInter(int64_t valueMicros, const std::string& currencyCode) {
    VMNetWork::AttributionTracking::LogAdRevenue(NetworkName(), VMNetWork::AttributionTracking::kSecondNetworkTag,
                                                 static_cast<double>(valueMicros) / 1000000.0, currencyCode, "INTER");
}

// Converts in the same way as the interstitial revenue; the last argument tells the two formats
// apart.
void AppOpenAdManager::HandleAdPaidEventAOA(int64_t valueMicros, const std::string& currencyCode) {
    VMNetWork::AttributionTracking::LogAdRevenue(NetworkName(), VMNetWork::AttributionTracking::kSecondNetworkTag,
                                                 static_cast<double>(valueMicros) / 1000000.0, currencyCode, "APPOPEN");
}

// ---- small scene components ----

void ATT::Awake() {
    // Does nothing when no object is assigned or it is already gone.
    if (sky::GameObject* obj = attributionObject.get()) obj->SetActive(true);
}

void QZ_KeepObjects::Awake() {
    // The first instance survives scene changes; a copy that wakes with a later scene removes its
    // own object.
    if (QZ_KeepObjects* current = s_instance.get(); current != nullptr && current != this) {
        sky::GameObject::Destroy(gameObject());
        return;
    }
    s_instance = sky::Ref<QZ_KeepObjects>(this);
    sky::DontDestroyOnLoad(gameObject());
}

void HandleBanner::Start() {
    // Asks for the banner each time a component of this kind starts; without a QZ_Ad nothing
    // happens.
    if (QZ_Ad* ad = QZ_Ad::Current()) ad->HandleShowBanner();
}

void AdIconIosReview::Start() {
    if (sky::GameObject* img = imgAd.get()) {
        img->SetActive(true);
    } else {
        // With no image assigned, the component's own object is switched on instead.
        gameObject()->SetActive(true);
    }
}

}  // namespace VMSDK
