/*
 * Simulates an ad-mediation SDK: units load, show and report back through events, with no real ads
 * behind them. Calls change the state of a unit, keyed by format and id, and post their answers to
 * SdkDispatcher, whose delivery pass runs Emit to log the event and tell the listeners. A
 * full-screen ad goes from Load to Show, then stays in the single overlay until Tick finds it due
 * and FinishShow sends the closing events. Initialize must have completed before a load can
 * succeed. Banners and MRecs skip the overlay and only keep flags on their unit.
 */
#include "engine/sdk/SimAdMediation.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdOverlayView.h"
#include "engine/sdk/SdkDispatcher.h"
#include "engine/sdk/SdkEventLog.h"

namespace sky {

namespace {

constexpr const char* kSdk = "mediation";

// Splits the formats by the calls they accept: Load and Show serve these three, while banners and
// MRecs have create and show calls of their own.
bool IsFullscreen(AdFormat f) { return f == AdFormat::Interstitial || f == AdFormat::Rewarded || f == AdFormat::AppOpen; }

nlohmann::ordered_json UnitArgs(AdFormat format, const std::string& unitId) {
    return {{"format", AdFormatName(format)}, {"unit", unitId}};
}

}  // namespace

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::AppOpen: return "APPOPEN";
        case AdFormat::Banner: return "BANNER";
        case AdFormat::MRec: return "MREC";
    }
    return "INTER";
}

const char* AdEventKindName(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::Loaded: return "loaded";
        case AdEventKind::LoadFailed: return "load_failed";
        case AdEventKind::Displayed: return "displayed";
        case AdEventKind::DisplayFailed: return "display_failed";
        case AdEventKind::Clicked: return "clicked";
        case AdEventKind::Hidden: return "hidden";
        case AdEventKind::RewardReceived: return "reward_received";
        case AdEventKind::RevenuePaid: return "revenue_paid";
        case AdEventKind::Expanded: return "expanded";
        case AdEventKind::Collapsed: return "collapsed";
    }
    return "loaded";
}

SimAdMediation::SimAdMediation() {
    Engine::Get().GetService<AdOverlayView>();  // the desktop placeholder of its full-screen ads
    SdkEventLog::Get();
    m_tickId = SdkDispatcher::Get().AddTick([this] { Tick(); });
    // Banners and MRecs answer a load after 10 steps instead of the default 30.
    UnitBehaviour(AdFormat::Banner).loadLatency = SdkLatency{10, 0.0};
    UnitBehaviour(AdFormat::MRec).loadLatency = SdkLatency{10, 0.0};
}

SimAdMediation::~SimAdMediation() {
    // FindService rather than Get, so that tearing down does not bring a dispatcher back just to
    // remove a tick from it.
    if (SdkDispatcher* d = Engine::Get().FindService<SdkDispatcher>()) d->RemoveTick(m_tickId);
}

SimAdMediation& SimAdMediation::Get() { return Engine::Get().GetService<SimAdMediation>(); }

// Creates the unit with default state on first use. References stay valid while other units are
// added, as std::map does not move its nodes, but not after DestroyBanner erases the unit.
SimAdMediation::UnitState& SimAdMediation::Unit(AdFormat format, const std::string& unitId) {
    return m_units[{static_cast<int>(format), unitId}];
}

// The const lookup for queries: asking about an unknown unit returns null and adds nothing to the
// map.
const SimAdMediation::UnitState* SimAdMediation::FindUnit(AdFormat format, const std::string& unitId) const {
    auto it = m_units.find({static_cast<int>(format), unitId});
    return it == m_units.end() ? nullptr : &it->second;
}

AdEvent SimAdMediation::Make(AdEventKind kind, AdFormat format, const std::string& unitId) const {
    AdEvent e;
    e.kind = kind;
    e.format = format;
    e.unitId = unitId;
    return e;
}

