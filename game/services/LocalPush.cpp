/*
 * Schedules local notifications by filling in the request of a setup component and switching its
 * object on for a moment. Create builds the pair of objects and stores the link between them;
 * without that link both schedule methods log a warning and return false. They share one request,
 * so each writes its own delays, texts and first firing before calling Fire, whose result they
 * return.
 */
#include "game/services/LocalPush.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loc/Localization.h"
#include "engine/sdk/LocalNotificationSetup.h"
#include "game/collection/RVDebug.h"
#include "game/save/TimeSystem.h"

namespace Game::Services {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

sky::LocalNotificationSetup* SetupOf(sky::GameObject* obj) {
    return obj != nullptr ? obj->GetComponent<sky::LocalNotificationSetup>() : nullptr;
}

// The local date-time `date`'s day at hh:mm:ss, as local wall time.
sky::DateTime At(const sky::DateTime& date, int hour, int minute, int second) {
    return sky::DateTime::FromParts(date.Year(), date.Month(), date.Day(), hour, minute, second, sky::DateTimeKind::Local);
}

}  // namespace

LocalPush* LocalPush::Create(sky::Transform* parent) {
    sky::GameObject* root = sky::GameObject::Create("LocalPush");
    if (parent != nullptr) root->transform()->SetParent(parent, false);
    sky::GameObject* setupObj = sky::GameObject::Create("AndroidLocalPush");
    setupObj->transform()->SetParent(root->transform(), false);
    // Inactive until a schedule switches it on for a moment.
    setupObj->SetActive(false);
    // Added once the object is inactive, so the component does not meet an active object before a
    // request has been filled in.
    setupObj->AddComponent<sky::LocalNotificationSetup>();
    auto* push = root->AddComponent<LocalPush>();
    push->AndroidLocalPushObj = setupObj;
    return push;
}

// Only empty texts are filled, so a title or message set before the object wakes is kept. The
// schedule methods take their texts as arguments and do not read these two.
void LocalPush::Awake() {
    sky::Localization& loc = sky::Localization::Get();
    if (Title.empty()) Title = loc.Translate(kTitleTerm);
    if (Message.empty()) Message = loc.Translate(kMessageTerm);
}

// From 31 January 14:05:09 this gives 1 February 14:05:09; any fraction of a second is dropped.
sky::DateTime LocalPush::RepeatStart(const sky::DateTime& now) {
    // One calendar day on, same time of day; the calendar rolls the month and the year.
    const sky::DateTime tomorrow = now.Date().AddDays(1);
    return At(tomorrow, now.Hour(), now.Minute(), now.Second());
}

// The comparison is strict on the hour. For hour 9, 08:59 gives today at 09:00:00, while 09:00 and
// 09:30 both give tomorrow at 09:00:00.
sky::DateTime LocalPush::HourInDayStart(const sky::DateTime& now, int timeInday) {
    const sky::DateTime day = now.Hour() < timeInday ? now.Date() : now.Date().AddDays(1);
    return At(day, timeInday, 0, 0);
}

bool LocalPush::ScheduleLocalNoti_Repeat(int idPush, const std::string& title, const std::string& mess, float timeToPush,
                                         int numberOfNoti) {
    sky::LocalNotificationSetup* setup = SetupOf(AndroidLocalPushObj.get());
    if (setup == nullptr) {
        RVDebug::LogWarning("LocalPush: no notification setup object; nothing scheduled");
        return false;
    }
    // This must come before the cast below, since converting NaN or an out-of-range float to an
    // integer is undefined. The bound also keeps the number of whole days within an int.
    if (!std::isfinite(timeToPush) || std::fabs(timeToPush) >= static_cast<float>(kSecondsPerDay) * static_cast<float>(INT_MAX)) {
        RVDebug::LogWarning("LocalPush: the repeat interval is not a usable number of seconds; nothing scheduled");
        return false;
    }
    // A fresh delay on every call: nothing an earlier schedule left on the setup object leaks in.
    const auto seconds = static_cast<int64_t>(timeToPush);
    sky::NotificationRequest& r = setup->request;
    r.id = idPush;
    r.text = mess;
    r.title = title;
    // The interval is split into whole days and leftover seconds, with hours and minutes left at
    // 0. For 90061.5 the fraction is cut, giving 1 day and 3661 seconds.
    r.delayDays = static_cast<int>(seconds / kSecondsPerDay);
    r.delayHours = 0;
    r.delayMinutes = 0;
    r.delaySeconds = static_cast<int>(seconds % kSecondsPerDay);
    r.repeatCount = numberOfNoti;
    setup->schedule = true;
    r.firstFire = RepeatStart(Tovrin::Collection::TimeSystem::Now());
    return Fire();
}

bool LocalPush::ScheduleLocalNoti_hourInDay(int idPush, const std::string& title, const std::string& mess, int timeInday) {
    sky::LocalNotificationSetup* setup = SetupOf(AndroidLocalPushObj.get());
    if (setup == nullptr) {
        RVDebug::LogWarning("LocalPush: no notification setup object; nothing scheduled");
        return false;
    }
    // Checked before the request is touched, so a refused hour leaves the earlier request
    // unchanged.
    if (timeInday < 0 || timeInday > 23) {
        RVDebug::LogWarning("LocalPush: the hour of the daily reminder must be 0 to 23, not " + std::to_string(timeInday) +
                            "; nothing scheduled");
        return false;
    }
    sky::NotificationRequest& r = setup->request;
    r.id = idPush;
    r.text = mess;
    r.title = title;
    r.repeatCount = kDailyRepeats;
    // All four delay fields are written, because a repeat schedule may have left seconds in the
    // shared request that would stretch the one-day step.
    r.delayDays = 1;
    r.delayHours = 0;
    r.delayMinutes = 0;
    r.delaySeconds = 0;
    setup->schedule = true;
    r.firstFire = HourInDayStart(Tovrin::Collection::TimeSystem::Now(), timeInday);
    const bool scheduled = Fire();
    RVDebug::Log("push");
    return scheduled;
}

// The request must be complete before this call, as switching the object on is what uses it. The
// object ends up inactive, ready for the next schedule.
bool LocalPush::Fire() {
    sky::GameObject* obj = AndroidLocalPushObj.get();
    sky::LocalNotificationSetup* setup = SetupOf(obj);
    if (setup == nullptr) return false;
    // Activation is what schedules; a setup object left active would not schedule again.
    obj->SetActive(false);
    obj->SetActive(true);
    obj->SetActive(false);
    return setup->lastScheduled();
}

}  // namespace Game::Services
