#include "game/services/QZ_Control.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/net/NetSettings.h"
#include "engine/sdk/Sdk.h"
#include "game/collection/RVDebug.h"
#include "game/core/MGameManager.h"
#include "game/devtools/HackMode.h"
#include "game/save/PlayerSave.h"
#include "game/services/AnalyticsTracking.h"
#include "game/services/AttributionTracking.h"
#include "game/services/LogManager.h"

namespace VMSDK {

namespace {

// The player's progress level that ad records carry.
int ProgressLevel() {
    const auto* save = Game::Save::PlayerSave::Instance();
    return save != nullptr ? save->HighestLevelPassed() + 1 : 1;
}

void RestoreTimeScale() {
    const auto* manager = Game::Core::MGameManager::Instance();
    const bool paused = manager != nullptr && manager->State() == Game::Core::GameState::Pause;
    sky::Time::SetTimeScale(paused ? 0.0f : 1.0f);
}

}  // namespace

bool QZ_Control::IsRemoveAds() {
    const auto* save = Game::Save::PlayerSave::Instance();
    return save != nullptr && save->RemoveAds();
}

bool QZ_Control::IsRewardReady() {
    return Instance() != nullptr && sky::Sdk::Mediation().IsReady(sky::AdFormat::Rewarded, kRewardUnit);
}

void QZ_Control::Awake() {
    Singleton::Awake();
    if (Instance() != this) return;
    QZ_Interface::Current().isJustLaunch = true;
    DefineMethod("ReloadInter", [] { sky::Sdk::Mediation().Load(sky::AdFormat::Interstitial, kInterUnit); });
    DefineMethod("ReloadReward", [] { sky::Sdk::Mediation().Load(sky::AdFormat::Rewarded, kRewardUnit); });
}

void QZ_Control::Start() {
    sky::AdMediation& ads = sky::Sdk::Mediation();
    ads.AddListener(sky::Ref<sky::Object>(this), [this](const sky::AdEvent& e) { OnAdEvent(e); });
    ads.SetSdkKey(sky::NetSettings::Get().Value(sky::NetSettings::kMediationSdkKey, kDesktopSdkKey));
    ads.Initialize([] {
        sky::AdMediation& mediation = sky::Sdk::Mediation();
        mediation.Load(sky::AdFormat::Interstitial, kInterUnit);
        mediation.Load(sky::AdFormat::Rewarded, kRewardUnit);
    });
}

void QZ_Control::ShowInterAds(std::function<void()> callBack, const std::string& where) {
    QZ_Control* self = Instance();
    if (!IsRemoveAds() && self != nullptr) {
        VMNetWork::LogManager::LogAds(VMNetWork::AdsType::Interstitial, where, ProgressLevel());
    }
    if (IsRemoveAds() || self == nullptr || self->m_interShowing || self->m_rewardShowing ||
        !sky::Sdk::Mediation().IsReady(sky::AdFormat::Interstitial, kInterUnit)) {
        if (callBack) callBack();
        return;
    }
    RVDebug::Log("Request interstitial: " + where);
    self->m_interCallBack = std::move(callBack);
    self->m_interShowing = true;
    sky::Sdk::Mediation().Show(sky::AdFormat::Interstitial, kInterUnit);
}

void QZ_Control::ShowRewardAds(std::function<void(bool)> callBack, const std::string& where, int level) {
    RVDebug::LogFormat("Request rewarded: {0} (level {1})", where, level);
    // Testers' switches: the ad counts as watched at once and nothing is shown.
    if (Game::Hack::HackMode::Enable() || Game::Hack::HackMode::RemoveReward) {
        if (callBack) callBack(true);
        return;
    }
    QZ_Control* self = Instance();
    if (self == nullptr) return;
    VMNetWork::LogManager::LogAds(VMNetWork::AdsType::RewardedVideo, where, level);
    if (self->m_rewardShowing || self->m_interShowing) return;
    if (!sky::Sdk::Mediation().IsReady(sky::AdFormat::Rewarded, kRewardUnit)) return;
    self->m_rewardCallBack = std::move(callBack);
    self->m_rewardShowing = true;
    self->m_rewardEarned = false;
    self->m_rewardClosing = false;
    sky::Sdk::Mediation().Show(sky::AdFormat::Rewarded, kRewardUnit);
}

void QZ_Control::OnAdEvent(const sky::AdEvent& event) {
    if (event.kind == sky::AdEventKind::RevenuePaid) {
        const std::string format = sky::AdFormatName(event.format);
        VMNetWork::AttributionTracking::LogAdRevenue(event.network, VMNetWork::AttributionTracking::kMediationTag,
                                                     event.revenue, "USD", format);
        VMNetWork::AnalyticsTracking::LogAdImpression(kAdPlatform, event.network, event.unitId, format, event.revenue);
        return;
    }
    if (event.format == sky::AdFormat::Interstitial && event.unitId == kInterUnit) {
        switch (event.kind) {
            case sky::AdEventKind::LoadFailed:
                // Try again a little later rather than at once, so a dead network is not hammered.
                Invoke("ReloadInter", 5.0);
                break;
            case sky::AdEventKind::Displayed:
                if (m_interShowing) VMNetWork::AttributionTracking::LogInter();
                break;
            case sky::AdEventKind::Hidden:
            case sky::AdEventKind::DisplayFailed:
                FinishInter();
                break;
            default:
                break;
        }
        return;
    }
    if (event.format == sky::AdFormat::Rewarded && event.unitId == kRewardUnit) {
        switch (event.kind) {
            case sky::AdEventKind::LoadFailed:
                Invoke("ReloadReward", 5.0);
                break;
            case sky::AdEventKind::Displayed:
                if (m_rewardShowing) VMNetWork::AttributionTracking::LogRewardAds();
                break;
            case sky::AdEventKind::RewardReceived:
                if (m_rewardShowing) m_rewardEarned = true;
                break;
            case sky::AdEventKind::Hidden:
                // The reward may still be on its way: decide once the short grace is over.
                if (m_rewardShowing && !m_rewardClosing) {
                    m_rewardClosing = true;
                    if (m_rewardEarned) {
                        FinishReward();
                    } else {
                        StartRoutine("IE_WaitLateReward", IE_WaitLateReward());
                    }
                }
                break;
            case sky::AdEventKind::DisplayFailed:
                if (m_rewardShowing && !m_rewardClosing) {
                    m_rewardClosing = true;
                    FinishReward();
                }
                break;
            default:
                break;
        }
    }
}

sky::Routine QZ_Control::IE_WaitLateReward() {
    co_await sky::WaitRealSeconds(kLateRewardSeconds);
    FinishReward();
}

void QZ_Control::FinishInter() {
    if (!m_interShowing) return;
    m_interShowing = false;
    std::function<void()> callBack = std::move(m_interCallBack);
    m_interCallBack = nullptr;
    sky::Sdk::Mediation().Load(sky::AdFormat::Interstitial, kInterUnit);
    if (callBack) callBack();
}

void QZ_Control::FinishReward() {
    if (!m_rewardShowing) return;
    m_rewardShowing = false;
    const bool earned = m_rewardEarned;
    std::function<void(bool)> callBack = std::move(m_rewardCallBack);
    m_rewardCallBack = nullptr;
    sky::Sdk::Mediation().Load(sky::AdFormat::Rewarded, kRewardUnit);
    RestoreTimeScale();
    if (callBack) callBack(earned);
}

void QZ_Ad::DestroyMREC() {
    sky::AdMediation& ads = sky::Sdk::Mediation();
    ads.HideMRec(kMrecUnit);
    if (!QZ_Control::IsRemoveAds() && QZ_Control::Instance() != nullptr) ads.LoadMRec(kMrecUnit);
}

void MrecController::Clear() {
    requests = 0;
    sky::Sdk::Mediation().HideMRec(QZ_Ad::kMrecUnit);
}

}  // namespace VMSDK