// The event is logged before the listeners run, so the log shows it ahead of any calls they make
// in response. Code, revenue and reward fields are added only for the kinds that carry them.
void SimAdMediation::Emit(const AdEvent& event) {
    nlohmann::ordered_json args = UnitArgs(event.format, event.unitId);
    if (event.kind == AdEventKind::LoadFailed || event.kind == AdEventKind::DisplayFailed) {
        args["code"] = event.errorCode;
        args["message"] = event.message;
    }
    if (event.kind == AdEventKind::RevenuePaid) {
        args["network"] = event.network;
        args["revenue"] = event.revenue;
    }
    if (event.kind == AdEventKind::RewardReceived) {
        args["label"] = event.rewardLabel;
        args["amount"] = event.rewardAmount;
    }
    SdkEventLog::Get().Callback(kSdk, AdEventKindName(event.kind), std::move(args));
    m_listeners.Invoke(event);
}

void SimAdMediation::Queue(SdkLatency latency, AdEvent event) {
    // The event is captured by value, because the caller's copy is gone by the time the entry
    // runs.
    SdkDispatcher::Get().Post(latency, [this, event] { Emit(event); });
}

void SimAdMediation::SetSdkKey(const std::string& key) {
    m_keySet = !key.empty();
    // The key itself never reaches a log.
    SdkEventLog::Get().Call(kSdk, "set_sdk_key", {{"set", m_keySet}});
}

void SimAdMediation::Initialize(std::function<void()> onInitialized) {
    SdkEventLog::Get().Call(kSdk, "initialize", {{"key_set", m_keySet}});
    if (!m_keySet) Log::Warning("Ad mediation: initialising without an SDK key");
    // A repeated call still gets its callback, in a later delivery pass and without the init
    // latency, so callers can wait for it the same way each time.
    if (m_initialized) {
        SdkDispatcher::Get().Post(SdkLatency{0, 0.0}, [cb = std::move(onInitialized)] {
            SdkEventLog::Get().Callback(kSdk, "initialized");
            SdkInvoke("initialized", cb);
        });
        return;
    }
    m_initializing = true;
    SdkDispatcher::Get().Post(initLatency, [this, cb = std::move(onInitialized)] {
        // Set before the callback runs, so the callback can already load ads.
        m_initialized = true;
        m_initializing = false;
        SdkEventLog::Get().Callback(kSdk, "initialized");
        SdkInvoke("initialized", cb);
    });
}

void SimAdMediation::ShowMediationDebugger() {
    m_debuggerOpen = !m_debuggerOpen;
    SdkEventLog::Get().Call(kSdk, "show_mediation_debugger", {{"open", m_debuggerOpen}});
}

int SimAdMediation::AddListener(Ref<Object> owner, Listener listener) {
    if (!owner.IsNull() && !owner.IsAlive()) return 0;  // its owner is gone already: never called
    // Each listener runs guarded, so one that fails cannot stop the others hearing the event.
    return m_listeners.AddListener(owner.get(), [listener = std::move(listener)](const AdEvent& e) {
        SdkInvoke(AdEventKindName(e.kind), [&] { listener(e); });
    });
}

void SimAdMediation::RemoveListener(int id) { m_listeners.RemoveListener(id); }

// The common path of Load, CreateBanner and LoadMRec. The latency is read now, but the fill rate
// and error texts are read when the load completes, so a change made in between affects the
// result.
void SimAdMediation::StartLoad(AdFormat format, const std::string& unitId) {
    UnitState& u = Unit(format, unitId);
    if (!m_initialized) {
        // Before initialisation the load fails one step later and leaves the unit's flags alone,
        // so it can simply be tried again.
        AdEvent e = Make(AdEventKind::LoadFailed, format, unitId);
        e.errorCode = -1;
        e.message = "SDK not initialised";
        Queue(SdkLatency{1, 0.0}, e);
        return;
    }
    // A repeated load is dropped without an event: a pending one will answer for both, and a ready
    // unit does not report Loaded again.
    if (u.loading || u.ready) return;
    u.loading = true;
    const AdUnitBehaviour& b = UnitBehaviour(format);
    SdkDispatcher::Get().Post(b.loadLatency, [this, format, unitId] {
        // Looked up again instead of capturing u, since DestroyBanner may have erased the unit. In
        // that case this makes a fresh one with loading false, and the next check ends the load
        // silently.
        UnitState& unit = Unit(format, unitId);
        if (!unit.loading) return;  // destroyed meanwhile
        // Cleared before any event goes out, so a listener told of a failure can start the next
        // load at once.
        unit.loading = false;
        const AdUnitBehaviour& beh = UnitBehaviour(format);
        float draw = Random::Service().Value();
        // A rate of 1 or more fills and a rate of 0 or less does not, whatever the draw. In
        // between, a rate of 0.25 fills on a draw of 0.1 and fails on 0.3. The number is drawn in
        // each case, so the rate does not change how many values the service stream gives out.
        bool filled = beh.fillRate >= 1.0 || (beh.fillRate > 0.0 && draw < beh.fillRate);
        if (filled) {
            // Set before Emit, so a listener can call Show from inside the Loaded event.
            unit.ready = true;
            Emit(Make(AdEventKind::Loaded, format, unitId));
        } else {
            AdEvent e = Make(AdEventKind::LoadFailed, format, unitId);
            e.errorCode = beh.loadErrorCode;
            e.message = beh.loadError;
            Emit(e);
        }
    });
}

