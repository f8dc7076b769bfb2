#pragma once

#include "engine/core/Behaviour.h"
#include "engine/sdk/LocalNotifications.h"

namespace sky {

// A scene component holding one notification's settings; it schedules the notification each
// time its object becomes active (when `schedule` is set).
class LocalNotificationSetup : public Behaviour {
public:
    NotificationRequest request;
    bool schedule = true;

    // The answer of the last activation: true when the notification was scheduled.
    bool lastScheduled() const { return m_lastScheduled; }

protected:
    void OnEnable() override;

private:
    bool m_lastScheduled = false;
};

}  // namespace sky
