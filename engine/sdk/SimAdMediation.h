#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Engine.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/FullscreenOverlay.h"
#include "engine/sdk/SdkLatency.h"

namespace sky {

// What happens when a ready full-screen ad is shown.
enum class AdShowOutcome {
    Completed,                // displayed, reward (rewarded units) before hidden
    RewardAfterHidden,        // displayed, hidden, then the reward
    NoReward,                 // displayed, hidden, no reward (closed early)
    DisplayFailed,            // display failed only
    DisplayFailedThenHidden,  // display failed, then hidden as well, for the same ad
};

// Per-format behaviour of the simulation.
struct AdUnitBehaviour {
    double fillRate = 1.0;  // chance that a load fills, drawn from the service stream
    SdkLatency loadLatency{30, 0.0};
    std::string loadError = "No fill";
    int loadErrorCode = 204;
    AdShowOutcome outcome = AdShowOutcome::Completed;
    SdkLatency displayLatency{1, 0.0};
    double showSeconds = 3.0;  // real seconds the placeholder stays up
    std::string network = "SimNetwork";
    double revenue = 0.002;
    int displayErrorCode = -23;
    std::string displayErrorMessage = "Ad failed to display";
};

// The shipped ad-mediation stand-in. Loads fill by the configured rate after the configured
// latency, full-screen ads run as an overlay for a few real seconds (or until Close), and every
// call and callback goes to the SDK event log under "mediation".
class SimAdMediation : public EngineService, public AdMediation {
public:
    SimAdMediation();
    ~SimAdMediation() override;

    static SimAdMediation& Get();

    // Configuration (tests and the developer panel).
    AdUnitBehaviour& UnitBehaviour(AdFormat format) { return m_behaviour[static_cast<int>(format)]; }
    SdkLatency initLatency{5, 0.0};
    // The next shows of this format use these outcomes first, then the configured one.
    void ScriptShowOutcome(AdFormat format, AdShowOutcome outcome) { m_scripted[static_cast<int>(format)].push_back(outcome); }
    // Makes a unit ready at once (no callback), as if a load had already filled.
    void SetReady(AdFormat format, const std::string& unitId, bool ready);
    // Queues any callback as the SDK would send it (clicked, expanded, collapsed, ...).
    void SimulateEvent(const AdEvent& event);

    // The full-screen placeholder.
    bool IsShowingFullscreen() const { return m_overlay.active; }
    double FullscreenRemainingSeconds() const;
    double FullscreenDurationSeconds() const { return m_overlay.active ? m_overlay.duration : 0.0; }
    const std::string& FullscreenLabel() const { return m_overlay.label; }
    void Close();  // the placeholder's close button: hidden follows in the next delivery

    bool IsDebuggerOpen() const { return m_debuggerOpen; }
    bool IsBannerShowing(const std::string& unitId) const;
    bool IsMRecShowing(const std::string& unitId) const;
    std::string BannerExtraParameter(const std::string& unitId, const std::string& key) const;

    // AdMediation
    void SetSdkKey(const std::string& key) override;
    void Initialize(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return m_initialized; }
    void ShowMediationDebugger() override;
    int AddListener(Ref<Object> owner, Listener listener) override;
    void RemoveListener(int id) override;
    void Load(AdFormat format, const std::string& unitId) override;
    bool IsReady(AdFormat format, const std::string& unitId) const override;
    void Show(AdFormat format, const std::string& unitId) override;
    void CreateBanner(const std::string& unitId, AdPosition position) override;
    void SetBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;
    void DestroyBanner(const std::string& unitId) override;
    void CreateMRec(const std::string& unitId, AdPosition position) override;
    void LoadMRec(const std::string& unitId) override;
    void ShowMRec(const std::string& unitId) override;
    void HideMRec(const std::string& unitId) override;
    void StopMRecAutoRefresh(const std::string& unitId) override;

private:
    struct UnitState {
        bool loading = false;
        bool ready = false;
        bool created = false;
        bool showing = false;
        bool autoRefresh = true;
        AdPosition position = AdPosition::BottomCenter;
        std::map<std::string, std::string> extras;
    };
    struct ShowingAd {
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        AdShowOutcome outcome = AdShowOutcome::Completed;
    };

    UnitState& Unit(AdFormat format, const std::string& unitId);
    const UnitState* FindUnit(AdFormat format, const std::string& unitId) const;
    void StartLoad(AdFormat format, const std::string& unitId);
    void Emit(const AdEvent& event);  // delivers to listeners now (inside the delivery pass)
    void Queue(SdkLatency latency, AdEvent event);
    AdEvent Make(AdEventKind kind, AdFormat format, const std::string& unitId) const;
    void Tick();
    void FinishShow();

    std::map<std::pair<int, std::string>, UnitState> m_units;
    AdUnitBehaviour m_behaviour[5];
    std::deque<AdShowOutcome> m_scripted[5];
    EventList<const AdEvent&> m_listeners;
    int m_tickId = 0;
    bool m_keySet = false;
    bool m_initialized = false;
    bool m_initializing = false;
    bool m_debuggerOpen = false;
    FullscreenOverlay m_overlay;
    ShowingAd m_showing;
};

}  // namespace sky
