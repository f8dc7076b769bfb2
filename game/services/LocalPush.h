#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"

namespace sky {
class GameObject;
class Transform;
}  // namespace sky

namespace Game::Services {

// Schedules reminders as local notifications through the notification setup object of the
// scene. Nothing in the game calls it yet; it does nothing on its own.
class LocalPush : public sky::Behaviour {
public:
    // The daily reminder repeats this many times.
    static constexpr int kDailyRepeats = 20;
    static constexpr const char* kTitleTerm = "local_push_title";
    static constexpr const char* kMessageTerm = "local_push_message";

    // The default title and text (the translations of the terms above once the object wakes).
    std::string Title;
    std::string Message;
    // The default repeat interval, seconds.
    float timeToLocalPush = 86400.0f;
    // The object carrying the notification setup component; activating it schedules.
    sky::Ref<sky::GameObject> AndroidLocalPushObj;

    // A push object with its (inactive) setup object under `parent`.
    static LocalPush* Create(sky::Transform* parent);

    // Repeats every `timeToPush` seconds, `numberOfNoti` times, the first one day from now at the
    // same time of day. False (logged) when the interval is not a usable number of seconds or the
    // notification service refused the request.
    bool ScheduleLocalNoti_Repeat(int idPush, const std::string& title, const std::string& mess, float timeToPush,
                                  int numberOfNoti);
    // Every day at `timeInday`:00:00 local time, starting today when that hour is still ahead.
    // False (logged) for an hour outside 0 to 23 or a refused request.
    bool ScheduleLocalNoti_hourInDay(int idPush, const std::string& title, const std::string& mess, int timeInday);

    // The first firing of each schedule, from the local time `now`.
    static sky::DateTime RepeatStart(const sky::DateTime& now);
    static sky::DateTime HourInDayStart(const sky::DateTime& now, int timeInday);

protected:
    void Awake() override;
    void Start() override {}

private:
    // Activates the setup object and deactivates it at once; the activation schedules.
    bool Fire();
};

}  // namespace Game::Services
