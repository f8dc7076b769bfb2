#include "engine/sdk/Sdk.h"

#include "engine/sdk/SimAdMediation.h"
#include "engine/sdk/SimAdNetwork.h"
#include "engine/sdk/SimAnalytics.h"
#include "engine/sdk/SimAttribution.h"
#include "engine/sdk/SimInAppReview.h"
#include "engine/sdk/SimLocalNotifications.h"
#include "engine/sdk/SimPlatformBridge.h"

namespace sky {

AdMediation& Sdk::Mediation() { return SimAdMediation::Get(); }
AdNetwork& Sdk::SecondNetwork() { return SimAdNetwork::Get(); }
sky::Analytics& Sdk::AnalyticsSdk() { return SimAnalytics::Get(); }
sky::Attribution& Sdk::AttributionSdk() { return SimAttribution::Get(); }
InAppReview& Sdk::Review() { return SimInAppReview::Get(); }
LocalNotifications& Sdk::Notifications() { return SimLocalNotifications::Get(); }
PlatformBridge& Sdk::Bridge() { return SimPlatformBridge::Get(); }

}  // namespace sky
