#include "engine/sdk/Sdk.h"

#include "engine/sdk/SimAdMediation.h"
#include "engine/sdk/SimAdNetwork.h"
#include "engine/sdk/SimAnalytics.h"
#include "engine/sdk/SimAttribution.h"
#include "engine/sdk/SimInAppReview.h"
#include "engine/sdk/SimLocalNotifications.h"
#include "engine/sdk/SimPlatformBridge.h"
#include "engine/sdk/SimStore.h"

namespace sky {

AdMediation& Sdk::Mediation() { return SimAdMediation::Get(); }
AdNetwork& Sdk::SecondNetwork() { return SimAdNetwork::Get(); }
sky::Analytics& Sdk::AnalyticsSdk() { return SimAnalytics::Get(); }
sky::Attribution& Sdk::AttributionSdk() { return SimAttribution::Get(); }
InAppReview& Sdk::Review() { return SimInAppReview::Get(); }
LocalNotifications& Sdk::Notifications() { return SimLocalNotifications::Get(); }
PlatformBridge& Sdk::Bridge() { return SimPlatformBridge::Get(); }
sky::Store& Sdk::StoreSdk() { return SimStore::Get(); }

namespace {

// Only looks: asking whether an ad shows must not start an SDK.
SimAdMediation* ShowingMediation() {
    // A missing engine or a service that was never created counts as no ad showing, so callers
    // need a single null check.
    Engine* e = Engine::Current();
    SimAdMediation* m = e != nullptr ? e->FindService<SimAdMediation>() : nullptr;
    return m != nullptr && m->IsShowingFullscreen() ? m : nullptr;
}

SimAdNetwork* ShowingNetwork() {
    Engine* e = Engine::Current();
    SimAdNetwork* n = e != nullptr ? e->FindService<SimAdNetwork>() : nullptr;
    return n != nullptr && n->IsShowingFullscreen() ? n : nullptr;
}

}  // namespace

bool Sdk::IsShowingFullscreenAd() { return ShowingMediation() != nullptr || ShowingNetwork() != nullptr; }

// Mediation wins if both networks have an ad up, here and in the two getters below, so time,
// duration and label describe the same ad.
double Sdk::FullscreenAdRemainingSeconds() {
    if (SimAdMediation* m = ShowingMediation()) return m->FullscreenRemainingSeconds();
    if (SimAdNetwork* n = ShowingNetwork()) return n->FullscreenRemainingSeconds();
    return 0.0;
}

double Sdk::FullscreenAdDurationSeconds() {
    if (SimAdMediation* m = ShowingMediation()) return m->FullscreenDurationSeconds();
    if (SimAdNetwork* n = ShowingNetwork()) return n->FullscreenDurationSeconds();
    return 0.0;
}

std::string Sdk::FullscreenAdLabel() {
    if (SimAdMediation* m = ShowingMediation()) return m->FullscreenLabel();
    if (SimAdNetwork* n = ShowingNetwork()) return n->FullscreenLabel();
    return {};
}

// Does not stop at the first match as the getters do: if both networks have an ad up, both are
// told to close.
void Sdk::CloseFullscreenAd() {
    if (SimAdMediation* m = ShowingMediation()) m->Close();
    if (SimAdNetwork* n = ShowingNetwork()) n->Close();
}

}  // namespace sky
