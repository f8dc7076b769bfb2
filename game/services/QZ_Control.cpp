#include "game/services/QZ_Control.h"

#include <memory>

#include "engine/core/Time.h"
#include "engine/sdk/Sdk.h"
#include "game/collection/RVDebug.h"
#include "game/core/MGameManager.h"

namespace {

struct RewardRequest {
    std::function<void(bool)> callBack;
    bool earned = false;
    bool answered = false;
    int listener = 0;
};

void RestoreTimeScale() {
    const auto* manager = Game::Core::MGameManager::Instance();
    const bool paused = manager != nullptr && manager->State() == Game::Core::GameState::Pause;
    sky::Time::SetTimeScale(paused ? 0.0f : 1.0f);
}

}  // namespace

namespace VMSDK {

void QZ_Control::Start() {
    sky::AdMediation& mediation = sky::Sdk::Mediation();
    if (mediation.IsInitialized()) return;
    mediation.Initialize([] { sky::Sdk::Mediation().Load(sky::AdFormat::Rewarded, kRewardUnit); });
}

void QZ_Control::ShowRewardAds(std::function<void(bool)> callBack, const std::string& where, int level) {
    RVDebug::Log("Request rewarded: " + where + " (level " + std::to_string(level) + ")");
    if (Instance() == nullptr) return;
    sky::AdMediation& mediation = sky::Sdk::Mediation();
    if (!mediation.IsReady(sky::AdFormat::Rewarded, kRewardUnit)) {
        if (mediation.IsInitialized()) mediation.Load(sky::AdFormat::Rewarded, kRewardUnit);
        return;
    }
    auto request = std::make_shared<RewardRequest>();
    request->callBack = std::move(callBack);
    request->listener = mediation.AddListener({}, [request](const sky::AdEvent& event) {
        if (event.format != sky::AdFormat::Rewarded || request->answered) return;
        switch (event.kind) {
            case sky::AdEventKind::RewardReceived:
                request->earned = true;
                return;
            case sky::AdEventKind::Hidden:
            case sky::AdEventKind::DisplayFailed:
                break;
            default:
                return;
        }
        // A reward that arrives after the close is not waited for: the answer is given once.
        request->answered = true;
        sky::Sdk::Mediation().RemoveListener(request->listener);
        RestoreTimeScale();
        if (request->callBack) request->callBack(request->earned);
        sky::Sdk::Mediation().Load(sky::AdFormat::Rewarded, kRewardUnit);
    });
    mediation.Show(sky::AdFormat::Rewarded, kRewardUnit);
}

}  // namespace VMSDK