void SimAdMediation::Load(AdFormat format, const std::string& unitId) {
    SdkEventLog::Get().Call(kSdk, "load", UnitArgs(format, unitId));
    if (!IsFullscreen(format)) {
        Log::Warning("Ad mediation: Load is for interstitial, rewarded and app-open units");
        return;
    }
    StartLoad(format, unitId);
}

bool SimAdMediation::IsReady(AdFormat format, const std::string& unitId) const {
    const UnitState* u = FindUnit(format, unitId);
    return m_initialized && u != nullptr && u->ready;
}

// Clearing loading also cancels a pending load, whose callback then returns without an event.
// IsReady still answers false until the SDK is initialised.
void SimAdMediation::SetReady(AdFormat format, const std::string& unitId, bool ready) {
    UnitState& u = Unit(format, unitId);
    u.ready = ready;
    u.loading = false;
}

// Only the event is sent; the unit's flags stay as they are, so a simulated Loaded does not make a
// unit ready.
void SimAdMediation::SimulateEvent(const AdEvent& event) { Queue(SdkLatency{0, 0.0}, event); }

void SimAdMediation::Show(AdFormat format, const std::string& unitId) {
    bool ready = IsReady(format, unitId);
    nlohmann::ordered_json args = UnitArgs(format, unitId);
    args["ready"] = ready;
    SdkEventLog::Get().Call(kSdk, "show", std::move(args));
    if (!IsFullscreen(format) || !ready) return;  // nothing ready: no ad and no callback
    // One overlay serves all full-screen formats. The refused unit returns before its ready flag
    // is cleared, so it can be shown later without a new load.
    if (m_overlay.active) {
        AdEvent e = Make(AdEventKind::DisplayFailed, format, unitId);
        e.errorCode = -23;
        e.message = "another full-screen ad is showing";
        Queue(SdkLatency{1, 0.0}, e);
        return;
    }
    // A fill is used up by one show, even one that then fails to display, so the unit needs
    // another load.
    Unit(format, unitId).ready = false;
    int f = static_cast<int>(format);
    AdShowOutcome outcome = UnitBehaviour(format).outcome;
    // Scripted outcomes are taken first in, first out, and only once the ready and overlay checks
    // have passed, so a refused show does not use one up.
    if (!m_scripted[f].empty()) {
        outcome = m_scripted[f].front();
        m_scripted[f].pop_front();
    }
    const AdUnitBehaviour& b = UnitBehaviour(format);
    // A failed display never raises the overlay. When Hidden follows, it is posted second with the
    // same latency, so it cannot arrive ahead of the failure.
    if (outcome == AdShowOutcome::DisplayFailed || outcome == AdShowOutcome::DisplayFailedThenHidden) {
        AdEvent fail = Make(AdEventKind::DisplayFailed, format, unitId);
        fail.errorCode = b.displayErrorCode;
        fail.message = b.displayErrorMessage;
        Queue(b.displayLatency, fail);
        if (outcome == AdShowOutcome::DisplayFailedThenHidden) Queue(b.displayLatency, Make(AdEventKind::Hidden, format, unitId));
        return;
    }
    // The overlay goes up inside this call, while Displayed is sent after displayLatency.
    // IsShowingFullscreen is therefore already true when Show returns, and the start time is taken
    // here, not at the Displayed event.
    m_showing = ShowingAd{format, unitId, outcome};
    m_overlay = FullscreenOverlay{};
    m_overlay.active = true;
    m_overlay.label = std::string(AdFormatName(format)) + " " + unitId;
    m_overlay.startReal = Time::realtimeSinceStartup();
    m_overlay.duration = b.showSeconds;
    // Displayed and RevenuePaid go out in the same delivery, in that order, with the network and
    // revenue configured at that moment.
    SdkDispatcher::Get().Post(b.displayLatency, [this, format, unitId] {
        const AdUnitBehaviour& beh = UnitBehaviour(format);
        Emit(Make(AdEventKind::Displayed, format, unitId));
        AdEvent paid = Make(AdEventKind::RevenuePaid, format, unitId);
        paid.network = beh.network;
        paid.revenue = beh.revenue;
        Emit(paid);
    });
}

