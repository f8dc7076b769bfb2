#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace VMNetWork {

// The remote configuration the game reads. The defaults below are what a player gets offline or
// before a fetch lands; a fetch (or a test) overwrites the values of the running engine.
class RemoteSetting : public sky::EngineService {
public:
    // Configuration key "isShowAdsOnBtnBack": an interstitial on every return home.
    bool isShowAdsOnBtnBack = false;
    // The key the ad-mediation SDK is started with (configuration key "mediationSdkKey").
    std::string mediationSdkKey = "skyburst-desktop";

    static RemoteSetting& Current() { return sky::Engine::Get().GetService<RemoteSetting>(); }
    static bool IsShowAdsBackHome() { return Current().isShowAdsOnBtnBack; }
};

}  // namespace VMNetWork
