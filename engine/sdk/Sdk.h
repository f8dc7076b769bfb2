#pragma once

#include <string>

#include "engine/sdk/AdMediation.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/InAppReview.h"
#include "engine/sdk/LocalNotifications.h"
#include "engine/sdk/PlatformBridge.h"
#include "engine/sdk/Store.h"

namespace sky {

// The outside SDKs of the running engine. On the desktop and headless each is its simulated
// stand-in (Sim* classes, reachable through their own Get() for configuration).
class Sdk {
public:
    static AdMediation& Mediation();
    static AdNetwork& SecondNetwork();
    static sky::Analytics& AnalyticsSdk();
    static sky::Attribution& AttributionSdk();
    static InAppReview& Review();
    static LocalNotifications& Notifications();
    static PlatformBridge& Bridge();
    static sky::Store& StoreSdk();

    // The placeholder of whichever simulated full-screen ad is up. AdOverlayView draws it (label,
    // time left, a close button) and holds the input while it shows.
    static bool IsShowingFullscreenAd();
    static double FullscreenAdRemainingSeconds();
    // How long the ad that is up lasts in all, real seconds.
    static double FullscreenAdDurationSeconds();
    static std::string FullscreenAdLabel();
    static void CloseFullscreenAd();
};

}  // namespace sky
