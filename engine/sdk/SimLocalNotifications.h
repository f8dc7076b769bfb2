#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/sdk/LocalNotifications.h"

namespace sky {

// The desktop stand-in: keeps the scheduled notifications in a list and logs them under
// "notifications". Scheduling an id again replaces the earlier one.
class SimLocalNotifications : public EngineService, public LocalNotifications {
public:
    SimLocalNotifications();
    static SimLocalNotifications& Get();

    const std::vector<NotificationRequest>& scheduled() const { return m_scheduled; }

    bool Schedule(const NotificationRequest& request) override;
    void Cancel(int id) override;
    void CancelAll() override;

private:
    std::vector<NotificationRequest> m_scheduled;
};

}  // namespace sky
