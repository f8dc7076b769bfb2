/*
 * Simulates an ad network in memory: consent, initialization, loading, showing and closing of
 * full-screen ads, with requests written to the SDK event log and answers posted to SdkDispatcher.
 * A load that fills stores an entry under a new id; Show looks that id up and raises the overlay;
 * Tick, registered with the dispatcher, later takes it down and reports Closed. Show events are
 * built by Make, which fills in the ad's details, and sent by Emit, which logs them and then calls
 * the listeners.
 */
#include "engine/sdk/SimAdNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdOverlayView.h"
#include "engine/sdk/SdkDispatcher.h"
#include "engine/sdk/SdkEventLog.h"

namespace sky {

namespace {

constexpr const char* kSdk = "adnetwork";

const char* FormatName(NetworkAdFormat f) { return f == NetworkAdFormat::AppOpen ? "app_open" : "interstitial"; }

nlohmann::ordered_json ErrorArg(const std::optional<std::string>& error) {
    return error ? nlohmann::ordered_json(*error) : nlohmann::ordered_json(nullptr);
}

}  // namespace

const char* NetworkAdEventKindName(NetworkAdEventKind kind) {
    switch (kind) {
        case NetworkAdEventKind::Opened: return "opened";
        case NetworkAdEventKind::Closed: return "closed";
        case NetworkAdEventKind::FailedToShow: return "failed_to_show";
        case NetworkAdEventKind::Impression: return "impression";
        case NetworkAdEventKind::Paid: return "paid";
    }
    return "opened";
}

SimAdNetwork::SimAdNetwork() {
    Engine::Get().GetService<AdOverlayView>();  // the desktop placeholder of its full-screen ads
    SdkEventLog::Get();
    m_tickId = SdkDispatcher::Get().AddTick([this] { Tick(); });
}

SimAdNetwork::~SimAdNetwork() {
    // The tick captures this, so it has to be removed here; the null check lets teardown work when
    // there is no dispatcher to remove it from.
    if (SdkDispatcher* d = Engine::Get().FindService<SdkDispatcher>()) d->RemoveTick(m_tickId);
}

SimAdNetwork& SimAdNetwork::Get() { return Engine::Get().GetService<SimAdNetwork>(); }

void SimAdNetwork::SetPauseOnBackground(bool pause) { SdkEventLog::Get().Call(kSdk, "set_pause_on_background", {{"pause", pause}}); }

void SimAdNetwork::SetEventsOnMainThread(bool mainThread) {
    SdkEventLog::Get().Call(kSdk, "set_events_on_main_thread", {{"main_thread", mainThread}});
    if (!mainThread) Log::Warning("Ad network: events always arrive on the main thread here");
}

void SimAdNetwork::SetTestDeviceIds(std::vector<std::string> ids) {
    SdkEventLog::Get().Call(kSdk, "set_request_configuration", {{"test_devices", static_cast<int>(ids.size())}});
}

void SimAdNetwork::Initialize(std::function<void(const std::string& status)> onStatus) {
    SdkEventLog::Get().Call(kSdk, "initialize");
    // initSucceeds is read at delivery, so it can still be changed after Initialize has been
    // called.
    SdkDispatcher::Get().Post(initLatency, [this, cb = std::move(onStatus)] {
        if (!initSucceeds) {
            SdkEventLog::Get().Note(kSdk, "initialize_failed");
            return;  // no status callback on failure
        }
        m_initialized = true;
        SdkEventLog::Get().Callback(kSdk, "initialized", {{"status", "ready"}});
        SdkInvoke("initialized", [&] {
            if (cb) cb("ready");
        });
    });
}

void SimAdNetwork::Load(NetworkAdFormat format, const std::string& unitId, LoadCallback callback) {
    SdkEventLog::Get().Call(kSdk, "load", {{"format", FormatName(format)}, {"unit", unitId}, {"can_request_ads", m_canRequestAds}});
    // The load goes ahead even without consent; the flag and the note only record that it came too
    // early.
    if (!m_canRequestAds) {
        m_loadBeforeConsent = true;
        SdkEventLog::Get().Note(kSdk, "load_before_can_request_ads", {{"unit", unitId}});
    }
    SdkDispatcher::Get().Post(loadLatency, [this, format, unitId, cb = std::move(callback)] {
        // Drawn before any check, so each delivered load takes one random value whatever its
        // result.
        float draw = Random::Service().Value();
        // The outer tests settle both ends without the draw: 1.0 always fills and 0.0 never does.
        // In between, a rate of 0.25 fills on a draw of 0.1 but not on 0.6.
        bool filled = fillRate >= 1.0 || (fillRate > 0.0 && draw < fillRate);
        std::string error;
        int ad = 0;
        // Checked at delivery, not at the call: a load requested while initialization is still
        // pending can fill if that finishes first.
        if (!m_initialized) {
            error = "SDK not initialised";
        } else if (!filled) {
            error = loadError;
        } else {
            // Ids start at 1 and are not reused, so 0 can stand for a failed load both here and in
            // the callback.
            ad = m_nextAd++;
            m_ads[ad] = Ad{format, unitId, false};
        }
        SdkEventLog::Get().Callback(kSdk, ad != 0 ? "loaded" : "load_failed",
                                    {{"format", FormatName(format)}, {"unit", unitId}, {"ad", ad}, {"error", error}});
        SdkInvoke("load", [&] {
            if (cb) cb(ad, error);
        });
    });
}

// An ad can be shown once: unknown, destroyed and already shown ids all give false. An overlay in
// the way is not considered here; Show turns that into FailedToShow.
bool SimAdNetwork::CanShow(int ad) const {
    auto it = m_ads.find(ad);
    return it != m_ads.end() && !it->second.shown;
}

// An id that is not in m_ads still gives an event with that id, but with the default format and
// unit; this happens when an ad is destroyed before its Closed event.
NetworkAdEvent SimAdNetwork::Make(NetworkAdEventKind kind, int ad) const {
    NetworkAdEvent e;
    e.kind = kind;
    e.ad = ad;
    auto it = m_ads.find(ad);
    if (it != m_ads.end()) {
        e.format = it->second.format;
        e.unitId = it->second.unitId;
    }
    return e;
}

// Logs before calling the listeners, so whatever they log in response comes after the event
// itself. The error and the paid value are added only for the kinds that carry them.
void SimAdNetwork::Emit(const NetworkAdEvent& event) {
    nlohmann::ordered_json args{{"ad", event.ad}, {"unit", event.unitId}};
    if (event.kind == NetworkAdEventKind::FailedToShow) args["error"] = event.error;
    if (event.kind == NetworkAdEventKind::Paid) {
        args["value_micros"] = event.valueMicros;
        args["currency"] = event.currencyCode;
    }
    SdkEventLog::Get().Callback(kSdk, NetworkAdEventKindName(event.kind), std::move(args));
    m_listeners.Invoke(event);
}

void SimAdNetwork::Show(int ad) {
    bool can = CanShow(ad);
    SdkEventLog::Get().Call(kSdk, "show", {{"ad", ad}, {"can_show", can}});
    // An ad that cannot be shown ends here with the log line alone; no FailedToShow follows.
    if (!can) return;
    // The ad is not marked as shown on this path, so the same id can be tried again.
    if (failToShow || m_overlay.active) {
        NetworkAdEvent e = Make(NetworkAdEventKind::FailedToShow, ad);
        e.error = m_overlay.active ? "another full-screen ad is showing" : showError;
        SdkDispatcher::Get().Post(SdkLatency{1, 0.0}, [this, e] { Emit(e); });
        return;
    }
    // The state changes at once while the events are posted, so a Show of another ad before Opened
    // arrives already finds the overlay active and fails.
    m_ads[ad].shown = true;
    m_showingAd = ad;
    m_overlay = FullscreenOverlay{};
    m_overlay.active = true;
    m_overlay.label = std::string(FormatName(m_ads[ad].format)) + " " + m_ads[ad].unitId;
    m_overlay.startReal = Time::realtimeSinceStartup();
    m_overlay.duration = showSeconds;
    SdkDispatcher::Get().Post(SdkLatency{1, 0.0}, [this, ad] {
        Emit(Make(NetworkAdEventKind::Opened, ad));
        Emit(Make(NetworkAdEventKind::Impression, ad));
        NetworkAdEvent paid = Make(NetworkAdEventKind::Paid, ad);
        paid.valueMicros = paidMicros;
        paid.currencyCode = currencyCode;
        Emit(paid);
    });
}

void SimAdNetwork::Destroy(int ad) {
    SdkEventLog::Get().Call(kSdk, "destroy", {{"ad", ad}});
    m_ads.erase(ad);
}

std::string SimAdNetwork::ResponseInfo(int ad) const {
    auto it = m_ads.find(ad);
    if (it == m_ads.end()) return {};
    return "simulated response for " + it->second.unitId;
}

int SimAdNetwork::AddListener(Ref<Object> owner, Listener listener) {
    if (!owner.IsNull() && !owner.IsAlive()) return 0;  // its owner is gone already: never called
    // Each listener runs guarded, so one that fails cannot stop the others hearing the event.
    return m_listeners.AddListener(owner.get(), [listener = std::move(listener)](const NetworkAdEvent& e) {
        SdkInvoke(NetworkAdEventKindName(e.kind), [&] { listener(e); });
    });
}

void SimAdNetwork::RemoveListener(int id) { m_listeners.RemoveListener(id); }

double SimAdNetwork::FullscreenRemainingSeconds() const { return m_overlay.Remaining(Time::realtimeSinceStartup()); }

void SimAdNetwork::Close() {
    if (!m_overlay.active) return;
    SdkEventLog::Get().Call(kSdk, "close_overlay", {{"ad", m_showingAd}});
    // Only a request: Tick does the closing, so Closed is emitted from one place however the ad
    // ends.
    m_overlay.closeRequested = true;
}

void SimAdNetwork::Tick() {
    if (!m_overlay.Due(Time::realtimeSinceStartup())) return;
    // The overlay and m_showingAd are reset before Emit so that a listener can show the next ad
    // from inside Closed. The event is built in between because it needs the old id.
    m_overlay = FullscreenOverlay{};
    NetworkAdEvent closed = Make(NetworkAdEventKind::Closed, m_showingAd);
    m_showingAd = 0;
    Emit(closed);
}

void SimAdNetwork::RequestConsentInfoUpdate(bool tagUnderAgeOfConsent, ErrorCallback callback) {
    SdkEventLog::Get().Call(kSdk, "consent_info_update", {{"under_age", tagUnderAgeOfConsent}});
    SdkDispatcher::Get().Post(consentLatency, [this, cb = std::move(callback)] {
        std::optional<std::string> error = consentUpdateError;
        if (!error) {
            m_consentInfoUpdated = true;
            // Without a required form ads may be requested at once; with one, after the answer.
            if (!consentRequired || m_consentObtained) m_canRequestAds = true;
        }
        SdkEventLog::Get().Callback(kSdk, "consent_info_updated", {{"error", ErrorArg(error)}, {"can_request_ads", m_canRequestAds}});
        SdkInvoke("consent_info_update", [&] {
            if (cb) cb(error);
        });
    });
}

void SimAdNetwork::LoadAndShowConsentFormIfRequired(ErrorCallback callback) {
    SdkEventLog::Get().Call(kSdk, "load_and_show_consent_form_if_required");
    SdkDispatcher::Get().Post(consentLatency, [this, cb = std::move(callback)] {
        std::optional<std::string> error;
        // There are three outcomes: an error if no update has succeeded yet, the form if consent
        // is required and unanswered, otherwise success with no state changed.
        if (!m_consentInfoUpdated) {
            error = "consent information was not updated first";
        } else if (consentRequired && !m_consentObtained) {
            m_formShown = true;
            m_consentObtained = true;
            SdkEventLog::Get().Note(kSdk, "consent_form_answered", {{"consents", userConsents}});
            // Either answer completes the consent step; a refusal limits the ads but allows requests.
            m_canRequestAds = true;
        }
        SdkEventLog::Get().Callback(kSdk, "consent_form_done", {{"error", ErrorArg(error)}, {"can_request_ads", m_canRequestAds}});
        SdkInvoke("consent_form", [&] {
            if (cb) cb(error);
        });
    });
}

}  // namespace sky
