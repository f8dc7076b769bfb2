/*
 * Submits the request on enable; with the flag off it skips that and records false.
 */
#include "engine/sdk/LocalNotificationSetup.h"

#include "engine/sdk/Sdk.h"

namespace sky {

void LocalNotificationSetup::OnEnable() {
    m_lastScheduled = schedule && Sdk::Notifications().Schedule(request);
}

}  // namespace sky
