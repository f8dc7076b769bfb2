#include "game/services/AttributionTracking.h"

#include <algorithm>
#include <array>

#include "engine/core/PrefStore.h"
#include "engine/sdk/Sdk.h"
#include "game/collection/RVDebug.h"

namespace VMNetWork {

void AttributionTracking::LogSessionStart() {
    sky::PrefStore& prefs = sky::PrefStore::Current();
    const int count = std::max(0, prefs.GetInt(SESSION_KEY, 0)) + 1;
    prefs.SetInt(SESSION_KEY, count);
    prefs.Save();
    if ((count >= 1 && count <= 5) || count == 10) {
        RVDebug::Log("Attribution: " + SessionEventName(count));
        sky::Sdk::AttributionSdk().TrackEvent(SessionEventName(count));
    }
}

void AttributionTracking::LogPassLevel(int level) {
    constexpr std::array<int, 12> kTracked = {1, 3, 4, 5, 10, 15, 20, 25, 30, 35, 40, 60};
    if (std::find(kTracked.begin(), kTracked.end(), level) == kTracked.end()) return;
    RVDebug::Log("Attribution: " + PassLevelEventName(level));
    sky::Sdk::AttributionSdk().TrackEvent(PassLevelEventName(level));
}

}  // namespace VMNetWork