double SimAdMediation::FullscreenRemainingSeconds() const { return m_overlay.Remaining(Time::realtimeSinceStartup()); }

// Only marks the request; the closing events come from Tick in the delivery pass, not from inside
// this call. The outcome was fixed in Show, so closing early does not take a Completed reward
// away.
void SimAdMediation::Close() {
    if (!m_overlay.active) return;
    SdkEventLog::Get().Call(kSdk, "close_overlay", UnitArgs(m_showing.format, m_showing.unitId));
    m_overlay.closeRequested = true;
}

// Runs on each dispatcher pass, after that pass's due entries.
void SimAdMediation::Tick() {
    if (m_overlay.Due(Time::realtimeSinceStartup())) FinishShow();
}

void SimAdMediation::FinishShow() {
    // The overlay is freed and the ad copied before any event goes out, because a listener may
    // call Show from the Hidden event, which overwrites both members.
    m_overlay = FullscreenOverlay{};
    ShowingAd ad = m_showing;
    AdEvent reward = Make(AdEventKind::RewardReceived, ad.format, ad.unitId);
    reward.rewardLabel = "reward";
    reward.rewardAmount = 1;
    AdEvent hidden = Make(AdEventKind::Hidden, ad.format, ad.unitId);
    bool rewarded = ad.format == AdFormat::Rewarded;
    // Only rewarded units pay out. Completed gives reward then hidden, RewardAfterHidden gives
    // hidden then reward, and NoReward gives hidden alone; an interstitial with Completed also
    // gives just hidden.
    if (rewarded && ad.outcome == AdShowOutcome::Completed) Emit(reward);
    Emit(hidden);
    if (rewarded && ad.outcome == AdShowOutcome::RewardAfterHidden) Emit(reward);
}

void SimAdMediation::CreateBanner(const std::string& unitId, AdPosition position) {
    SdkEventLog::Get().Call(kSdk, "create_banner",
                            {{"unit", unitId}, {"position", position == AdPosition::TopCenter ? "top_center" : "bottom_center"}});
    UnitState& u = Unit(AdFormat::Banner, unitId);
    u.created = true;
    u.position = position;
    // Both flags are cleared so that StartLoad does not take the new load for a repeat. The extra
    // parameters and the showing flag of an existing unit are kept.
    u.ready = false;
    u.loading = false;
    StartLoad(AdFormat::Banner, unitId);
}

void SimAdMediation::SetBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) {
    SdkEventLog::Get().Call(kSdk, "set_banner_extra_parameter", {{"unit", unitId}, {"key", key}, {"value", value}});
    // Needs no created banner: a value set beforehand survives CreateBanner and is lost with
    // DestroyBanner.
    Unit(AdFormat::Banner, unitId).extras[key] = value;
}

void SimAdMediation::ShowBanner(const std::string& unitId) {
    SdkEventLog::Get().Call(kSdk, "show_banner", {{"unit", unitId}});
    UnitState& u = Unit(AdFormat::Banner, unitId);
    if (!u.created) {
        Log::Warning("Ad mediation: ShowBanner before CreateBanner for " + unitId);
        return;
    }
    // Revenue is paid on the change from hidden to showing, and only if the banner has loaded.
    // Showing it twice in a row pays once, while hiding it and showing it again pays a second
    // time.
    if (!u.showing && u.ready) {
        AdEvent paid = Make(AdEventKind::RevenuePaid, AdFormat::Banner, unitId);
        paid.network = UnitBehaviour(AdFormat::Banner).network;
        paid.revenue = UnitBehaviour(AdFormat::Banner).revenue;
        Queue(SdkLatency{1, 0.0}, paid);
    }
    u.showing = true;
}

void SimAdMediation::HideBanner(const std::string& unitId) {
    SdkEventLog::Get().Call(kSdk, "hide_banner", {{"unit", unitId}});
    Unit(AdFormat::Banner, unitId).showing = false;
}

void SimAdMediation::DestroyBanner(const std::string& unitId) {
    SdkEventLog::Get().Call(kSdk, "destroy_banner", {{"unit", unitId}});
    // Erasing drops the flags and extras together, so the banner must be created again before it
    // can show.
    m_units.erase({static_cast<int>(AdFormat::Banner), unitId});
}

// True once shown after creation, even if the banner's load is still pending or has failed.
bool SimAdMediation::IsBannerShowing(const std::string& unitId) const {
    const UnitState* u = FindUnit(AdFormat::Banner, unitId);
    return u != nullptr && u->created && u->showing;
}

// An unknown unit and an unset key both give an empty text.
std::string SimAdMediation::BannerExtraParameter(const std::string& unitId, const std::string& key) const {
    const UnitState* u = FindUnit(AdFormat::Banner, unitId);
    if (u == nullptr) return {};
    auto it = u->extras.find(key);
    return it == u->extras.end() ? std::string() : it->second;
}

// Does not load anything, unlike CreateBanner; LoadMRec has to follow.
void SimAdMediation::CreateMRec(const std::string& unitId, AdPosition position) {
    SdkEventLog::Get().Call(kSdk, "create_mrec",
                            {{"unit", unitId}, {"position", position == AdPosition::TopCenter ? "top_center" : "bottom_center"}});
    UnitState& u = Unit(AdFormat::MRec, unitId);
    u.created = true;
    u.position = position;
}

void SimAdMediation::LoadMRec(const std::string& unitId) {
    SdkEventLog::Get().Call(kSdk, "load_mrec", {{"unit", unitId}});
    UnitState& u = Unit(AdFormat::MRec, unitId);
    if (!u.created) {
        Log::Warning("Ad mediation: LoadMRec before CreateMRec for " + unitId);
        return;
    }
    // Lets a loaded MRec load again. The loading flag is left alone, so a call during a pending
    // load does not start a second one.
    u.ready = false;
    StartLoad(AdFormat::MRec, unitId);
}

void SimAdMediation::ShowMRec(const std::string& unitId) {
    SdkEventLog::Get().Call(kSdk, "show_mrec", {{"unit", unitId}});
    UnitState& u = Unit(AdFormat::MRec, unitId);
    // Showing before creation is ignored with no warning and, unlike a banner, an MRec sends no
    // revenue event here.
    if (u.created) u.showing = true;
}

void SimAdMediation::HideMRec(const std::string& unitId) {
    SdkEventLog::Get().Call(kSdk, "hide_mrec", {{"unit", unitId}});
    Unit(AdFormat::MRec, unitId).showing = false;
}

void SimAdMediation::StopMRecAutoRefresh(const std::string& unitId) {
    SdkEventLog::Get().Call(kSdk, "stop_mrec_auto_refresh", {{"unit", unitId}});
    // Only this flag changes; the MRec stays visible and loaded if it was.
    Unit(AdFormat::MRec, unitId).autoRefresh = false;
}

bool SimAdMediation::IsMRecShowing(const std::string& unitId) const {
    const UnitState* u = FindUnit(AdFormat::MRec, unitId);
    return u != nullptr && u->created && u->showing;
}

}  // namespace sky
